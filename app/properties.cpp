/*
 * Reads one section of a definition file into an ordered list of key/value pairs and writes such a
 * list back as a section. Lines are percent-decoded when read and encoded when written, so control
 * bytes, "%" and bytes outside UTF-8 characters survive the round trip. Keys are looked up without
 * regard to case, with the first pair winning. The numeric getters parse strictly and change out
 * only on success.
 */
#include "app/properties.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "app/definitionfile.h"
#include "app/paths.h"
#include "platform/textcodec.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "%" is escaped so that a literal percent is not taken for an escape when the line is read back.
bool NeedsEscape(unsigned char c) { return (c >= 0x01 && c <= 0x1F) || c == 0x7F || c == '%'; }

// Bytes of the valid UTF-8 character starting at text[i]; 0 when no valid one starts there.
std::size_t Utf8CharBytes(std::string_view text, std::size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    // The lead byte gives the length: 0xC0-0xDF two, 0xE0-0xEF three, 0xF0 and above four; a
    // continuation byte 0x80-0xBF gives 0.
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    return platform::IsValidUtf8(text.substr(i, n)) ? n : 0;
}

}  // namespace

CProperties::CProperties(const CDefinitionReader& file, std::string_view section)
{
    std::size_t line = file.FindSection(section);
    // A missing section leaves the list empty.
    if (line == std::string_view::npos) return;
    for (; line < file.LineCount(); ++line) {
        std::string_view text = file.Line(line);
        // Reading stops at the next section header; a line holding only its newline is skipped.
        if (!text.empty() && text[0] == '[') break;
        if (!text.empty() && text[0] == '\n') continue;
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        // A line without "=" is dropped by AddLine.
        AddLine(DecodeLine(text));
    }
}

const std::string* CProperties::Find(std::string_view key) const
{
    // The search is linear and takes the first match, so a repeated key's later values are never
    // returned.
    for (const auto& [k, v] : m_pairs)
        if (EqualsNoCase(k, key)) return &v;
    return nullptr;
}

std::optional<std::string> CProperties::GetString(std::string_view key) const
{
    if (const std::string* v = Find(key)) return *v;
    return std::nullopt;
}

std::optional<std::string> CProperties::GetStringCopy(std::string_view key, std::size_t count) const
{
    if (const std::string* v = Find(key)) return std::string(platform::Utf8Prefix(*v, count));
    return std::nullopt;
}

namespace {

// Blanks before and after the number are allowed; anything else around it refuses the value.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Digits of one base, all of them, and at least one; nullopt beyond `max`.
std::optional<std::uint64_t> Digits(std::string_view text, unsigned base, std::uint64_t max)
{
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        const int d = HexDigit(c);
        // HexDigit accepts a-f, so this base check is what refuses them in decimal: "1a" fails,
        // and so does a second sign.
        if (d < 0 || unsigned(d) >= base) return std::nullopt;
        value = value * base + unsigned(d);
        // Checked after every digit, so value stays below 16 times 2^32 and the uint64 arithmetic
        // cannot overflow.
        if (value > max) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<std::int32_t> CProperties::ParseInt(std::string_view text)
{
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // Negatives may reach 2^31, so "-2147483648" parses while "2147483648" is refused.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 31 : (std::uint64_t(1) << 31) - 1;
    const std::optional<std::uint64_t> value = Digits(text, 10, limit);
    if (!value) return std::nullopt;
    return std::int32_t(negative ? -std::int64_t(*value) : std::int64_t(*value));
}

std::optional<std::uint32_t> CProperties::ParseUInt(std::string_view text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    unsigned base = 10;
    // "0x1F" is 31 in hex, "017" is 15 in octal, and "0" alone is decimal; "0x" alone leaves no
    // digits and is refused.
    if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '0') {
        // So "08" is refused, since 8 is no octal digit.
        base = 8;
    }
    const std::optional<std::uint64_t> value = Digits(text, base, 0xFFFFFFFFu);
    if (!value) return std::nullopt;
    return std::uint32_t(*value);
}

bool CProperties::GetInt(std::string_view key, std::int32_t& out) const
{
    const std::string* v = Find(key);
    const std::optional<std::int32_t> n = v ? ParseInt(*v) : std::nullopt;
    if (n) out = *n;
    return n.has_value();
}

bool CProperties::GetUInt(std::string_view key, std::uint32_t& out) const
{
    const std::string* v = Find(key);
    const std::optional<std::uint32_t> n = v ? ParseUInt(*v) : std::nullopt;
    if (n) out = *n;
    return n.has_value();
}

bool CProperties::GetRect(std::string_view key, CRect& out) const
{
    // Unlike GetInt, any failure here leaves out empty rather than unchanged.
    out.SetRectEmpty();
    const std::string* v = Find(key);
    if (!v) return false;
    std::int32_t n[4];
    std::string_view rest = *v;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = rest.find(',');
        // Example: "1,2,3,4,5" gives (1,2,3,4), with the fourth item ending at its comma and ",5"
        // ignored; "1,2,3" fails at the third item for want of a comma.
        if (i < 3 && comma == std::string_view::npos) return false;
        const std::optional<std::int32_t> item = ParseInt(rest.substr(0, comma));
        if (!item) return false;
        n[i] = *item;
        if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
    }
    out = CRect(n[0], n[1], n[2], n[3]);
    return true;
}

std::string CProperties::GetStringOrZero(std::string_view key)
{
    if (const std::string* v = Find(key)) return *v;
    // A missing key is stored as "0", so Write emits it later.
    m_pairs.emplace_back(std::string(key), "0");
    return "0";
}

void CProperties::AddString(std::string_view key, std::string_view value)
{
    m_pairs.emplace_back(std::string(key), std::string(value));
}

void CProperties::AddInt(std::string_view key, std::int32_t n) { AddString(key, std::to_string(n)); }

void CProperties::AddHex(std::string_view key, std::uint32_t n)
{
    char buf[16];
    // Example: 0xFFFFFF gives "0x00FFFFFF", ten characters, which ParseUInt reads back as hex.
    std::snprintf(buf, sizeof buf, "0x%08" PRIX32, n);
    AddString(key, buf);
}

void CProperties::AddRect(std::string_view key, const CRect& r) { AddString(key, RectToText(r)); }

std::string RectToText(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

void WriteEscapedLine(CDefinitionWriter& file, std::string_view line)
{
    file.WriteString(CProperties::EncodeLine(line, CProperties::kDecodeBytes));
    file.WriteString("\n");
}

std::string NameListLine(std::string_view key, const std::vector<std::string>& names, std::size_t& count)
{
    constexpr std::size_t kMaxLine = CDefinitionReader::kLineBytes - 1;
    std::string line = std::string(key) + "=";
    count = 0;
    for (const std::string& name : names) {
        std::size_t extra = name.size() + (count ? 1 : 0);
        // Names are taken in order until the first one that does not fit; later, shorter names are
        // not tried, and count tells the caller how many made it.
        if (line.size() + extra > kMaxLine) break;
        if (count) line += ',';
        line += name;
        ++count;
    }
    return line;
}

void CProperties::AddLine(std::string_view text)
{
    std::size_t eq = text.find('=');
    // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c".
    if (eq == std::string_view::npos) return;
    AddString(text.substr(0, eq), text.substr(eq + 1));
}

void CProperties::Write(CDefinitionWriter& file, std::string_view section) const
{
    std::string out = "[" + std::string(section) + "]\n";
    for (const auto& [k, v] : m_pairs) {
        std::string pair = k + "=" + v;
        // The pair is passed through Utf8Prefix with kPairBytes before encoding.
        out += EncodeLine(platform::Utf8Prefix(pair, kPairBytes));
        out += '\n';
    }
    // A blank line separates this section from the next.
    out += '\n';
    file.WriteString(out);
}

bool CProperties::NextListItem(std::string& out, std::string_view& rest, std::size_t size)
{
    // size counts a terminator, so at most size - 1 bytes go to out.
    if (rest.empty() || size < 2) return false;
    std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    // An item too long is cut to the length of Utf8Prefix for size - 1 bytes, or to size - 1 bytes
    // when that prefix is empty, and rest resumes inside the item. Example: size 4 on "abcdef,g"
    // gives "abc" with rest "def,g", then "def" with rest "g".
    if (item.size() > size - 1) {
        std::size_t cut = platform::Utf8Prefix(item, size - 1).size();
        if (cut == 0) cut = size - 1;
        out.assign(rest.substr(0, cut));
        rest.remove_prefix(cut);
        return true;
    }
    out.assign(item);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    return true;
}

std::string CProperties::EncodeLine(std::string_view text, std::size_t size)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The test runs before each append of at most four bytes, so out never passes size - 1: it
    // holds at most size - 5 bytes before an append and at most size - 1 after.
    std::size_t limit = size > 4 ? size - 4 : 0;
    for (std::size_t i = 0; i < text.size() && out.size() < limit;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes that are no part of a UTF-8 character (put there by escapes) are escaped too,
        // so the file stays UTF-8 and they read back unchanged.
        std::size_t n = NeedsEscape(c) ? 0 : Utf8CharBytes(text, i);
        if (n == 0) {
            out += '%';
            // Example: byte 0x0A is written as "%0A".
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string CProperties::DecodeLine(std::string_view text, std::size_t size)
{
    std::string out;
    // size counts a terminator, and a size of 0 gives an empty line.
    std::size_t limit = size > 0 ? size - 1 : 0;
    // A bad hex digit counts as 0: "%G1" gives byte 0x01, and "%4" at the line's end gives 0x40.
    auto digit = [](char c) { return std::max(HexDigit(c), 0); };
    for (std::size_t i = 0; i < text.size() && out.size() < limit; ++i) {
        char c = text[i];
        if (c == '%') {
            // A "%" as the last byte is dropped.
            if (i + 1 >= text.size()) break;
            c = char(digit(text[i + 1]) * 16 + (i + 2 < text.size() ? digit(text[i + 2]) : 0));
            i += 2;
        }
        // A decoded NUL ends the line, as it ends a C string.
        if (c == '\0') break;
        out += c;
    }
    return out;
}
