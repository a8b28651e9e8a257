// IEEE 1284 device IDs as printers send them: two length bytes, then the text. Read the way
// printing systems read real IDs: the length is taken high byte first, or low byte first when
// that gives no sensible value (some printers send it so), and never past what arrived; IDs
// shorter than the smallest usable one ("MFG:x;MDL:y;" with its length) or holding
// non-printable characters are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace portdriver {

inline constexpr std::size_t kMinDeviceIdLength = 14;  // length bytes included
inline constexpr std::size_t kDeviceIdTextMax = 255;   // the text of a 256-byte buffer

std::optional<std::string> ParseRawDeviceId(const std::uint8_t* raw, std::size_t size);

}  // namespace portdriver
