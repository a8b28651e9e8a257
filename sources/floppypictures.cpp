// The camera's pictures of a print picture, made with the imaging layer.
#include "imaging/imagefile.h"
#include "sources/kamiro.h"
#include "sources/thumb411.h"

namespace sources {

namespace {

constexpr int kCameraWidth = 640;
constexpr int kCameraHeight = 480;
constexpr int kCameraQuality = 15;

// Returns a white canvas of the given size with the picture fitted onto it, or null when creating,
// filling or fitting fails.
BitmapPtr FittedOnWhite(const CBitmap& picture, int width, int height)
{
    BitmapPtr canvas = CreateDIB(width, height);
    if (!canvas || !FillBitmap(*canvas, WHITENESS) || !FitBitmap(*canvas, picture, nullptr, SRCCOPY)) return nullptr;
    return canvas;
}

class CFloppyPictures : public IFloppyPictures {
public:
    explicit CFloppyPictures(CKamiroFileSystem& owner) : m_owner(owner) {}
    // Loads the print picture and writes its 640 × 480 camera copy. The owner then writes the 411
    // thumbnail from the same decoded picture. The first failure returns false and skips the rest.
    bool Make(const std::string& printPicture, const std::string& cameraJpeg, const std::string& thumbnail411) override
    {
        gdi_cleaner picture(JpegLoad(printPicture));
        if (!picture) return false;
        BitmapPtr camera = FittedOnWhite(*picture.get(), kCameraWidth, kCameraHeight);
        if (!camera || !JpegSave(cameraJpeg, *camera, kCameraQuality)) return false;
        return m_owner.WriteThumbnail411(thumbnail411, *picture.get());
    }

private:
    // A reference, so the owning file system must outlive this object.
    CKamiroFileSystem& m_owner;
};

}  // namespace

std::optional<std::array<std::uint8_t, k411Size>> Thumbnail411Bytes(const CBitmap& picture)
{
    BitmapPtr canvas = FittedOnWhite(picture, k411Width, k411Height);
    if (!canvas || canvas->BitCount() != 24) return std::nullopt;
    // Only 24-bit canvases are encoded. Rows start at RowFromTop(0) with a negative stride, so
    // each next row lies one stride lower in memory.
    return Encode411(canvas->RowFromTop(0), -std::ptrdiff_t(canvas->Stride()));
}

std::unique_ptr<IFloppyPictures> MakeDefaultFloppyPictures(CKamiroFileSystem& owner)
{
    return std::make_unique<CFloppyPictures>(owner);
}

}  // namespace sources
