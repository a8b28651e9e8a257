#include "app/exportnames.h"

#include "app/document.h"
#include "app/ids.h"
#include "app/paths.h"
#include "app/usersettings.h"
#include "platform/registry.h"
#include "resources/strings.h"

std::string FilterExtension(const FileFilter& filter)
{
    if (filter.patterns.empty()) return {};
    const std::string& p = filter.patterns.front();
    std::size_t dot = p.find('.');
    if (dot == std::string::npos) return {};
    std::string ext = p.substr(dot, p.find(';', dot) - dot);
    return ext.find('*') == std::string::npos ? ext : std::string();
}

std::string ApplyFilterExtension(const std::string& name, const FileFilter& filter)
{
    std::string ext = FilterExtension(filter);
    if (ext.empty() || GetFileNamePart(name).empty()) return name;
    std::string out = name;
    RemoveExtension(out);
    return out + ext;
}

FileDialogRequest ExportDialogRequest(const CKolajuDoc& doc)
{
    FileDialogRequest request;
    request.save = true;
    request.title = LoadString(sid::kExportTitle);
    request.filters = ParseFilterText(LoadString(sid::kExportFilters));
    request.folder = LastUserFolder();
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        std::uint32_t type = ReadRegistryDword("Settings", "DefaultImageType", 1);
        request.filterIndex = (type == 2 && request.filters.size() >= 2) ? 2 : 1;
    }
    std::string proposed = doc.GetPathName();
    RemoveExtension(proposed);
    if (!request.filters.empty() && !proposed.empty())
        proposed = ApplyFilterExtension(proposed, request.filters[std::size_t(request.filterIndex - 1)]);
    request.fileName = proposed;
    request.overwritePrompt = true;
    return request;
}

void RememberExportChoice(const FileDialogResult& result)
{
    RememberFolderOf(result.path);
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WriteRegistryDword("Settings", "DefaultImageType", std::uint32_t(ExportTypeOf(result)));
}

int ExportTypeOf(const FileDialogResult& result) { return result.filterIndex == 2 ? 2 : 1; }
