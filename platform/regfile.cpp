/*
 * Implements the in-memory hive and its REGEDIT4 text form. RegKey and RegDocument each keep their
 * entries in a vector in creation order, plus a hash map from the lower-cased name to the position
 * in that vector, so a lookup costs one LowerAscii and one hash probe. Serialize writes keys and
 * values in that order. Parse splits the text into logical lines and checks the header, then hands
 * each key line to RegDocument::Key and each value line to RegKey::Set; a repeated key or value
 * name therefore merges into or replaces the earlier one. One malformed line fails the whole
 * parse.
 */
#include "platform/regfile.h"

#include <cstdio>

namespace platform {

namespace {

// Folds only ASCII A to Z; bytes of multi-byte UTF-8 characters pass through unchanged.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Escapes backslash, double quote, newline and carriage return so that a value stays on one line
// and Unquote reads it back; e.g. the text a"b is written as "a\"b".
std::string Quote(std::string_view s)
{
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    out += '"';
    return out;
}

// Parses a quoted string at s[pos] ('"' expected); advances pos past the closing quote.
std::optional<std::string> Unquote(std::string_view s, std::size_t& pos)
{
    if (pos >= s.size() || s[pos] != '"') return std::nullopt;
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\' && pos + 1 < s.size()) {
            char n = s[++pos];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads two-digit hex bytes separated by commas, with blanks allowed around them; e.g. "ff, 0a"
// gives {255, 10}, while "ff,1" fails at the lone digit. An empty or all-blank list gives no
// bytes, and a trailing comma is accepted because the loop then ends.
std::optional<std::vector<std::uint8_t>> ParseHexList(std::string_view s)
{
    std::vector<std::uint8_t> out;
    std::size_t i = 0;
    auto skipBlanks = [&] { while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i; };
    skipBlanks();
    while (i < s.size()) {
        if (i + 1 >= s.size()) return std::nullopt;
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(std::uint8_t(hi * 16 + lo));
        i += 2;
        skipBlanks();
        if (i < s.size()) {
            if (s[i] != ',') return std::nullopt;
            ++i;
            skipBlanks();
        }
    }
    return out;
}

// Drops the carriage return of CRLF line endings and any trailing blanks.
std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

RegValue RegValue::String(std::string_view name, std::string_view text)
{
    RegValue v;
    v.name = name;
    v.type = RegType::String;
    v.text = text;
    return v;
}

RegValue RegValue::Dword(std::string_view name, std::uint32_t value)
{
    RegValue v;
    v.name = name;
    v.type = RegType::Dword;
    v.dword = value;
    return v;
}

RegValue RegValue::Binary(std::string_view name, std::vector<std::uint8_t> bytes)
{
    RegValue v;
    v.name = name;
    v.type = RegType::Binary;
    v.bytes = std::move(bytes);
    return v;
}

std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = Lower(c);
    return out;
}

const RegValue* RegKey::Find(std::string_view name) const
{
    auto it = m_index.find(LowerAscii(name));
    return it == m_index.end() ? nullptr : &m_values[it->second];
}

void RegKey::Set(RegValue value)
{
    // try_emplace stores the would-be position m_values.size() only for a new name; a known name
    // keeps its existing position.
    auto [it, added] = m_index.try_emplace(LowerAscii(value.name), m_values.size());
    if (added) {
        m_values.push_back(std::move(value));
        return;
    }
    RegValue& slot = m_values[it->second];
    // The stored name keeps its case: setting "Color" after "color" leaves the name color, with
    // the new type and data.
    value.name = std::move(slot.name);
    slot = std::move(value);
}

const RegKey* RegDocument::FindKey(std::string_view path) const
{
    auto it = m_index.find(LowerAscii(path));
    return it == m_index.end() ? nullptr : &m_keys[it->second];
}

RegKey& RegDocument::Key(std::string_view path)
{
    // Same scheme as RegKey::Set: a path that differs only in case finds the existing key, which
    // keeps the case it was first created with.
    auto [it, added] = m_index.try_emplace(LowerAscii(path), m_keys.size());
    if (added) m_keys.emplace_back(std::string(path));
    return m_keys[it->second];
}

std::string RegDocument::Serialize() const
{
    std::string out = "REGEDIT4\n";
    for (const auto& key : m_keys) {
        out += "\n[" + key.Path() + "]\n";
        for (const auto& v : key.Values()) {
            // A value with an empty name is written as @, the form Parse reads back as the default
            // value.
            out += v.name.empty() ? std::string("@") : Quote(v.name);
            out += '=';
            switch (v.type) {
            case RegType::Dword: {
                char buf[32];
                // Always eight lower-case hex digits, e.g. 255 becomes dword:000000ff.
                std::snprintf(buf, sizeof buf, "dword:%08x", v.dword);
                out += buf;
                break;
            }
            case RegType::Binary: {
                out += "hex:";
                for (std::size_t i = 0; i < v.bytes.size(); ++i) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, (i && i % 24) ? ",%02x" : "%02x", v.bytes[i]);
                    out += buf;
                    // Keep lines readable; a trailing backslash continues the list.
                    if (i + 1 < v.bytes.size() && (i + 1) % 24 == 0) out += ",\\\n ";
                }
                break;
            }
            default: out += Quote(v.text);
            }
            out += '\n';
        }
    }
    return out;
}

std::optional<RegDocument> RegDocument::Parse(std::string_view text)
{
    RegDocument doc;
    std::vector<std::string> lines;
    // Split into logical lines, joining hex lists continued with a trailing backslash.
    std::string pending;
    std::size_t pos = 0;
    // The condition pos <= size, together with npos mapping to size + 1, makes the text after the
    // last newline (possibly empty) the final line.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = TrimRight(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Leading blanks are stripped only from continuation lines, which removes the space
        // Serialize puts after each break.
        if (!pending.empty()) {
            std::size_t i = 0;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            line.remove_prefix(i);
        }
        // Only hex lists span lines: a physical line ending in a backslash continues.
        if (!line.empty() && line.back() == '\\') {
            pending.append(line.substr(0, line.size() - 1));
            continue;
        }
        pending.append(line);
        lines.push_back(std::move(pending));
        pending.clear();
    }
    // Reached only when the last line still ended in a backslash; its joined text becomes a line
    // of its own.
    if (!pending.empty()) lines.push_back(std::move(pending));

    bool header = false;
    RegKey* key = nullptr;
    for (const std::string& raw : lines) {
        std::string_view line = raw;
        // A line that starts with these three bytes has them removed before it is examined.
        if (!line.empty() && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.empty() || line[0] == ';') continue;
        // The first line that is neither empty nor a comment must be one of the two headers, or
        // the text is rejected.
        if (!header) {
            if (line != "REGEDIT4" && line != "Windows Registry Editor Version 5.00") return std::nullopt;
            header = true;
            continue;
        }
        if (line[0] == '[') {
            // A key line needs at least one character between the brackets: [] fails, while [A]
            // selects or creates key A.
            if (line.back() != ']' || line.size() < 3) return std::nullopt;
            key = &doc.Key(line.substr(1, line.size() - 2));
            continue;
        }
        // A value line that comes before any key line fails the parse.
        if (!key) return std::nullopt;
        std::size_t p = 0;
        std::string name;
        // The @ form names the key's default value, which is stored with an empty name.
        if (line[0] == '@') {
            p = 1;
        } else {
            auto n = Unquote(line, p);
            if (!n) return std::nullopt;
            name = std::move(*n);
        }
        if (p >= line.size() || line[p] != '=') return std::nullopt;
        ++p;
        std::string_view rest = line.substr(p);
        RegValue value = RegValue::String(name, "");
        if (rest.substr(0, 6) == "dword:") {
            std::string_view digits = rest.substr(6);
            // One to eight hex digits, so the value cannot overflow 32 bits; e.g. dword:ff gives
            // 255.
            if (digits.empty() || digits.size() > 8) return std::nullopt;
            std::uint32_t v = 0;
            for (char c : digits) {
                int d = HexDigit(c);
                if (d < 0) return std::nullopt;
                v = v * 16 + std::uint32_t(d);
            }
            value.type = RegType::Dword;
            value.dword = v;
        } else if (rest.substr(0, 4) == "hex:") {
            auto bytes = ParseHexList(rest.substr(4));
            if (!bytes) return std::nullopt;
            value.type = RegType::Binary;
            value.bytes = std::move(*bytes);
        } else if (rest == "-") {
            // A value written as - is skipped, which leaves any value of that name read earlier in
            // place.
            continue;  // a deleted value
        } else {
            // Anything else must be exactly one quoted string; any text after the closing quote
            // fails the parse.
            std::size_t q = 0;
            auto s = Unquote(rest, q);
            if (!s || q != rest.size()) return std::nullopt;
            value.type = RegType::String;
            value.text = std::move(*s);
        }
        key->Set(std::move(value));
    }
    // Text made only of blank or comment lines has no header and is rejected.
    if (!header) return std::nullopt;
    return doc;
}

}  // namespace platform
