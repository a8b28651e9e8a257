/*
 * Builds the catalogue of content folders for one category. It loads the category's name mappings,
 * lists the subfolders of every base folder read from the machine settings, gives each a display
 * name, and sorts them newest first. The time stamps come from statx when a folder is scanned.
 * CFilePath can fetch them later, on first use, if it was given none.
 */
#include "app/filepathlist.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QString>
#include <algorithm>

#include "app/paths.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "resources/contentnames.h"
#include "resources/strings.h"

std::string LowerCaseText(const std::string& text)
{
    // QString lowers the full Unicode text, not only ASCII.
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString();
}

std::optional<FindData> ReadFindData(const std::string& path)
{
    struct statx sx {};
    // The birth time is used only when the file system reports it in stx_mask; otherwise the
    // status change time stands in.
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_MTIME | STATX_CTIME | STATX_BTIME, &sx) != 0) return std::nullopt;
    // Seconds times 10^9 plus nanoseconds; for example, 2 s and 5 ns give 2000000005.
    auto ns = [](const statx_timestamp& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    FindData fd;
    fd.lastWriteTime = ns(sx.stx_mtime);
    fd.creationTime = (sx.stx_mask & STATX_BTIME) ? ns(sx.stx_btime) : ns(sx.stx_ctime);
    return fd;
}

CFilePath::CFilePath(std::string path, std::optional<std::string> displayName, std::optional<FindData> findData)
    : m_path(std::move(path)), m_displayName(std::move(displayName)), m_findData(findData)
{
}

std::string CFilePath::GetDisplayName() const
{
    return m_displayName ? *m_displayName : GetFileNamePart(m_path);
}

const FindData& CFilePath::GetFindData() const
{
    // A path that cannot be read caches zero stamps, which sort after any later stamp.
    if (!m_findData) m_findData = ReadFindData(m_path).value_or(FindData{});
    return *m_findData;
}

std::string WithLanguage(const std::string& folder)
{
    static constexpr std::string_view kMark = "{lang}";
    // Only the first "{lang}" is replaced.
    const std::size_t at = folder.find(kMark);
    if (at == std::string::npos) return folder;
    auto with = [&](const std::string& language) { return std::string(folder).replace(at, kMark.size(), language); };
    std::string own = with(resources::CurrentLanguage());
    // For "/c/{lang}/t", "/c/de/t" is used if that folder exists, otherwise "/c/en/t".
    return platform::IsFolder(own) ? own : with("en");
}

std::vector<std::string> ReadBaseFolders(const std::string& category)
{
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    std::vector<std::string> folders;
    // Reads BaseDir1, BaseDir2, … and stops at the first number with no value.
    for (int i = 1;; ++i) {
        auto base = ReadRegistryString(category, "BaseDir" + std::to_string(i), nullptr, kMaxPathBytes + 1);
        if (!base) break;
        folders.push_back(WithLanguage(platform::ExpandUserPath(*base)));
    }
    return folders;
}

CFilePathList::CFilePathList(const std::string& category)
{
    Scan(category);
}

void CFilePathList::LoadMappings(const std::string& category)
{
    m_mappings.clear();
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    std::string key = category + "\\Mappings";
    std::string name;
    // Enumerates until EnumRegistryValue returns 0. The keys are lower-cased, so lookups ignore
    // case; two names that differ only in case keep the later one's text.
    for (int i = 0; EnumRegistryValue(key, i, name) != 0; ++i) {
        if (auto text = ReadRegistryString(key, name, nullptr, 1024)) m_mappings[LowerCaseText(name)] = *text;
    }
}

bool CFilePathList::Scan(const std::string& category)
{
    LoadMappings(category);
    // A fresh scan replaces the previous list entirely.
    m_paths.clear();
    for (std::string base : ReadBaseFolders(category)) {
        RemoveTrailingBackslash(base);
        std::vector<std::string> names;
        if (DIR* dir = opendir(base.c_str())) {
            while (dirent* e = readdir(dir))
                if (e->d_name[0] != '.') names.emplace_back(e->d_name);
            closedir(dir);
        }
        // Directory order is arbitrary on Linux; name order keeps equal times stable.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            std::string path = JoinPath(base, name);
            // Only folders enter the catalogue.
            if (!platform::IsFolder(path)) continue;
            m_paths.emplace_back(path, FolderDisplayName(name, path), ReadFindData(path));
        }
    }
    if (m_paths.size() >= 2) {
        // Newest last write first, then newest creation. The stable sort keeps base-folder order
        // and name order among equal stamps.
        std::stable_sort(m_paths.begin(), m_paths.end(), [](const CFilePath& a, const CFilePath& b) {
            const FindData& fa = a.GetFindData();
            const FindData& fb = b.GetFindData();
            if (fa.lastWriteTime != fb.lastWriteTime) return fa.lastWriteTime > fb.lastWriteTime;
            return fa.creationTime > fb.creationTime;
        });
    }
    return !m_paths.empty();
}

std::string CFilePathList::FolderDisplayName(const std::string& folderName, const std::string& path) const
{
    // A mapping entry wins over the folder's names file.
    if (m_mappings.count(LowerCaseText(folderName))) return GetDisplayName(folderName);
    return resources::FolderDisplayName(path).value_or(folderName);
}

std::string CFilePathList::GetDisplayName(const std::string& folderName) const
{
    auto it = m_mappings.find(LowerCaseText(folderName));
    return it != m_mappings.end() ? it->second : folderName;
}
