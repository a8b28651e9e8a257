/*
 * Proposes a file name for a captured picture from today's date, checking it against the target
 * folder, and builds the save dialog request with it. Once a path and type are chosen, it writes
 * the captured block as a bitmap file or as JPEG.
 */
#include "ui/picturepanels/capturefile.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/paths.h"
#include "imaging/imagefile.h"
#include "platform/atomicfile.h"
#include "platform/fsutil.h"
#include "platform/picturefiles.h"
#include "platform/registry.h"
#include "resources/strings.h"
#include "ui/picturepanels/picturepanelids.h"

namespace {

constexpr int kJpegQuality = 86;
// Bounds the suffix search in ProposeCaptureName.
constexpr int kMaxSuffix = 100000;  // a folder never holds this many captures of one day

// Lowers ASCII letters only, for case-insensitive name comparison.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Little-endian, low byte first: 54 in 4 bytes is 54, 0, 0, 0.
void PutLE(std::uint8_t* p, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

}  // namespace

CaptureDate TodayForCapture()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string ProposeCaptureName(const CaptureDate& date, const std::function<bool(const std::string&)>& taken)
{
    std::array<char, 32> buf{};
    // Keeps two digits even for negative years: -5 gives (95 + 100) % 100 = 95.
    const int yy = ((date.year % 100) + 100) % 100;
    std::snprintf(buf.data(), buf.size(), "QPX%02d%02d%02d", yy, date.month % 100, date.day % 100);
    const std::string base = buf.data();
    // With no checker, the base name is returned as it is.
    if (!taken || !taken(base)) return base;
    std::string name;
    // With the base and "-2" taken, the loop returns "-3". When every suffix up to the bound is
    // taken, the last name tried is returned.
    for (int n = 2; n <= kMaxSuffix; ++n) {
        name = base + "-" + std::to_string(n);
        if (!taken(name)) break;
    }
    return name;
}

bool IsCaptureNameTaken(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    // A folder that cannot be read sets ec, so the loop does not run and the name counts as free.
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec), end;
    const std::string wanted = Lower(name);
    for (; !ec && it != end; it.increment(ec)) {
        const std::string file = Lower(it->path().filename().string());
        if (file == wanted) return true;
        // A file also takes the name when it is the name plus any known picture extension.
        for (const PictureFileType& type : kPictureFileTypes)
            if (file == wanted + std::string(type.extension)) return true;
    }
    return false;
}

FileDialogRequest CaptureSaveRequest(const std::string& folder)
{
    std::uint32_t type;
    {
        // The guard scopes the registry root to this read.
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        type = ReadRegistryDword("Settings", "DefaultImageType", 1);
    }
    const std::string name =
        ProposeCaptureName(TodayForCapture(), [&folder](const std::string& n) { return IsCaptureNameTaken(folder, n); });
    FileDialogRequest request;
    request.save = true;
    request.title = LoadString(ppsid::kCaptureSaveTitle);
    request.folder = folder;
    // The proposed name is joined with the folder only when the folder exists.
    request.fileName = platform::IsFolder(folder) ? JoinPath(folder, name) : name;
    request.filters = ParseFilterText(LoadString(ppsid::kCaptureFilters));
    // A stored 2 selects the second filter; any other value selects the first.
    request.filterIndex = type == 2 ? 2 : 1;
    request.overwritePrompt = true;
    return request;
}

CaptureFileType CaptureTypeFor(const std::string& path, int chosenType)
{
    // The path's ending decides first; otherwise a chosen 2 means JPEG and anything else means
    // bitmap.
    if (const PictureFileType* type = FindPictureFileType(GetExtensionPart(path))) {
        if (type->kind == PictureFileKind::Bitmap) return CaptureFileType::Bitmap;
        if (type->kind == PictureFileKind::Jpeg) return CaptureFileType::Jpeg;
    }
    return chosenType == int(CaptureFileType::Jpeg) ? CaptureFileType::Jpeg : CaptureFileType::Bitmap;
}

bool WriteCaptureFile(const std::string& path, CaptureFileType type, const std::uint8_t* block, std::size_t size)
{
    // Anything shorter than the 40-byte header is rejected.
    if (!block || size < 40) return false;
    if (type == CaptureFileType::Jpeg) return JpegSaveDIB24(path, block, size, kJpegQuality) > 0;
    std::array<std::uint8_t, 14> header{};
    header[0] = 'B';
    header[1] = 'M';
    // Total file size at offset 2 and pixel offset 54 (14 + 40) at offset 10; the reserved bytes
    // stay zero.
    PutLE(&header[2], std::uint32_t(14 + size), 4);
    PutLE(&header[10], 54, 4);
    platform::AtomicFile file(path);
    // Short-circuiting stops at the first failed step, and Commit runs only after both writes
    // succeed.
    return file.IsOpen() && file.Write(header.data(), header.size()) && file.Write(block, size) && file.Commit();
}
