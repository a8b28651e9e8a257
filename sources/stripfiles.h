// The strip files of the thumbnail cache: ".NPI", the 24-bit strip as a Windows bitmap file
// whose pixels start at offset 56, read back as a read-only mapping of the file; ".NPM", the
// monochrome mask strip as a 1-bit Windows bitmap file. Readers check every size and offset
// against the file; writers make a new file (never rewriting one another process may have
// mapped) that the caller renames into place.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/bitmap.h"

// A strip read from an ".NPI" file: the file stays mapped while the strip is in use.
class CMappedStrip {
public:
    CMappedStrip() = default;
    ~CMappedStrip() { Close(); }
    CMappedStrip(const CMappedStrip&) = delete;
    CMappedStrip& operator=(const CMappedStrip&) = delete;

    // Maps the file and checks its headers: "BM", pixel offset of at least 54, a bottom-up
    // 24-bit picture of at least cellWidth x cellHeight whose rows lie inside the file.
    bool Open(const std::string& path, int cellWidth, int cellHeight);
    // The same over bytes in memory (not owned; they must outlive the strip).
    bool OpenBytes(const std::uint8_t* data, std::size_t size, int cellWidth, int cellHeight);
    void Close();

    bool IsOpen() const { return m_bits != nullptr; }
    const std::uint8_t* Bits() const { return m_bits; }
    const BITMAPINFO& Info() const { return m_info; }
    int Width() const { return m_info.bmiHeader.biWidth; }
    int Height() const { return m_info.bmiHeader.biHeight; }

private:
    void* m_map = nullptr;
    std::size_t m_mapSize = 0;
    const std::uint8_t* m_bits = nullptr;
    BITMAPINFO m_info;
};

// Writes the 24-bit strip as an ".NPI" file (pixels mapped into the new file).
bool WriteStripFile(const std::string& path, const std::uint8_t* bits, const BITMAPINFO& info);
// The pixel offset of a strip file with the given number of colour-table entries.
constexpr std::uint32_t StripPixelOffset(std::uint32_t colors) { return (colors * 4 + 57) & ~3u; }

// Reads an ".NPM" file into a monochrome bitmap of exactly width x height (bit 1 = shown).
BitmapPtr ReadMaskStrip(const std::string& path, int width, int height);
BitmapPtr ReadMaskStripBytes(const std::uint8_t* data, std::size_t size, int width, int height);
