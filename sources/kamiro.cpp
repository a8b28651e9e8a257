/*
 * Reserves prints on a camera floppy. WriteImage makes the camera's JPEG and thumbnail in
 * temporary files and checks that the disk has room, offering to delete earlier print pairs when
 * it does not. It claims a free number by creating the KMR ".411" file new and builds the new
 * print order in a temporary file. Then it copies the pictures and replaces the order, stamping
 * every file with one time. All disk access goes through m_fs and every question through m_prompt,
 * while ReportWriteError decides whether a failed step is tried again. m_root stays fixed after
 * construction unless it was detected.
 */
#include "sources/kamiro.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/fsutil.h"
#include "platform/registry.h"
#include "sources/dpof.h"
#include "platform/tempfilename.h"

using namespace sources;

namespace {

constexpr unsigned kIdsReadOnly = 61517;
constexpr unsigned kIdsWriteProtect = 61518;
constexpr unsigned kIdsDiskFull = 61519;
constexpr unsigned kIdsCannotMakeFile = 61520;
constexpr unsigned kIdsMiscIsFile = 61521;
constexpr unsigned kIdsNoDisk = 61522;
constexpr unsigned kIdsDeleteOldFiles = 61523;

constexpr const char* kDefaultRoot = "/media/floppy/";
constexpr const char* kOrderFile = "MISC/AUTPRINT.MRK";

// An empty path becomes "/" because the check for a trailing slash is short-circuited.
std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// Formats one integer into at most 31 characters, for example Numbered("KMR-%03dS.411", 7) gives
// "KMR-007S.411".
std::string Numbered(const char* format, int n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

// Each char is cast to unsigned char first, because std::tolower is undefined for negative values
// other than EOF.
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An empty result, from a missing or empty setting, makes the constructor fall back to detection.
std::string ConfiguredRoot()
{
    RegistryRootGuard guard(Hive::CurrentUser, kProgramRoot);
    auto value = ReadRegistryString("Settings", "FloppyRoot", nullptr, 4096);
    return value && !value->empty() ? WithSlash(platform::ExpandUserPath(*value)) : std::string();
}

std::string DetectedRoot()
{
    std::string root = FindFloppyRoot();
    return root.empty() ? kDefaultRoot : root;
}

}  // namespace

// A root passed in is used as given, with a slash added. m_detected is set only when neither the
// argument nor the setting names a root, and this is what lets CheckSpace look for the disk again
// after Retry.
CKamiroFileSystem::CKamiroFileSystem(const char* root, IUserPrompt& prompt, IFileSystem& fs)
    : m_prompt(prompt), m_fs(fs), m_pictures(MakeDefaultFloppyPictures(*this))
{
    if (root) {
        m_root = WithSlash(root);
    } else {
        m_root = ConfiguredRoot();
        if (m_root.empty()) {
            m_detected = true;
            m_root = DetectedRoot();
        }
    }
}

CKamiroFileSystem::~CKamiroFileSystem() = default;

void CKamiroFileSystem::SetPictures(std::unique_ptr<IFloppyPictures> pictures) { m_pictures = std::move(pictures); }

int CKamiroFileSystem::Message(unsigned id, Buttons buttons, const std::string* arg)
{
    return ShowMessage(m_prompt, id, buttons, arg);
}

// Returns true only when a write-protect error is answered with Retry. Every other error shows its
// message and returns false, so callers stop.
bool CKamiroFileSystem::ReportWriteError(int error, const std::string& path)
{
    switch (error) {
    case kErrAccessDenied: Message(kIdsReadOnly, Buttons::Ok, &path); return false;
    case kErrWriteProtect: return Message(kIdsWriteProtect, Buttons::RetryCancel) == kIdRetry;
    case kErrDiskFull: Message(kIdsDiskFull, Buttons::Ok); return false;
    default: Message(kIdsCannotMakeFile, Buttons::Ok); return false;
    }
}

// Since ReportWriteError allows Retry only for write protection, any other failure ends the loop
// after one message.
template <class Op>
bool CKamiroFileSystem::WithRetry(const std::string& path, Op op)
{
    for (;;) {
        int err = op();
        if (err == kErrNone) return true;
        if (!ReportWriteError(err, path)) return false;
    }
}

// Picks the number nnn for a new KMR/ZWD pair. used[0] is preset, so 0 is never handed out and can
// mean "none free". While 999 is unused, the result is one above the highest used number, leaving
// gaps alone: numbers 3 and 7 in use give 8, and an empty disk gives 1. Once 999 exists, the
// lowest free number from 1 to 998 is reused, and 0 is returned when all are taken.
int CKamiroFileSystem::FindNextNumber(const std::string& root)
{
    bool used[1000] = {};
    used[0] = true;
    std::vector<std::string> names;
    m_fs.List(root, names);
    for (const std::string& name : names) {
        if (!MatchesPattern(name, "KMR-????.???") || name.size() < 7) continue;
        if (!std::all_of(name.begin() + 4, name.begin() + 7, [](char c) { return c >= '0' && c <= '9'; })) continue;
        // Three digits give 0 to 999, so the index stays inside used.
        used[std::stoi(name.substr(4, 3))] = true;
    }
    if (!used[999]) {
        int highest = 0;
        for (int i = 0; i < 999; ++i)
            if (used[i]) highest = i;
        return highest + 1;
    }
    for (int i = 1; i < 999; ++i)
        if (!used[i]) return i;
    return 0;
}

bool CKamiroFileSystem::HasFilesMatching(const std::string& root, const char* pattern)
{
    std::vector<std::string> names;
    m_fs.List(root, names);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return MatchesPattern(n, pattern); });
}

// Deletes each ZWD print picture, along with the KMR pair that belongs to it. Returns true only if
// at least one ZWD file was found and every deletion the user was asked about succeeded.
bool CKamiroFileSystem::DeleteOldPrintFiles(const std::string& root)
{
    std::vector<std::string> names;
    m_fs.List(root, names);
    // The first listed spelling of each lowercase name wins, and find gives back the path with the
    // floppy's own spelling.
    std::map<std::string, std::string> byLowerName;  // the floppy's names compare without case
    for (const std::string& n : names) byLowerName.emplace(Lower(n), n);
    auto find = [&](const std::string& name) -> std::optional<std::string> {
        auto it = byLowerName.find(Lower(name));
        if (it == byLowerName.end()) return std::nullopt;
        return root + it->second;
    };

    bool any = false;
    for (const std::string& name : names) {
        if (!MatchesPattern(name, "ZWD-???S.JPG")) continue;
        any = true;
        const std::string zwd = root + name;
        FileStat zwdStat, kmrStat;
        m_fs.Stat(zwd, zwdStat);
        auto kmr = find("KMR-" + name.substr(4));
        // The KMR picture counts as part of this print only when its last-write time equals the
        // ZWD's, which WriteImage guarantees by stamping both with one time. A camera's own KMR
        // picture is therefore kept.
        if (kmr && m_fs.Stat(*kmr, kmrStat) == kErrNone && kmrStat.lastWrite == zwdStat.lastWrite) {
            // A write-protected disk shows itself when the file is probed for writing.
            bool writable = WithRetry(*kmr, [&] {
                int err = m_fs.ProbeWritable(*kmr);
                // Access denied is reported as write protection so that the user is offered Retry
                // rather than the read-only message.
                return err == kErrAccessDenied ? int(kErrWriteProtect) : err;
            });
            if (!writable || !WithRetry(*kmr, [&] { return m_fs.Delete(*kmr); })) return false;
            // For "ZWD-007S.JPG" the dot is at 8, so base is "007S" and the thumbnail looked for
            // is "KMR-007S.411". Its deletion result is not checked.
            std::string base = name.substr(4, name.rfind('.') - 4);
            if (auto thumb = find("KMR-" + base + ".411")) m_fs.Delete(*thumb);
        }
        // The ZWD file is deleted even when no matching KMR picture was found.
        if (!WithRetry(zwd, [&] { return m_fs.Delete(zwd); })) return false;
    }
    return any;
}

// An existing folder counts as success. An existing file of that name is reported and leaves
// m_lastError at kErrAccessDenied.
bool CKamiroFileSystem::CreateFolder(const std::string& path, bool recursive)
{
    FileStat st;
    if (m_fs.Stat(path, st) == kErrNone) {
        if (st.isFolder) return true;
        Message(kIdsMiscIsFile, Buttons::Ok);
        m_lastError = kErrAccessDenied;
        return false;
    }
    int err = m_fs.MakeFolder(path);
    if (err == kErrPathNotFound && recursive) {
        // For example, "/media/floppy/MISC/" is trimmed to "/media/floppy/MISC" and its parent
        // "/media/floppy" is created first. The recursion stops at "/" or at a name without a
        // slash.
        std::string trimmed = path;
        while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
        auto slash = trimmed.rfind('/');
        if (slash == std::string::npos || slash == 0) return false;
        if (!CreateFolder(trimmed.substr(0, slash), true)) return false;
        err = m_fs.MakeFolder(path);
    }
    m_lastError = err;
    if (err == kErrNone) return true;
    // A missing parent is not reported here, so the message comes from whichever caller gives up.
    if (err != kErrPathNotFound) ReportWriteError(err, path);
    return false;
}

bool CKamiroFileSystem::WriteThumbnail411(const std::string& path, const CBitmap& picture)
{
    auto bytes = Thumbnail411Bytes(picture);
    if (!bytes) return false;
    std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return m_fs.WriteFile(path, data, true) == kErrNone;
}

// Loops for as long as the user answers Retry to write protection. MISC is created only when
// touching the order file reports a missing path.
bool CKamiroFileSystem::EnsurePrintOrderFile(const std::string& root)
{
    const std::string path = root + kOrderFile;
    for (;;) {
        // Only made sure of: the earlier order stays until the new one replaces it whole.
        int err = m_fs.Touch(path);
        if (err == kErrPathNotFound) {
            if (!CreateFolder(root + "MISC", true)) return false;
            err = m_fs.Touch(path);
        }
        if (err == kErrNone) return true;
        if (!ReportWriteError(err, path)) return false;
    }
}

// Rounds up to whole clusters: 1500 bytes with 512-byte clusters gives 3. A missing file counts 0.
// clusterSize must be nonzero, which CheckSpace ensures before calling.
std::uint64_t CKamiroFileSystem::Clusters(const std::string& path, std::uint64_t clusterSize)
{
    FileStat st;
    if (m_fs.Stat(path, st) != kErrNone) return 0;
    return (st.size + clusterSize - 1) / clusterSize;
}

bool CKamiroFileSystem::CheckSpace(const std::string& jpegPath, const std::string& tempA, const std::string& tempB)
{
    for (;;) {
        DiskSpace space;
        int err = m_fs.GetFreeSpace(m_root, space);
        // Invalid drive or not ready means no disk. Retry reads the free space again, and Cancel
        // ends with the cannot-make message.
        if (err == kErrInvalidDrive || err == kErrNotReady) {
            if (Message(kIdsNoDisk, Buttons::RetryCancel) == kIdRetry) {
                if (m_detected) m_root = DetectedRoot();  // the new disk may be mounted elsewhere
                continue;
            }
            Message(kIdsCannotMakeFile, Buttons::Ok);
            return false;
        }
        if (err != kErrNone || space.ClusterSize() == 0) {
            Message(kIdsCannotMakeFile, Buttons::Ok);
            return false;
        }
        const std::uint64_t cluster = space.ClusterSize();
        std::uint64_t needed;
        FileStat st;
        // A missing MISC folder needs 2 clusters, for the folder and the order file, and a missing
        // order file needs 1. As an example, an existing 700-byte order with 512-byte clusters
        // needs 2 * 2 + 1 = 5.
        if (m_fs.Stat(m_root + "MISC", st) != kErrNone || !st.isFolder) {
            needed = 2;
        } else if (m_fs.Stat(m_root + kOrderFile, st) != kErrNone) {
            needed = 1;
        } else {
            // The earlier order stays on the disk until its replacement is complete.
            needed = 2 * Clusters(m_root + kOrderFile, cluster) + 1;
        }
        // Adds the ZWD copy of the print picture, the camera JPEG and the thumbnail.
        needed += Clusters(jpegPath, cluster) + Clusters(tempA, cluster) + Clusters(tempB, cluster);
        if (needed <= space.freeClusters) return true;

        if (HasFilesMatching(m_root, "ZWD-????.JPG")) {
            // After a successful deletion the loop counts again. Cancel, or a deletion that fails
            // or finds nothing, gives up.
            if (Message(kIdsDeleteOldFiles, Buttons::OkCancel) == kIdOk && DeleteOldPrintFiles(m_root)) continue;
            return false;
        }
        if (Message(kIdsDiskFull, Buttons::RetryCancel) != kIdRetry) return false;
    }
}

// The order of steps matters. The number is claimed before the order is written, and the order is
// replaced only after all three pictures are copied. The claimed file is deleted again if the
// order cannot be built or the ZWD copy fails.
bool CKamiroFileSystem::WriteImage(const std::string& jpegPath, int quantity)
{
    CTempFileName cameraJpeg, thumbnail, order;
    if (!cameraJpeg.IsValid() || !thumbnail.IsValid() || !order.IsValid() || !m_pictures ||
        !m_pictures->Make(jpegPath, cameraJpeg, thumbnail)) {
        Message(kIdsCannotMakeFile, Buttons::Ok);
        return false;
    }

    int n = 0;
    std::string claimed;
    for (;;) {
        if (!CheckSpace(jpegPath, cameraJpeg, thumbnail)) return false;
        n = FindNextNumber(m_root);
        if (n == 0) {
            Message(kIdsCannotMakeFile, Buttons::Ok);
            return false;
        }
        // With n = 12 this is "KMR-012S.411". Creating it new reserves the number, because the
        // next FindNextNumber sees it.
        claimed = m_root + Numbered("KMR-%03dS.411", n);
        int err = m_fs.CreateNew(claimed);
        if (err == kErrNone) break;
        if (err == kErrWriteProtect && Message(kIdsWriteProtect, Buttons::RetryCancel) == kIdRetry) continue;
        Message(kIdsCannotMakeFile, Buttons::Ok);
        return false;
    }

    const std::string zwdName = Numbered("ZWD-%03dS.JPG", n);
    const std::string orderPath = m_root + kOrderFile;
    // The new order goes into the temporary file order. It names the picture as "../ZWD-nnnS.JPG"
    // relative to MISC, and the earlier order is read from disk to keep its jobs.
    if (!UpdatePrintOrder(order, m_root, zwdName, quantity, &orderPath, m_prompt, m_fs)) {
        m_fs.Delete(claimed);
        return false;
    }

    WaitCursor wait(m_prompt);
    const std::uint64_t now = CurrentFileTime();
    const std::string zwd = m_root + zwdName;
    if (m_fs.CopyFile(jpegPath, zwd, true, false) != kErrNone) {
        m_fs.Delete(claimed);
        Message(kIdsCannotMakeFile, Buttons::Ok);
        return false;
    }
    const std::string kmr = m_root + Numbered("KMR-%03dS.JPG", n);
    // The chain stops at the first failed copy or time stamp. Every file gets now, so
    // DeleteOldPrintFiles can later pair ZWD and KMR by time.
    bool ok = m_fs.SetLastWriteTime(zwd, now) == kErrNone &&
              m_fs.CopyFile(cameraJpeg, kmr, true, false) == kErrNone && m_fs.SetLastWriteTime(kmr, now) == kErrNone &&
              m_fs.CopyFile(thumbnail, claimed, false, true) == kErrNone &&
              m_fs.SetLastWriteTime(claimed, now) == kErrNone;
    if (!ok) {
        Message(kIdsCannotMakeFile, Buttons::Ok);
        return false;
    }
    if (!EnsurePrintOrderFile(m_root)) return false;
    if (m_fs.ReplaceFile(order, orderPath) != kErrNone || m_fs.SetLastWriteTime(orderPath, now) != kErrNone) {
        Message(kIdsCannotMakeFile, Buttons::Ok);
        return false;
    }
    return true;
}
