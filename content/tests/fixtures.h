// Shared fixtures of the content tests: synthetic glyph strips whose glyphs can be told apart
// in a rendered month, small bitmap files, and content folders in the machine settings.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/testsupport/testsupport.h"

namespace fixture {

struct GlyphSize {
    int width, height;
};
GlyphSize DaysSize(const char* size);  // "_l", "_m", "_ss"

// Strips in which glyph i carries first + i + 1 in binary in the first six pixels of its top
// row (black = 1), so that GlyphAt can read which glyph a cell shows.
void WriteGlyphStrips(const std::string& folder, int first = 0);
// The glyph index drawn at (x, y) of the canvas (-1 when the cell is blank).
int GlyphAt(const CBitmap& canvas, int x, int y);
COLORREF PixelAt(const CBitmap& bitmap, int x, int y);

// A one-bit bitmap file: black where black(x, y).
void WriteMonoBmp(const std::string& path, int w, int h, const std::function<bool(int, int)>& black);
// A 24-bit bitmap file.
void WriteColorBmp(const std::string& path, int w, int h, const std::function<COLORREF(int, int)>& color);

// Machine settings naming a content folder (category "ClipArt", "Calendar", ...).
void SetContentFolder(const std::string& category, const std::string& folder);

// The locale variables (LC_ALL, LC_TIME, LANG) cleared, LANG set to the given name when it is
// not empty; the previous values come back at the end.
class ScopedLocale {
public:
    explicit ScopedLocale(const std::string& lang = "");
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    void Set(const char* var, const std::string& value);

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// A QGuiApplication for text drawing.
void EnsureGui();

}  // namespace fixture
