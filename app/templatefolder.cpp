/*
 * Decides whether a path lies under one of the Template base folders by resolving both sides with
 * realpath, so links and "." or ".." parts compare equal. A target that does not exist yet is
 * resolved through its folder, and its file name is then appended.
 */
#include "app/templatefolder.h"

#include <climits>
#include <cstdlib>

#include "app/filepathlist.h"
#include "app/paths.h"

namespace {

std::string Canonical(const std::string& path)
{
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// The canonical form of a path that may not exist yet (its folder must).
std::string CanonicalTarget(const std::string& path)
{
    std::string full = Canonical(path);
    if (!full.empty()) return full;
    std::string folder = Canonical(GetFolderPart(path));
    return folder.empty() ? std::string() : JoinPath(folder, GetFileNamePart(path));
}

}  // namespace

bool IsInTemplateFolder(const std::string& path)
{
    if (path.empty()) return false;
    std::string target = CanonicalTarget(path);
    if (target.empty()) return false;
    for (const std::string& base : ReadBaseFolders("Template")) {
        std::string folder = Canonical(base);
        if (folder.empty()) continue;
        // Comparing against the folder plus "/" keeps a sibling such as /x/Template2 from matching
        // /x/Template.
        if (target == folder || target.compare(0, folder.size() + 1, folder + "/") == 0) return true;
    }
    return false;
}
