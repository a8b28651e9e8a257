// Reading the whole memorised video frame (675,584 bytes) from the emulated printer through the
// driver module, as the capture library does: 42 memory commands, each answered by one
// reverse-channel block. Reports bytes per second and status reads per byte.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/registry.h"
#include "printerlink/printerlink.h"
#include "printersim/printer.h"

namespace {

std::string g_printer;

std::uint64_t StatusReads()
{
    auto printer = printersim::Printer::Open(g_printer, true);
    return printer ? printer->GetCounters().statusReads : 0;
}

void ReadVideoFrame(benchmark::State& state)
{
    std::vector<std::uint8_t> frame(printersim::kVideoSize + 1);
    std::uint64_t before = StatusReads();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        if (ReadPrinterMemory(printersim::kVideoAddress, frame.data(), printersim::kVideoSize, 16384, nullptr,
                              nullptr) != 1)
            state.SkipWithError("the frame could not be read");
        bytes += printersim::kVideoSize;
    }
    std::uint64_t reads = StatusReads() - before;  // the timed loop is over
    state.SetBytesProcessed(bytes);
    state.counters["status_reads_per_byte"] = double(reads) / double(std::max<std::int64_t>(bytes, 1));
}
BENCHMARK(ReadVideoFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    char folder[] = "/tmp/kolaju-printer-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    g_printer = std::string(folder) + "/printer";
    const std::string hive = std::string(folder) + "/machine.reg";
    setenv("KOLAJU_MACHINE_REG", hive.c_str(), 1);
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        WriteRegistryString("Printer", "Device", "sim:" + g_printer);
    }
    printersim::Printer::Create(g_printer, "QPX-R70", nullptr);
    {
        std::vector<std::uint8_t> video(printersim::kVideoSize);
        for (std::size_t i = 0; i < video.size(); ++i) video[i] = std::uint8_t(i * 31 + i / 1000);
        printersim::Printer::Open(g_printer, true)->Memorise(video);
    }
    SendConnectCommand("LPT1");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SendDisconnectCommand("LPT1");
    std::filesystem::remove_all(folder);
    return 0;
}
