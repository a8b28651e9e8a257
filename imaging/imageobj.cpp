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
#include "imaging/sheetdraw.h"
#include "platform/fsutil.h"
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
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    IShell* m_shell;
};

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
    if (!m || SetDIBits(*m, 0, cur->Height(), cur->Bits(), cur->Info()) != cur->Height()) return nullptr;
    return m;
}

// Places may lie anywhere in the int range: their arithmetic is done wide and clamped back.
using Wide = __int128;

int ClampInt(Wide v)
{
    return int(std::clamp<Wide>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Mapped rectangles lie within +-2^30, so one less stays an int.
CRect Inclusive(const CRect& gdi) { return CRect(gdi.left, gdi.top, gdi.right - 1, gdi.bottom - 1); }

bool Within2(Wide v) { return v >= -2 && v <= 2; }

}  // namespace

std::string ResolvePicturePath(const std::string& path)
{
    const bool absolute = (!path.empty() && path[0] == '/') || path.rfind("\\\\", 0) == 0 || (path.size() >= 2 && path[1] == ':');
    if (absolute) return path;
    std::string folder;
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        folder = platform::ExpandUserPath(ReadRegistryString("Frames", "BaseDir1", nullptr).value_or(""));
    }
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');  // documents made on Windows
    return folder.empty() ? name : JoinPath(folder, name);
}

CImageObj::CImageObj(CKolajuDoc* doc) : CObj(doc) { m_caption = LoadString(kCaptionImage); }

CSize CImageObj::GetPictureSize() const
{
    return m_picture ? CSize{m_picture->Width(), m_picture->Height()} : CSize{};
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

bool CImageObj::IsEmpty()
{
    if (m_picture) return false;
    CImageObj* frame = GetFrame(false);
    return !frame || frame == this || frame->IsEmpty();
}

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
    m_loadReport = PictureReport{};
    if (path.empty()) {
        m_path.clear();
        m_picture.reset();
        m_mask.reset();
        return true;
    }
    const std::string resolved = ResolvePicturePath(path);
    // Objects showing the same file share its decoded picture; each keeps a mask of its own,
    // which the mask editor changes in place.
    SharedImage img = LoadSharedImage(resolved, &m_loadReport);
    if (!img) return false;
    BitmapPtr mask = img->mask ? CopyMonoBitmap(*img->mask) : nullptr;
    if (img->mask && !mask) {
        m_loadReport.state = PictureState::NoMemory;
        return false;
    }
    m_picture = std::shared_ptr<const CBitmap>(img, img->image.get());
    m_mask = std::move(mask);
    m_path = resolved.substr(0, kMaxPathBytes);
    m_position.SetRectEmpty();
    m_correctR = m_correctG = m_correctB = m_brightness = 0;
    m_rotation = 0;
    m_inverse = false;
    ApplyCorrections();
    return true;
}

bool CAsIsImageObj::LoadFile(const std::string& path)
{
    if (!CImageObj::LoadFile(path)) return false;
    if (m_pDoc) m_pDoc->ResetSheetSize();
    m_frameValid = false;
    return true;
}

bool CImageObj::LoadFileWithColor(const std::string& path, COLORREF color)
{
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
        if (!m_mask && m_picture) m_mask = CreateMaskFromColor(*m_picture, color);
        m_transparentColor = color;
    }
    return true;
}

void CImageObj::ApplyCorrections()
{
    const bool manual = m_correctR || m_correctG || m_correctB || m_brightness || m_sharpness;
    if (!m_picture || (!m_autoFinePrint && !manual)) return;
    CPackedDIB dib;
    if (!dib.FromBitmap(*m_picture, 24)) return;
    PackedDIBPtr current;
    if (m_autoFinePrint) current = dib.AutoFinePrint();
    if (manual) {
        const CPackedDIB& base = current ? *current : dib;
        PackedDIBPtr balanced = base.ColorBalance(m_correctR, m_correctG, m_correctB, m_brightness);
        if (balanced) current = balanced->Sharpen(m_sharpness);
    }
    if (current)
        if (BitmapPtr b = current->ToDIBSection()) m_picture = std::move(b);
}

std::optional<Message> CImageObj::LoadMessage(const std::string& path) const
{
    return PictureLoadMessage(m_caption, path, m_loadReport);
}

std::optional<Message> PictureLoadMessage(const std::string& caption, const std::string& path,
                                          const PictureReport& report)
{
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
    if (ext.empty()) target += ".BMP";
    else if (!EqualsNoCase(ext, ".bmp")) return false;
    if (!m_picture) return false;
    return m_mask ? WriteBmpWithMask(target, *m_picture, *m_mask) : WriteBmpFile(target, *m_picture, 0);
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
    if (!loaded) {  // the place opens empty
        m_path.clear();
        m_picture.reset();
        m_mask.reset();
    }
    if (m_pDoc)
        if (std::optional<Message> said = LoadMessage(path)) m_pDoc->Shell().ShowMessage(*said);

    props.GetRect("Position", m_position);
    std::int32_t rotation = 0;
    if (props.GetInt("Rotation", rotation)) RotateMirror(((rotation % 360) + 360) % 360, false);
    std::int32_t inverse = 0;
    if (props.GetInt("Inverse", inverse) && inverse) RotateMirror(0, true);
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
    m_sharpness = props.GetInt("Sharepness", v) ? v : (m_autoFinePrint ? 1 : 0);
    ApplyCorrections();
    return true;
}

bool CImageObj::SaveProperties(CProperties& props)
{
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
    if (angle % 90) return false;
    if (m_picture) {
        BitmapPtr picture = Transform(*m_picture, angle, mirror, false);
        if (!picture) return false;
        BitmapPtr mask;
        if (m_mask && !(mask = Transform(*m_mask, angle, mirror, true))) return false;
        m_picture = std::move(picture);
        if (m_mask) m_mask = std::move(mask);
    }
    const int added = m_inverse ? (360 - angle) % 360 : angle;
    // A quarter turn exchanges the width and height of Position about its centre.
    if (!mirror && (angle == 90 || angle == 270)) {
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
    if (!m_picture) return m_position;
    const CRect pic(0, 0, m_picture->Width() - 1, m_picture->Height() - 1);
    m_position = PlaceRect(pic, CRect(0, 0, m_width, m_height), kPlaceContain | kPlaceCentre).placed;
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
    if (picture) m_picture = std::move(picture);
    m_correctR = red;
    m_correctG = green;
    m_correctB = blue;
    m_brightness = brightness;
    m_sharpness = sharpness;
    m_autoFinePrint = autoFine;
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    WriteRegistryDword("Settings", "DefaultAutoFinePrint", autoFine ? 1 : 0);
}

void CImageObj::Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view,
                     const CRect*, bool, bool whiteUnderlay, bool print)
{
    CImageObj* frame = GetFrame(false);
    if (frame == this) frame = nullptr;
    if (!m_picture && !(frame && frame->m_picture)) {
        if (!print && target.dc) DrawBlank(*this, target.dc, place, sheet, view);
        return;
    }
    CRect object = place;
    if (place.IsRectEmpty()) {
        object = sheet;
        SetPlaceSize(SheetExtent(sheet.left, sheet.right), SheetExtent(sheet.top, sheet.bottom));
    }
    auto underlay = [&] {
        CRect r = MapSheetRect(object, sheet, view);
        r.InflateRect(1, 1);
        target.dc->FillSolidRect(r, 0xFFFFFF);
    };
    if (m_picture) {
        if (m_position.IsRectEmpty())
            m_position = PlaceRect(CRect(0, 0, m_picture->Width() - 1, m_picture->Height() - 1),
                                   CRect(0, 0, SheetExtent(object.left, object.right), SheetExtent(object.top, object.bottom)),
                                   kPlaceContain | kPlaceCentre).placed;
        if (print && target.dib) DrawIntoPrint(*target.dib, object, sheet, view);
        else if (!print && target.dc) {
            if (whiteUnderlay) underlay();
            DrawOnScreen(*target.dc, object, sheet, view, whiteUnderlay);
        }
    } else if (whiteUnderlay && !print && target.dc) {
        underlay();
    }
    if (frame) frame->Draw(target, object, sheet, view, nullptr, true, false, print);
}

namespace {

// Cuts out and reduces a part by 8 at a time while it is 16 or more times the target, then to
// the target size (masks with BLACKONWHITE, so that shown areas do not spread).
BitmapPtr Reduce(const CBitmap& src, CRect part, int targetW, int targetH, bool mono)
{
    BitmapPtr cur;
    const CBitmap* from = &src;
    for (;;) {
        const bool last = part.Width() < 16 * targetW && part.Height() < 16 * targetH;
        const int w = last ? targetW : std::max(targetW, part.Width() / 8);
        const int h = last ? targetH : std::max(targetH, part.Height() / 8);
        BitmapPtr next = mono ? CreateBitmap(w, h) : CreateDIB(w, h);
        if (!next) return nullptr;
        CDC d(next.get()), s(const_cast<CBitmap*>(from));
        d.SetStretchBltMode(mono ? BLACKONWHITE : COLORONCOLOR);
        d.StretchBlt(0, 0, w, h, s, part.left, part.top, part.Width(), part.Height(), SRCCOPY);
        cur = std::move(next);
        from = cur.get();
        part = CRect(0, 0, w, h);
        if (last) return cur;
    }
}

}  // namespace

void CImageObj::DrawOnScreen(CDC& dc, const CRect& object, const CRect& sheet, const CRect& view, bool)
{
    if (!dc.GetBitmap()) return;
    const CRect bounds(0, 0, dc.GetBitmap()->Width() - 1, dc.GetBitmap()->Height() - 1);
    PlacedPart vis;
    if (!VisiblePlacedPart(m_position, object, ShowableUnits(bounds, sheet, view), m_picture->Width(), m_picture->Height(), vis))
        return;
    const CRect d = MapSheetRect(vis.sheet, sheet, view);
    if (d.IsRectEmpty()) return;
    const CBitmap* pic = m_picture.get();
    const CBitmap* mask = m_mask.get();
    CRect s = vis.picture;
    BitmapPtr smallPic, smallMask;
    if (s.Width() >= 16 * d.Width() || s.Height() >= 16 * d.Height()) {
        smallPic = Reduce(*pic, s, d.Width(), d.Height(), false);
        if (mask) smallMask = Reduce(*mask, s, d.Width(), d.Height(), true);
        if (smallPic && (!mask || smallMask)) {
            pic = smallPic.get();
            mask = smallMask.get();
            s = CRect(0, 0, d.Width(), d.Height());
        }
    }
    CDC src(const_cast<CBitmap*>(pic));
    const int oldMode = dc.SetStretchBltMode(COLORONCOLOR);
    if (!mask) {
        dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), src, s.left, s.top, s.Width(), s.Height(), SRCCOPY);
    } else {
        // XOR in, clear the shown area (AND with the inverted mask), XOR in again.
        CDC m(const_cast<CBitmap*>(mask));
        const COLORREF oldBk = dc.SetBkColor(0xFFFFFF), oldText = dc.SetTextColor(0);
        dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), src, s.left, s.top, s.Width(), s.Height(), SRCINVERT);
        dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), m, s.left, s.top, s.Width(), s.Height(), 0x00220326);
        dc.StretchBlt(d.left, d.top, d.Width(), d.Height(), src, s.left, s.top, s.Width(), s.Height(), SRCINVERT);
        dc.SetBkColor(oldBk);
        dc.SetTextColor(oldText);
    }
    dc.SetStretchBltMode(oldMode);
}

void CImageObj::DrawIntoPrint(CPackedDIB& dib, const CRect& object, const CRect& sheet, const CRect& view)
{
    const CRect bounds(0, 0, dib.Width() - 1, dib.Height() - 1);
    PlacedPart vis;
    if (!VisiblePlacedPart(m_position, object, ShowableUnits(bounds, sheet, view), m_picture->Width(), m_picture->Height(), vis))
        return;
    const CRect d = MapSheetRect(vis.sheet, sheet, view);
    if (d.IsRectEmpty()) return;
    CPackedDIB pic, mask;
    if (!pic.FromBitmap(*m_picture, 24)) return;
    const bool masked = m_mask && mask.FromBitmap(*m_mask, 1);
    dib.Compose(Inclusive(d), &pic, Inclusive(vis.picture), 0, masked ? ComposeMode::MaskedSource : ComposeMode::Source,
                masked ? &mask : nullptr);
    if (!masked) return;
    // White strips where a cut-out picture almost fills the place: flush within 2 units in one
    // direction and centred in the other.
    const CRect& p = m_position;
    const Wide pw = Wide(p.right) - p.left, ph = Wide(p.bottom) - p.top;
    const Wide ow = Wide(object.right) - object.left, oh = Wide(object.bottom) - object.top;
    const Wide dw = ow - pw, dh = oh - ph;
    const bool sameShape = (pw > ph) == (ow > oh);
    const bool flush = (Within2(p.left) && Within2(p.top - dh / 2)) || (Within2(p.top) && Within2(p.left - dw / 2));
    if (!((Within2(dw) || Within2(dh)) && sameShape && flush)) return;
    const CRect o = Inclusive(MapSheetRect(object, sheet, view));
    const CRect dr = Inclusive(d);
    dib.FillRect(CRect(o.left, o.top, o.right, dr.top), 0xFFFFFF);
    dib.FillRect(CRect(o.left, dr.bottom, o.right, o.bottom), 0xFFFFFF);
    dib.FillRect(CRect(o.left, o.top, dr.left, o.bottom), 0xFFFFFF);
    dib.FillRect(CRect(dr.right, o.top, o.right, o.bottom), 0xFFFFFF);
}

void RegisterImageObjects()
{
    RegisterObjectKind("Image", [](CKolajuDoc* d) { return std::make_unique<CImageObj>(d); });
    RegisterInternalKind(InternalKind::AsIsImage, [](CKolajuDoc* d) { return std::make_unique<CAsIsImageObj>(d); });
    RegisterInternalKind(InternalKind::PaintImage, [](CKolajuDoc* d) { return std::make_unique<CPaintObj>(d); });
}
