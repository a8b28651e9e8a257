// Imaging speed: fitted JPEG loading for thumbnails, and the single-pass picture operations
// on a 4000 x 3000 picture beside one memcpy of the same pixels.
//
//   bench_imaging --make-jpeg=PATH     writes the generated 4000 x 3000 test picture
//   bench_imaging --thumbnail=PATH     one fitted load into 80 x 60 (timed as a process)
//   bench_imaging --make-large-jpeg=PATH   writes a 12,000 x 12,000 JPEG (beyond the pixel limit)
//   bench_imaging --fitted-peak=W,H,PATH   one fitted load into W x H; prints the process's peak
//                                          resident memory in MB
//   bench_imaging [benchmark flags]    the benchmarks; KOLAJU_BENCH_JPEG names the picture
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/tests/kinds.h"

namespace {

constexpr int kW = 4000, kH = 3000;

// A photograph-like test picture of our own: smooth gradients, edges and fine noise.
CPackedDIB MakePicture()
{
    CPackedDIB d;
    d.Create(kW, kH, 24);
    unsigned seed = 12345;
    for (int y = 0; y < kH; ++y) {
        std::uint8_t* p = d.RowFromTop(y);
        for (int x = 0; x < kW; ++x, p += 3) {
            seed = seed * 1103515245u + 12345u;
            const int n = int((seed >> 16) & 15) - 8;
            const bool disc = (x - 2000) * (x - 2000) + (y - 1400) * (y - 1400) < 900 * 900;
            p[0] = std::uint8_t(std::clamp((disc ? 200 : 40) + x / 40 + n, 0, 255));
            p[1] = std::uint8_t(std::clamp(60 + y / 20 + n, 0, 255));
            p[2] = std::uint8_t(std::clamp((disc ? 90 : 180) + (x + y) / 60 + n, 0, 255));
        }
    }
    return d;
}

const CPackedDIB& Picture()
{
    static const CPackedDIB pic = MakePicture();
    return pic;
}

std::string JpegPath()
{
    const char* env = std::getenv("KOLAJU_BENCH_JPEG");
    if (env && *env) return env;
    static const std::string path = [] {
        const std::string p = "/tmp/kolaju-bench-4000x3000.jpg";
        JpegSaveDIB24(p, Picture().Block(), Picture().BlockSize(), 90);
        return p;
    }();
    return path;
}

void Pixels(benchmark::State& state) { state.SetItemsProcessed(std::int64_t(state.iterations()) * kW * kH); }

void BM_Memcpy(benchmark::State& state)
{
    const CPackedDIB& pic = Picture();
    std::vector<std::uint8_t> out(std::size_t(pic.Stride()) * kH);
    for (auto _ : state) {
        std::memcpy(out.data(), pic.Bits(), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Pixels(state);
}

void BM_AutoFinePrint(benchmark::State& state)
{
    CPackedDIB pic;
    pic.Create(kW, kH, 24);
    std::memcpy(pic.Bits(), Picture().Bits(), std::size_t(pic.Stride()) * kH);
    for (auto _ : state) benchmark::DoNotOptimize(pic.AutoFinePrint());
    Pixels(state);
}

void BM_ColorBalance(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Picture().ColorBalance(10, -5, 3, 2));
    Pixels(state);
}

void BM_Sharpen(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Picture().Sharpen(1));
    Pixels(state);
}

void BM_ComposeBilinear(benchmark::State& state)
{
    CPackedDIB out;
    out.Create(kW, kH, 24);
    for (auto _ : state) {
        // 3600 x 2700 enlarged to 4000 x 3000: both sizes differ, so the bilinear filter runs.
        out.Compose(CRect(0, 0, kW - 1, kH - 1), &Picture(), CRect(200, 150, 3799, 2849), 0, ComposeMode::Source, nullptr);
        benchmark::ClobberMemory();
    }
    Pixels(state);
}

void BM_Rotate90(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Picture().Rotate(90, false));
    Pixels(state);
}

void BM_LoadImageFitted(benchmark::State& state)
{
    const std::string path = JpegPath();
    for (auto _ : state) {
        CRect placed;
        CImagePtr img = LoadImageFitted(path, 80, 60, &placed);
        if (!img) state.SkipWithError("cannot load the test picture");
        benchmark::DoNotOptimize(img);
    }
}

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoFinePrint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorBalance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sharpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate90)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadImageFitted)->Unit(benchmark::kMillisecond);

// The peak resident memory of this process (VmHWM), in MB; -1 when unknown.
long PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
    return -1;
}

int FittedPeak(const std::string& arg)
{
    int w = 0, h = 0, at = 0;
    if (std::sscanf(arg.c_str(), "%d,%d,%n", &w, &h, &at) != 2 || at == 0) return 2;
    CRect placed;
    CImagePtr img = LoadImageFitted(arg.substr(std::size_t(at)), w, h, &placed);
    std::printf("%ld\n", PeakMegabytes());
    return img ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--make-jpeg=", 0) == 0)
            return JpegSaveDIB24(arg.substr(12), Picture().Block(), Picture().BlockSize(), 90) ? 0 : 1;
        if (arg.rfind("--make-large-jpeg=", 0) == 0) return fixtures::WriteLargeJpeg(arg.substr(18), 12000, 12000) ? 0 : 1;
        if (arg.rfind("--fitted-peak=", 0) == 0) return FittedPeak(arg.substr(14));
        if (arg.rfind("--thumbnail=", 0) == 0) {
            CRect placed;
            return LoadImageFitted(arg.substr(12), 80, 60, &placed) ? 0 : 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
