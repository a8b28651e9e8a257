/*
 * Helpers of the generator's holiday files: the "ordinal,weekday" item of a date, and writing text
 * atomically with CR LF line ends.
 */
#include "contentpack/gen/holidayfile.h"

#include "content/calendarmath.h"
#include "contentpack/gen/paint.h"
#include "platform/atomicfile.h"

namespace gen {

std::string WeekdayItem(int year, int month, int day)
{
    // The ordinal counts whole weeks before the day, so the 15th gives (15 - 1) / 7 + 1 = 3.
    return std::to_string((day - 1) / 7 + 1) + "," + std::to_string(calendar::GetWeekday(year, month, day));
}

void WriteProfileText(const std::string& path, const std::string& text)
{
    std::string crlf;
    crlf.reserve(text.size() + text.size() / 16);
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (!platform::WriteFileAtomically(path, crlf)) Fail("cannot write " + path);
}

}  // namespace gen
