// GIF reading with our own LZW decoder.
#include <array>
#include <cstring>

#include "imaging/imagefile.h"
#include "imaging/picturesource.h"

namespace {

using Reader = CPictureReader;

// Skips data sub-blocks up to the terminator; keeps up to `keep` leading bytes.
bool SkipBlocks(Reader& r, std::uint8_t* kept = nullptr, std::size_t keep = 0)
{
    std::size_t have = 0;
    for (;;) {
        const int n = r.Byte();
        if (n < 0) return false;
        if (n == 0) return true;
        for (int i = 0; i < n; ++i) {
            const int b = r.Byte();
            if (b < 0) return false;
            if (have < keep) kept[have++] = std::uint8_t(b);
        }
    }
}

// The most pixels that LZW data of this many bytes can give: no code is shorter than
// minCode + 1 bits, and the k-th code after a clear stands for at most k pixels (never more
// than the 4096 entries of the table).
std::uint64_t LzwCapacity(std::uint64_t bytes, int minCode)
{
    const std::uint64_t codes = bytes * 8 / std::uint64_t(minCode + 1);
    if (codes <= 4096) return codes * (codes + 1) / 2;
    return std::uint64_t(4096) * 4097 / 2 + (codes - 4096) * 4096;
}

// Codes read least-significant bit first from the data sub-blocks.
class CodeReader {
public:
    explicit CodeReader(Reader& r) : m_r(r) {}
    // -1 when the sub-blocks (or the file) run out.
    int Next(int width)
    {
        while (m_bitCount < width) {
            if (m_left == 0) {
                if (m_done) return -1;
                const int n = m_r.Byte();
                if (n <= 0) { m_done = true; return -1; }
                m_left = n;
            }
            const int b = m_r.Byte();
            if (b < 0) { m_done = true; return -1; }
            --m_left;
            m_bits |= std::uint32_t(b) << m_bitCount;
            m_bitCount += 8;
        }
        const int code = int(m_bits & ((1u << width) - 1));
        m_bits >>= width;
        m_bitCount -= width;
        return code;
    }

private:
    Reader& m_r;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
    int m_left = 0;
    bool m_done = false;
};

// Places decoded indices row by row from the top, interlaced or in order.
class RowWriter {
public:
    RowWriter(CBitmap& b, bool interlaced) : m_b(b), m_interlaced(interlaced) {}
    bool Done() const { return m_done; }
    void Put(std::uint8_t v)
    {
        if (m_done) return;
        m_b.RowFromTop(m_row)[m_x] = v;
        if (++m_x < m_b.Width()) return;
        m_x = 0;
        ++m_rowsDone;
        if (m_rowsDone >= m_b.Height()) { m_done = true; return; }
        if (!m_interlaced) { ++m_row; return; }
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        m_row += step[m_pass];
        while (m_row >= m_b.Height() && m_pass < 3) m_row = start[++m_pass];
        if (m_row >= m_b.Height()) m_done = true;
    }

private:
    CBitmap& m_b;
    bool m_interlaced;
    int m_row = 0, m_x = 0, m_pass = 0, m_rowsDone = 0;
    bool m_done = false;
};

// Standard GIF LZW; true when the picture was filled before the stream ended.
bool DecodeLzw(Reader& r, int minCode, RowWriter& out)
{
    std::array<std::uint16_t, 4096> prefix{};
    std::array<std::uint8_t, 4096> suffix{};
    std::array<std::uint8_t, 4097> stack{};
    const int clear = 1 << minCode, end = clear + 1;
    int width = minCode + 1, next = clear + 2, old = -1;
    std::uint8_t first = 0;
    CodeReader codes(r);
    while (!out.Done()) {
        int code = codes.Next(width);
        if (code < 0 || code == end) break;
        if (code == clear) {
            width = minCode + 1;
            next = clear + 2;
            old = -1;
            continue;
        }
        if (old < 0) {
            const int literal = code < clear ? code : 0;
            first = std::uint8_t(literal);
            out.Put(first);
            old = literal;
            continue;
        }
        const int in = code;
        int sp = 0;
        if (code >= next) {
            if (code > next) break;  // a code that cannot exist yet: the stream is broken
            stack[std::size_t(sp++)] = first;
            code = old;
        }
        while (code >= clear) {
            stack[std::size_t(sp++)] = suffix[std::size_t(code)];
            code = prefix[std::size_t(code)];
        }
        first = std::uint8_t(code);
        stack[std::size_t(sp++)] = first;
        while (sp > 0) out.Put(stack[std::size_t(--sp)]);
        if (next < 4096) {
            prefix[std::size_t(next)] = std::uint16_t(old);
            suffix[std::size_t(next)] = first;
            ++next;
            if (next == (1 << width) && width < 12) ++width;
        }
        old = in;
    }
    return out.Done();
}

bool ReadGif(CPictureSource& src, GifPicture& out, PictureReport* report)
{
    out = GifPicture{};
    if (!src.IsOpen()) return Refuse(report, src.OpenState());
    Refuse(report, PictureState::Damaged);  // until a picture is decoded
    Reader r(src);
    std::uint8_t sig[6], screen[7];
    if (!r.Read(sig, 6) || std::memcmp(sig, "GIF", 3) != 0 || !r.Read(screen, 7)) return false;
    std::uint8_t table[256 * 3] = {};
    int tableBits = 0;
    if (screen[4] & 0x80) {
        tableBits = (screen[4] & 7) + 1;
        if (!r.Read(table, std::size_t(3) << tableBits)) return false;
    }
    std::uint8_t control[4] = {};
    for (;;) {
        const int b = r.Byte();
        if (b == 0x2C) break;
        if (b != 0x21) return false;  // trailer, anything else, or the end of the file
        const int label = r.Byte();
        if (label < 0) return false;
        if (label == 0xF9) {
            std::memset(control, 0, sizeof control);
            if (!SkipBlocks(r, control, 4)) return false;
        } else if (!SkipBlocks(r)) {
            return false;
        }
    }
    std::uint8_t desc[9];
    if (!r.Read(desc, 9)) return false;
    const int width = desc[4] | (desc[5] << 8), height = desc[6] | (desc[7] << 8);
    if (desc[8] & 0x80) {
        tableBits = (desc[8] & 7) + 1;
        if (!r.Read(table, std::size_t(3) << tableBits)) return false;
    }
    const int minCode = r.Byte();
    if (minCode < 2 || minCode > 11 || tableBits == 0) return false;
    if (tableBits < minCode && tableBits != 1 && minCode != 2) return false;
    // A picture larger than its data can describe is refused before it is allocated.
    const std::uint64_t pixels = std::uint64_t(width) * std::uint64_t(height);
    if (report) report->width = width, report->height = height;
    if (pixels > std::uint64_t(kMaxPicturePixels)) return Refuse(report, PictureState::TooLarge);
    if (pixels == 0 || pixels > LzwCapacity(r.Remaining(), minCode)) return false;

    COLORREF transparent = kNoColor;
    if (control[0] & 1) {
        const int i = control[3];
        transparent = i < (1 << tableBits) ? RGB(table[3 * i], table[3 * i + 1], table[3 * i + 2]) : 0;
    }
    BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = 8;
    info.bmiHeader.biClrUsed = 256;
    info.bmiColors.assign(256, RGBQUAD{});
    for (int i = 0; i < (1 << tableBits); ++i) info.bmiColors[std::size_t(i)] = {table[3 * i + 2], table[3 * i + 1], table[3 * i], 0};
    BitmapPtr bmp = CreateDIBSection(info);
    if (!bmp) return Refuse(report, PictureState::NoMemory);
    RowWriter rows(*bmp, (desc[8] & 0x40) != 0);
    if (!DecodeLzw(r, minCode, rows)) return false;
    out.bits = bmp->Bits();
    out.bm = GetObject(*bmp);
    out.colorBits = tableBits;
    out.transparent = transparent;
    out.bitmap = std::move(bmp);
    if (report) report->state = PictureState::Read;
    return true;
}

}  // namespace

bool ReadGifData(const std::uint8_t* data, std::size_t size, GifPicture& out)
{
    CPictureSource src(data, size);
    return ReadGif(src, out, nullptr);
}

bool ReadGifFile(const std::string& path, GifPicture& out, PictureReport* report)
{
    CPictureSource src(path);
    return ReadGif(src, out, report);
}
