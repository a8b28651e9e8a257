/*
 * Builds the palette for a picture's frame file: indexed pictures keep their colour table, 16, 24
 * and 32-bit pictures go pixel by pixel through an octree, and other depths get the halftone
 * table. Each pixel descends the octree by one bit of red, green and blue per level and ends in a
 * leaf at depth four that sums its colours. Whenever the leaf count passes the limit, the deepest
 * reducible node folds its children into itself. The palette is the average colour of each leaf,
 * in depth-first child order.
 */
#include "frametool/framepalette.h"

#include <QCursor>
#include <QGuiApplication>
#include <bit>
#include <memory>

namespace {

// Levels 0 to 3 use bits 7 to 4 of each channel, so a leaf keeps the top four bits.
constexpr int kLeafLevel = 4;

struct OctreeNode {
    bool leaf = false;
    std::uint64_t count = 0, red = 0, green = 0, blue = 0;
    std::unique_ptr<OctreeNode> children[8];
    // Links the interior nodes of one level into the list m_reducible holds for that level, newest
    // first.
    OctreeNode* nextReducible = nullptr;
};

// Gervautz-Purgathofer quantisation: the tree never holds more leaves than asked for.
class Octree {
public:
    explicit Octree(int maxColors) : m_maxColors(maxColors) {}

    void Add(int r, int g, int b)
    {
        std::unique_ptr<OctreeNode>* slot = &m_root;
        for (int level = 0;; ++level) {
            if (!*slot) {
                *slot = std::make_unique<OctreeNode>();
                if (level == kLeafLevel) {
                    (*slot)->leaf = true;
                    ++m_leaves;
                } else {
                    (*slot)->nextReducible = m_reducible[level];
                    // Each new interior node is pushed on its level's list, so Reduce can pick one
                    // without a search.
                    m_reducible[level] = slot->get();
                }
            }
            OctreeNode& node = **slot;
            if (node.leaf) {
                ++node.count, node.red += unsigned(r), node.green += unsigned(g), node.blue += unsigned(b);
                break;
            }
            const int shift = 7 - level;
            // The child index puts red in bit 2, green in 1 and blue in 0: for r = 200, g = 30, b
            // = 30, bit 7 gives 1, 0, 0, so level 0 picks child 4.
            slot = &node.children[((r >> shift) & 1) << 2 | ((g >> shift) & 1) << 1 | ((b >> shift) & 1)];
        }
        while (m_leaves > m_maxColors) Reduce();
    }

    std::vector<RGBQUAD> Palette() const
    {
        std::vector<RGBQUAD> palette;
        if (m_root) Collect(*m_root, palette);
        return palette;
    }

private:
    void Reduce()
    {
        // Starts at level 3, whose children are leaves; a higher level is reduced only once level
        // 3's list is empty, and every level-3 node taken off that list has become a leaf, so
        // folded children are leaves.
        int level = kLeafLevel - 1;
        while (level > 0 && !m_reducible[level]) --level;
        OctreeNode* node = m_reducible[level];
        if (!node) return;
        m_reducible[level] = node->nextReducible;
        int folded = 0;
        for (auto& child : node->children) {
            if (!child) continue;
            node->count += child->count, node->red += child->red, node->green += child->green,
                node->blue += child->blue;
            child.reset();
            ++folded;
        }
        node->leaf = true;
        // A node with three children: leaves go up by 1 and down by 3, a net loss of 2.
        m_leaves += 1 - folded;
    }

    static void Collect(const OctreeNode& node, std::vector<RGBQUAD>& palette)
    {
        if (node.leaf) {
            // A leaf's count is at least 1, since a leaf is made only on the way to counting a
            // pixel and folding only adds counts; RGBQUAD stores blue first.
            palette.push_back({std::uint8_t(node.blue / node.count), std::uint8_t(node.green / node.count),
                               std::uint8_t(node.red / node.count), 0});
            return;
        }
        for (const auto& child : node.children)
            if (child) Collect(*child, palette);
    }

    int m_maxColors;
    int m_leaves = 0;
    std::unique_ptr<OctreeNode> m_root;
    OctreeNode* m_reducible[kLeafLevel] = {};
};

// One channel of a bit-field pixel as 8 bits.
int Channel(std::uint32_t pixel, std::uint32_t mask, bool scaleUp)
{
    // A missing channel reads as 0.
    if (mask == 0) return 0;
    const int low = std::countr_zero(mask);
    std::uint32_t v = (pixel & mask) >> low;
    if (scaleUp) {
        const int width = std::popcount(mask);
        // Narrow fields are scaled up by shifting: a 5-bit red of 31 under mask 0x7C00 becomes 31
        // << 3 = 248; fields wider than 8 bits keep their top eight.
        v = width <= 8 ? v << (8 - width) : v >> (width - 8);
    }
    return int(v & 0xFF);
}

class WaitCursor {
public:
    // The override cursor is set only when a QGuiApplication exists, and the destructor restores
    // only what was set.
    WaitCursor() : m_shown(qGuiApp != nullptr)
    {
        if (m_shown) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_shown;
};

}  // namespace

std::vector<RGBQUAD> QuantizeColors(const QuantizeSource& source, int maxColors)
{
    Octree tree(maxColors);
    std::array<std::uint32_t, 3> masks = source.masks;
    // All-zero masks mean the standard layout: 5-5-5 for 16 bits, 8-8-8 in the low three bytes for
    // 32.
    if (masks == std::array<std::uint32_t, 3>{})
        masks = source.bitCount == 16 ? std::array<std::uint32_t, 3>{0x7C00, 0x03E0, 0x001F}
                                      : std::array<std::uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
    for (int row = 0; row < source.height; ++row) {
        const std::uint8_t* p = source.bits + std::size_t(row) * source.stride;
        for (int x = 0; x < source.width; ++x) {
            switch (source.bitCount) {
            case 24:
                // 24-bit pixels are stored blue, green, red.
                tree.Add(p[3 * x + 2], p[3 * x + 1], p[3 * x]);
                break;
            case 32: {
                const std::uint8_t* q = p + 4 * x;
                // The bytes are assembled little-endian, as they lie in memory.
                std::uint32_t pixel = q[0] | q[1] << 8 | q[2] << 16 | std::uint32_t(q[3]) << 24;
                tree.Add(Channel(pixel, masks[0], false), Channel(pixel, masks[1], false), Channel(pixel, masks[2], false));
                break;
            }
            case 16: {
                std::uint32_t pixel = p[2 * x] | p[2 * x + 1] << 8;
                tree.Add(Channel(pixel, masks[0], true), Channel(pixel, masks[1], true), Channel(pixel, masks[2], true));
                break;
            }
            default:
                // Any other depth returns an empty palette at the first pixel.
                return {};
            }
        }
    }
    return tree.Palette();
}

std::optional<std::vector<RGBQUAD>> BuildFramePalette(const CBitmap& picture)
{
    const int depth = picture.BitCount();
    if (depth == 1 || depth == 4 || depth == 8) {
        std::vector<RGBQUAD> table = picture.Colors();
        // A table-less indexed picture gets 2, 16 or 256 value-initialised entries.
        if (table.empty()) table.resize(std::size_t(1) << depth);
        // A table of more than 256 entries cannot be an 8-bit palette and is refused.
        if (table.size() > 256) return std::nullopt;
        return table;
    }
    if (depth == 16 || depth == 24 || depth == 32) {
        // The wait cursor covers the pixel loop and is restored when the block ends.
        WaitCursor wait;
        QuantizeSource source{picture.Width(), picture.Height(), depth, std::size_t(picture.Stride()), picture.Bits(), {}};
        return QuantizeColors(source);
    }
    return HalftoneTable();
}
