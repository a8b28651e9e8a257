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

bool NeedsEscape(unsigned char c) { return (c >= 0x01 && c <= 0x1F) || c == 0x7F || c == '%'; }

// Bytes of the valid UTF-8 character starting at text[i]; 0 when no valid one starts there.
std::size_t Utf8CharBytes(std::string_view text, std::size_t i)
{
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return 1;
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    return platform::IsValidUtf8(text.substr(i, n)) ? n : 0;
}

}  // namespace

CProperties::CProperties(const CDefinitionReader& file, std::string_view section)
{
    std::size_t line = file.FindSection(section);
    if (line == std::string_view::npos) return;
    for (; line < file.LineCount(); ++line) {
        std::string_view text = file.Line(line);
        if (!text.empty() && text[0] == '[') break;
        if (!text.empty() && text[0] == '\n') continue;
        if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
        AddLine(DecodeLine(text));
    }
}

const std::string* CProperties::Find(std::string_view key) const
{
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

std::int32_t CProperties::ParseInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t(1) << 32) break;  // saturated below
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(value);
}

std::uint32_t CProperties::ParseUInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && HexDigit(text[i + 2]) >= 0) {
        base = 16;
        i += 2;
    } else if (i < text.size() && text[i] == '0') {
        base = 8;
    }
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        int d = HexDigit(text[i]);
        if (d < 0 || d >= base) break;
        value = value * unsigned(base) + unsigned(d);
        if (value > 0xFFFFFFFFu) overflow = true, value = 0xFFFFFFFFu;
    }
    if (overflow) return 0xFFFFFFFFu;
    std::uint32_t result = std::uint32_t(value);
    return negative ? std::uint32_t(0u - result) : result;
}

bool CProperties::GetInt(std::string_view key, std::int32_t& out) const
{
    const std::string* v = Find(key);
    if (!v) return false;
    out = ParseInt(*v);
    return true;
}

bool CProperties::GetUInt(std::string_view key, std::uint32_t& out) const
{
    const std::string* v = Find(key);
    if (!v) return false;
    out = ParseUInt(*v);
    return true;
}

bool CProperties::GetRect(std::string_view key, CRect& out) const
{
    out.SetRectEmpty();
    const std::string* v = Find(key);
    if (!v) return false;
    std::int32_t n[4];
    std::string_view rest = *v;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = rest.find(',');
        if (i < 3 && comma == std::string_view::npos) return false;
        n[i] = ParseInt(rest.substr(0, comma));
        if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
    }
    out = CRect(n[0], n[1], n[2], n[3]);
    return true;
}

std::string CProperties::GetStringOrZero(std::string_view key)
{
    if (const std::string* v = Find(key)) return *v;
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
    if (eq == std::string_view::npos) return;
    AddString(text.substr(0, eq), text.substr(eq + 1));
}

void CProperties::Write(CDefinitionWriter& file, std::string_view section) const
{
    std::string out = "[" + std::string(section) + "]\n";
    for (const auto& [k, v] : m_pairs) {
        std::string pair = k + "=" + v;
        out += EncodeLine(platform::Utf8Prefix(pair, kPairBytes));
        out += '\n';
    }
    out += '\n';
    file.WriteString(out);
}

bool CProperties::NextListItem(std::string& out, std::string_view& rest, std::size_t size)
{
    if (rest.empty() || size < 2) return false;
    std::size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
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
    std::size_t limit = size > 4 ? size - 4 : 0;
    for (std::size_t i = 0; i < text.size() && out.size() < limit;) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes that are no part of a UTF-8 character (put there by escapes) are escaped too,
        // so the file stays UTF-8 and they read back unchanged.
        std::size_t n = NeedsEscape(c) ? 0 : Utf8CharBytes(text, i);
        if (n == 0) {
            out += '%';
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
    std::size_t limit = size > 0 ? size - 1 : 0;
    auto digit = [](char c) { return std::max(HexDigit(c), 0); };
    for (std::size_t i = 0; i < text.size() && out.size() < limit; ++i) {
        char c = text[i];
        if (c == '%') {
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
