// A sheet of cut-out photos exported as `kolaju --export` exports a document. Documents do not
// carry the masks the mask editor makes, so this program places the photos and cuts them out.
//
//   bench_sheet --export-cutouts=N OUT PHOTO...
//       an N x N grid of places on a 1376 x 1024 sheet, each showing the next photo (round
//       robin) through an oval mask, exported at the sheet's resolution to OUT (a Windows
//       bitmap); prints the export's own milliseconds
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/document.h"
#include "app/sheet.h"
#include "app/shell.h"
#include "imaging/bitmaps.h"
#include "imaging/imageobj.h"
#include "imaging/sheetdraw.h"

namespace {

// An oval filling the picture but for a margin of a tenth, shown; the rest transparent. Made a
// row at a time so that making it costs nothing beside the export.
BitmapPtr OvalMask(CSize size)
{
    BitmapPtr mask = CreateMonoBitmap(size.cx, size.cy, true);
    if (!mask) return nullptr;
    const double a = size.cx * 0.4, b = size.cy * 0.4, cx = size.cx / 2.0, cy = size.cy / 2.0;
    for (int y = 0; y < size.cy; ++y) {
        const double t = (y + 0.5 - cy) / b;
        if (std::abs(t) >= 1) continue;
        const double half = a * std::sqrt(1 - t * t);
        const int x0 = int(std::ceil(cx - half)), x1 = int(std::floor(cx + half));
        std::uint8_t* row = mask->RowFromTop(y);
        for (int x = x0; x < x1 && (x & 7); ++x) SetBit(row, x, 1);
        int x = (x0 + 7) & ~7;
        if (x + 8 <= x1) {
            std::memset(row + x / 8, 0xFF, std::size_t((x1 - x) / 8));
            x += (x1 - x) / 8 * 8;
        }
        for (; x < x1; ++x) SetBit(row, x, 1);
    }
    return mask;
}

int ExportCutouts(int n, const std::string& out, const std::vector<std::string>& photos)
{
    if (n <= 0 || photos.empty()) return 2;
    RegisterImageObjects();
    NullShell shell;
    CKolajuDoc doc(shell);
    doc.GetSheet().SetRect(CRect(0, 0, 1375, 1023));
    std::vector<std::unique_ptr<CImageObj>> objects;
    const int w = 1376 / n, h = 1024 / n;
    for (int k = 0; k < n * n; ++k) {
        auto obj = std::make_unique<CImageObj>(&doc);
        if (!obj->LoadFile(photos[std::size_t(k) % photos.size()])) {
            std::fprintf(stderr, "cannot read %s\n", photos[std::size_t(k) % photos.size()].c_str());
            return 1;
        }
        BitmapPtr mask = OvalMask(obj->GetPictureSize());
        if (!mask) return 1;
        obj->SetMask(std::move(mask));
        const int col = k % n, row = k / n;
        doc.GetSheet().AddPlace(CRect(col * w, row * h, col * w + w - 1, row * h + h - 1), obj.get());
        objects.push_back(std::move(obj));
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (!ExportImage(doc, out, 1)) return 1;
    const auto t1 = std::chrono::steady_clock::now();
    std::printf("%.1f\n", std::chrono::duration<double, std::milli>(t1 - t0).count());
    doc.GetSheet().Clear();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string flag = "--export-cutouts=";
    if (argc >= 4 && std::strncmp(argv[1], flag.c_str(), flag.size()) == 0)
        return ExportCutouts(std::atoi(argv[1] + flag.size()), argv[2], std::vector<std::string>(argv + 3, argv + argc));
    std::fprintf(stderr, "usage: bench_sheet --export-cutouts=N OUT PHOTO...\n");
    return 2;
}
