// One section of a definition file in memory: an ordered list of key/value pairs.
//
// Rules of the format: a section starts at the first line "[name]" (name without regard to
// case, anything after "]" ignored) and runs to the next line starting with "["; empty lines
// are skipped; a line is split at its first "="; nothing is trimmed; the first pair with a key
// wins (keys without regard to case); lines without "=" (comments) are ignored. Control
// characters, 0x7F and "%" are written as "%" and two hexadecimal digits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/geometry.h"

class CDefinitionReader;
class CDefinitionWriter;

class CProperties {
public:
    static constexpr std::size_t kDecodeBytes = 2048;  // decoded line buffer
    static constexpr std::size_t kPairBytes = 1023;    // "key=value" before escaping
    static constexpr std::size_t kEncodeBytes = 1024;  // escaped line buffer
    static constexpr std::size_t kListItemBytes = 256; // name-list items (255 bytes)

    CProperties() = default;
    // Loads the section; the list stays empty when it is missing.
    CProperties(const CDefinitionReader& file, std::string_view section);

    std::optional<std::string> GetString(std::string_view key) const;
    // At most count bytes of the value, never cutting a character.
    std::optional<std::string> GetStringCopy(std::string_view key, std::size_t count) const;
    bool GetInt(std::string_view key, std::int32_t& out) const;
    bool GetUInt(std::string_view key, std::uint32_t& out) const;
    // Four comma-separated integers (anything after a fourth comma is ignored); otherwise out
    // becomes (0,0,0,0) and the result is false.
    bool GetRect(std::string_view key, CRect& out) const;
    // The value, or "0" (appended as a pair) when the key is absent.
    std::string GetStringOrZero(std::string_view key);

    void AddString(std::string_view key, std::string_view value);
    void AddInt(std::string_view key, std::int32_t n);
    void AddHex(std::string_view key, std::uint32_t n);
    void AddRect(std::string_view key, const CRect& r);
    // Splits a decoded line at its first "="; a line without one is ignored.
    void AddLine(std::string_view text);

    void Write(CDefinitionWriter& file, std::string_view section) const;

    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return m_pairs; }
    bool IsEmpty() const { return m_pairs.empty(); }

    // Takes the next item of a comma-separated list (at most size - 1 bytes) and advances rest
    // past it and its comma; false when rest is empty.
    static bool NextListItem(std::string& out, std::string_view& rest, std::size_t size = kListItemBytes);
    // Escapes a line; stops once the output reaches size - 4 bytes (an escape or a character
    // begun below that is completed).
    static std::string EncodeLine(std::string_view text, std::size_t size = kEncodeBytes);
    // Undoes the escapes; at most size - 1 bytes.
    static std::string DecodeLine(std::string_view text, std::size_t size = kDecodeBytes);

    // The number conversions of GetInt (decimal, optional sign) and GetUInt ("0x" hexadecimal,
    // leading "0" octal, else decimal). Blanks around the number are allowed; a value with
    // anything else in it, without digits, or beyond the 32-bit range is refused (nullopt), and
    // the getters then treat the key as absent.
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    static std::optional<std::uint32_t> ParseUInt(std::string_view text);

private:
    const std::string* Find(std::string_view key) const;

    std::vector<std::pair<std::string, std::string>> m_pairs;
};

// "left,top,right,bottom", the rectangle encoding.
std::string RectToText(const CRect& r);
// Writes one line of the sheet or step part, escaped like property lines and kept short enough
// (2047 bytes with its line feed) to read back as one line.
void WriteEscapedLine(CDefinitionWriter& file, std::string_view line);

// "key=" followed by as many names as fit on one line that reads back whole, joined by ",";
// count tells how many were taken. Names past the line limit cannot be stored.
std::string NameListLine(std::string_view key, const std::vector<std::string>& names, std::size_t& count);
