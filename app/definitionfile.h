// The text file object under definition files (documents and templates).
//
// On disk lines end in CR LF; in memory they end in a single line feed. Reading hands out
// lines of at most 2047 bytes: a longer line comes in several parts, each a line of its own,
// and a part never ends inside a UTF-8 character. A file that is not valid UTF-8 is decoded
// from the legacy code page first. Section lookups always rescan from the start of the file,
// so an index of the section headers makes each lookup cheap without changing the rules.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomicfile.h"

class CDefinitionReader {
public:
    static constexpr std::size_t kLineBytes = 2047;
    // Larger files are treated as holding nothing, so loading them fails cleanly.
    static constexpr std::size_t kMaxFileBytes = std::size_t(64) << 20;

    CDefinitionReader() = default;
    // Opens and reads the whole file; false when it cannot be opened.
    bool Open(const std::string& path);
    // Uses the given bytes as the file's content (tests, fuzzing, template previews).
    void SetContent(std::string_view bytes);

    // The line number just after the first header that matches name ("[" name "]", ASCII
    // letters without regard to case), or npos when there is none.
    std::size_t FindSection(std::string_view name) const;
    std::size_t LineCount() const { return m_lines.size(); }
    // Line i with its line feed (when it had one).
    std::string_view Line(std::size_t i) const;

private:
    void Split();

    std::string m_text;  // UTF-8, line feeds only
    std::vector<std::pair<std::size_t, std::size_t>> m_lines;  // offset, length
    std::vector<std::size_t> m_headers;  // lines starting with "["
    std::map<std::string, std::size_t> m_firstHeader;  // lower-cased name up to the first "]" -> line
};

// Collects the text of a definition file and writes it crash-safely: the previous file stays
// whole until the new one is complete (temporary file in the same folder, then rename).
class CDefinitionWriter {
public:
    // Appends text; line feeds become CR LF.
    void WriteString(std::string_view text);
    const std::string& Bytes() const { return m_bytes; }
    // Writes everything to path; false (and the old file untouched) on any error.
    bool Commit(const std::string& path) const;

private:
    std::string m_bytes;
};
