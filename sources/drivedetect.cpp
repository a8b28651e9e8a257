// Finding the camera floppy among the mounted block devices.
#include <climits>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/fsutil.h"
#include "sources/kamiro.h"

namespace {

// Parses the leading decimal number of a small sysfs file, reading at most 256 bytes. A missing,
// empty or non-numeric file gives no value.
std::optional<long long> ReadNumber(const std::string& path)
{
    auto text = platform::ReadWholeFile(path, 256);
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    long long v = std::strtoll(text->c_str(), &end, 10);
    if (end == text->c_str()) return std::nullopt;
    return v;
}

// The first digit is limited to 0–3 so the value fits one byte. Callers must already have checked
// that s[i + 3] exists.
bool IsOctalEscape(const std::string& s, std::size_t i)
{
    return s[i + 1] >= '0' && s[i + 1] <= '3' && s[i + 2] >= '0' && s[i + 2] <= '7' && s[i + 3] >= '0' &&
           s[i + 3] <= '7';
}

// Mount points in /proc/self/mounts write blanks and backslashes as octal escapes.
std::string UnescapeMountField(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size() && IsOctalEscape(s, i)) {
            // For example the escape \040 gives 4 × 8 = 32, a space.
            out += char((s[i + 1] - '0') * 64 + (s[i + 2] - '0') * 8 + (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Symbolic links are resolved and only the last path part is kept, for example sdb1. If realpath
// fails, the path is used as given.
std::string DeviceName(const std::string& device)
{
    char resolved[PATH_MAX];
    std::string path = realpath(device.c_str(), resolved) ? std::string(resolved) : device;
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

int CKamiroFileSystem::GetDriveKind(const std::string& device, const std::string& sysBlock)
{
    // A name with a slash or a leading dot is refused, so the sysfs path cannot leave sysBlock.
    if (device.empty() || device.find('/') != std::string::npos || device[0] == '.') return kUnknown;
    const std::string dir = sysBlock + "/" + device;
    // sysfs gives the size in 512-byte sectors: 2880 sectors are 1,474,560 bytes.
    auto sectors = ReadNumber(dir + "/size");
    if (!sectors) return kUnknown;
    // A partition's removable flag is its disk's.
    const std::string disk = platform::FileExists(dir + "/partition") ? dir + "/.." : dir;
    // A missing removable file counts as 0, so the device is taken as fixed.
    if (ReadNumber(disk + "/removable").value_or(0) != 1) return kFixed;
    switch (*sectors) {
    case 2880:  // 1.44 MB
    case 5760:  // 2.88 MB
    case 1440:  // 720 KB
        return k350;
    case 2400:  // 1.2 MB
    case 720:   // 360 KB
    case 640:   // 320 KB
        return k525;
    default:
        return kRemovable;
    }
}

namespace sources {

std::string FindFloppyRoot(const std::string& mounts, const std::string& sysBlock)
{
    auto text = platform::ReadWholeFile(mounts, 1u << 20);
    if (!text) return {};
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint;
        // Only lines whose first field starts with /dev/ are looked at. The first 3.5-inch device
        // found wins.
        if (!(fields >> device >> mountPoint) || device.rfind("/dev/", 0) != 0) continue;
        if (CKamiroFileSystem::GetDriveKind(DeviceName(UnescapeMountField(device)), sysBlock) != CKamiroFileSystem::k350)
            continue;
        std::string root = UnescapeMountField(mountPoint);
        return root.back() == '/' ? root : root + "/";
    }
    return {};
}

}  // namespace sources
