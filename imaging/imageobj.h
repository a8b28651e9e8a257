// The picture object: a photograph in a place of the sheet, with its transparency mask, the
// part of it shown (Position), quarter turns and mirroring, the picture-quality settings and
// an optional linked frame picture drawn over it. CAsIsImageObj is the single picture of a
// print-as-it-is document; CPaintObj the picture whose mask the user edits.
//
// Call RegisterImageObjects() once at program start: it registers the "Image" kind with the
// object manager and the two document-made kinds.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/obj.h"
#include "app/shell.h"
#include "imaging/imagefile.h"
#include "imaging/picturecache.h"
#include "imaging/picturereport.h"
#include "platform/gdi/bitmap.h"

class CImageObj : public CObj, public IPictureObject {
public:
    explicit CImageObj(CKolajuDoc* doc);

    void Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view, const CRect* clip,
              bool allObjects, bool whiteUnderlay, bool print) override;
    CPanelList* GetPanels() override;
    int GetStepImage(std::string_view command) override;
    bool IsEmpty() override;
    bool LoadProperties(CProperties& props) override;
    bool SaveProperties(CProperties& props) override;
    // A file that cannot be read leaves the current picture and its settings as they are.
    bool LoadFile(const std::string& path) override;
    bool SaveFile(const std::string& path) override;
    // LoadFile, then the colour (kNoColor for none) becomes transparent unless the file
    // brought its own mask (only 8-bit pictures get a mask this way).
    virtual bool LoadFileWithColor(const std::string& path, COLORREF color);
    std::string TypeName() const override { return "Image"; }
    IPictureObject* AsPicture() override { return this; }

    bool HasPicture() const override { return m_picture != nullptr || m_jpegFile; }
    CSize GetPictureSize() const override;
    void SetAutoFinePrint(bool on) override { m_autoFinePrint = on; }
    void ClearPosition() override { m_position.SetRectEmpty(); }

    // The linked frame picture: the first object of exactly this class on the link chain;
    // created through the document's object manager when asked and missing.
    CImageObj* GetFrame(bool create);
    // Turns picture and mask clockwise by 0, 90, 180 or 270 degrees and/or mirrors them left to
    // right; false (nothing changed) when memory runs out.
    bool RotateMirror(int angle, bool mirror);
    // Position = the default placement of the whole picture in the object's place.
    CRect SetDefaultPosition();
    void GetCorrection(int& red, int& green, int& blue, int& brightness, int& sharpness, bool& autoFinePrint) const;
    // Takes a picture already corrected from the uncorrected file picture with these settings,
    // and stores the auto fine print choice as the user's default. An object that makes its
    // picture from its file (CorrectsItself) drops the picture and corrects at each drawn size.
    bool CorrectsItself() const { return m_jpegFile; }
    void SetCorrection(BitmapPtr picture, int red, int green, int blue, int brightness, int sharpness,
                       bool autoFinePrint);

    // The picture at full size (a JPEG drawn only smaller is decoded now). It may be shared with
    // other objects showing the same file: it is never changed in place, only replaced.
    const CBitmap* GetPicture() const { return Picture(); }
    // The picture as shown with at least this many pixels where it has them: for a photo a copy
    // made at the smallest DCT scale that gives them (kept only by the caller), otherwise the
    // picture itself. Null without picture.
    std::shared_ptr<const CBitmap> PictureAtLeast(CSize size) const;
    CBitmap* GetMask() const { return m_mask.get(); }
    void SetMask(BitmapPtr mask) { m_mask = std::move(mask); }
    BitmapPtr ReleaseMask() { return std::move(m_mask); }
    const CRect& GetPosition() const { return m_position; }
    void SetPosition(const CRect& r) { m_position = r; }
    const std::string& GetPath() const { return m_path; }
    int GetRotation() const { return m_rotation; }
    bool IsMirrored() const { return m_inverse; }
    bool IsFrameValid() const { return m_frameValid; }
    COLORREF GetTransparentColor() const { return m_transparentColor; }
    // The DCT scale (eighths) of the JPEG copy the last draw used, 0 when it drew the full
    // picture; the scale of the copy the screen keeps, 0 when it keeps none.
    int DrawnEighths() const { return m_lastEighths; }
    int ScreenEighths() const { return m_drawn ? m_drawnEighths : 0; }
    // Whether a draw that needed the photo's file last found it no longer giving the picture it
    // gave when loaded (moved, deleted, unreadable or written over): such draws show the best
    // copy still held, enlarged, so that the UI can tell the user why the photo looks coarse.
    bool FileLost() const { return m_fileLost; }
    // How the last LoadFile went: read whole, read in part (a damaged file), or why not.
    const PictureReport& GetLoadReport() const { return m_loadReport; }
    // What to tell the user about that load of `path` (PictureLoadMessage).
    std::optional<Message> LoadMessage(const std::string& path) const;

protected:
    // Where the whole picture lies in a place when no Position is stored: contained and centred.
    virtual CRect DefaultPlacement(const CRect& picture, const CRect& place) const;
    // What a draw reads: a bitmap and the part of it (its pixels) that is drawn, with the mask
    // at the bitmap's size (which pixels give colour) and the part of the full-size mask (the
    // cut-out's edge is worked out from it at full resolution).
    struct DrawSource {
        const CBitmap* bitmap = nullptr;
        CRect part;
        const CBitmap* mask = nullptr;  // null without a mask
        CRect maskPart;
        std::shared_ptr<const CBitmap> keep;      // holds a copy made for this draw alone
        std::shared_ptr<const CBitmap> keepMask;  // and the mask made for it
    };
    // For `part` (pixels of the picture at full size) drawn into targetW x targetH: the full
    // picture, or for a JPEG a copy made from a decode at the smallest DCT scale that still
    // gives those pixels (the best copy still held when its file no longer gives them). The
    // screen keeps its copy and its mask; a print draw holds its own only while it draws.
    DrawSource SourceFor(const CRect& part, int targetW, int targetH, bool print) const;
    // The largest copy of the JPEG's picture held without reading its file; `eighths` receives
    // its DCT scale (0 for the full picture).
    std::shared_ptr<const CBitmap> BestHeld(int& eighths) const;
    // The mask at the size of a copy of the picture: the mask itself at full size, the screen's
    // kept one while the mask is unchanged, else made anew (and kept when for the screen).
    std::shared_ptr<const CBitmap> MaskFor(const CBitmap& copy, bool print) const;
    // Where the visible part of the picture lands on a target of this size (its pixels) and
    // what it is drawn from; false when nothing of it shows.
    bool SourceOnTarget(CSize targetSize, const CRect& object, const CRect& sheet, const CRect& view, CRect& target,
                        DrawSource& source, bool print) const;
    const CBitmap* Picture() const;
    // The sizes of the JPEG's decodes as this object shows them (turned by its rotation).
    JpegScale ShownScale() const;
    // The JPEG's picture at a DCT scale: decoded (shared), then turned, mirrored and corrected
    // as the object's settings say. Null when it cannot be made.
    std::shared_ptr<const CBitmap> DerivedAt(int eighths) const;
    // Forgets the copies made from the JPEG (its turn or corrections changed).
    void DropDerived();
    void ClearPicture();
    // A picture made from the file's (turned, corrected): from now on drawn as it is.
    void ReplacePicture(std::shared_ptr<const CBitmap> picture);
    // The corrections of the settings applied to the current picture (after loading).
    void ApplyCorrections();
    void DrawOnScreen(CDC& dc, const CRect& object, const CRect& sheet, const CRect& view, bool whiteUnderlay);
    void DrawIntoPrint(CPackedDIB& dib, const CRect& object, const CRect& sheet, const CRect& view);
    // The part of the picture averaged down to the target's size (an enlarged direction keeps
    // its size) with its mask reduced alike; false when nothing is reduced or it cannot be.
    bool ReducedForPrint(const DrawSource& source, const CRect& target, CPackedDIB& pic, CPackedDIB& mask,
                         bool& masked) const;
    // A picture with a mask drawn into target (the print bitmap's pixels), its edges blended
    // by the mask's coverage of each pixel; false (nothing drawn) when it cannot be.
    bool DrawMaskedForPrint(CPackedDIB& dib, const DrawSource& source, const CRect& target) const;

    int m_correctR = 0, m_correctG = 0, m_correctB = 0;
    int m_sharpness = 0;
    int m_brightness = 0;
    std::string m_path;
    std::string m_file;  // the file read, as resolved (m_path may be cut to its limit)
    // The full-size picture; while m_jpegFile holds, made only when asked for (Picture()).
    mutable std::shared_ptr<const CBitmap> m_picture;
    // The picture is made from the JPEG file: its decode turned by m_rotation and m_inverse and
    // corrected by m_applied, at whatever scale it is drawn.
    bool m_jpegFile = false;
    JpegScale m_jpeg;  // its sizes as the file shows it
    struct Corrections {
        int red = 0, green = 0, blue = 0, brightness = 0, sharpness = 0;
        bool autoFinePrint = false;
        bool Manual() const { return red || green || blue || brightness || sharpness; }
        bool Any() const { return autoFinePrint || Manual(); }
    };
    Corrections m_applied;                // the corrections the picture carries
    SharedImage m_smallest;               // the smallest decode, read when the file was loaded
    mutable std::shared_ptr<const CBitmap> m_drawn;  // the copy drawn on screen
    mutable int m_drawnEighths = 0;
    mutable int m_lastEighths = 0;
    mutable std::shared_ptr<const CBitmap> m_drawnMask;  // m_mask at the size of m_drawn
    mutable std::uint64_t m_drawnMaskSum = 0;            // of the mask it was made from
    std::optional<PictureKey> m_fileKey;                 // the JPEG file as it was loaded
    mutable bool m_fileLost = false;
    BitmapPtr m_mask;
    CRect m_position;
    COLORREF m_transparentColor = kNoColor;
    int m_rotation = 0;
    bool m_inverse = false;
    bool m_frameValid = false;
    bool m_autoFinePrint = false;
    PictureReport m_loadReport;
};

class CAsIsImageObj : public CImageObj {
public:
    using CImageObj::CImageObj;
    CPanelList* GetPanels() override;
    bool LoadFile(const std::string& path) override;

protected:
    CRect DefaultPlacement(const CRect& picture, const CRect& place) const override;
};

class CPaintObj : public CImageObj {
public:
    using CImageObj::CImageObj;
    CPanelList* GetPanels() override;
};

void RegisterImageObjects();

// What to tell the user after loading `path` into the image with this caption: nothing when
// the picture was read whole; a warning when only part of a damaged file could be read;
// otherwise why it could not be opened. The message names the file and its folder.
std::optional<Message> PictureLoadMessage(const std::string& caption, const std::string& path,
                                          const PictureReport& report);

// Where a path stored in a document is read from: absolute paths (and stored Windows forms)
// as they are, others inside the frames folder (machine setting Frames\BaseDir1).
std::string ResolvePicturePath(const std::string& path);
