/*
 * Parses a folder's names file into a map from case-folded item to case-folded language to display
 * name, and looks up names in a given language with English as the fallback. FromText does the
 * parsing; the folder constructor reads the file and hands its text to FromText. FolderDisplayName
 * reads the folder's own section, ".".
 */
#include "resources/contentnames.h"

#include <QString>

#include "platform/fsutil.h"
#include "resources/strings.h"

namespace resources {
namespace {

std::string Folded(std::string_view text)
{
    // Case folding through Qt lets sections, keys and lookups match regardless of letter case,
    // beyond ASCII as well.
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toCaseFolded().toStdString();
}

// Strips spaces and tabs at both ends and a carriage return at the end, so files with CRLF line
// ends parse the same way.
std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

ContentNames::ContentNames(const std::string& folder)
{
    if (auto text = platform::ReadWholeFile(folder + "/" + kFileName, kMaxFileBytes)) *this = FromText(*text);
}

ContentNames ContentNames::FromText(std::string_view text)
{
    ContentNames names;
    // A UTF-8 byte order mark at the start is skipped, so it does not stick to the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::map<std::string, std::string>* section = nullptr;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            // A header without ']' clears the current section, so the lines after it are ignored
            // until the next header. Repeated headers for the same item merge into one section.
            section = close == std::string_view::npos ? nullptr : &names.m_names[Folded(Trimmed(line.substr(1, close - 1)))];
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!section || eq == std::string_view::npos) continue;
        const std::string_view value = Trimmed(line.substr(eq + 1));
        // Empty values are skipped. emplace keeps the first name for a language when the key
        // appears again.
        if (!value.empty()) section->emplace(Folded(Trimmed(line.substr(0, eq))), std::string(value));
    }
    return names;
}

std::optional<std::string> ContentNames::Find(std::string_view item, std::string_view language) const
{
    auto it = m_names.find(Folded(item));
    if (it == m_names.end()) return std::nullopt;
    // The given language is tried first, then English; when the given language is English, it is
    // looked up twice.
    for (std::string_view lang : {language, std::string_view("en")}) {
        auto name = it->second.find(Folded(lang));
        if (name != it->second.end()) return name->second;
    }
    return std::nullopt;
}

std::optional<std::string> ContentNames::Find(std::string_view item) const
{
    // With no names loaded, the program's language is not even looked up.
    if (m_names.empty()) return std::nullopt;
    return Find(item, CurrentLanguage());
}

std::optional<std::string> ContentNames::FindFile(std::string_view fileName) const
{
    const std::size_t dot = fileName.rfind('.');
    // Only the last extension is dropped, and a name whose only dot comes first is kept whole. For
    // example, "Hearts.png" looks up "Hearts" and ".hidden" looks up ".hidden".
    return Find(dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot));
}

std::optional<std::string> FolderDisplayName(const std::string& folder) { return ContentNames(folder).Find("."); }

}  // namespace resources
