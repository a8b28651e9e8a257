/*
 * Reads a definition file into memory as UTF-8 with bare line feeds, splits it into lines of at
 * most kLineBytes and indexes every line that begins with "[". Open reads the bytes and hands them
 * to SetContent, which normalizes them and then calls Split, so the line table and both indexes
 * always describe the current m_text. The writer turns line feeds back into CR LF and passes the
 * whole buffer to an atomic write.
 */
#include "app/definitionfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/paths.h"
#include "platform/fsutil.h"
#include "platform/textcodec.h"

bool CDefinitionReader::Open(const std::string& path)
{
    int fd = platform::OpenForReading(path);
    if (fd < 0) return false;
    struct stat st {};
    // Only regular files are read; a folder or device that opened counts as not openable.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    std::string bytes;
    // A file whose stated size is already too big is not read at all; the check inside the loop
    // catches a file that grows while it is being read.
    if (std::size_t(st.st_size) <= kMaxFileBytes) {
        char buf[65536];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) != 0) {
            if (n < 0) {
                // A read interrupted by a signal is retried; any other error stops reading and
                // keeps the bytes read so far.
                if (errno == EINTR) continue;
                break;
            }
            bytes.append(buf, std::size_t(n));
            if (bytes.size() > kMaxFileBytes) break;
        }
    }
    close(fd);
    // An oversized file is open but holds nothing, so loading it fails with the usual message.
    SetContent(bytes.size() > kMaxFileBytes ? std::string_view() : std::string_view(bytes));
    return true;
}

void CDefinitionReader::SetContent(std::string_view bytes)
{
    std::string decoded = platform::DecodeText(bytes);
    m_text.clear();
    m_text.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays in the text.
        if (decoded[i] == '\r' && i + 1 < decoded.size() && decoded[i + 1] == '\n') continue;
        m_text += decoded[i];
    }
    Split();
}

void CDefinitionReader::Split()
{
    m_lines.clear();
    m_headers.clear();
    m_firstHeader.clear();
    std::string_view text = m_text;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl + 1;
        std::size_t len = end - pos;
        // An over-long piece is cut to the UTF-8 prefix of at most kLineBytes, and the rest starts
        // the next pass as a line of its own. An empty prefix falls back to exactly kLineBytes, so
        // pos always advances.
        if (len > kLineBytes) {
            len = platform::Utf8Prefix(text.substr(pos), kLineBytes).size();
            if (len == 0) len = kLineBytes;
        }
        std::string_view line = text.substr(pos, len);
        // Bytes after a NUL are not part of the line, as with C strings.
        if (std::size_t nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
        // The stored length stops at a NUL, but pos still advances by len, so the bytes after the
        // NUL are skipped.
        m_lines.emplace_back(pos, line.size());
        if (!line.empty() && line[0] == '[') {
            std::size_t index = m_lines.size() - 1;
            m_headers.push_back(index);
            std::size_t close = line.find(']');
            // emplace keeps the first line for a repeated name, so a lookup finds the earliest
            // header, as a scan from the start would.
            if (close != std::string_view::npos) m_firstHeader.emplace(AsciiLower(line.substr(1, close - 1)), index);
        }
        pos += len;
    }
}

std::string_view CDefinitionReader::Line(std::size_t i) const
{
    return std::string_view(m_text).substr(m_lines[i].first, m_lines[i].second);
}

std::size_t CDefinitionReader::FindSection(std::string_view name) const
{
    if (name.find(']') == std::string_view::npos) {
        // The "]" after the name is then the first one of the header line.
        auto it = m_firstHeader.find(AsciiLower(name));
        return it == m_firstHeader.end() ? std::string_view::npos : it->second + 1;
    }
    // A name holding "]" can never be a map key, so each header is checked. Name "a]b" matches a
    // line starting "[a]b]" because index 4 of that line is "]".
    for (std::size_t index : m_headers) {
        std::string_view line = Line(index);
        if (line.size() > name.size() + 1 && line[name.size() + 1] == ']' &&
            EqualsNoCase(line.substr(1, name.size()), name))
            return index + 1;
    }
    return std::string_view::npos;
}

void CDefinitionWriter::WriteString(std::string_view text)
{
    for (char c : text) {
        // Every line feed gets a CR, even one already preceded by CR; text holding CR LF would
        // come out as CR CR LF.
        if (c == '\n') m_bytes += '\r';
        m_bytes += c;
    }
}

bool CDefinitionWriter::Commit(const std::string& path) const
{
    return platform::WriteFileAtomically(path, m_bytes);
}
