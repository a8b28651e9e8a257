// The settings hive in memory and its text form (REGEDIT4):
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\SOFTWARE\Orvo Corporation\Kolaju\2.0\Settings]
//   "StartDlg"=dword:00000000
//   "LastUserFolder"="/home/ann/Pictures"
//   "CustColors"=hex:ff,00,...
//   @="the key's default value"
//
// Key and value names compare without regard to (ASCII) case and keep the case they were
// first written with. Keys and values keep their order of creation; both are indexed by their
// lower-case names, so a hive of hundreds of thousands of values loads in linear time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

enum class RegType : int { None = 0, String = 1, Binary = 3, Dword = 4 };

struct RegValue {
    std::string name;  // empty: the key's default value
    RegType type = RegType::String;
    std::string text;                 // String
    std::uint32_t dword = 0;          // Dword
    std::vector<std::uint8_t> bytes;  // Binary

    static RegValue String(std::string_view name, std::string_view text);
    static RegValue Dword(std::string_view name, std::uint32_t value);
    static RegValue Binary(std::string_view name, std::vector<std::uint8_t> bytes);
};

class RegKey {
public:
    explicit RegKey(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }  // full path, hive name first
    const std::vector<RegValue>& Values() const { return m_values; }

    const RegValue* Find(std::string_view name) const;
    // Replaces the value of that name (which keeps the case it has) or appends it.
    void Set(RegValue value);

private:
    std::string m_path;
    std::vector<RegValue> m_values;
    std::unordered_map<std::string, std::size_t> m_index;  // lower-case name -> position
};

class RegDocument {
public:
    const RegKey* FindKey(std::string_view path) const;
    RegKey& Key(std::string_view path);  // finds or appends
    const std::vector<RegKey>& Keys() const { return m_keys; }

    std::string Serialize() const;
    // nullopt when the text is not a hive file.
    static std::optional<RegDocument> Parse(std::string_view text);

private:
    std::vector<RegKey> m_keys;
    std::unordered_map<std::string, std::size_t> m_index;  // lower-case path -> position
};

bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerAscii(std::string_view s);

}  // namespace platform
