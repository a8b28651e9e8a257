// Helpers of the holiday files the generator writes: the weekday-list item of a date, and
// writing a file with the line ends of an initialisation file.
#pragma once

#include <string>

namespace gen {

// "n,w" of a day: its ordinal weekday in the month (the 3rd Monday is "3,1"), the form of the
// weekday lists that can name any day of a month.
std::string WeekdayItem(int year, int month, int day);
// Writes the text with CR LF line ends; stops the generator when it cannot.
void WriteProfileText(const std::string& path, const std::string& text);

}  // namespace gen
