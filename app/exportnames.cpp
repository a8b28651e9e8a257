/*
 * Prepares the export dialog and reads its answer. ExportDialogRequest builds the request from
 * string resources, the last folder and the remembered type and resolution in the registry. After
 * the dialog, ExportTypeOf and ExportDpiOf turn the result into a type and a resolution, and
 * RememberExportChoice stores both with the folder.
 */
#include "app/exportnames.h"

#include <iterator>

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
    // For "*.bmp;*.dib" this takes ".bmp". With no ';' the npos count reaches the end of the
    // pattern.
    std::string ext = p.substr(dot, p.find(';', dot) - dot);
    // A wildcard extension, as in "*.*", counts as none.
    return ext.find('*') == std::string::npos ? ext : std::string();
}

std::string ApplyFilterExtension(const std::string& name, const FileFilter& filter)
{
    std::string ext = FilterExtension(filter);
    // A name with no file-name part, or a filter without an extension, is returned unchanged.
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
    for (FileFilter& more : ParseFilterText(LoadString(sid::kExportMoreFilters))) request.filters.push_back(std::move(more));
    request.folder = LastUserFolder();
    request.choiceLabel = LoadString(sid::kExportResolutionLabel);
    // Each resolution has its label string at consecutive ids starting at kExportResolutionSheet.
    for (unsigned id = sid::kExportResolutionSheet; id < sid::kExportResolutionSheet + std::size(kExportResolutions); ++id)
        request.choices.push_back(LoadString(id));
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        std::uint32_t type = ReadRegistryDword("Settings", "DefaultImageType", 1);
        // filterIndex is 1-based. A stored type outside 1 to the filter count falls back to 1.
        request.filterIndex = (type >= 1 && type <= request.filters.size()) ? int(type) : 1;
        const std::uint32_t dpi = ReadRegistryDword("Settings", "ExportResolution", 0);
        // A stored resolution that is not among those offered leaves choice as the request's
        // default.
        for (std::size_t i = 0; i < std::size(kExportResolutions); ++i)
            if (std::uint32_t(kExportResolutions[i]) == dpi) request.choice = int(i);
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
    WriteRegistryDword("Settings", "ExportResolution", std::uint32_t(ExportDpiOf(result)));
}

int ExportTypeOf(const FileDialogResult& result)
{
    // Only filters 2 to 4 keep their index; index 5, or anything else, gives 1.
    return result.filterIndex >= 2 && result.filterIndex <= 4 ? result.filterIndex : 1;
}

int ExportDpiOf(const FileDialogResult& result)
{
    // A choice out of range gives 0, the sheet's size.
    if (result.choice < 0 || std::size_t(result.choice) >= std::size(kExportResolutions)) return 0;
    return kExportResolutions[result.choice];
}
