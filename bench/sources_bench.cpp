// Thumbnails of a folder of large photos: the first visit (every photo decoded, the cache
// written) in thumbnails per second, and the second visit (every thumbnail from the cache) in
// milliseconds for the whole folder. The folder is named by KOLAJU_BENCH_PHOTOS;
//   bench_sources --make-photos FOLDER COUNT   generates 4000 x 3000 photos there;
//   bench_sources --first-visit | --second-visit   one visit (timed from outside).
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/fsutil.h"
#include "sources/tests/fixtures.h"
#include "sources/thumbnails.h"

namespace {

std::string PhotoFolder()
{
    const char* folder = std::getenv("KOLAJU_BENCH_PHOTOS");
    return folder ? folder : "";
}

// One visit as the window's worker makes it; the number of thumbnails made.
int Visit(const std::string& folder, int& decoded)
{
    CFolder f(folder);
    CThumbThread worker(f, nullptr);
    worker.Start();
    while (worker.IsRunning()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    int made = 0;
    for (int k = 0; k < f.GetItemCount(); ++k) made += f.GetItem(k)->GetThumbnailIndex() >= 0;
    decoded = f.GetManager().GetDecodeCount();
    return made;
}

void FirstVisit(benchmark::State& state)
{
    const std::string folder = PhotoFolder();
    int made = 0, decoded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CImageCache cache;
        ClearCache(cache);
        state.ResumeTiming();
        made = Visit(folder, decoded);
    }
    if (decoded != made) state.SkipWithError("thumbnails came from the cache");
    state.counters["thumbnails"] = made;
    state.counters["thumbnails_per_second"] = benchmark::Counter(made, benchmark::Counter::kIsIterationInvariantRate);
}

void SecondVisit(benchmark::State& state)
{
    const std::string folder = PhotoFolder();
    int made = 0, decoded = 0;
    {
        CImageCache cache;
        ClearCache(cache);
    }
    Visit(folder, decoded);
    for (auto _ : state) made = Visit(folder, decoded);
    if (decoded != 0) state.SkipWithError("photos were decoded again");
    state.counters["thumbnails"] = made;
}

}  // namespace

BENCHMARK(FirstVisit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(SecondVisit)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--make-photos") == 0) {
        platform::MakeFolders(argv[2]);
        for (int i = 0, n = std::atoi(argv[3]); i < n; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "/p%03d.jpg", i);
            if (!fixtures::WritePhoto(argv[2] + std::string(name), 4000, 3000, fixtures::PhotoColor(i), true)) return 1;
        }
        return 0;
    }
    if (PhotoFolder().empty()) {
        std::fprintf(stderr, "KOLAJU_BENCH_PHOTOS names no folder\n");
        return 2;
    }
    // One visit as a process of its own, for timing beside the peer: --first-visit (the cache
    // emptied first) or --second-visit (every thumbnail from the cache).
    if (argc == 2 && (std::strcmp(argv[1], "--first-visit") == 0 || std::strcmp(argv[1], "--second-visit") == 0)) {
        const bool first = argv[1][2] == 'f';
        if (first) {
            CImageCache cache;
            ClearCache(cache);
        }
        int decoded = 0;
        const int made = Visit(PhotoFolder(), decoded);
        return made > 0 && (first ? decoded == made : decoded == 0) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
