// The bytes of an image file, read in steps: a reader looks at the header first and asks for
// the rest only once the file has passed its checks, so that a file that is no picture, or
// that states a picture beyond the limits or beyond its own length, is refused before anything
// large is read or allocated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "imaging/picturereport.h"

class CPictureSource {
public:
    // Bytes already in memory (they must outlive the source).
    CPictureSource(const std::uint8_t* data, std::size_t size)
        : m_data(data), m_size(data ? size : 0), m_openState(data ? PictureState::Read : PictureState::Damaged)
    {
    }
    // A file: regular files only, opened without blocking (a FIFO, device or folder is refused).
    explicit CPictureSource(const std::string& path);
    ~CPictureSource();
    CPictureSource(const CPictureSource&) = delete;
    CPictureSource& operator=(const CPictureSource&) = delete;

    bool IsOpen() const { return m_data || m_fd >= 0; }
    // Why a file did not open: NotFound or NoAccess (Read while open).
    PictureState OpenState() const { return m_openState; }
    std::uint64_t Size() const { return m_size; }
    // n bytes at offset, or null when the file holds fewer or cannot be read. The bytes stay
    // valid until the next call.
    const std::uint8_t* Get(std::uint64_t offset, std::size_t n);

private:
    const std::uint8_t* m_data = nullptr;
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::vector<std::uint8_t> m_buffer;
    PictureState m_openState = PictureState::Read;
};

// Reads a source from its start a piece at a time, so that a reader walking a file byte by
// byte holds no more of it than one piece.
class CPictureReader {
public:
    explicit CPictureReader(CPictureSource& src) : m_src(src) {}
    // The next byte, or -1 at the end of the file or on a read error.
    int Byte()
    {
        if (m_at == m_end && !Refill()) return -1;
        return m_piece[m_at++];
    }
    bool Read(std::uint8_t* out, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            const int b = Byte();
            if (b < 0) return false;
            out[i] = std::uint8_t(b);
        }
        return true;
    }
    // Passes over n bytes without reading them; false when the file holds fewer.
    bool Skip(std::uint64_t n)
    {
        if (n > Remaining()) return false;
        const std::uint64_t to = Position() + n;
        m_base = to;
        m_at = m_end = 0;
        return true;
    }
    std::uint64_t Position() const { return m_base + m_at; }
    std::uint64_t Remaining() const { return m_src.Size() - Position(); }

private:
    static constexpr std::size_t kPiece = 64 * 1024;
    bool Refill()
    {
        m_base += m_end;
        m_at = m_end = 0;
        const std::size_t n = std::size_t(std::min<std::uint64_t>(m_src.Size() - m_base, kPiece));
        if (n == 0 || !(m_piece = m_src.Get(m_base, n))) return false;
        m_end = n;
        return true;
    }

    CPictureSource& m_src;
    const std::uint8_t* m_piece = nullptr;
    std::uint64_t m_base = 0;  // file offset of m_piece[0]
    std::size_t m_at = 0, m_end = 0;
};
