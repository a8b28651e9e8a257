// Print orders in DPOF (version 1.00): the file MISC/AUTPRINT.MRK of a camera floppy that
// tells a printer which pictures to print. Read lines keep their bytes, so that jobs written by
// other programs are written back unchanged; files that are not UTF-8 are read in the legacy
// code page (platform::DecodeText). Lines end in CR LF on disk.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sources/filesystem.h"
#include "sources/userprompt.h"

class CDpofLine {
public:
    // A line made by the program: "GROUP KEY=VALUE", or "<GROUP KEY=VALUE>" with bracket.
    CDpofLine(std::string_view group, std::string_view key, std::string_view value, bool bracket);
    // A line read from a file, parsed; IsValid() tells whether it had the form of an entry.
    explicit CDpofLine(std::string_view text, bool legacy = false);

    bool IsValid() const { return m_valid; }
    const std::string& GetText() const { return m_text; }
    const std::string& GetGroup() const { return m_group; }
    const std::string& GetKey() const { return m_key; }
    std::string_view GetValue() const { return std::string_view(m_text).substr(m_value); }
    int GetOrder() const { return m_order; }
    bool IsLegacy() const { return m_legacy; }
    // Same entry: group and key equal without regard to case.
    bool IsSameEntry(std::string_view group, std::string_view key) const;

private:
    std::string m_text;
    std::string m_group;
    std::string m_key;
    std::size_t m_value = 0;
    int m_order = 0x7FFFFFFF;
    bool m_legacy = false;
    bool m_valid = false;
};

// The order number of a keyword (smaller first), 0x7FFFFFFF for unknown ones.
int DpofKeywordOrder(std::string_view group, std::string_view key);

class CDpofRecord {
public:
    enum Kind { Header = 1, Job = 2 };
    explicit CDpofRecord(int kind) : m_kind(kind) {}

    int GetKind() const { return m_kind; }
    void SetLine(std::string_view group, std::string_view key, std::string_view value, bool bracket);
    const CDpofLine* FindLine(std::string_view group, std::string_view key) const;
    // Appends a read line when it is valid; read lines keep the file's order.
    bool AddReadLine(std::string_view text, bool legacy = false);
    // The first token of the IMG SRC value when it is a word or a quoted string (UTF-8).
    std::optional<std::string> GetImagePath() const;
    const std::vector<CDpofLine>& GetLines() const { return m_lines; }

private:
    int m_kind;
    std::vector<CDpofLine> m_lines;
};

std::unique_ptr<CDpofRecord> MakeJob(std::string_view path, int quantity, const char* description,
                                     std::string_view printType, std::string_view imageFormat);

class CDpofFile {
public:
    CDpofFile() = default;
    ~CDpofFile() { Close(); }
    CDpofFile(const CDpofFile&) = delete;
    CDpofFile& operator=(const CDpofFile&) = delete;

    // mode "r" reads through fs (whole file, at most 4 MB); mode "w" creates the file anew.
    bool Open(const std::string& path, const char* mode, sources::IFileSystem& fs = sources::DefaultFileSystem());
    // Reads records from the bytes of an order file held in memory.
    void OpenBytes(std::string_view bytes);
    std::unique_ptr<CDpofRecord> ReadRecord();
    bool WriteRecord(CDpofRecord& record);
    // False when writing failed at the end.
    bool Close();

private:
    bool NextLine(std::string& line);

    std::string m_data;  // read mode: the file's bytes
    std::size_t m_pos = 0;
    bool m_legacy = false;
    bool m_reading = false;
    bool m_seenHeader = false;
    std::optional<std::string> m_pending;  // a section line kept for the next record
    std::FILE* m_out = nullptr;
    bool m_failed = false;
};

// Writes a new print order to newOrderPath: a fresh header, the earlier jobs the user keeps
// (existingOrderPath may be null or name a missing file) and one job for pictureName in the
// floppy root. Shows string 61520 when the file cannot be written; false on cancel or failure.
bool UpdatePrintOrder(const std::string& newOrderPath, const std::string& floppyRoot,
                      const std::string& pictureName, int quantity, const std::string* existingOrderPath,
                      sources::IUserPrompt& prompt = sources::DefaultPrompt(),
                      sources::IFileSystem& fs = sources::DefaultFileSystem());
