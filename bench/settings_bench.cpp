// The settings store with a very large user hive: 400,000 values in 100 keys (about 49 MB,
// what a hive grown by some other tool can reach). Loading it (read, parse, index), finding
// every value, and one write (re-read, change, atomic replace). The hive is generated in a
// temporary folder.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/hivestore.h"
#include "platform/regfile.h"

namespace {

// 100 keys x 4000 values gives the 400,000 values reported in the counters.
constexpr int kKeys = 100;
constexpr int kValuesPerKey = 4000;

std::string KeyPath(int k) { return "HKEY_CURRENT_USER\\SOFTWARE\\Orvo Corporation\\Kolaju\\2.0\\Grown\\Key" + std::to_string(k); }
std::string ValueName(int v) { return "SomeLongishValueName" + std::to_string(v); }

const std::string& HiveText()
{
    // Built once on first use and shared by every benchmark, so generation time falls outside the
    // timed loops.
    static const std::string text = [] {
        std::string t = "REGEDIT4\n";
        const std::string payload(90, 'x');
        for (int k = 0; k < kKeys; ++k) {
            t += "\n[" + KeyPath(k) + "]\n";
            // Each line is a quoted name plus a 90-character payload followed by the value's
            // index, so no two values in a key share a name or data.
            for (int v = 0; v < kValuesPerKey; ++v) t += "\"" + ValueName(v) + "\"=\"" + payload + std::to_string(v) + "\"\n";
        }
        return t;
    }();
    return text;
}

struct HiveFile {
    HiveFile()
    {
        // mkdtemp replaces the X's in place and returns the created folder's name.
        char templ[] = "/tmp/kolaju-bench-XXXXXX";
        folder = mkdtemp(templ);
        path = folder + "/user.reg";
        platform::WriteFileAtomically(path, HiveText());
    }
    ~HiveFile()
    {
        // Removes the hive and a .lock beside it, since rmdir only succeeds on an empty folder.
        for (const char* suffix : {"", ".lock"}) unlink((path + suffix).c_str());
        rmdir(folder.c_str());
    }
    // A new modification time, so the next read cannot come from the cache.
    void Touch() const { utimensat(AT_FDCWD, path.c_str(), nullptr, 0); }
    std::string folder, path;
};

void Counters(benchmark::State& state)
{
    state.counters["values"] = kKeys * kValuesPerKey;
    state.counters["MB"] = double(HiveText().size()) / 1e6;
    // Bytes are counted as the generated text's size for each iteration, so the rate reads as hive
    // megabytes per second.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(HiveText().size()));
}

void BM_ParseHive(benchmark::State& state)
{
    // Parses from memory, measuring the parse alone without file reading.
    for (auto _ : state) benchmark::DoNotOptimize(platform::RegDocument::Parse(HiveText()));
    Counters(state);
}

void BM_LoadHiveFile(benchmark::State& state)
{
    HiveFile hive;
    for (auto _ : state) {
        // Touching is excluded from timing; only the read that follows it is measured.
        state.PauseTiming();
        hive.Touch();
        state.ResumeTiming();
        benchmark::DoNotOptimize(platform::HiveStore::Read(hive.path));
    }
    Counters(state);
}

void BM_FindEveryValue(benchmark::State& state)
{
    // Parsed once outside the loop, so only lookups are timed.
    auto doc = platform::RegDocument::Parse(HiveText());
    for (auto _ : state) {
        int found = 0;
        for (int k = 0; k < kKeys; ++k) {
            const platform::RegKey* key = doc->FindKey(KeyPath(k));
            // A missing key skips its 4000 lookups, and the shortfall is reported below.
            for (int v = 0; key && v < kValuesPerKey; ++v) found += key->Find(ValueName(v)) != nullptr;
        }
        if (found != kKeys * kValuesPerKey) state.SkipWithError("a value was not found");
    }
    Counters(state);
}

void BM_WriteOneValue(benchmark::State& state)
{
    HiveFile hive;
    int n = 0;
    for (auto _ : state) {
        bool ok = platform::HiveStore::Update(hive.path, [&](platform::RegDocument& doc) {
            // n % kKeys moves the write across all 100 keys in turn, and the Counter value changes
            // on every iteration.
            doc.Key(KeyPath(n % kKeys)).Set(platform::RegValue::Dword("Counter", std::uint32_t(n)));
        });
        // A failed update marks the whole benchmark as an error.
        if (!ok) state.SkipWithError("the hive could not be written");
        ++n;
    }
    Counters(state);
}

}  // namespace

BENCHMARK(BM_ParseHive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHiveFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEveryValue)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteOneValue)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
