/*
 * Parses the whole text once into sections, each holding its trimmed lines and its lower-cased
 * key/value pairs. An index maps each lower-cased, trimmed section name to the first section with
 * that name. Find applies the same trimming and lower-casing, so lookups match case-insensitively.
 * Load and SetContent both start by discarding anything parsed before.
 */
#include "content/profilefile.h"

#include "app/paths.h"
#include "platform/fsutil.h"
#include "platform/textcodec.h"

namespace {

std::string_view Trim(std::string_view s)
{
    const char* blanks = " \t\r\n\v\f";
    const std::size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    const std::size_t e = s.find_last_not_of(blanks);
    // Example: "  a b \r" becomes "a b".
    return s.substr(b, e - b + 1);
}

std::string_view Unquote(std::string_view v)
{
    // The size check keeps a lone quote character as the value itself.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

bool CProfileFile::Load(const std::string& path)
{
    m_sections.clear();
    m_index.clear();
    auto bytes = platform::ReadWholeFile(path, kMaxFileBytes);
    if (!bytes) return false;
    SetContent(*bytes);
    return true;
}

void CProfileFile::SetContent(std::string_view bytes)
{
    m_sections.clear();
    m_index.clear();
    // Content over the limit leaves the object with no sections.
    if (bytes.size() > kMaxFileBytes) return;
    const std::string text = platform::DecodeText(bytes);
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string_view line = Trim(std::string_view(text).substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line[0] == ';') continue;
        // A "[" line with no "]" is not a heading; it falls through and is kept as an ordinary
        // line.
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            if (close != std::string_view::npos) {
                m_sections.emplace_back();
                // try_emplace keeps the first section of a name; a later duplicate is still
                // appended, but no lookup reaches it.
                m_index.try_emplace(AsciiLower(Trim(line.substr(1, close - 1))), m_sections.size() - 1);
                current = &m_sections.back();
                continue;
            }
        }
        // Lines before the first heading belong to no section and are dropped.
        if (!current) continue;
        current->lines.emplace_back(line);
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        current->entries.emplace_back(AsciiLower(Trim(line.substr(0, eq))),
                                      std::string(Unquote(Trim(line.substr(eq + 1)))));
    }
}

const CProfileFile::Section* CProfileFile::Find(std::string_view section) const
{
    auto it = m_index.find(AsciiLower(Trim(section)));
    return it == m_index.end() ? nullptr : &m_sections[it->second];
}

std::string CProfileFile::GetString(std::string_view section, std::string_view key, std::string_view defaultText,
                                    std::size_t bufferSize) const
{
    std::string_view value = defaultText;
    if (const Section* s = Find(section)) {
        const std::string k = AsciiLower(Trim(key));
        for (const auto& [name, v] : s->entries)
            if (name == k) { value = v; break; }
    }
    // A buffer size of 0 yields an empty string.
    return std::string(platform::Utf8Prefix(value, bufferSize ? bufferSize - 1 : 0));
}

std::size_t CProfileFile::GetSectionSize(std::string_view section, std::size_t bufferSize) const
{
    const Section* s = Find(section);
    if (!s || bufferSize < 2) return 0;
    std::size_t used = 0;
    for (const std::string& line : s->lines) {
        used += line.size() + 1;  // each line ends in a NUL
        // On overflow the count is capped at bufferSize - 2; for example, lines "a=1" and "b=2"
        // with bufferSize 8 reach 8 >= 7, so the result is 6.
        if (used >= bufferSize - 1) return bufferSize - 2;
    }
    return used;
}
