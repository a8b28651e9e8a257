// Settings access with the registry's shape: a current root (hive and root path) per thread,
// subkeys appended to it with a backslash, typed values. Readers given a default write it back
// when the value is missing, so the settings file lists every setting once it has been used.
//
// Hives are REGEDIT4 text files:
//   current user   $XDG_CONFIG_HOME/kolaju/user.reg (default ~/.config)
//   local machine  $KOLAJU_MACHINE_REG, else <prefix>/etc/kolaju/machine.reg beside the
//                  installed program (/etc/kolaju/machine.reg for the prefix /usr), else the
//                  build tree's generated machine.reg
// The classes root is not used on Linux: accesses to it find nothing and write nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regfile.h"

enum class Hive { LocalMachine, CurrentUser, ClassesRoot };

// Roots used by the programs.
inline constexpr const char* kProgramRoot = "SOFTWARE\\Orvo Corporation\\Kolaju\\2.0";
inline constexpr const char* kCacheRoot = "SOFTWARE\\Orvo Corporation\\ThumbCache\\1.0";

void SetRegistryRoot(Hive hive, std::string_view rootPath);

// Saves the calling thread's root and restores it when it goes out of scope.
class RegistryRootGuard {
public:
    RegistryRootGuard();
    RegistryRootGuard(Hive hive, std::string_view rootPath);
    ~RegistryRootGuard();
    RegistryRootGuard(const RegistryRootGuard&) = delete;
    RegistryRootGuard& operator=(const RegistryRootGuard&) = delete;

private:
    Hive m_hive;
    std::string m_root;
};

// The text (at most bufferSize - 1 bytes, never cutting a character), the default when the
// value is missing or not a string (written back), nullopt when missing without default.
std::optional<std::string> ReadRegistryString(std::string_view subkey, std::string_view valueName,
                                              const char* defaultText, std::size_t bufferSize = 260);
std::uint32_t ReadRegistryDword(std::string_view subkey, std::string_view valueName, std::uint32_t defaultValue);
// The bytes (a stored value longer than size counts as missing); the default when missing
// (written back); nullopt when missing without default.
std::optional<std::vector<std::uint8_t>> ReadRegistryBinary(std::string_view subkey, std::string_view valueName,
                                                            const std::vector<std::uint8_t>* defaultBytes,
                                                            std::size_t size);
// The type of the value at index (0 when there is none); its name goes to name.
int EnumRegistryValue(std::string_view subkey, int index, std::string& name);

bool WriteRegistryString(std::string_view subkey, std::string_view valueName, std::string_view text);
bool WriteRegistryDword(std::string_view subkey, std::string_view valueName, std::uint32_t value);
bool WriteRegistryBinary(std::string_view subkey, std::string_view valueName, const void* bytes, std::size_t size);

namespace platform {
// Files standing for the hives (resolved at every access, so tests can point them elsewhere).
std::string UserHivePath();
std::string MachineHivePath();
// The machine settings of a program installed in programFolder (<prefix>/bin).
std::string InstalledMachineHivePath(const std::string& programFolder);
}  // namespace platform
