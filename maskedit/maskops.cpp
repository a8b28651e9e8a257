/*
 * Builds the mask editor's monochrome masks and fixed pictures in code, and reads and writes its
 * settings. CreateMask and FillMaskRegion make and paint masks with whole-rectangle fills.
 * Selection regions are inverted or scaled rectangle by rectangle. The zoom presets form one table
 * ordered from largest to smallest, and NextMaskZoom walks it with exact fraction comparisons.
 * LoadMaskBitmap draws each picture from its resource number, and OutlineBrush and the eraser size
 * list build on it. DrawMaskedPicture copies the picture, then rewrites only the pixels whose mask
 * bit is 0.
 */
#include "maskedit/maskops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "imaging/bitmaps.h"
#include "platform/fsutil.h"
#include "platform/registry.h"

namespace {

// A monochrome bitmap from rows of '#' (black, 0) and '.' (white, 1).
BitmapPtr MonoFromRows(const std::vector<const char*>& rows)
{
    // The width is taken from the first row alone, and every row is indexed up to that width, so
    // all rows must be at least that long.
    const int h = int(rows.size()), w = int(std::strlen(rows[0]));
    // The bitmap starts all white, and every bit is then set from its character.
    BitmapPtr b = CreateMonoBitmap(w, h, false);
    if (!b) return nullptr;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetBit(b->RowFromTop(y), x, rows[std::size_t(y)][x] == '#' ? 0 : 1);
    return b;
}

// A disc of the diameter: black (brush) pixels whose centre lies inside the circle.
BitmapPtr Disc(int size)
{
    BitmapPtr b = CreateMonoBitmap(size, size, false);
    if (!b) return nullptr;
    // Example: size 4 gives r = 2. Pixel (0, 0) has its centre at (-1.5, -1.5), and 4.5 > 4 keeps
    // it white. Pixel (1, 0) has its centre at (-0.5, -1.5), and 2.5 <= 4 makes it black.
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = x + 0.5 - r, dy = y + 0.5 - r;
            SetBit(b->RowFromTop(y), x, dx * dx + dy * dy <= r * r ? 0 : 1);
        }
    return b;
}

std::array<std::uint8_t, 8> StripeRows()
{
    // Diagonal stripes four pixels wide, rising to the right.
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y) rows[std::size_t(y)] = std::uint8_t((0xF0F0 >> y) & 0xFF);
    return rows;
}

std::uint8_t RotateRight(std::uint8_t v, int n)
{
    n &= 7;
    // Bits shifted out on the right come back on the left. Example: v = 0b00000001 with n = 1
    // gives 0b10000000.
    return n ? std::uint8_t((v >> n) | (v << (8 - n))) : v;
}

// The product is formed in 64 bits so that a large coordinate times num cannot overflow an int.
// The division truncates toward zero.
int Scale(int v, int num, int den) { return int(std::int64_t(v) * num / den); }

}  // namespace

// A true third argument of CreateMonoBitmap starts the bitmap all black, hence the negation of
// white.
BitmapPtr CreateMask(int width, int height, bool white) { return CreateMonoBitmap(width, height, !white); }

bool FillMaskRegion(CBitmap& mask, const CRgn& region, int kind)
{
    CDC dc(&mask);
    // BLACKNESS and WHITENESS need no brush; they fill each rectangle with 0 or 1 bits. The first
    // failed fill returns false and leaves the earlier rectangles painted.
    const std::uint32_t rop = kind == kFillTransparent ? BLACKNESS : WHITENESS;
    for (const CRect& r : region.GetRects())
        if (!dc.PatBlt(r.left, r.top, r.Width(), r.Height(), rop)) return false;
    return true;
}

CRgn InvertSelection(const CRgn& selection, int width, int height)
{
    CRgn result;
    // Any part of the selection outside the picture rectangle has no effect on the result.
    result.CombineRgn(CRgn(CRect(0, 0, width, height)), selection, RGN_DIFF);
    return result;
}

CRgn ScaleRegion(const CRgn& region, int num, int den, CPoint offset)
{
    // A zero or negative factor gives an empty region instead of a division by zero.
    if (num <= 0 || den <= 0) return {};
    std::vector<CRect> rects;
    for (const CRect& r : region.GetRects()) {
        // Example: num 3 and den 2 turn (1, 1)-(4, 3) into (1, 1)-(6, 4). At 1 : 4, (0, 0)-(3, 3)
        // becomes empty and is dropped.
        CRect s(Scale(r.left, num, den), Scale(r.top, num, den), Scale(r.right, num, den), Scale(r.bottom, num, den));
        if (s.IsRectEmpty()) continue;
        s.OffsetRect(offset.x, offset.y);
        rects.push_back(s);
    }
    return CRgn::FromRects(rects);
}

const std::array<MaskZoom, 7>& MaskZoomList()
{
    // The entries run from the largest ratio to the smallest; NextMaskZoom depends on that order.
    static const std::array<MaskZoom, 7> list{{{32780, 4, 1},
                                               {32781, 2, 1},
                                               {32782, 3, 2},
                                               {32783, 1, 1},
                                               {32785, 2, 3},
                                               {32786, 1, 2},
                                               {32787, 1, 4}}};
    return list;
}

std::optional<MaskZoom> NextMaskZoom(int num, int den, bool in)
{
    if (num <= 0 || den <= 0) return std::nullopt;
    const auto& list = MaskZoomList();
    // Compared as fractions: a / b > c / d when a d > c b.
    auto greater = [](const MaskZoom& z, int n, int d) { return std::int64_t(z.num) * d > std::int64_t(n) * z.den; };
    auto less = [](const MaskZoom& z, int n, int d) { return std::int64_t(z.num) * d < std::int64_t(n) * z.den; };
    // Zooming in scans from the smallest entry up and takes the first one strictly larger; zooming
    // out scans from the largest down. Example: at 1 : 1, in gives 3 : 2 and out gives 2 : 3; at 5
    // : 4, in gives 3 : 2; at 4 : 1, in gives nothing.
    if (in) {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (greater(*it, num, den)) return *it;
    } else {
        for (const MaskZoom& z : list)
            if (less(z, num, den)) return z;
    }
    return std::nullopt;
}

std::optional<MaskZoom> MaskZoomOf(unsigned command)
{
    for (const MaskZoom& z : MaskZoomList())
        if (z.command == command) return z;
    return std::nullopt;
}

BitmapPtr LoadMaskBitmap(int id)
{
    switch (id) {
    case 212: {
        // The bitmap starts black, then bit (x + y) & 1 whitens every other pixel, shifting by one
        // on each row.
        BitmapPtr b = CreateMonoBitmap(8, 8, true);
        if (b)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) SetBit(b->RowFromTop(y), x, (x + y) & 1);
        return b;
    }
    case 150: {
        BitmapPtr b = CreateMonoBitmap(8, 8, true);
        if (b) {
            const auto rows = StripeRows();
            // One byte holds all eight pixels of a row.
            for (int y = 0; y < 8; ++y) b->RowFromTop(y)[0] = rows[std::size_t(y)];
        }
        return b;
    }
    case 206: return MonoFromRows({"#"});
    case 208: return MonoFromRows({".##.", "####", "####", ".##."});
    case 209:
        return MonoFromRows({"..####..", ".######.", "########", "########", "########", "########", ".######.",
                             "..####.."});
    case 210:
        return MonoFromRows({".....######.....", "...##########...", "..############..", ".##############.",
                             ".##############.", "################", "################", "################",
                             "################", "################", "################", ".##############.",
                             ".##############.", "..############..", "...##########...", ".....######....."});
    // The large sizes are computed discs rather than drawn rows.
    case kEraser32: return Disc(32);
    case kEraser64: return Disc(64);
    default: return nullptr;
    }
}

CBrush OutlineBrush(int phase)
{
    BitmapPtr b = LoadMaskBitmap(150);
    // Without the stripe bitmap, the outline falls back to a solid grey brush.
    if (!b) return CBrush::Solid(0x808080);
    // The brush origin's x at phase: the pattern moves right by phase pixels.
    std::array<std::uint8_t, 8> rows{};
    // The double modulo maps negative phases into 0..7: phase -3 becomes 5, and rotating right by
    // 5 equals rotating left by 3.
    for (int y = 0; y < 8; ++y) rows[std::size_t(y)] = RotateRight(b->RowFromTop(y)[0], ((phase % 8) + 8) % 8);
    return CBrush::MonoPattern(rows);
}

const std::array<EraserSize, kEraserSizeCount>& EraserSizes()
{
    // The first four keep their stored indices; the large brushes came later.
    static const std::array<EraserSize, kEraserSizeCount> sizes{
        {{"16", 16, 210}, {"8", 8, 209}, {"4", 4, 208}, {"1", 1, 206}, {"32", 32, kEraser32}, {"64", 64, kEraser64}}};
    return sizes;
}

std::vector<int> EraserSizeOrder()
{
    std::vector<int> order(EraserSizes().size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    // Sorted by size, descending, which gives the order 5, 4, 0, 1, 2, 3 (64, 32, 16, 8, 4, 1).
    // stable_sort would keep equal sizes in index order.
    std::stable_sort(order.begin(), order.end(), [](int a, int b) {
        return EraserSizes()[std::size_t(a)].size > EraserSizes()[std::size_t(b)].size;
    });
    return order;
}

void DrawMaskedPicture(CDC& dc, const CBitmap& picture, const CBitmap* mask, MaskLook look, int square)
{
    const CRect clip = dc.GetClipBox();
    CDC src(const_cast<CBitmap*>(&picture));
    // Only the clip box is copied, at the same coordinates, so picture pixel (x, y) lands at (x,
    // y) of the context.
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), src, clip.left, clip.top, SRCCOPY);
    CBitmap* target = dc.GetBitmap();
    // The mask pass writes bytes directly at four bytes per pixel. It is skipped without a mask,
    // without a bitmap behind the context, or at any other depth.
    if (!mask || !target || target->BitCount() != 32) return;
    square = std::max(1, square);
    // The clip box is clamped to the origin and to both the mask's and the target's size, so
    // nothing beyond either bitmap is read or written.
    const CRect area(std::max(0, clip.left), std::max(0, clip.top), std::min({clip.right, mask->Width(), target->Width()}),
                     std::min({clip.bottom, mask->Height(), target->Height()}));
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* bits = mask->RowFromTop(y);
        std::uint8_t* row = target->RowFromTop(y);
        for (int x = area.left; x < area.right; ++x) {
            // Bit 1 keeps the pixel just copied.
            if (GetBit(bits, x)) continue;
            std::uint8_t* px = row + 4 * x;  // blue, green, red
            if (look == MaskLook::Checkerboard) {
                // Squares are fixed to picture coordinates. Example: with square 4, pixel (5, 2)
                // gives 1 + 0 = 1, which is odd, so dark.
                const std::uint8_t v = ((x / square + y / square) & 1) ? kCheckerDark : kCheckerLight;
                px[0] = px[1] = px[2] = v;
            } else {
                // Half the picture, half the tint: what was cut away stays recognisable.
                px[0] = std::uint8_t((px[0] + GetBValue(kMaskTint)) / 2);
                px[1] = std::uint8_t((px[1] + GetGValue(kMaskTint)) / 2);
                px[2] = std::uint8_t((px[2] + GetRValue(kMaskTint)) / 2);
            }
        }
    }
}

int CheckerSquare(int num, int den)
{
    // About kCheckerPixels window pixels whatever the zoom.
    if (num <= 0 || den <= 0) return kCheckerPixels;
    // Rounded division of kCheckerPixels times den by num, never below 1. Example: 4 : 1 gives (8
    // + 2) / 4 = 2 picture pixels, 8 on screen; 1 : 4 gives 32.
    return std::max(1, int((std::int64_t(kCheckerPixels) * den + num / 2) / num));
}

MaskLook ReadMaskLook()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // Only the value 1 selects the tint; 0, a missing value or any other number gives the
    // checkerboard.
    return ReadRegistryDword("Settings", "MaskLook", 0) == 1 ? MaskLook::Tint : MaskLook::Checkerboard;
}

void WriteMaskLook(MaskLook look)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WriteRegistryDword("Settings", "MaskLook", look == MaskLook::Tint ? 1 : 0);
}

BitmapPtr LoadHandleBitmap(int id)
{
    // Each handle points out of the frame: 201 top, 202 left, 203 bottom, 204 right,
    // 205 top-left, 206 top-right, 207 bottom-right, 208 bottom-left.
    static const int dirs[8][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    if (id < 201 || id > 208) return nullptr;
    // Ids outside 201..208 have already returned null, so id - 201 is always a valid row of the
    // direction table.
    const int dx = dirs[id - 201][0], dy = dirs[id - 201][1];
    BitmapPtr b = CreateDIB24(10, 10);
    if (!b) return nullptr;
    CDC dc(b.get());
    dc.FillSolidRect(CRect(0, 0, 10, 10), 0x000000);
    // The result is a one-pixel black border around a white 8 x 8 inside.
    dc.FillSolidRect(CRect(1, 1, 9, 9), 0xFFFFFF);
    // n is the length of the direction vector, 1 or the square root of 2, so that t and s are true
    // distances for diagonal handles too.
    const double n = std::sqrt(double(dx * dx + dy * dy));
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x) {
            const double cx = x + 0.5 - 5, cy = y + 0.5 - 5;
            // t is the pixel centre's distance along the handle's direction and s its distance
            // across it. The allowed width shrinks as t grows, so the dark pixels form a triangle
            // pointing along (dx, dy).
            const double t = (cx * dx + cy * dy) / n, s = std::abs(-cx * dy + cy * dx) / n;
            if (t >= -2.6 && s <= (2.9 - t) * 0.62) dc.SetPixel(x, y, 0x802000);
        }
    return b;
}

std::string ReadMaskFolder()
{
    const std::string program = platform::ProgramFolder();
    const std::string installed = program + "/../share/kolaju/Masks";
    std::string folder;
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        // A missing value falls back to the installed folder below the program folder.
        folder = ReadRegistryString("Transparent", "MaskFolder", installed.c_str(), 4096).value_or(installed);
    }
    std::replace(folder.begin(), folder.end(), '\\', '/');  // ".\Masks" of Windows settings
    folder = platform::ExpandUserPath(folder);
    // After the home folder is expanded, any path not starting with '/' is taken as relative to
    // the program folder; an empty value stays empty.
    if (!folder.empty() && folder[0] != '/') folder = program + "/" + folder;
    return folder;
}

int ReadEraserPattern()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    const std::uint32_t v = ReadRegistryDword("Settings", "EraserPattern", 2);
    return v < EraserSizes().size() ? int(v) : 2;
}

void WriteEraserPattern(int index)
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // The index is written as given; ReadEraserPattern is what maps out-of-range values to 2.
    WriteRegistryDword("Settings", "EraserPattern", std::uint32_t(index));
}
