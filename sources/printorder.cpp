// Building a new print order from the floppy's earlier one.
#include <filesystem>

#include "sources/dpof.h"

namespace {

constexpr unsigned kIdsCannotMakeFile = 61520;

// The picture a job names, relative to the folder MISC of the floppy; none when the path leaves
// the floppy (an order file is outside input and must not point the check elsewhere).
std::optional<std::string> PicturePath(const std::string& root, const std::string& imagePath)
{
    namespace fs = std::filesystem;
    std::string base = fs::path(root).lexically_normal().string();
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string full = (fs::path(base) / "MISC" / fs::path(imagePath)).lexically_normal().string();
    std::string prefix = base == "/" ? base : base + "/";
    if (full.size() <= prefix.size() || full.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    return full;
}

bool PictureExists(sources::IFileSystem& fs, const std::string& root, const std::string& imagePath)
{
    auto path = PicturePath(root, imagePath);
    sources::FileStat st;
    return path && fs.Stat(*path, st) == sources::kErrNone && !st.isFolder;
}

}  // namespace

bool UpdatePrintOrder(const std::string& newOrderPath, const std::string& floppyRoot, const std::string& pictureName,
                      int quantity, const std::string* existingOrderPath, sources::IUserPrompt& prompt,
                      sources::IFileSystem& fs)
{
    std::vector<std::unique_ptr<CDpofRecord>> kept;
    CDpofFile existing;
    if (existingOrderPath && existing.Open(*existingOrderPath, "r", fs)) {
        bool asked = false;
        while (auto record = existing.ReadRecord()) {
            if (record->GetKind() != CDpofRecord::Job) continue;
            auto image = record->GetImagePath();
            if (!image || !PictureExists(fs, floppyRoot, *image)) continue;
            if (!asked) {
                asked = true;
                int answer = prompt.QueryEarlierJobs();
                if (answer == sources::kJobsCancel) return false;
                if (answer == sources::kJobsNewOrder) break;
                // kJobsKeep, and a question that could not be asked, keep the earlier jobs.
            }
            kept.push_back(std::move(record));
        }
        existing.Close();
    }

    CDpofFile out;
    if (!out.Open(newOrderPath, "w")) {
        sources::ShowMessage(prompt, kIdsCannotMakeFile, sources::Buttons::Ok);
        return false;
    }
    CDpofRecord header(CDpofRecord::Header);
    bool ok = out.WriteRecord(header);
    for (auto& job : kept) ok = ok && out.WriteRecord(*job);
    if (ok) {
        auto job = MakeJob("../" + pictureName, quantity, nullptr, "STD", "JFIF");
        ok = out.WriteRecord(*job);
    }
    ok = out.Close() && ok;
    if (!ok) sources::ShowMessage(prompt, kIdsCannotMakeFile, sources::Buttons::Ok);
    return ok;
}
