/*
 * Turns the bytes a printer sent for its device ID into checked text. It picks the byte order of
 * the length, keeps the length within what arrived, trims trailing NULs and line ends, and refuses
 * IDs that are too short or hold non-printable characters.
 */
#include "portdriver/rawdeviceid.h"

namespace portdriver {

std::optional<std::string> ParseRawDeviceId(const std::uint8_t* raw, std::size_t size)
{
    if (!raw || size < 2) return std::nullopt;
    std::size_t length = std::size_t(raw[0]) << 8 | raw[1];
    // Example: with bytes 0x2A 0x00 and 42 bytes received, high byte first gives 10752, which is
    // past the end, so low byte first gives 42.
    if (length > size || length < kMinDeviceIdLength) length = std::size_t(raw[1]) << 8 | raw[0];
    if (length > size) length = size;
    if (length < kMinDeviceIdLength) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(raw) + 2, length - 2);
    // Some printers end the ID with a NUL or a line end.
    while (!text.empty() && (text.back() == '\0' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
    // Trimming can bring the text below the minimum, so the length is checked again here.
    if (text.size() + 2 < kMinDeviceIdLength) return std::nullopt;
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return std::nullopt;
    if (text.size() > kDeviceIdTextMax) text.resize(kDeviceIdTextMax);
    return text;
}

}  // namespace portdriver
