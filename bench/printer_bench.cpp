// The printer suite: one whole capture of the printer's memorised frame (GetQpxCaptureDIB, as
// the composition program calls it) through the driver module and the emulated printer, and
// the frame's transfer alone (ReadPrinterMemory), each the median of several runs with its
// minimum and maximum, in bytes of frame data per second beside the parallel port's own speed.
// Run by scripts/bench printer; RUNS sets the number of runs (default 7).
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "capture/qpxcapture.h"
#include "platform/registry.h"
#include "printerlink/printerlink.h"
#include "printersim/printer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameBytes = printersim::kVideoSize;  // 675,584
constexpr double kGoal = 5e6;                            // bytes a second
constexpr double kFixedPauses = 0.3;                     // seconds: three 100 ms pauses after closing the system port

struct Spread {
    double median, min, max;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

// Rates in MB/s (10^6 bytes) from durations in seconds; the fastest run has the highest rate.
Spread RateOf(const Spread& seconds, double bytes, double unit)
{
    return {bytes / seconds.median / unit, bytes / seconds.max / unit, bytes / seconds.min / unit};
}

void PrintLine(const char* what, const Spread& seconds)
{
    Spread mb = RateOf(seconds, kFrameBytes, 1e6), mib = RateOf(seconds, kFrameBytes, 1048576.0);
    std::printf("  %-44s %7.1f ms [%.1f .. %.1f]   %5.2f MB/s [%.2f .. %.2f]  (%.2f MiB/s)\n", what,
                seconds.median * 1e3, seconds.min * 1e3, seconds.max * 1e3, mb.median, mb.min, mb.max, mib.median);
}

std::uint64_t StatusReads(const std::string& printer)
{
    auto p = printersim::Printer::Open(printer, true);
    return p ? p->GetCounters().statusReads : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char folder[] = "/tmp/kolaju-printer-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string printer = std::string(folder) + "/printer";
    setenv("KOLAJU_MACHINE_REG", (std::string(folder) + "/machine.reg").c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder, 1);
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        WriteRegistryString("Printer", "Device", "sim:" + printer);
    }
    printersim::Printer::Create(printer, "QPX-R70", nullptr);
    {
        std::vector<std::uint8_t> video(printersim::kVideoSize);
        for (std::size_t i = 0; i < video.size(); ++i) video[i] = std::uint8_t(60 + (i * 31 + i / 1000) % 170);
        printersim::Printer::Open(printer, true)->Memorise(video);
    }
    const char* runsText = std::getenv("RUNS");
    const int runs = std::max(3, runsText ? std::atoi(runsText) : 7);

    QApplication app(argc, argv);
    bool failed = false;
    QTimer watchdog;  // a failure shows a message box: it is closed, and the run counts as failed
    QObject::connect(&watchdog, &QTimer::timeout, [&failed] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            failed = true;
            box->reject();
        }
    });
    watchdog.start(50);

    std::vector<double> captures, transfers;
    std::uint64_t readsBefore = 0, readsAfter = 0;
    for (int run = 0; run <= runs && !failed; ++run) {  // run 0 warms up
        if (run == 1) readsBefore = StatusReads(printer);
        auto t0 = Clock::now();
        void* picture = GetQpxCaptureDIB("LPT1", nullptr);
        double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (run == 1) readsAfter = StatusReads(printer);
        failed = failed || !picture;
        std::free(picture);
        if (run > 0) captures.push_back(seconds);
    }
    std::vector<std::uint8_t> frame(printersim::kVideoSize + 1);
    SendConnectCommand("LPT1");
    for (int run = 0; run <= runs && !failed; ++run) {
        auto t0 = Clock::now();
        failed = ReadPrinterMemory(printersim::kVideoAddress, frame.data(), printersim::kVideoSize, 16384, nullptr,
                                   nullptr) != 1;
        double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (run > 0) transfers.push_back(seconds);
    }
    SendDisconnectCommand("LPT1");
    EndReverseTransfer();
    std::filesystem::remove_all(folder);
    if (failed) {
        std::fprintf(stderr, "bench_printer: the emulated printer did not give its frame\n");
        return 1;
    }

    const Spread capture = SpreadOf(captures);
    std::vector<double> ratios, withoutPauses;
    for (double s : captures) {
        ratios.push_back(kFrameBytes / s / kGoal);
        withoutPauses.push_back(s - kFixedPauses);
    }
    const Spread ratio = SpreadOf(ratios);
    std::printf("Capture of the memorised frame (%.0f bytes of frame data) through the driver module and the\n"
                "emulated printer; median of %d runs [min .. max]; MB/s counts 10^6 bytes, MiB/s 2^20:\n",
                kFrameBytes, runs);
    PrintLine("whole capture (GetQpxCaptureDIB)", capture);
    PrintLine("  less the three fixed 100 ms pauses", SpreadOf(withoutPauses));
    PrintLine("frame transfer alone (ReadPrinterMemory)", SpreadOf(transfers));
    std::printf("  status reads per byte of frame data: %.2f\n", double(readsAfter - readsBefore) / kFrameBytes);
    std::printf("  the parallel port itself: about 0.05 MB/s in the nibble-mode reverse channel used here,\n"
                "  up to about 2 MB/s in EPP or ECP mode\n");
    std::printf("Goal: a whole capture at >= 5 MB/s of frame data: %s (ratio %.2f [%.2f .. %.2f])\n",
                ratio.median >= 1 ? "met" : "not met", ratio.median, ratio.min, ratio.max);
    // The pauses are fixed by the design of the port's closing; the rest is ours.
    std::vector<double> oursRatios;
    for (double s : withoutPauses) oursRatios.push_back(kFrameBytes / s / kGoal);
    const Spread ours = SpreadOf(oursRatios);
    std::printf("Goal less the three fixed 100 ms pauses after closing the system port (status, connect,\n"
                "disconnect), which alone hold a capture below %.2f MB/s: %s (ratio %.2f [%.2f .. %.2f])\n",
                kFrameBytes / kFixedPauses / 1e6, ours.median >= 1 ? "met" : "not met", ours.median, ours.min, ours.max);
    return 0;
}
