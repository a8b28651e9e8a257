/*
 * Implements the registry-shaped settings calls on top of HiveStore. Each thread keeps its own
 * hive and root path in t_root. KeyPath joins the hive name, that root and a subkey with
 * backslashes; HiveFile picks the file for the hive; Current reads that file's document through
 * HiveStore::Read; and Store writes one value through HiveStore::Update. Readers look a value up
 * in the current document and, when a default is given and the value is missing or of another
 * type, store that default before returning it.
 */
#include "platform/registry.h"

#include <cstdlib>

#include "platform/fsutil.h"
#include "platform/hivestore.h"
#include "platform/textcodec.h"

#ifndef KOLAJU_BUILD_MACHINE_REG
// When the build supplies no path, MachineHivePath can end up empty; an empty file name makes
// reads return an empty document and makes writes fail.
#define KOLAJU_BUILD_MACHINE_REG ""
#endif

namespace {

struct Root {
    Hive hive = Hive::CurrentUser;
    std::string path;
};

// Declared thread_local, so a root set on one thread never changes the keys another thread reads
// or writes.
thread_local Root t_root;

std::string HiveFile(Hive hive)
{
    switch (hive) {
    case Hive::CurrentUser: return platform::UserHivePath();
    case Hive::LocalMachine: return platform::MachineHivePath();
    // The classes root has no file; the empty name makes Current return an empty document and
    // Store return false.
    case Hive::ClassesRoot: break;
    }
    return {};
}

const char* HiveName(Hive hive)
{
    switch (hive) {
    case Hive::CurrentUser: return "HKEY_CURRENT_USER";
    case Hive::LocalMachine: return "HKEY_LOCAL_MACHINE";
    case Hive::ClassesRoot: return "HKEY_CLASSES_ROOT";
    }
    return "";
}

// E.g. the current-user hive with root SOFTWARE\A and subkey B gives
// HKEY_CURRENT_USER\SOFTWARE\A\B; an empty root or subkey adds no separator.
std::string KeyPath(std::string_view subkey)
{
    std::string path = HiveName(t_root.hive);
    if (!t_root.path.empty()) path += "\\" + t_root.path;
    if (!subkey.empty()) path += "\\" + std::string(subkey);
    return path;
}

const platform::RegValue* Lookup(const platform::RegDocument& doc, std::string_view subkey, std::string_view name)
{
    const platform::RegKey* key = doc.FindKey(KeyPath(subkey));
    return key ? key->Find(name) : nullptr;
}

bool Store(std::string_view subkey, platform::RegValue value)
{
    std::string file = HiveFile(t_root.hive);
    if (file.empty()) return false;
    std::string path = KeyPath(subkey);
    // The change runs inside Update on the freshly read document, so values that another process
    // wrote in the meantime are kept; value is moved into the key by the change.
    bool written = platform::HiveStore::Update(file, [&](platform::RegDocument& doc) { doc.Key(path).Set(std::move(value)); });
    // The machine's settings are often read-only on purpose; the user's must be writable.
    if (!written && t_root.hive == Hive::CurrentUser) platform::HiveStore::ReportUnsaved(file);
    return written;
}

std::shared_ptr<const platform::RegDocument> Current()
{
    std::string file = HiveFile(t_root.hive);
    if (file.empty()) return std::make_shared<platform::RegDocument>();
    return platform::HiveStore::Read(file);
}

}  // namespace

namespace platform {

std::string UserHivePath() { return XdgConfigHome() + "/kolaju/user.reg"; }

std::string InstalledMachineHivePath(const std::string& programFolder)
{
    // A program in /usr/bin uses /etc rather than /usr/etc; a program in any other folder, e.g.
    // /opt/x/bin, gets a path under /opt/x/bin/../etc.
    if (programFolder == "/usr/bin") return "/etc/kolaju/machine.reg";
    return programFolder + "/../etc/kolaju/machine.reg";
}

std::string MachineHivePath()
{
    // A set, non-empty environment variable comes first; the installed file is used only if it
    // exists, and the build-time path comes last.
    if (const char* env = std::getenv("KOLAJU_MACHINE_REG"); env && *env) return env;
    std::string installed = InstalledMachineHivePath(ProgramFolder());
    if (FileExists(installed)) return installed;
    return KOLAJU_BUILD_MACHINE_REG;
}

}  // namespace platform

void SetRegistryRoot(Hive hive, std::string_view rootPath)
{
    t_root.hive = hive;
    // The root path is cut to at most 260 bytes.
    t_root.path.assign(rootPath.substr(0, 260));
}

// Saves the current root; the second constructor delegates here, so the root it saves is the one
// from before its SetRegistryRoot call.
RegistryRootGuard::RegistryRootGuard() : m_hive(t_root.hive), m_root(t_root.path) {}

RegistryRootGuard::RegistryRootGuard(Hive hive, std::string_view rootPath) : RegistryRootGuard()
{
    SetRegistryRoot(hive, rootPath);
}

RegistryRootGuard::~RegistryRootGuard()
{
    t_root.hive = m_hive;
    t_root.path = std::move(m_root);
}

std::optional<std::string> ReadRegistryString(std::string_view subkey, std::string_view valueName,
                                              const char* defaultText, std::size_t bufferSize)
{
    // A bufferSize of 0 gives a limit of 0; otherwise one byte is left over, e.g. 260 allows 259
    // bytes of text.
    std::size_t limit = bufferSize ? bufferSize - 1 : 0;
    auto doc = Current();
    if (const auto* v = Lookup(*doc, subkey, valueName); v && v->type == platform::RegType::String)
        return std::string(platform::Utf8Prefix(v->text, limit));
    if (!defaultText) return std::nullopt;
    // The default replaces any value of another type stored under that name. The result of the
    // write is ignored, and the default is returned either way.
    Store(subkey, platform::RegValue::String(valueName, defaultText));
    return std::string(platform::Utf8Prefix(defaultText, limit));
}

std::uint32_t ReadRegistryDword(std::string_view subkey, std::string_view valueName, std::uint32_t defaultValue)
{
    auto doc = Current();
    if (const auto* v = Lookup(*doc, subkey, valueName); v && v->type == platform::RegType::Dword) return v->dword;
    // Also reached when the name holds a string or binary value, which the default then replaces;
    // the write's result is ignored.
    Store(subkey, platform::RegValue::Dword(valueName, defaultValue));
    return defaultValue;
}

std::optional<std::vector<std::uint8_t>> ReadRegistryBinary(std::string_view subkey, std::string_view valueName,
                                                            const std::vector<std::uint8_t>* defaultBytes,
                                                            std::size_t size)
{
    auto doc = Current();
    // A stored binary value longer than size counts as missing and is overwritten by the default
    // when one is given.
    if (const auto* v = Lookup(*doc, subkey, valueName);
        v && v->type == platform::RegType::Binary && v->bytes.size() <= size)
        return v->bytes;
    if (!defaultBytes) return std::nullopt;
    // The default is cut to its first size bytes, and the same bytes are both stored and returned.
    std::vector<std::uint8_t> bytes(defaultBytes->begin(), defaultBytes->begin() + std::min(size, defaultBytes->size()));
    Store(subkey, platform::RegValue::Binary(valueName, bytes));
    return bytes;
}

int EnumRegistryValue(std::string_view subkey, int index, std::string& name)
{
    auto doc = Current();
    const platform::RegKey* key = doc->FindKey(KeyPath(subkey));
    // Indexes follow the order in which the values were created; a result of 0, the None type,
    // ends an enumeration and leaves name unchanged.
    if (!key || index < 0 || std::size_t(index) >= key->Values().size()) return 0;
    const auto& v = key->Values()[std::size_t(index)];
    name = v.name;
    return int(v.type);
}

bool WriteRegistryString(std::string_view subkey, std::string_view valueName, std::string_view text)
{
    return Store(subkey, platform::RegValue::String(valueName, text));
}

bool WriteRegistryDword(std::string_view subkey, std::string_view valueName, std::uint32_t value)
{
    return Store(subkey, platform::RegValue::Dword(valueName, value));
}

bool WriteRegistryBinary(std::string_view subkey, std::string_view valueName, const void* bytes, std::size_t size)
{
    auto p = static_cast<const std::uint8_t*>(bytes);
    // Copies size bytes starting at bytes, so bytes must point to at least size readable bytes
    // unless size is 0.
    return Store(subkey, platform::RegValue::Binary(valueName, {p, p + size}));
}
