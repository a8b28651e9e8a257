/*
 * Builds small image files in memory for reader tests: BMP files (plain, run-length encoded, or
 * with headers that state more than the data backs) and GIF files with their own LZW coder, all
 * from an Indexed picture that Pattern fills with a seeded palette and index grid. Every BMP
 * writer goes through BmpHeaders, which writes the 14-byte file header and 40-byte info header
 * little-endian with Put16/Put32, so pixel data starts at 54 plus four bytes per colour-table
 * entry. Rgb flattens either a bitmap or an Indexed picture to top-down RGB bytes, so a test can
 * compare a reader's result with the source picture, or with what an outside decoder returns
 * through RunDecoder once HaveProgram finds it.
 */
#include "imaging/tests/fixtures.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/gdi/pixelview.h"
#include "platform/testsupport/testsupport.h"

namespace fixtures {
namespace {

std::string BmpHeaders(int w, int h, int bitCount, std::uint32_t compression, const std::vector<RGBQUAD>& table,
                       std::size_t imageSize)
{
    std::string s = "BM";
    // The data offset counts both headers and one 4-byte RGBQUAD per table entry; an 8-bit table
    // of 256 entries gives 54 + 1024 = 1078.
    const std::size_t offset = 54 + 4 * table.size();
    Put32(s, std::uint32_t(offset + imageSize));
    Put32(s, 0);
    Put32(s, std::uint32_t(offset));
    Put32(s, 40);
    Put32(s, std::uint32_t(w));
    Put32(s, std::uint32_t(h));
    Put16(s, 1);
    Put16(s, std::uint32_t(bitCount));
    Put32(s, compression);
    Put32(s, std::uint32_t(imageSize));
    // These two fields are the horizontal and vertical resolution; the value is the same for every
    // fixture.
    Put32(s, 2835);
    Put32(s, 2835);
    Put32(s, std::uint32_t(table.size()));
    Put32(s, 0);
    // RGBQUAD is copied byte for byte, which gives the blue, green, red, reserved order the file
    // format stores.
    for (const RGBQUAD& q : table) s.append(reinterpret_cast<const char*>(&q), 4);
    return s;
}

}  // namespace

std::string BmpClaim(int width, int height, int bitCount, std::uint32_t compression, std::uint32_t imageSize,
                     std::size_t dataBytes)
{
    std::string s = BmpHeaders(width, height, bitCount, compression, {}, imageSize);
    // Overwrites the file-size field at bytes 2..5 with the bytes actually appended, so only
    // imageSize states a size the data does not back; for dataBytes 10 the field becomes 64.
    for (int i = 0; i < 4; ++i) s[2 + i] = char((54 + dataBytes) >> (8 * i));
    return s + std::string(dataBytes, '\xFF');
}

Indexed Pattern(int width, int height, int colors, unsigned seed)
{
    Indexed p;
    p.width = width;
    p.height = height;
    // Each seed starts a different pseudo-random sequence, so the same seed always rebuilds the
    // same picture.
    unsigned x = seed * 2654435761u + 1;
    for (int i = 0; i < colors; ++i) {
        x = x * 1103515245u + 12345u;
        // Palette entries take three different byte lanes of the generator state; the reserved
        // byte stays 0.
        p.palette.push_back({std::uint8_t(x >> 8), std::uint8_t(x >> 16), std::uint8_t(x >> 24), 0});
    }
    // Runs and noise, so that both run-length and dictionary coders have work.
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width; ++i) {
            x = x * 1103515245u + 12345u;
            // Roughly one pixel in four is noise; the rest follow (i/5 + y/3) % colors, which
            // gives horizontal runs of five and a shift every three rows.
            const bool noisy = ((x >> 20) & 3) == 0;
            p.index.push_back(std::uint8_t(noisy ? (x >> 11) % colors : ((i / 5 + y / 3) % colors)));
        }
    return p;
}

std::string Bmp(const Indexed& pic, int bitCount, bool topDown, std::uint8_t alpha)
{
    // DibStride gives the row length padded as the format needs; rows start zeroed, so padding
    // bytes and unused bits stay 0.
    const int stride = int(DibStride(pic.width, bitCount));
    std::string rows(std::size_t(stride) * pic.height, '\0');
    for (int y = 0; y < pic.height; ++y) {
        // Bottom-up files store the last picture row first.
        const int fileRow = topDown ? y : pic.height - 1 - y;
        auto* row = reinterpret_cast<std::uint8_t*>(&rows[std::size_t(fileRow) * stride]);
        for (int x = 0; x < pic.width; ++x) {
            const std::uint8_t i = pic.index[std::size_t(y) * pic.width + x];
            const RGBQUAD q = pic.palette[i];
            switch (bitCount) {
            // Only the low bit (1-bit) or low nibble (4-bit) of the index is written, so wider
            // indices wrap.
            case 1: SetBit(row, x, i & 1); break;
            case 4: SetNibble(row, x, i & 15); break;
            case 8: row[x] = i; break;
            case 24: row[3 * x] = q.rgbBlue; row[3 * x + 1] = q.rgbGreen; row[3 * x + 2] = q.rgbRed; break;
            default:
                row[4 * x] = q.rgbBlue; row[4 * x + 1] = q.rgbGreen; row[4 * x + 2] = q.rgbRed;
                // Every depth other than 1, 4, 8 and 24 is written as 32 bits; with alpha 0 the
                // alpha byte alternates 0 and 0xFF in a checkerboard, so a reader's alpha handling
                // shows.
                row[4 * x + 3] = std::uint8_t(alpha ? alpha : ((x + y) & 1 ? 0xFF : 0));
            }
        }
    }
    std::vector<RGBQUAD> table;
    if (bitCount <= 8) {
        // The table always has 2^bitCount entries, zero-filled past the palette.
        table.assign(std::size_t(1) << bitCount, RGBQUAD{});
        for (std::size_t i = 0; i < table.size() && i < pic.palette.size(); ++i) table[i] = pic.palette[i];
    }
    // A negative height marks a top-down bitmap.
    std::string s = BmpHeaders(pic.width, topDown ? -pic.height : pic.height, bitCount, 0, table, rows.size());
    return s + rows;
}

std::string Rle8(const Indexed& pic) { return RunLength(pic, 8); }

std::string RunLength(const Indexed& pic, int bitCount)
{
    const bool four = bitCount == 4;
    std::string data;
    auto byte = [&](int v) { data += char(v); };
    for (int fileRow = 0; fileRow < pic.height; ++fileRow) {
        // File row 0 is the bottom picture row, as in a bottom-up bitmap.
        const std::uint8_t* row = &pic.index[std::size_t(pic.height - 1 - fileRow) * pic.width];
        int x = 0;
        while (x < pic.width) {
            int run = 1;
            while (x + run < pic.width && run < 255 && row[x + run] == row[x]) ++run;
            // An escape 0,2,dx,dy moves right by run pixels with no vertical move and leaves them
            // unwritten; it is not used at the row end, where the end-of-line escape already
            // covers the rest.
            if (row[x] == 0 && run >= 4 && x + run < pic.width) {  // skip a stretch of index 0 with a delta
                byte(0); byte(2); byte(run); byte(0);
            } else if (run >= 3) {
                // An encoded run is count then value; in 4 bits the value is doubled into both
                // nibbles (3 becomes 0x33) so every pixel of the run gets the same index.
                byte(run); byte(four ? row[x] * 17 : row[x]);
            } else {
                // Gathers literal pixels until a run of three or more starts after at least one of
                // them, leaving that run for encoded mode, or until 255 pixels.
                int n = 0;
                while (x + n < pic.width && n < 255) {
                    int r = 1;
                    while (x + n + r < pic.width && row[x + n + r] == row[x + n]) ++r;
                    if (r >= 3 && n > 0) break;
                    n += std::min(r, 255 - n);
                    if (r >= 3) break;
                }
                if (four && n == 2) {  // a run of two alternating colours
                    // An encoded run of two pixels whose two nibbles alternate reproduces two
                    // different 4-bit pixels.
                    byte(2); byte((row[x] << 4) | row[x + 1]);
                } else if (n < 3) {
                    // Absolute mode needs a count of 3 or more, since counts 0, 1 and 2 after a
                    // zero byte are the end-of-line, end-of-bitmap and delta escapes, so one or
                    // two pixels go out as encoded runs of length 1.
                    for (int i = 0; i < n; ++i) { byte(1); byte(four ? row[x + i] * 17 : row[x + i]); }
                } else {
                    byte(0); byte(n);
                    const int bytes = four ? (n + 1) / 2 : n;
                    for (int i = 0; i < bytes; ++i)
                        byte(four ? (row[x + 2 * i] << 4) | (2 * i + 1 < n ? row[x + 2 * i + 1] : 0) : row[x + i]);
                    if (bytes & 1) byte(0);  // absolute runs are padded to an even length
                }
                run = n;
            }
            x += run;
        }
        // End-of-line escape after every row.
        byte(0); byte(0);
    }
    // End-of-bitmap escape.
    byte(0); byte(1);
    std::vector<RGBQUAD> table(std::size_t(1) << bitCount);
    for (std::size_t i = 0; i < pic.palette.size() && i < table.size(); ++i) table[i] = pic.palette[i];
    return BmpHeaders(pic.width, pic.height, bitCount, four ? BI_RLE4 : BI_RLE8, table, data.size()) + data;
}

namespace {

// Packs variable-width codes least significant bit first into bytes, then splits them into
// length-prefixed sub-blocks as GIF image data needs.
class BitWriter {
public:
    void Code(int code, int width)
    {
        m_acc |= std::uint32_t(code) << m_n;
        m_n += width;
        while (m_n >= 8) { m_bytes += char(m_acc & 0xFF); m_acc >>= 8; m_n -= 8; }
    }
    std::string Finish()
    {
        if (m_n > 0) m_bytes += char(m_acc & 0xFF);
        std::string out;
        // 300 bytes become a 255-byte block and a 45-byte block, each led by its length byte.
        for (std::size_t i = 0; i < m_bytes.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, m_bytes.size() - i);
            out += char(n);
            out += m_bytes.substr(i, n);
        }
        // A zero-length block ends the data.
        return out + '\0';
    }

private:
    std::string m_bytes;
    std::uint32_t m_acc = 0;
    int m_n = 0;
};

std::string Lzw(const std::vector<std::uint8_t>& pixels, int minCode)
{
    // With minCode 2 the clear code is 4, end is 5, new codes start at 6 and codes start 3 bits
    // wide.
    const int clear = 1 << minCode, end = clear + 1;
    BitWriter out;
    int width = minCode + 1, next = clear + 2;
    // Maps a (prefix code, next pixel) pair to the code assigned to that string.
    std::map<std::pair<int, int>, int> dict;
    out.Code(clear, width);
    int prefix = -1;
    for (std::uint8_t px : pixels) {
        // Pixels are masked to minCode bits, so indices beyond the code size wrap.
        const int k = px & (clear - 1);
        if (prefix < 0) { prefix = k; continue; }
        auto it = dict.find({prefix, k});
        if (it != dict.end()) { prefix = it->second; continue; }
        out.Code(prefix, width);
        dict[{prefix, k}] = next++;
        // Widens once the code just assigned equals 2^width, so with minCode 2 assigning code 8
        // moves to 4 bits; width never exceeds 12.
        if (next - 1 == (1 << width) && width < 12) ++width;
        // When the 12-bit code space is used up, a clear code in the current width resets the
        // dictionary and width.
        if (next == 4096) {
            out.Code(clear, width);
            dict.clear();
            width = minCode + 1;
            next = clear + 2;
        }
        prefix = k;
    }
    if (prefix >= 0) {
        out.Code(prefix, width);
        // The end code is written in the width after the last code's assignment.
        if (next == (1 << width) && width < 12) ++width;
    }
    out.Code(end, width);
    return out.Finish();
}

void Table(std::string& s, const Indexed& pic, int bits)
{
    for (int i = 0; i < (1 << bits); ++i) {
        // Writes 2^bits RGB triples, zero-filled past the palette.
        const RGBQUAD q = i < int(pic.palette.size()) ? pic.palette[std::size_t(i)] : RGBQUAD{};
        s += char(q.rgbRed); s += char(q.rgbGreen); s += char(q.rgbBlue);
    }
}

}  // namespace

std::string Gif(const Indexed& pic, const GifOptions& o)
{
    // The colour-table size exponent is at least 1, since the packed field stores it minus one.
    const int bits = std::max(1, o.minCode);
    std::string s = "GIF89a";
    Put16(s, std::uint32_t(pic.width));
    Put16(s, std::uint32_t(pic.height));
    // The screen packed byte sets the global-table flag, colour resolution 7 and the table size;
    // with a local table only the resolution bits stay.
    s += char(o.localTable ? 0x70 : (0xF0 | (bits - 1)));
    s += '\0';
    s += '\0';
    if (!o.localTable) Table(s, pic, bits);
    s += std::string("\x21\xFE\x05hello\0", 9);  // a comment to skip
    if (o.transparent >= 0) {
        // Graphic control extension with block size 4, the transparency flag set and zero delay,
        // followed by the transparent index and a block terminator.
        s += std::string("\x21\xF9\x04\x01\x00\x00", 6);
        s += char(o.transparent);
        s += '\0';
    }
    s += '\x2C';
    Put16(s, 0); Put16(s, 0);
    Put16(s, std::uint32_t(pic.width));
    Put16(s, std::uint32_t(pic.height));
    // Image descriptor packed byte: local-table flag and size, and the interlace flag.
    s += char((o.localTable ? 0x80 | (bits - 1) : 0) | (o.interlaced ? 0x40 : 0));
    if (o.localTable) Table(s, pic, bits);
    std::vector<std::uint8_t> order;
    auto addRow = [&](int y) { order.insert(order.end(), pic.index.begin() + y * pic.width, pic.index.begin() + (y + 1) * pic.width); };
    if (o.interlaced) {
        // Interlaced rows go in four passes: every 8th row from 0, every 8th from 4, every 4th
        // from 2, then every 2nd from 1.
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int y = start[p]; y < pic.height; y += step[p]) addRow(y);
    } else {
        for (int y = 0; y < pic.height; ++y) addRow(y);
    }
    // The LZW minimum code size byte leads the image data; a trailer byte ends the file.
    s += char(o.minCode);
    s += Lzw(order, o.minCode);
    s += '\x3B';
    return s;
}

std::vector<std::uint8_t> Rgb(const CBitmap& bitmap)
{
    std::vector<std::uint8_t> out;
    const gdi::PixelView v = gdi::ViewOf(bitmap);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            // Reads each pixel through gdi::PixelColor row by row from the top and stores red,
            // green, blue.
            const COLORREF c = gdi::PixelColor(v, x, y);
            out.push_back(std::uint8_t(GetRValue(c)));
            out.push_back(std::uint8_t(GetGValue(c)));
            out.push_back(std::uint8_t(GetBValue(c)));
        }
    return out;
}

std::vector<std::uint8_t> Rgb(const Indexed& pic)
{
    std::vector<std::uint8_t> out;
    for (std::uint8_t i : pic.index) {
        // Each index looks up its palette entry, giving three bytes per pixel.
        const RGBQUAD q = pic.palette[i];
        out.push_back(q.rgbRed); out.push_back(q.rgbGreen); out.push_back(q.rgbBlue);
    }
    return out;
}

bool HaveProgram(const char* name)
{
    // The shell's command -v succeeds only when the name resolves; its output is discarded.
    const std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Reads a binary PPM (P6, maxval 255) from a command's output.
std::vector<std::uint8_t> RunDecoder(const std::string& command, int* width, int* height)
{
    std::vector<std::uint8_t> out;
    // Reads the whole output of the command before parsing; on any parse or size failure the
    // result is empty and width and height stay untouched.
    FILE* f = popen(command.c_str(), "r");
    if (!f) return out;
    std::string all;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
    pclose(f);
    // Header: "P6", width, height, maxval, separated by white space and # comments.
    std::size_t pos = 0;
    // Returns the next header token, skipping white space and # comments that run to the end of
    // the line.
    auto token = [&]() -> std::string {
        for (;;) {
            while (pos < all.size() && std::isspace(static_cast<unsigned char>(all[pos]))) ++pos;
            if (pos < all.size() && all[pos] == '#') { while (pos < all.size() && all[pos] != '\n') ++pos; continue; }
            break;
        }
        const std::size_t start = pos;
        while (pos < all.size() && !std::isspace(static_cast<unsigned char>(all[pos]))) ++pos;
        return all.substr(start, pos - start);
    };
    if (token() != "P6") return out;
    const int w = std::atoi(token().c_str()), h = std::atoi(token().c_str()), maxval = std::atoi(token().c_str());
    // Exactly one white-space byte follows maxval before the pixel bytes.
    const std::size_t start = pos + 1;
    if (maxval != 255 || w <= 0 || h <= 0 || all.size() < start + std::size_t(w) * h * 3) return out;
    out.assign(all.begin() + long(start), all.begin() + long(start + std::size_t(w) * h * 3));
    *width = w;
    *height = h;
    return out;
}

// Forwards to testsupport::WriteFile.
void Write(const std::string& path, const std::string& bytes) { testsupport::WriteFile(path, bytes); }

}  // namespace fixtures
