// Print reservations on the camera floppy (Kamiro): the print picture ZWD-nnnS.JPG, the
// picture the camera shows KMR-nnnS.JPG, its hidden thumbnail KMR-nnnS.411 and the print order
// MISC/AUTPRINT.MRK extended by one job, all with one time stamp.
//
// Linux form: the floppy root is a mounted folder. Without a root given, the user setting
// Settings\FloppyRoot names it; otherwise the first mounted removable block device of
// 3.5-inch floppy size is taken (/proc/self/mounts, /sys/class/block), else /media/floppy.
// A root found that way is looked for again when the user answers Retry to "There is no disk".
// Every file access goes through a sources::IFileSystem, every message through a
// sources::IUserPrompt.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/gdi/bitmap.h"
#include "sources/filesystem.h"
#include "sources/thumb411.h"
#include "sources/userprompt.h"

class CKamiroFileSystem;

// Owns one bitmap and frees it when destroyed (or when reset).
class gdi_cleaner {
public:
    explicit gdi_cleaner(BitmapPtr object = nullptr) : m_object(std::move(object)) {}
    virtual ~gdi_cleaner() = default;
    gdi_cleaner(const gdi_cleaner&) = delete;
    gdi_cleaner& operator=(const gdi_cleaner&) = delete;
    CBitmap* get() const { return m_object.get(); }
    explicit operator bool() const { return m_object != nullptr; }
    void reset(BitmapPtr object = nullptr) { m_object = std::move(object); }

private:
    BitmapPtr m_object;
};

namespace sources {

// Makes the camera's two pictures of a print picture: the JPEG (the picture fitted into a
// white 640 x 480 canvas, quality 15) and the 64 x 48 ".411" thumbnail.
class IFloppyPictures {
public:
    virtual ~IFloppyPictures() = default;
    virtual bool Make(const std::string& printPicture, const std::string& cameraJpeg,
                      const std::string& thumbnail411) = 0;
};

// The pictures made with the imaging layer; the thumbnail is written through the owner.
std::unique_ptr<IFloppyPictures> MakeDefaultFloppyPictures(CKamiroFileSystem& owner);

// The ".411" bytes of a picture: fitted into a white 64 x 48 canvas, aspect ratio kept, centred.
std::optional<std::array<std::uint8_t, k411Size>> Thumbnail411Bytes(const CBitmap& picture);

// Root of the first mounted 3.5-inch floppy ("/media/x/" with its slash), or "" when none.
std::string FindFloppyRoot(const std::string& mounts = "/proc/self/mounts",
                           const std::string& sysBlock = "/sys/class/block");

}  // namespace sources

class CKamiroFileSystem {
public:
    enum DriveKind { kUnknown = 0, kFixed = 1, kRemovable = 2, k350 = 350, k525 = 525, k800 = 800 };

    explicit CKamiroFileSystem(const char* root = nullptr, sources::IUserPrompt& prompt = sources::DefaultPrompt(),
                               sources::IFileSystem& fs = sources::DefaultFileSystem());
    virtual ~CKamiroFileSystem();
    CKamiroFileSystem(const CKamiroFileSystem&) = delete;
    CKamiroFileSystem& operator=(const CKamiroFileSystem&) = delete;

    const std::string& GetRoot() const { return m_root; }
    void SetPictures(std::unique_ptr<sources::IFloppyPictures> pictures);

    // Kind of the block device named (for example "fd0" or "sdb") from its sysfs entry.
    static int GetDriveKind(const std::string& device, const std::string& sysBlock = "/sys/class/block");

    bool WriteImage(const std::string& jpegPath, int quantity);
    int FindNextNumber(const std::string& root);
    bool DeleteOldPrintFiles(const std::string& root);
    bool CreateFolder(const std::string& path, bool recursive);
    bool ReportWriteError(int error, const std::string& path);
    bool EnsurePrintOrderFile(const std::string& root);
    // Writes the ".411" thumbnail of the picture, a new file with the hidden attribute.
    bool WriteThumbnail411(const std::string& path, const CBitmap& picture);
    int GetLastError() const { return m_lastError; }

private:
    bool CheckSpace(const std::string& jpegPath, const std::string& tempA, const std::string& tempB);
    std::uint64_t Clusters(const std::string& path, std::uint64_t clusterSize);
    bool HasFilesMatching(const std::string& root, const char* pattern);
    int Message(unsigned id, sources::Buttons buttons, const std::string* arg = nullptr);
    // Repeats op while it fails and ReportWriteError answers Retry; false on a refusal.
    template <class Op> bool WithRetry(const std::string& path, Op op);

    std::string m_root;
    bool m_detected = false;
    sources::IUserPrompt& m_prompt;
    sources::IFileSystem& m_fs;
    std::unique_ptr<sources::IFloppyPictures> m_pictures;
    int m_lastError = 0;
};
