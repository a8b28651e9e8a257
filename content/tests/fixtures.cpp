/*
 * Builds inputs for the content tests: bitmap files written pixel by pixel from callbacks,
 * calendar glyph strips whose top row encodes each glyph's number so GlyphAt can read it back from
 * a rendered canvas, content folders in the registry, and locale variables swapped for a scope.
 * The kStrips table drives both WriteGlyphStrips and DaysSize.
 */
#include "content/tests/fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "imaging/imagefile.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/tests/gui_app.h"
#include "platform/registry.h"

namespace fixture {
namespace {

struct StripSpec {
    const char* name;
    int count;
    GlyphSize l, m, ss;
};
const StripSpec kStrips[] = {
    {"Days", 33, {70, 56}, {69, 43}, {26, 23}},
    {"Youbi", 7, {70, 50}, {69, 40}, {26, 24}},
    {"Month", 12, {550, 130}, {460, 75}, {44, 44}},
    {"Year", 10, {35, 60}, {26, 42}, {0, 0}},
};

}  // namespace

GlyphSize DaysSize(const char* size)
{
    const std::string s = size;
    // Any string other than "_l" or "_m" gives the small size.
    return s == "_l" ? kStrips[0].l : s == "_m" ? kStrips[0].m : kStrips[0].ss;
}

void WriteMonoBmp(const std::string& path, int w, int h, const std::function<bool(int, int)>& black)
{
    BitmapPtr b = CreateBitmap(w, h);
    ASSERT_TRUE(b);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) SetBit(b->RowFromTop(y), x, black(x, y) ? 0 : 1);
    ASSERT_TRUE(WriteBmpFile(path, *b, 1));
}

void WriteColorBmp(const std::string& path, int w, int h, const std::function<COLORREF(int, int)>& color)
{
    BitmapPtr b = CreateDIB24(w, h);
    ASSERT_TRUE(b);
    CDC dc(b.get());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) dc.SetPixel(x, y, color(x, y));
    ASSERT_TRUE(WriteBmpFile(path, *b, 24));
}

void WriteGlyphStrips(const std::string& folder, int first)
{
    for (const StripSpec& s : kStrips)
        for (auto [suffix, size] : {std::pair{"_l", s.l}, {"_m", s.m}, {"_ss", s.ss}}) {
            // A zero width marks a size the strip lacks, such as Year's "_ss".
            if (size.width == 0) continue;
            const int width = size.width;  // a lambda may not capture a structured binding in clang 14
            WriteMonoBmp(folder + "/" + s.name + suffix + ".bmp", width * s.count, size.height, [&](int x, int y) {
                const int index = x / width, bit = x % width;
                // Glyph i marks first + i + 1 in its first six top-row pixels; with first 0, glyph
                // 4 carries 5 (binary 101), so pixels 0 and 2 are black.
                return y == 0 && bit < 6 && (((first + index + 1) >> bit) & 1);
            });
        }
}

COLORREF PixelAt(const CBitmap& bitmap, int x, int y) { return CDC(const_cast<CBitmap*>(&bitmap)).GetPixel(x, y); }

int GlyphAt(const CBitmap& canvas, int x, int y)
{
    int value = 0;
    for (int bit = 0; bit < 6; ++bit)
        if (PixelAt(canvas, x + bit, y) != RGB(255, 255, 255)) value |= 1 << bit;
    // The minus one undoes the plus one of the encoding, so a blank cell (value 0) reads as -1.
    return value - 1;
}

void SetContentFolder(const std::string& category, const std::string& folder)
{
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    ASSERT_TRUE(WriteRegistryString(category, "BaseDir1", folder));
}

void EnsureGui() { EnsureGuiApp(); }

ScopedLocale::ScopedLocale(const std::string& lang)
{
    // Each variable is saved before it is unset, so the destructor can restore or unset it.
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        m_saved.emplace_back(var, v ? std::optional<std::string>(v) : std::nullopt);
        unsetenv(var);
    }
    Set("LANG", lang);
}

ScopedLocale::~ScopedLocale()
{
    for (const auto& [var, value] : m_saved) value ? setenv(var.c_str(), value->c_str(), 1) : unsetenv(var.c_str());
}

void ScopedLocale::Set(const char* var, const std::string& value)
{
    // An empty value unsets the variable, which is how an empty lang leaves LANG unset.
    value.empty() ? unsetenv(var) : setenv(var, value.c_str(), 1);
}

}  // namespace fixture
