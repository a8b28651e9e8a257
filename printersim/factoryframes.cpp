/*
 * Draws the ten factory frame pictures one pixel at a time. FactoryFrame fills the picture's
 * colour-code table from kInks through CodeOfColour, picks one of ten drawing functions by slot
 * number and asks it for the ink index of each of the 344 x 256 pixels, top row first. Each
 * drawing returns Clear, which is coded as kClearCode, for the middle it leaves transparent,
 * mostly judged by Edge, the distance to the nearest border. FactoryFrameStream packs that picture
 * with PackFrame into the run-length stream of a slot.
 */
#include "printersim/factoryframes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace printersim {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Palette of the drawings; index 0 is transparent.
enum Ink : std::uint8_t { Clear, Navy, Gold, Pink, Red, SkyBlue, White, Yellow, Orange, Black, Green, Purple, Magenta, Cyan };

// Indexed by Ink; entry 0 is never turned into a colour code, because Clear gets kClearCode
// instead.
const Rgb kInks[] = {{0, 0, 0},      {20, 30, 110},  {225, 180, 40}, {250, 190, 210}, {210, 30, 50},
                     {150, 200, 240}, {255, 255, 255}, {250, 225, 40}, {245, 140, 30},  {15, 15, 15},
                     {40, 150, 60},  {110, 50, 150}, {220, 60, 170}, {40, 190, 210}};

// Distance in pixels to the nearest border: (5, 100) gives 5, a corner gives 0, and (172, 128)
// gives 127.
int Edge(int x, int y) { return std::min({x, y, kFrameCols - 1 - x, kFrameRows - 1 - y}); }

bool InHeart(double dx, double dy, double size)
{
    // Scaled to the unit heart and with y flipped, since screen rows grow downward; a point is
    // inside where (x² + y² − 1)³ − x²y³ is at most 0.
    double x = dx / size, y = -dy / size;
    double a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
}

bool InStar(double dx, double dy, double radius)
{
    double r = std::hypot(dx, dy);
    if (r > radius) return false;
    double angle = std::atan2(dy, dx) + kPi / 2;
    // Adding 10π keeps the fmod argument positive, since atan2 never goes below −π; sector is 0 at
    // each of the five tips and ±36 degrees at the notches between them.
    double sector = std::fmod(angle + 10 * kPi, 2 * kPi / 5) - kPi / 5;  // -36..36 degrees
    double inner = radius * 0.45;
    // The edge of a five-pointed star between a tip and the next notch.
    double t = std::fabs(sector) / (kPi / 5);
    // The allowed radius falls linearly from the full radius at a tip to 0.45 of it at a notch:
    // radius 38 at 18 degrees (t = 0.5) allows 38 × 0.5 + 17.1 × 0.5 = 27.55.
    return r <= radius * (1 - t) + inner * t;
}

std::uint8_t Classic(int x, int y)
{
    int e = Edge(x, y);
    // Rows 0 to 11 from the edge are navy and 12 to 15 gold, then a clear gap up to a single navy
    // line at exactly 20.
    return e < 12 ? Navy : e < 16 ? Gold : e == 20 ? Navy : Clear;
}

std::uint8_t Hearts(int x, int y)
{
    if (Edge(x, y) >= 30) return Clear;
    // Each heart is centred in its 40 x 40 cell, but within 30 pixels of an edge the centre moves
    // onto that band: (100, 10) gives centre (100, 15). The +2 shifts the heart down by two
    // pixels.
    int cx = (x / 40) * 40 + 20, cy = (y / 40) * 40 + 20;
    if (y < 30) cy = 15;
    if (y > kFrameRows - 31) cy = kFrameRows - 16;
    if (x < 30) cx = 15;
    if (x > kFrameCols - 31) cx = kFrameCols - 16;
    return InHeart(x - cx, y - cy + 2, 11) ? Red : Pink;
}

std::uint8_t Polka(int x, int y)
{
    if (Edge(x, y) >= 26) return Clear;
    int dx = x % 16 - 8, dy = y % 16 - 8;
    // Dots on a 16-pixel grid with a radius of about 4.7 pixels, since 22 is the largest squared
    // distance allowed.
    return dx * dx + dy * dy <= 22 ? White : SkyBlue;
}

std::uint8_t CandyStripes(int x, int y)
{
    if (Edge(x, y) >= 20) return Clear;
    // Diagonal stripes 10 pixels wide, since x + y is constant along each diagonal.
    return ((x + y) / 10) % 2 ? Red : White;
}

std::uint8_t Stars(int x, int y)
{
    for (auto [cx, cy] : {std::pair{45, 45}, {kFrameCols - 46, 45}, {45, kFrameRows - 46}, {kFrameCols - 46, kFrameRows - 46}}) {
        // The outer star of radius 38 drawn orange with a yellow star of radius 31 inside it; each
        // is centred 45 pixels in from two edges, and the first star containing the pixel decides.
        if (InStar(x - cx, y - cy, 38)) return InStar(x - cx, y - cy, 31) ? Yellow : Orange;
    }
    return Edge(x, y) < 5 ? Orange : Clear;
}

std::uint8_t Checker(int x, int y)
{
    if (Edge(x, y) >= 16) return Clear;
    return ((x / 8) + (y / 8)) % 2 ? Black : White;
}

std::uint8_t Sunset(int x, int y)
{
    if (y < 40) return y < 10 ? Purple : y < 20 ? Magenta : y < 30 ? Orange : Yellow;
    // The top 40 rows are four 10-row bands; the bottom hill is a sine around row 220 with a
    // 120-pixel period and a height of ±12 rows.
    double hill = kFrameRows - 36 + 12 * std::sin(x * 2 * kPi / 120.0);
    if (y >= hill) return Green;
    return Clear;
}

std::uint8_t Film(int x, int y)
{
    bool left = x < 30, right = x >= kFrameCols - 30;
    if (!left && !right) return Clear;
    int hx = left ? x : x - (kFrameCols - 30);
    // Holes repeat every 24 rows: 12 x 12 white squares in columns 9 to 20 of each 30-pixel strip.
    int hy = y % 24;
    bool hole = hx >= 9 && hx < 21 && hy >= 6 && hy < 18;
    return hole ? White : Black;
}

std::uint8_t Bubbles(int x, int y)
{
    // The fixed seed makes every call draw the same 160 bubbles, so the whole list is regenerated
    // for each pixel and the picture never changes between calls.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 160; ++i) {
        seed = seed * 1103515245u + 12345u;
        int cx = int((seed >> 8) % kFrameCols);
        seed = seed * 1103515245u + 12345u;
        int cy = int((seed >> 8) % kFrameRows);
        seed = seed * 1103515245u + 12345u;
        // Radii run from 8 to 21; where bubbles overlap, the one generated first wins.
        int r = 8 + int((seed >> 8) % 14);
        if (Edge(cx, cy) > 34) continue;  // keep the middle free
        double d = std::hypot(x - cx, y - cy);
        // A 2-pixel cyan rim, a white highlight inside the inner third of the radius, and sky blue
        // between.
        if (d <= r) return d >= r - 2 ? Cyan : (d < r / 3.0 ? White : SkyBlue);
    }
    return Clear;
}

std::uint8_t Flowers(int x, int y)
{
    for (auto [cx, cy] : {std::pair{40, 40}, {kFrameCols - 41, 40}, {40, kFrameRows - 41}, {kFrameCols - 41, kFrameRows - 41}}) {
        double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
        if (r < 8) return Yellow;
        // The curve r = 34 |cos 3θ| gives six petals around the yellow centre.
        if (r < 34 * std::fabs(std::cos(3 * std::atan2(dy, dx)))) return Magenta;
    }
    int e = Edge(x, y);
    return e >= 3 && e < 7 ? Green : Clear;
}

}  // namespace

FramePicture FactoryFrame(int n)
{
    static const std::function<std::uint8_t(int, int)> kDrawings[] = {Classic, Hearts,  Polka, CandyStripes, Stars,
                                                                       Checker, Sunset, Film,  Bubbles,      Flowers};
    FramePicture picture;
    picture.codes[Clear] = kClearCode;
    // Codes 14 to 255 keep their zero value.
    for (int i = 1; i < int(std::size(kInks)); ++i) picture.codes[i] = CodeOfColour(kInks[i]);
    // The slot number is clamped, so −1 draws the Classic frame and 12 draws the last one.
    const auto& draw = kDrawings[std::clamp(n, 0, 9)];
    for (int y = 0; y < kFrameRows; ++y)
        for (int x = 0; x < kFrameCols; ++x) picture.pixels[std::size_t(y) * kFrameCols + x] = draw(x, y);
    return picture;
}

std::vector<std::uint8_t> FactoryFrameStream(int n) { return PackFrame(FactoryFrame(n)); }

}  // namespace printersim
