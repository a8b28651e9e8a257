/*
 * Reads and writes DPOF print order files as records made of keyword lines. CDpofFile reads the
 * whole file into memory, turns CR LF into LF and cuts lines like a fixed 512-byte buffer.
 * ReadRecord groups lines into header and job records at the "[HDR]" and "[JOB]" section lines.
 * CDpofLine keeps a read line's bytes and notes where its value starts. Lines that the program
 * sets are kept in keyword order by CDpofRecord::SetLine. WriteRecord adds fresh header lines,
 * writes CR LF lines and flushes after each record.
 */
#include "sources/dpof.h"

#include <cctype>
#include <cstring>
#include <ctime>

#include "platform/textcodec.h"
#include "sources/dpoftokenizer.h"

namespace {

constexpr std::size_t kLineBuffer = 512;  // a read line holds at most 511 characters
constexpr std::size_t kMaxOrderFile = 4u << 20;

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Keyword {
    const char* group;
    const char* key;
    int order;
};

// Smaller numbers come first in a record; keywords with equal numbers keep the order in which they
// were set.
constexpr Keyword kKeywords[] = {
    {"PRT", "PID", 10}, {"PRT", "TYP", 20}, {"PRT", "QTY", 30}, {"PRT", "PSL", 40},
    {"IMG", "FMT", 50}, {"IMG", "SRC", 50}, {"CFG", "DSC", 50}, {"CFG", "TRM", 60},
    {"CFG", "ROT", 70}, {"GEN", "REV", 10}, {"GEN", "CRT", 20}, {"GEN", "DTM", 30},
    {"USR", "NAM", 40}, {"USR", "ADR", 50}, {"USR", "TEL", 60},
};

}  // namespace

int DpofKeywordOrder(std::string_view group, std::string_view key)
{
    for (const Keyword& k : kKeywords)
        if (EqualNoCase(group, k.group) && EqualNoCase(key, k.key)) return k.order;
    // Unknown keywords sort after every known one.
    return 0x7FFFFFFF;
}

CDpofLine::CDpofLine(std::string_view group, std::string_view key, std::string_view value, bool bracket)
    : m_group(group), m_key(key), m_valid(true)
{
    // Example: IMG SRC with bracket builds "<IMG SRC=", so the value starts at 9; GetValue then
    // also returns the closing '>'.
    m_text = std::string(bracket ? "<" : "") + m_group + " " + m_key + "=";
    m_value = m_text.size();
    m_text.append(value);
    if (bracket) m_text += '>';
    m_order = DpofKeywordOrder(m_group, m_key);
}

CDpofLine::CDpofLine(std::string_view text, bool legacy) : m_text(text), m_legacy(legacy)
{
    CDpofTokenizer tok(m_text, legacy);
    DpofToken t = tok.Next();
    // An optional leading '<' is passed over, so bracketed and plain lines parse alike.
    if (t == DpofToken::Char && tok.Char() == '<') t = tok.Next();
    if (t != DpofToken::Word) return;
    m_group = tok.Word();
    if (tok.Next() != DpofToken::Word) return;
    m_key = tok.Word();
    if (tok.Next() != DpofToken::Char || tok.Char() != '=') return;
    // The value starts where the tokenizer stands after '='. A line that breaks off earlier stays
    // invalid and keeps the unknown order.
    m_value = tok.Position();
    m_order = DpofKeywordOrder(m_group, m_key);
    m_valid = true;
}

bool CDpofLine::IsSameEntry(std::string_view group, std::string_view key) const
{
    return EqualNoCase(m_group, group) && EqualNoCase(m_key, key);
}

void CDpofRecord::SetLine(std::string_view group, std::string_view key, std::string_view value, bool bracket)
{
    CDpofLine line(group, key, value, bracket);
    // An entry already present is replaced in place, keeping its position, even if it was read
    // from a file.
    for (CDpofLine& existing : m_lines) {
        if (existing.IsSameEntry(group, key)) {
            existing = std::move(line);
            return;
        }
    }
    auto it = m_lines.begin();
    while (it != m_lines.end() && it->GetOrder() <= line.GetOrder()) ++it;
    m_lines.insert(it, std::move(line));
}

const CDpofLine* CDpofRecord::FindLine(std::string_view group, std::string_view key) const
{
    for (const CDpofLine& line : m_lines)
        if (line.IsSameEntry(group, key)) return &line;
    return nullptr;
}

bool CDpofRecord::AddReadLine(std::string_view text, bool legacy)
{
    CDpofLine line(text, legacy);
    // Lines without the "group key=" form are dropped, and the caller gets false.
    if (!line.IsValid()) return false;
    m_lines.push_back(std::move(line));
    return true;
}

std::optional<std::string> CDpofRecord::GetImagePath() const
{
    const CDpofLine* src = FindLine("IMG", "SRC");
    if (!src) return std::nullopt;
    CDpofTokenizer tok(src->GetValue(), src->IsLegacy());
    // Only the first token of the value is taken, so a bracketed line's trailing '>' is not part
    // of the path.
    if (tok.Next() != DpofToken::Word) return std::nullopt;
    return platform::DecodeText(tok.Word());
}

std::unique_ptr<CDpofRecord> MakeJob(std::string_view path, int quantity, const char* description,
                                     std::string_view printType, std::string_view imageFormat)
{
    auto job = std::make_unique<CDpofRecord>(CDpofRecord::Job);
    if (quantity > 0) {
        char qty[16];
        // The quantity is written with at least three digits: 5 becomes "005".
        std::snprintf(qty, sizeof qty, "%03d", quantity);
        job->SetLine("PRT", "QTY", qty, false);
    }
    job->SetLine("IMG", "FMT", imageFormat, false);
    if (description) job->SetLine("CFG", "DSC", description, false);
    job->SetLine("PRT", "TYP", printType, false);
    // Only for the print type STD, matched without regard to case, is the source line bracketed.
    job->SetLine("IMG", "SRC", "\"" + std::string(path) + "\"", EqualNoCase(printType, "STD"));
    return job;
}

bool CDpofFile::Open(const std::string& path, const char* mode, sources::IFileSystem& fs)
{
    Close();
    m_failed = false;
    if (std::strcmp(mode, "r") == 0) {
        std::string raw;
        // A read that fails or exceeds the 4 MiB limit (4194304 bytes) opens nothing and returns
        // false.
        if (fs.ReadFile(path, raw, kMaxOrderFile) != sources::kErrNone) return false;
        OpenBytes(raw);
        return true;
    }
    if (std::strcmp(mode, "w") == 0) {
        // Binary mode keeps the CR LF written by WriteRecord unchanged; "e" is the glibc
        // close-on-exec flag.
        m_out = std::fopen(path.c_str(), "wbe");
        return m_out != nullptr;
    }
    return false;
}

void CDpofFile::OpenBytes(std::string_view raw)
{
    Close();
    // Line ends become single line feeds, as a text-mode read gives them.
    m_data.clear();
    m_data.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i)
        if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) m_data += raw[i];
    // Any byte sequence that is not valid UTF-8 makes the whole file legacy-encoded for tokenizing
    // and path decoding.
    m_legacy = !platform::IsValidUtf8(m_data);
    m_pos = 0;
    m_seenHeader = false;
    m_pending.reset();
    m_reading = true;
}

bool CDpofFile::NextLine(std::string& line)
{
    if (m_pos >= m_data.size()) return false;
    const std::size_t start = m_pos;
    std::size_t end = start;
    while (end < m_data.size() && m_data[end] != '\n') {
        std::size_t n = CDpofTokenizer::CharLength(m_data, end, m_legacy);
        // Characters are never split: a 600-byte line gives at most 511 bytes here, ended on a
        // character boundary, and the rest comes back on the next call.
        if (end + n - start > kLineBuffer - 1) break;  // the rest is read as a further line
        end += n;
    }
    line.assign(m_data, start, end - start);
    m_pos = end;
    // The line feed is taken with the line when it still fits into the buffer.
    if (m_pos < m_data.size() && m_data[m_pos] == '\n' && end - start + 1 <= kLineBuffer - 1) ++m_pos;
    return true;
}

std::unique_ptr<CDpofRecord> CDpofFile::ReadRecord()
{
    if (!m_reading) return nullptr;
    std::unique_ptr<CDpofRecord> record;
    std::string line;
    for (;;) {
        if (m_pending) {
            line = std::move(*m_pending);
            m_pending.reset();
        } else if (!NextLine(line)) {
            return record;
        }
        CDpofTokenizer tok(line, m_legacy);
        DpofToken t = tok.Next();
        if (t == DpofToken::Char && tok.Char() == '[') {
            if (record) {
                // The section line that ends this record is kept in m_pending and opens the next
                // record.
                m_pending = std::move(line);
                return record;
            }
            std::string name;
            if (tok.Next() == DpofToken::Word) name = tok.Word();
            bool closed = tok.Next() == DpofToken::Char && tok.Char() == ']';
            // Only the first [HDR] starts a header. A later header, an unknown or unclosed section
            // leaves record null, so lines are skipped until a known section follows.
            if (closed && EqualNoCase(name, "HDR") && !m_seenHeader) {
                m_seenHeader = true;
                record = std::make_unique<CDpofRecord>(CDpofRecord::Header);
            } else if (closed && EqualNoCase(name, "JOB")) {
                record = std::make_unique<CDpofRecord>(CDpofRecord::Job);
            }
            continue;
        }
        // Only lines that begin with a word or '<' are offered to the record; comments and blank
        // lines fall through.
        if (record && (t == DpofToken::Word || (t == DpofToken::Char && tok.Char() == '<')))
            record->AddReadLine(line, m_legacy);
    }
}

bool CDpofFile::WriteRecord(CDpofRecord& record)
{
    if (!m_out || m_failed) return false;
    // Header records always get REV, CRT and DTM set anew, which replaces any read values.
    if (record.GetKind() == CDpofRecord::Header) {
        std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        char dtm[64];
        // Local time as "YYYY:MM:DD:HH:MM:SS", for example "2001:02:03:04:05:06".
        std::snprintf(dtm, sizeof dtm, "%04d:%02d:%02d:%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        record.SetLine("GEN", "REV", "01.00", false);
        record.SetLine("GEN", "CRT", "\"ORVO KmKolaJu\" -01.00", false);
        record.SetLine("GEN", "DTM", dtm, false);
    }
    std::string text = record.GetKind() == CDpofRecord::Header ? "[HDR]\r\n" : "[JOB]\r\n";
    for (const CDpofLine& line : record.GetLines()) text += line.GetText() + "\r\n";
    text += "\r\n";
    // A write or flush error is remembered in m_failed. Every later WriteRecord then returns false
    // at once, and Close reports the failure.
    if (std::fwrite(text.data(), 1, text.size(), m_out) != text.size() || std::fflush(m_out) != 0) m_failed = true;
    return !m_failed;
}

bool CDpofFile::Close()
{
    m_reading = false;
    m_data.clear();
    m_pending.reset();
    // With no output file open, Close only drops the read state and reports success.
    if (!m_out) return true;
    bool ok = std::fclose(m_out) == 0 && !m_failed;
    m_out = nullptr;
    return ok;
}
