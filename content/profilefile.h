// An initialisation file read the way the platform's profile functions read one: sections
// headed by "[name]", lines "key=value"; section names and keys compare without regard to
// case and are trimmed of blanks; values are trimmed, and a value wrapped in matching quotes
// loses them; lines starting with ";" are comments; the first section of a name and the first
// key within it win. Text that is not UTF-8 is decoded from the legacy code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CProfileFile {
public:
    // Larger files are treated as missing: profile files are small, and this bounds the work
    // a broken or hostile file can cause.
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

    // Reads the file; false (and no sections) when it is missing, unreadable or too large.
    bool Load(const std::string& path);
    void SetContent(std::string_view bytes);

    // The value, at most bufferSize - 1 bytes (never cutting a character), or the default
    // when the section or key is missing.
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultText,
                          std::size_t bufferSize) const;
    // Number of characters the section's lines fill into a buffer of that size (0 when the
    // section is missing or has no lines).
    std::size_t GetSectionSize(std::string_view section, std::size_t bufferSize) const;

private:
    struct Section {
        std::vector<std::string> lines;                           // as listed, trimmed
        std::vector<std::pair<std::string, std::string>> entries; // lower-cased key, value
    };
    const Section* Find(std::string_view section) const;

    std::vector<Section> m_sections;
    std::unordered_map<std::string, std::size_t> m_index;  // lower-cased name -> first section
};
