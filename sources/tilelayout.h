// Geometry of the thumbnail grid: tiles of 96 x 90 pixels, as many columns as the client width
// holds (at least one), centred by a left margin; vertical scrolling only.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstdint>

#include "platform/geometry.h"

class CTileLayout {
public:
    static constexpr int kTileWidth = 96;
    static constexpr int kTileHeight = 90;

    CTileLayout(int clientWidth, int clientHeight) : m_width(clientWidth), m_height(clientHeight) {}

    int Columns() const { return std::max(1, m_width / kTileWidth); }
    int Margin() const { return std::max(0, m_width % kTileWidth) / 2; }
    bool IsTooNarrow() const { return m_width < kTileWidth; }

    // Tile of item k in content coordinates, inclusive (right = left + 95, bottom = top + 89).
    CRect Tile(int k) const
    {
        int left = Margin() + (k % Columns()) * kTileWidth, top = (k / Columns()) * kTileHeight;
        return {left, top, left + kTileWidth - 1, top + kTileHeight - 1};
    }
    // The same as a rectangle with exclusive right and bottom (for invalidating and clipping).
    CRect TileArea(int k) const
    {
        CRect r = Tile(k);
        return {r.left, r.top, r.right + 1, r.bottom + 1};
    }

    // Item under a point in content coordinates, or -1.
    int HitTest(CPoint p, int itemCount) const
    {
        if (IsTooNarrow() || p.x < 0 || p.y < 0) return -1;
        int column = (p.x - Margin()) / kTileWidth;  // truncated: the margin falls into column 0
        int row = p.y / kTileHeight;
        if (column >= Columns()) return -1;
        std::int64_t index = std::int64_t(row) * Columns() + column;
        return index < itemCount ? int(index) : -1;
    }

    // Scroll sizes: total height, page and line (all 0 without items to show or when too narrow).
    struct Scroll {
        int total = 0;
        int page = 0;
        int line = 0;
        int MaxPosition() const { return std::max(0, (total - 1) - page); }
        int Clamp(int pos) const { return std::clamp(pos, 0, MaxPosition()); }
    };
    Scroll ScrollSizes(bool hasFolder, int itemCount) const
    {
        if (!hasFolder || IsTooNarrow()) return {};
        int rows = (itemCount + Columns() - 1) / Columns();
        return {rows * kTileHeight, m_height, kTileHeight};
    }

    // Keyboard moves of the focus mark over the tiles.
    enum class Move { Left, Right, Up, Down, Home, End, PageUp, PageDown };
    // The item the focus mark goes to from `current` (-1: none yet, which lands on the first
    // item); -1 only without items. Moves stop at the first and the last item; a page is the
    // rows that the client height shows whole (at least one).
    int MoveFocus(int current, Move move, int itemCount) const
    {
        if (itemCount <= 0) return -1;
        if (current < 0 || current >= itemCount) return move == Move::End ? itemCount - 1 : 0;
        const int columns = Columns(), pageRows = std::max(1, m_height / kTileHeight);
        int target = current;
        switch (move) {
        case Move::Left: target = current - 1; break;
        case Move::Right: target = current + 1; break;
        case Move::Up: target = current - columns; break;
        case Move::Down: target = current + columns; break;
        case Move::Home: target = 0; break;
        case Move::End: target = itemCount - 1; break;
        case Move::PageUp: target = current - pageRows * columns; break;
        case Move::PageDown: target = current + pageRows * columns; break;
        }
        // Up from the first row stays in its column at the top; down past the last row goes to
        // the last item, so every item can be reached from every other.
        if (target < 0) return move == Move::Left ? 0 : current % columns;
        return std::min(target, itemCount - 1);
    }
    // The scroll position that shows tile k whole, starting from `position` (unchanged when it
    // shows already).
    int ScrollToShow(int k, int position) const
    {
        const CRect t = TileArea(k);
        if (t.top < position) return t.top;
        if (t.bottom > position + m_height) return std::max(0, t.bottom - m_height);
        return position;
    }

    // MulDiv(-delta, 90, 120): rounded half away from zero.
    static int WheelStep(int delta)
    {
        std::int64_t n = -std::int64_t(delta) * kTileHeight;
        std::int64_t q = (std::abs(n) * 2 + 120) / 240;
        return int(n < 0 ? -q : q);
    }

private:
    int m_width;
    int m_height;
};
