// kolaju_contentgen OUTPUT: draws the bundled content into OUTPUT (share/kolaju): the calendar
// folder (glyph strips, the holiday tables, Marks), clip art, frames, mask shapes and sample photos.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "contentpack/gen/content.h"
#include "contentpack/gen/paint.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kolaju_contentgen OUTPUT\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const std::string out = argv[1];
    for (const char* folder : {"Calendar/Marks", "ClipArt", "Frames", "Masks", "Samples"}) gen::MakeFolder(out + "/" + folder);
    gen::WriteGlyphStrips(out + "/Calendar");
    gen::WriteHolidayFile(out + "/Calendar/Holiday.inf");
    gen::WriteHolidayTables(out + "/Calendar");
    gen::WriteMarks(out + "/Calendar/Marks");
    gen::WriteClipArt(out + "/ClipArt");
    gen::WriteFrames(out + "/Frames");
    gen::WriteMasks(out + "/Masks");
    gen::WriteSamples(out + "/Samples");
    return 0;
}
