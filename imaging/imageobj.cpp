/*
 * Gives the picture place its picture and keeps its settings: loading, colour corrections, turning
 * and mirroring, saving, and reading and writing the document's properties. A JPEG is not held at
 * full size: LoadFile keeps only its smallest shared decode and the scale sizes in m_jpeg, and
 * Picture() makes the full picture on first use. Every other file shares the cached decode, with a
 * private copy of its mask. For a JPEG, corrections and turns only drop the made copies
 * (DropDerived) so the next draw remakes them. For other pictures they replace the bitmap through
 * ReplacePicture, which also ends any JPEG state. LoadProperties loads the file, then turns it,
 * then restores Position, then applies the corrections once.
 */
#include "imaging/imageobj.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <typeinfo>

#include "app/document.h"
#include "app/mapping.h"
#include "app/objregistry.h"
#include "app/panel.h"
#include "app/paths.h"
#include "app/properties.h"
#include "app/shell.h"
#include "imaging/imagefile.h"
#include "imaging/packeddib.h"
#include "imaging/picturecache.h"
#include "imaging/placement.h"
#include "platform/fsutil.h"
#include "platform/picturefiles.h"
#include "platform/registry.h"
#include "resources/strings.h"

namespace {

constexpr unsigned kCaptionImage = 61514, kPanelSelect = 61477, kPanelAdjust = 61478, kPanelFrame = 61479,
                   kPanelTransparent = 61480, kCannotOpenImage = 61508, kCannotOpenPicture = 61525,
                   kDamagedPicture = 61526, kWhyNotFound = 61527, kWhyNoAccess = 61528, kWhyUnknownKind = 61529,
                   kWhyDamaged = 61530, kWhyTooLarge = 61531, kWhyNoMemory = 61532;
constexpr int kMaskPane = 59903;

// Scoped wait cursor through the document's shell, when there is one.
class Busy {
public:
    explicit Busy(CKolajuDoc* doc) : m_shell(doc ? &doc->Shell() : nullptr) { if (m_shell) m_shell->BeginWaitCursor(); }
    ~Busy() { if (m_shell) m_shell->EndWaitCursor(); }
    // Copying is barred so that each BeginWaitCursor is matched by exactly one EndWaitCursor.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    IShell* m_shell;
};

// Works on a 24-bit copy: turns by `angle`, then mirrors through Rotate(0, true), with each stage
// owned by its own pointer while `cur` refers to it. Gives null if any step fails, so callers can
// keep the old bitmap.
BitmapPtr Transform(const CBitmap& b, int angle, bool mirror, bool mono)
{
    CPackedDIB dib;
    if (!dib.FromBitmap(b, 24)) return nullptr;
    PackedDIBPtr turned;
    const CPackedDIB* cur = &dib;
    if (angle) {
        if (!(turned = cur->Rotate(angle, false))) return nullptr;
        cur = turned.get();
    }
    PackedDIBPtr mirrored;
    if (mirror) {
        if (!(mirrored = cur->Rotate(0, true))) return nullptr;
        cur = mirrored.get();
    }
    if (!mono) return cur->ToDIBSection();
    // Back to monochrome: white (the source background) stays shown, black transparent.
    BitmapPtr m = CreateBitmap(cur->Width(), cur->Height());
    // SetDIBits returns the number of rows it set; anything short of the full height counts as
    // failure.
    if (!m || SetDIBits(*m, 0, cur->Height(), cur->Bits(), cur->Info()) != cur->Height()) return nullptr;
    return m;
}

// Places may lie anywhere in the int range: their arithmetic is done wide and clamped back.
using Wide = __int128;

// Values beyond the int range saturate: a Wide of 3'000'000'000 gives INT_MAX.
int ClampInt(Wide v)
{
    return int(std::clamp<Wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// A path counts as absolute when it starts with '/', starts with two backslashes, or has ':' as
// its second character (as in "C:\pic.bmp"). Any other path is joined to the folder from the
// registry, with backslashes turned to slashes first: "frames\a.bmp" under "/base" gives
// JoinPath("/base", "frames/a.bmp"). With no folder set, the converted relative name is returned
// as it is.
std::string ResolvePicturePath(const std::string& path)
{
    const bool absolute = (!path.empty() && path[0] == '/') || path.rfind("\\\\", 0) == 0 || (path.size() >= 2 && path[1] == ':');
    if (absolute) return path;
    std::string folder;
    {
        // The braces end the registry guard's scope as soon as the folder has been read.
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        folder = platform::ExpandUserPath(ReadRegistryString("Frames", "BaseDir1", nullptr).value_or(""));
    }
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');  // documents made on Windows
    return folder.empty() ? name : JoinPath(folder, name);
}

CImageObj::CImageObj(CKolajuDoc* doc) : CObj(doc) { m_caption = LoadString(kCaptionImage); }

// A JPEG that has not been made yet reports its load size from the scale data, without decoding. A
// place with no picture reports a zero size.
CSize CImageObj::GetPictureSize() const
{
    if (m_picture) return CSize{m_picture->Width(), m_picture->Height()};
    if (!m_jpegFile) return CSize{};
    const JpegScale shown = ShownScale();
    return CSize{shown.loadWidth, shown.loadHeight};
}

namespace {

struct PanelDecl {
    const char* command;
    unsigned caption;
    const char* dialog;
    int pane;
};

// Fills a class's panel list once; the list lives to program end.
CPanelList* Build(CPanelList& list, std::initializer_list<PanelDecl> panels)
{
    for (const PanelDecl& p : panels) list.Add(p.command, LoadString(p.caption), p.dialog, p.pane);
    return &list;
}

}  // namespace

CPanelList* CImageObj::GetPanels()
{
    // Function-local statics: the list is filled on the first call only, and every later call
    // returns the same pointer.
    static CPanelList list;
    static CPanelList* built = Build(list, {{"select", kPanelSelect, "CImageSelectDlg", -1},
                                            {"edit", kPanelAdjust, "CImageCorrectDlg", -1},
                                            {"frame", kPanelFrame, "CSealDlg", -1}});
    return built;
}

CPanelList* CAsIsImageObj::GetPanels()
{
    static CPanelList list;
    static CPanelList* built = Build(list, {{"select", kPanelSelect, "CPaintSelectDlg", -1},
                                            {"edit", kPanelAdjust, "CImageCorrectDlg", -1},
                                            {"frame", kPanelFrame, "CSealDlg", -1}});
    return built;
}

CPanelList* CPaintObj::GetPanels()
{
    static CPanelList list;
    static CPanelList* built = Build(list, {{"select", kPanelSelect, "CPaintSelectDlg", kMaskPane},
                                            {"transparent", kPanelTransparent, "CImageTransparentDlg", kMaskPane}});
    return built;
}

int CImageObj::GetStepImage(std::string_view command)
{
    // Case-insensitive. A caption starting with 'A'..'S' gives that character minus '1': 'A' gives
    // 16 and 'S' gives 34. Any other caption, including an empty one, gives 15.
    if (EqualsNoCase(command, "select")) {
        const char c = m_caption.empty() ? 0 : m_caption[0];
        return c >= 'A' && c <= 'S' ? c - '1' : 15;
    }
    if (EqualsNoCase(command, "frame")) return 12;
    if (EqualsNoCase(command, "transparent")) return 2;
    if (EqualsNoCase(command, "edit")) return 15;
    if (EqualsNoCase(command, "save")) return 3;
    return 0;
}

// Empty when there is no picture and no frame with one. GetFrame(false) gives null while no frame
// is marked valid, and a frame that links to itself is ignored so the recursion ends.
bool CImageObj::IsEmpty()
{
    if (HasPicture()) return false;
    CImageObj* frame = GetFrame(false);
    return !frame || frame == this || frame->IsEmpty();
}

// Without `create`, gives null until the frame is marked valid. The search takes the first other
// linked object whose dynamic type is exactly CImageObj, so derived kinds such as CAsIsImageObj
// never count as frames. With `create`, a new "Image" object is made and linked, and the result is
// null if either step fails.
CImageObj* CImageObj::GetFrame(bool create)
{
    if (!m_frameValid && !create) return nullptr;
    m_frameValid = true;
    for (CObj* o = GetLink(); o; o = o->GetLink())
        if (o != this && typeid(*o) == typeid(CImageObj)) return static_cast<CImageObj*>(o);
    if (!create || !m_pDoc) return nullptr;
    CObj* made = m_pDoc->CreateObject("Image");
    auto* frame = dynamic_cast<CImageObj*>(made);
    if (!frame || !SetLink(frame)) return nullptr;
    return frame;
}

bool CImageObj::LoadFile(const std::string& path)
{
    Busy busy(m_pDoc);
    // The report is reset first, so a message from an earlier load is never shown again.
    m_loadReport = PictureReport{};
    // An empty path empties the place and counts as success.
    if (path.empty()) {
        m_path.clear();
        ClearPicture();
        m_mask.reset();
        return true;
    }
    const std::string resolved = ResolvePicturePath(path);
    const PictureFileType* type = FindPictureFileType(resolved);
    // On either branch a failed load returns before ClearPicture, so the previous picture and mask
    // stay as they were.
    if (type && type->kind == PictureFileKind::Jpeg) {
        // A photo is decoded only as large as it is drawn; this smallest decode tells whether
        // the file reads (or only in part) and serves small places.
        JpegScale scale;
        // Scale 1 is one eighth in each direction, the smallest decode.
        SharedImage small = LoadSharedScaled(resolved, 1, &scale, &m_loadReport);
        if (!small) return false;
        ClearPicture();
        m_mask.reset();
        m_jpegFile = true;
        m_jpeg = scale;
        m_smallest = std::move(small);
        m_fileKey = PictureKeyOf(resolved);
    } else {
        // Objects showing the same file share its decoded picture; each keeps a mask of its own,
        // which the mask editor changes in place.
        SharedImage img = LoadSharedImage(resolved, &m_loadReport);
        if (!img) return false;
        BitmapPtr mask = img->mask ? CopyMonoBitmap(*img->mask) : nullptr;
        if (img->mask && !mask) {
            m_loadReport.state = PictureState::NoMemory;
            return false;
        }
        ClearPicture();
        // The aliasing shared_ptr constructor points at the bitmap but shares ownership of the
        // whole cached image, so the cache entry lives while this place uses it.
        m_picture = std::shared_ptr<const CBitmap>(img, img->image.get());
        m_mask = std::move(mask);
    }
    m_file = resolved;
    // m_file keeps the whole resolved path, while m_path, which SaveProperties writes, is cut to
    // kMaxPathBytes.
    m_path = resolved.substr(0, kMaxPathBytes);
    // An empty Position makes Draw or SetDefaultPosition compute a fresh placement for the new
    // picture. The turn, mirror and manual corrections also start from zero.
    m_position.SetRectEmpty();
    m_correctR = m_correctG = m_correctB = m_brightness = 0;
    m_rotation = 0;
    m_inverse = false;
    ApplyCorrections();
    return true;
}

const CBitmap* CImageObj::Picture() const
{
    // Made on first use at the load scale, so m_picture must be mutable for this const method.
    if (!m_picture && m_jpegFile) m_picture = DerivedAt(m_jpeg.loadEighths);
    return m_picture.get();
}

// Resets everything about the picture except m_mask and the path; callers reset the mask
// themselves where needed. Because ReplacePicture calls this, a replaced picture is an ordinary
// bitmap and no longer a JPEG.
void CImageObj::ClearPicture()
{
    m_picture.reset();
    m_jpegFile = false;
    m_jpeg = JpegScale{};
    m_applied = Corrections{};
    m_smallest.reset();
    m_drawn.reset();
    m_drawnEighths = 0;
    m_drawnMask.reset();
    m_lastEighths = 0;
    m_fileKey.reset();
    m_fileLost = false;
}

// For a JPEG, the picture is dropped so that it is remade from the file with the current m_applied
// and turn. Any other picture is kept, and only the draw-sized copies go.
void CImageObj::DropDerived()
{
    if (m_jpegFile) m_picture.reset();
    m_drawn.reset();
    m_drawnEighths = 0;
    m_drawnMask.reset();
}

void CImageObj::ReplacePicture(std::shared_ptr<const CBitmap> picture)
{
    ClearPicture();
    m_picture = std::move(picture);
}

CRect CImageObj::DefaultPlacement(const CRect& picture, const CRect& place) const
{
    return PlaceRect(picture, place, kPlaceContain | kPlaceCentre).placed;
}

// The printed photo fills the sheet edge to edge when only rounding between its proportions
// and the page's would leave white slivers.
CRect CAsIsImageObj::DefaultPlacement(const CRect& picture, const CRect& place) const
{
    return PlaceFilling(picture, place, 2);
}

bool CAsIsImageObj::LoadFile(const std::string& path)
{
    // Resetting the sheet size and clearing m_frameValid make GetFrame(false) return null until a
    // frame is set again.
    if (!CImageObj::LoadFile(path)) return false;
    if (m_pDoc) m_pDoc->ResetSheetSize();
    m_frameValid = false;
    return true;
}

bool CImageObj::LoadFileWithColor(const std::string& path, COLORREF color)
{
    // Auto fine print and sharpness are zeroed so that the ApplyCorrections inside LoadFile
    // changes nothing. They are restored only if the load fails; on success they stay zero for the
    // caller to set.
    const bool autoFinePrint = m_autoFinePrint;
    const int sharpness = m_sharpness;
    m_autoFinePrint = false;
    m_sharpness = 0;
    if (!LoadFile(path)) {
        m_autoFinePrint = autoFinePrint;
        m_sharpness = sharpness;
        return false;
    }
    if (color != kNoColor) {
        // Only 8-bit pictures get a mask this way (never a JPEG).
        if (!m_mask && m_picture) m_mask = CreateMaskFromColor(*m_picture, color);
        m_transparentColor = color;
    }
    return true;
}

void CImageObj::ApplyCorrections()
{
    // Any of these being non-zero asks for the manual colour balance and sharpening.
    const bool manual = m_correctR || m_correctG || m_correctB || m_brightness || m_sharpness;
    if (m_jpegFile) {
        // Applied wherever the picture is made, at the scale it is drawn.
        m_applied = manual ? Corrections{m_correctR, m_correctG, m_correctB, m_brightness, m_sharpness, m_autoFinePrint}
                           : Corrections{0, 0, 0, 0, 0, m_autoFinePrint};
        DropDerived();
        return;
    }
    // A non-JPEG picture is changed only when auto fine print or a manual value asks for it. If
    // any step fails, the current picture is left as it is.
    if (!HasPicture() || (!m_autoFinePrint && !manual)) return;
    const CBitmap* picture = Picture();
    // One working copy, corrected in place.
    CPackedDIB dib;
    if (!picture || !dib.FromBitmap(*picture, 24)) return;
    if (m_autoFinePrint && !dib.AutoFinePrintInto(dib)) return;
    if (manual && !(dib.ColorBalanceInto(dib, m_correctR, m_correctG, m_correctB, m_brightness) && dib.SharpenInto(dib, m_sharpness)))
        return;
    if (BitmapPtr b = dib.ToDIBSection()) ReplacePicture(std::move(b));
}

std::optional<Message> CImageObj::LoadMessage(const std::string& path) const
{
    return PictureLoadMessage(m_caption, path, m_loadReport);
}

std::optional<Message> PictureLoadMessage(const std::string& caption, const std::string& path,
                                          const PictureReport& report)
{
    // A picture that read fully gives no message. A partly read one gives the damaged-picture
    // message with only its name and folder.
    if (report.state == PictureState::Read) return std::nullopt;
    const std::string name = GetFileNamePart(path), folder = GetFolderPart(path);
    if (report.state == PictureState::Partial) return MakeMessage(kDamagedPicture, {name, folder});
    const std::string w = std::to_string(report.width), h = std::to_string(report.height);
    std::string why;
    switch (report.state) {
    case PictureState::NotFound: why = LoadString(kWhyNotFound); break;
    case PictureState::NoAccess: why = LoadString(kWhyNoAccess); break;
    case PictureState::UnknownKind: why = LoadString(kWhyUnknownKind); break;
    case PictureState::TooLarge:
        // The limit is shown in whole millions: 2^27 = 134,217,728, so 134.
        why = FormatString(kWhyTooLarge, {w, h, std::to_string(kMaxPicturePixels / 1'000'000)});
        break;
    case PictureState::NoMemory: why = FormatString(kWhyNoMemory, {w, h}); break;
    default: why = LoadString(kWhyDamaged);
    }
    // A place's own caption (a letter, say) tells the places apart; the default caption adds nothing.
    if (caption.empty() || caption == LoadString(kCaptionImage))
        return MakeMessage(kCannotOpenPicture, {name, why, folder});
    return MakeMessage(kCannotOpenImage, {caption, name, why, folder});
}

bool CImageObj::SaveFile(const std::string& path)
{
    Busy busy(m_pDoc);
    std::string target = path;
    const std::string ext = GetExtensionPart(target);
    // A path with no extension gets ".BMP" appended. Any extension other than .bmp, in any case,
    // is refused. Picture() may first have to make a JPEG picture.
    if (ext.empty()) target += ".BMP";
    else if (!EqualsNoCase(ext, ".bmp")) return false;
    const CBitmap* picture = Picture();
    if (!picture) return false;
    return m_mask ? WriteBmpWithMask(target, *picture, *m_mask) : WriteBmpFile(target, *picture, 0);
}

bool CImageObj::LoadProperties(CProperties& props)
{
    CObj::LoadProperties(props);
    const std::string path = props.GetString("Path").value_or("");
    // Loading a print-as-it-is picture empties the sheet; a stored document keeps its layout.
    const CRect sheet = m_pDoc ? m_pDoc->GetSheet().GetRect() : CRect();
    std::uint32_t color = kNoColor;
    bool loaded;
    m_autoFinePrint = false;  // the stored settings are applied once, below
    m_sharpness = 0;
    if (props.GetUInt("TransparentColor", color)) {
        loaded = LoadFileWithColor(path, color);
    } else {
        m_transparentColor = kNoColor;
        loaded = LoadFile(path);
    }
    if (m_pDoc) m_pDoc->GetSheet().SetRect(sheet);
    // A failed load is not an error for the document: the place is emptied, the reason is shown
    // through the shell, and the other settings are still read.
    if (!loaded) {  // the place opens empty
        m_path.clear();
        ClearPicture();
        m_mask.reset();
    }
    if (m_pDoc)
        if (std::optional<Message> said = LoadMessage(path)) m_pDoc->Shell().ShowMessage(*said);

    props.GetRect("Position", m_position);
    std::int32_t rotation = 0;
    // The stored angle is brought into 0..359: -90 becomes ((-90 % 360) + 360) % 360 = 270.
    if (props.GetInt("Rotation", rotation)) RotateMirror(((rotation % 360) + 360) % 360, false);
    std::int32_t inverse = 0;
    if (props.GetInt("Inverse", inverse) && inverse) RotateMirror(0, true);
    // Reading Position again leaves it as stored, not as the quarter-turn exchange in RotateMirror
    // left it.
    props.GetRect("Position", m_position);

    std::int32_t v = 0;
    m_frameValid = props.GetInt("FrameValid", v) && v;
    m_correctR = props.GetInt("Correct_R", v) ? v : 0;
    m_correctG = props.GetInt("Correct_G", v) ? v : 0;
    m_correctB = props.GetInt("Correct_B", v) ? v : 0;
    m_brightness = props.GetInt("Brightness", v) ? v : 0;
    if (props.GetInt("AutoFinePrint", v)) {
        m_autoFinePrint = v != 0;
    } else {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        m_autoFinePrint = ReadRegistryDword("Settings", "DefaultAutoFinePrint", 0) != 0;
    }
    // Read under the stored key "Sharepness". When there is none, it is 1 with auto fine print on
    // and 0 with it off.
    m_sharpness = props.GetInt("Sharepness", v) ? v : (m_autoFinePrint ? 1 : 0);
    ApplyCorrections();
    return true;
}

bool CImageObj::SaveProperties(CProperties& props)
{
    // "Type" is written before the base properties. The turn, mirror, frame and auto fine print
    // flags are written only when set, while the corrections are always written.
    props.AddString("Type", "Image");
    CObj::SaveProperties(props);
    if (m_transparentColor != kNoColor) props.AddHex("TransparentColor", m_transparentColor);
    if (!m_path.empty()) props.AddString("Path", m_path);
    props.AddRect("Position", m_position);
    if (m_rotation) props.AddInt("Rotation", m_rotation);
    if (m_inverse) props.AddInt("Inverse", 1);
    if (m_frameValid) props.AddInt("FrameValid", 1);
    if (m_autoFinePrint) props.AddInt("AutoFinePrint", 1);
    props.AddInt("Correct_R", m_correctR);
    props.AddInt("Correct_G", m_correctG);
    props.AddInt("Correct_B", m_correctB);
    props.AddInt("Sharepness", m_sharpness);
    props.AddInt("Brightness", m_brightness);
    return true;
}

bool CImageObj::RotateMirror(int angle, bool mirror)
{
    angle = ((angle % 360) + 360) % 360;
    // Only quarter turns are accepted: 45 is refused, and -90 becomes 270 first.
    if (angle % 90) return false;
    if (m_jpegFile) {
        // The picture is made turned from the file when next drawn; only the mask turns now.
        BitmapPtr mask;
        // Both new bitmaps are made before either is stored, so a failure leaves the object
        // unchanged. With no picture at all, only the bookkeeping below changes.
        if (m_mask && !(mask = Transform(*m_mask, angle, mirror, true))) return false;
        if (m_mask) m_mask = std::move(mask);
        DropDerived();
    } else if (HasPicture()) {
        const CBitmap* current = Picture();
        BitmapPtr picture = current ? Transform(*current, angle, mirror, false) : nullptr;
        if (!picture) return false;
        BitmapPtr mask;
        if (m_mask && !(mask = Transform(*m_mask, angle, mirror, true))) return false;
        ReplacePicture(std::move(picture));
        if (m_mask) m_mask = std::move(mask);
    }
    // On a mirrored picture a turn counts the other way: with m_inverse set, 90 adds 270. This is
    // worked out before the mirror flag changes.
    const int added = m_inverse ? (360 - angle) % 360 : angle;
    // A quarter turn exchanges the width and height of Position about its centre.
    if (!mirror && (angle == 90 || angle == 270)) {
        // Swaps about the centre: (0,0,100,50) has centre (50,25) and becomes (25,-25,75,75), 50
        // wide and 100 high.
        const CRect p = m_position;
        const Wide cx = (Wide(p.left) + p.right) / 2, cy = (Wide(p.top) + p.bottom) / 2;
        m_position = CRect(ClampInt(cx + (p.top - cy)), ClampInt(cy + (p.left - cx)), ClampInt(cx + (p.bottom - cy)),
                           ClampInt(cy + (p.right - cx)));
    }
    if (mirror) m_inverse = !m_inverse;
    m_rotation = (m_rotation + added) % 360;
    return true;
}

CRect CImageObj::SetDefaultPosition()
{
    if (!HasPicture()) return m_position;
    const CSize size = GetPictureSize();
    // The picture rectangle is inclusive, one less than the size in each direction, and the place
    // is the object's width and height from the origin.
    const CRect pic(0, 0, size.cx - 1, size.cy - 1);
    m_position = DefaultPlacement(pic, CRect(0, 0, m_width, m_height));
    return m_position;
}

void CImageObj::GetCorrection(int& red, int& green, int& blue, int& brightness, int& sharpness, bool& autoFine) const
{
    red = m_correctR;
    green = m_correctG;
    blue = m_correctB;
    brightness = m_brightness;
    sharpness = m_sharpness;
    autoFine = m_autoFinePrint;
}

void CImageObj::SetCorrection(BitmapPtr picture, int red, int green, int blue, int brightness, int sharpness,
                              bool autoFine)
{
    // For other pictures the caller passes the already corrected bitmap, and a null one keeps the
    // current picture.
    if (m_jpegFile) {
        // The same corrections are made from the file at the size each draw needs.
        m_applied = Corrections{red, green, blue, brightness, sharpness, autoFine};
        DropDerived();
    } else if (picture) {
        ReplacePicture(std::move(picture));
    }
    m_correctR = red;
    m_correctG = green;
    m_correctB = blue;
    m_brightness = brightness;
    m_sharpness = sharpness;
    m_autoFinePrint = autoFine;
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // The auto fine print choice becomes the user's default, which LoadProperties uses for places
    // stored without an "AutoFinePrint" value.
    WriteRegistryDword("Settings", "DefaultAutoFinePrint", autoFine ? 1 : 0);
}

void RegisterImageObjects()
{
    // "Image" is registered by name for documents and GetFrame. The as-is and paint kinds are
    // registered only as internal kinds.
    RegisterObjectKind("Image", [](CKolajuDoc* d) { return std::make_unique<CImageObj>(d); });
    RegisterInternalKind(InternalKind::AsIsImage, [](CKolajuDoc* d) { return std::make_unique<CAsIsImageObj>(d); });
    RegisterInternalKind(InternalKind::PaintImage, [](CKolajuDoc* d) { return std::make_unique<CPaintObj>(d); });
}
