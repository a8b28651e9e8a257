// Imaging speed: fitted JPEG loading for thumbnails, and the picture operations on a
// 4000 x 3000 picture beside one memcpy of the same pixels, each into a kept and a new buffer.
//
//   bench_imaging --make-jpeg=PATH     writes the generated 4000 x 3000 test picture
//   bench_imaging --thumbnail=PATH[:OUT]  one fitted load into 80 x 60 (timed as a process),
//                                      written as a JPEG to OUT when given
//   bench_imaging --make-large-jpeg=PATH   writes a 12,000 x 12,000 JPEG (beyond the pixel limit)
//   bench_imaging --fitted-peak=W,H,PATH   one fitted load into W x H; prints the process's peak
//                                          resident memory in MB
//   bench_imaging [benchmark flags]    the benchmarks; KOLAJU_BENCH_JPEG names the picture
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/resample.h"
#include "imaging/tests/largejpeg.h"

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

// Every operation is measured twice, as memcpy is: into a buffer kept from the previous
// round (its pages already touched) and into a buffer made for the round (fresh pages).
std::size_t Bytes() { return std::size_t(Picture().Stride()) * kH; }

void BM_MemcpyTouched(benchmark::State& state)
{
    std::vector<std::uint8_t> out(Bytes());
    for (auto _ : state) {
        std::memcpy(out.data(), Picture().Bits(), out.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    Pixels(state);
}

void BM_MemcpyFresh(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[Bytes()]);
        std::memcpy(out.get(), Picture().Bits(), Bytes());
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
    Pixels(state);
}

CPackedDIB& Source()
{
    static CPackedDIB pic = [] {
        CPackedDIB d;
        d.Create(kW, kH, 24);
        std::memcpy(d.Bits(), Picture().Bits(), Bytes());
        return d;
    }();
    return pic;
}

template <class Op>
void Touched(benchmark::State& state, Op&& op)
{
    CPackedDIB out;
    out.Create(kW, kH, 24);
    for (auto _ : state) {
        if (!op(out)) state.SkipWithError("operation failed");
        benchmark::ClobberMemory();
    }
    Pixels(state);
}

void BM_AutoFinePrintTouched(benchmark::State& state) { Touched(state, [](CPackedDIB& out) { return Source().AutoFinePrintInto(out); }); }
void BM_ColorBalanceTouched(benchmark::State& state)
{
    Touched(state, [](CPackedDIB& out) { return Source().ColorBalanceInto(out, 10, -5, 3, 2); });
}
void BM_SharpenTouched(benchmark::State& state) { Touched(state, [](CPackedDIB& out) { return Source().SharpenInto(out, 1); }); }

void BM_AutoFinePrintFresh(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Source().AutoFinePrint());
    Pixels(state);
}

void BM_ColorBalanceFresh(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Source().ColorBalance(10, -5, 3, 2));
    Pixels(state);
}

void BM_SharpenFresh(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(Source().Sharpen(1));
    Pixels(state);
}

// The photo averaged down to a sheet's width (as a sheet of one photo is exported).
void BM_ReduceToSheet(benchmark::State& state)
{
    const PictureRows rows = RowsOf(Source());
    CPackedDIB out;
    out.Create(1376, 1032, 24);
    for (auto _ : state) {
        if (!ReduceRows(rows, 0, 0, kW, kH, 1376, 1032, out.RowFromTop(0), -std::ptrdiff_t(out.Stride())))
            state.SkipWithError("reduction failed");
        benchmark::ClobberMemory();
    }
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

BENCHMARK(BM_MemcpyTouched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutoFinePrintTouched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColorBalanceTouched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SharpenTouched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemcpyFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutoFinePrintFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ColorBalanceFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SharpenFresh)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReduceToSheet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComposeBilinear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Rotate90)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadImageFitted)->Unit(benchmark::kMillisecond)->UseRealTime();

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
            // --thumbnail=IN[:OUT]: with OUT the thumbnail is written as a JPEG, as the peers do.
            const std::string spec = arg.substr(12);
            const std::size_t colon = spec.find(':');
            CRect placed;
            CImagePtr img = LoadImageFitted(spec.substr(0, colon), 80, 60, &placed);
            if (!img) return 1;
            return colon == std::string::npos || JpegSave(spec.substr(colon + 1), *img->image, 75) ? 0 : 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
