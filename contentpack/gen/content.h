// The parts of the bundled content, each written below the given folder.
#pragma once

#include <string>

namespace gen {

void WriteGlyphStrips(const std::string& calendarFolder);
void WriteHolidayFile(const std::string& path);
// The holiday tables of the other countries and regions, beside Holiday.inf.
void WriteHolidayTables(const std::string& calendarFolder);
void WriteMarks(const std::string& marksFolder);
void WriteClipArt(const std::string& clipArtFolder);
void WriteFrames(const std::string& framesFolder);
void WriteMasks(const std::string& masksFolder);
void WriteSamples(const std::string& samplesFolder);

}  // namespace gen
