// qpxsim: the emulated printer's service tool.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fsutil.h"
#include "platform/registry.h"
#include "printersim/framedata.h"
#include "printersim/printer.h"

using namespace printersim;

namespace {

const char* const kUsage =
    "usage: qpxsim [--printer FOLDER] COMMAND ...\n"
    "  create [--model QPX-R70|QPX-R80]  make a new printer with the factory frames\n"
    "  memorise PICTURE                   memorise a picture as the video frame (as the memory key)\n"
    "  memorise-test-card                 memorise a test card (colour bars, grey steps)\n"
    "  forget                             forget the memorised picture\n"
    "  screen                             press the screen switch (memorised picture / live input)\n"
    "  dump-slot N FILE                   write frame slot N (0-9) as a picture (transparent as alpha)\n"
    "  load-slot N PICTURE                put a picture into frame slot N\n"
    "  dump-video FILE                    write the memorised video frame as a picture\n"
    "  fault NAME on|off                  busy, printing, not-ready, nothing-memorised, live-shown,\n"
    "                                     wrong-model, zero-address\n"
    "  fault stop-after N|off             stop acknowledging after N reply bytes\n"
    "  fault clear                        switch every fault off\n"
    "  show                               print the printer's state\n"
    "The printer is FOLDER, or the folder of the machine setting Printer\\Device (\"sim:FOLDER\").\n";

// Prints one error line and returns exit status 1, which callers return straight out of main.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "qpxsim: %s\n", message.c_str());
    return 1;
}

// Reads the machine-wide setting Printer\Device. Only a value starting with "sim:" names a folder,
// so "sim:/tmp/qpx" gives "/tmp/qpx"; any other value, or no setting, gives an empty string, which
// main reports.
std::string DefaultFolder()
{
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    auto device = ReadRegistryString("Printer", "Device", nullptr, 4096);
    if (device && device->rfind("sim:", 0) == 0) return device->substr(4);
    return {};
}

// Accepts only a whole decimal number from 0 to 9 with nothing after it, so "3x" and "10" are
// refused.
bool ParseSlot(const char* text, int& n)
{
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (end == text || *end || v < 0 || v >= kSlotCount) return false;
    n = int(v);
    return true;
}

// A picture as the printer's frame: 6 x 6 x 6 colour cube, transparent where alpha < 128.
std::vector<std::uint8_t> FrameFromPicture(const QImage& source)
{
    // Converting to RGBA first makes every pixel four bytes (R, G, B, A); the scaling ignores the
    // aspect ratio to fill the frame grid.
    QImage image = source.convertToFormat(QImage::Format_RGBA8888)
                       .scaled(kFrameCols, kFrameRows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    FramePicture picture;
    picture.codes[0] = kClearCode;
    // Entry 0 is transparent, and entries 1 to 216 form the cube with i = r*36 + g*6 + b for
    // levels 0 to 5. Each level times 51 gives 0, 51, ..., 255, so i = 215 (levels 5, 5, 5) is
    // white.
    for (int i = 0; i < 216; ++i) picture.codes[1 + i] = CodeOfColour({i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51});
    for (int y = 0; y < kFrameRows; ++y) {
        const uchar* p = image.constScanLine(y);
        for (int x = 0; x < kFrameCols; ++x, p += 4) {
            // Adding 25 before dividing by 51 rounds each channel to the nearest level: 200 gives
            // 225/51 = 4, and 230 gives 255/51 = 5. A pixel with alpha below 128 takes entry 0.
            int index = p[3] < 128 ? 0 : 1 + (p[0] + 25) / 51 * 36 + (p[1] + 25) / 51 * 6 + (p[2] + 25) / 51;
            picture.pixels[std::size_t(y) * kFrameCols + x] = std::uint8_t(index);
        }
    }
    return PackFrame(picture);
}

// Turns any frame back into a picture by looking up each pixel's code in the frame's own palette;
// clear codes become alpha 0 and all others alpha 255.
QImage PictureFromFrame(const FramePicture& frame)
{
    QImage image(kFrameCols, kFrameRows, QImage::Format_RGBA8888);
    for (int y = 0; y < kFrameRows; ++y) {
        uchar* p = image.scanLine(y);
        for (int x = 0; x < kFrameCols; ++x, p += 4) {
            std::uint16_t code = frame.codes[frame.pixels[std::size_t(y) * kFrameCols + x]];
            Rgb c = ColourOfCode(code);
            p[0] = uchar(c.r), p[1] = uchar(c.g), p[2] = uchar(c.b), p[3] = IsClearCode(code) ? 0 : 255;
        }
    }
    return image;
}

// Colour bars over grey steps and a colour sweep.
QImage TestCard()
{
    // Eight 88-pixel bars make 704 columns. Rows 0 to 279 hold the bars, 280 to 363 the grey steps
    // and 364 to 447 the sweep.
    QImage card(704, 448, QImage::Format_RGB888);
    QPainter painter(&card);
    const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue, Qt::black};
    for (int i = 0; i < 8; ++i) painter.fillRect(i * 88, 0, 88, 280, bars[i]);
    // The grey steps are i*255/7: 0, 36, 72, ... up to 255.
    for (int i = 0; i < 8; ++i) painter.fillRect(i * 88, 280, 88, 84, QColor::fromHsv(0, 0, i * 255 / 7));
    // The hue runs from 0 to 359 across the 704 columns, one column at a time.
    for (int x = 0; x < 704; ++x) painter.fillRect(x, 364, 1, 84, QColor::fromHsv(x * 359 / 703, 200, 230));
    return card;
}

// Faults change only in memory; they reach state.txt when the printer is destroyed at the end of
// Run.
int SetFault(Printer& printer, const std::vector<std::string>& args)
{
    if (args.size() == 1 && args[0] == "clear") {
        // Resetting to Faults{} sets stop-after back to -1 directly, without going through
        // SetStopAfter.
        printer.MutableFaults() = Faults{};
        return 0;
    }
    if (args.size() != 2) return Fail("fault NAME on|off");
    Faults& f = printer.MutableFaults();
    if (args[0] == "stop-after") {
        // SetStopAfter returns nothing, so the comma operator supplies 0 as the exit status.
        if (args[1] == "off") return printer.SetStopAfter(-1), 0;
        char* end = nullptr;
        long long n = std::strtoll(args[1].c_str(), &end, 10);
        // Only a whole non-negative decimal is taken; "12k" and "-1" are refused.
        if (end == args[1].c_str() || *end || n < 0) return Fail("stop-after needs a byte count or off");
        printer.SetStopAfter(n);
        return 0;
    }
    if (args[1] != "on" && args[1] != "off") return Fail("a fault is switched on or off");
    bool on = args[1] == "on";
    // Only the faults in this table can be switched by name here; select-only and port-denied are
    // not in it.
    struct {
        const char* name;
        bool* flag;
    } const flags[] = {{"busy", &f.busy},
                       {"printing", &f.printing},
                       {"not-ready", &f.notReady},
                       {"nothing-memorised", &f.nothingMemorised},
                       {"live-shown", &f.liveShown},
                       {"wrong-model", &f.wrongModel},
                       {"zero-address", &f.zeroAddress}};
    for (const auto& entry : flags) {
        if (args[0] == entry.name) {
            *entry.flag = on;
            return 0;
        }
    }
    return Fail("no fault named " + args[0]);
}

// Every command except create opens the printer once, and the printer saves its changes when it
// goes out of scope at return. create comes first because Create takes the lock itself.
int Run(const std::string& folder, const std::string& command, const std::vector<std::string>& args)
{
    if (command == "create") {
        std::string model = "QPX-R70", error;
        if (args.size() == 2 && args[0] == "--model")
            model = args[1];
        else if (!args.empty())
            return Fail("create [--model QPX-R70|QPX-R80]");
        if (!Printer::Create(folder, model, &error)) return Fail(error);
        std::printf("created %s in %s\n", model.c_str(), folder.c_str());
        return 0;
    }
    OpenResult result;
    // Waiting for the lock makes another session that holds the printer delay this tool rather
    // than fail. Any failure is reported as a missing printer.
    auto printer = Printer::Open(folder, true, &result);
    if (!printer) return Fail("no printer in " + folder + " (qpxsim create makes one)");

    if (command == "show") {
        std::printf("%s", printer->Describe().c_str());
        for (int n = 0; n < kSlotCount; ++n) {
            auto slot = printer->Slot(n);
            // PackedLength gives 0 when the slot holds no whole packed frame.
            std::size_t length = PackedLength(slot.data(), slot.size());
            std::printf("slot %d           %s\n", n,
                        length ? (std::to_string(length) + " bytes").c_str() : "no whole frame");
        }
        return 0;
    }
    if ((command == "memorise" && args.size() == 1) || (command == "memorise-test-card" && args.empty())) {
        // The test card is the default and is replaced when a picture path is given; a file that
        // cannot be read or decoded leaves a null image.
        QImage image = TestCard();
        if (!args.empty()) {
            auto bytes = platform::ReadWholeFile(args[0], 256u << 20);
            image = bytes ? QImage::fromData(QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size()))) : QImage();
        }
        if (image.isNull()) return Fail("cannot read the picture " + args[0]);
        // The picture fills the frame's visible columns (25 to 728); the edges are black, as
        // a video signal's are.
        QImage frame(kFrameWidth, kFrameHeight, QImage::Format_RGB888);
        frame.fill(Qt::black);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The 704-pixel area starts at column 25 and ends at column 728, leaving 25 black columns
        // on each side of the 754-column frame.
        painter.drawImage(QRect(25, 0, 704, kFrameHeight), image);
        painter.end();
        // Rows are passed with their stride because QImage pads each line to four bytes: 754*3 =
        // 2262 becomes 2264.
        printer->Memorise(VideoFromRgb(frame.constBits(), std::size_t(frame.bytesPerLine())));
        return 0;
    }
    // The comma operator runs Forget and yields 0 as the exit status.
    if (command == "forget" && args.empty()) return printer->Forget(), 0;
    if (command == "screen" && args.empty()) {
        printer->PressScreenSwitch();
        std::printf("screen: %s\n", printer->ScreenShowsMemory() ? "memorised picture" : "live input");
        return 0;
    }
    int n = 0;
    // A bad slot number or a wrong argument count falls through to the usage text.
    if (command == "dump-slot" && args.size() == 2 && ParseSlot(args[0].c_str(), n)) {
        auto slot = printer->Slot(n);
        auto frame = UnpackFrame(slot.data(), slot.size());
        if (!frame) return Fail("slot " + args[0] + " holds no whole frame");
        return PictureFromFrame(*frame).save(QString::fromStdString(args[1])) ? 0 : Fail("cannot write " + args[1]);
    }
    if (command == "load-slot" && args.size() == 2 && ParseSlot(args[0].c_str(), n)) {
        QImage image(QString::fromStdString(args[1]));
        if (image.isNull()) return Fail("cannot read the picture " + args[1]);
        auto stream = FrameFromPicture(image);
        // The limit is one byte under kSlotSize; SetSlot alone would cut a longer stream at
        // kSlotSize without an error.
        if (stream.size() > 65535) return Fail("the picture packs into more than 65,535 bytes");
        printer->SetSlot(n, stream);
        return 0;
    }
    if (command == "dump-video" && args.size() == 1) {
        auto rgb = RgbFromVideo(printer->Video());
        // The QImage uses rgb's buffer with rows of 754*3 bytes, and rgb stays alive until save
        // returns.
        QImage image(rgb.data(), kFrameWidth, kFrameHeight, kFrameWidth * 3, QImage::Format_RGB888);
        return image.save(QString::fromStdString(args[0])) ? 0 : Fail("cannot write " + args[0]);
    }
    if (command == "fault") return SetFault(*printer, args);
    // Unknown commands and wrong argument counts print the usage and exit with status 2.
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string folder;
    // --printer is recognised only as the first argument; otherwise the folder comes from the
    // registry setting.
    if (args.size() >= 2 && args[0] == "--printer") {
        folder = args[1];
        args.erase(args.begin(), args.begin() + 2);
    } else {
        folder = DefaultFolder();
    }
    if (args.empty() || args[0] == "--help") {
        std::fputs(kUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    // The folder is checked only after --help, so help works without one.
    if (folder.empty()) return Fail("no printer folder: give --printer FOLDER or set Printer\\Device to sim:FOLDER");
    std::string command = args[0];
    args.erase(args.begin());
    return Run(folder, command, args);
}
