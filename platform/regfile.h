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
// first written with. Keys and values keep their order of creation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

struct RegKey {
    std::string path;  // full path, hive name first
    std::vector<RegValue> values;

    const RegValue* Find(std::string_view name) const;
    RegValue& Set(std::string_view name);  // finds or appends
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
};

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace platform
