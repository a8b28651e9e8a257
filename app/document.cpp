#include "app/document.h"

#include <exception>

#include "app/cmdhistory.h"
#include "app/ctlview.h"
#include "app/definitionfile.h"
#include "app/ids.h"
#include "app/objmanager.h"
#include "app/objregistry.h"
#include "app/paths.h"
#include "app/printsettings.h"
#include "app/properties.h"
#include "app/shell.h"
#include "platform/registry.h"
#include "resources/strings.h"

namespace {

const char* TemplateCategory(int kind)
{
    switch (kind) {
    case ids::kKindSeal: return "seal";
    case ids::kKindCalendar: return "calendar";
    case ids::kKindCard: return "card";
    case ids::kKindDivided: return "divided";
    case ids::kKindLabel: return "Label";
    default: return nullptr;
    }
}

}  // namespace

bool IsPictureDocumentPath(const std::string& path)
{
    if (path.size() <= 4) return false;
    for (const char* ext : {".BMP", ".JPG", ".JPE", ".JPEG", ".GIF"})
        if (EndsWithNoCase(path, ext)) return true;
    return false;
}

CKolajuDoc::CKolajuDoc(IShell& shell, std::function<int()> chosenKind)
    : CDocumentBase(shell), m_objects(std::make_unique<CObjManager>(this)), m_steps(this),
      m_chosenKind(std::move(chosenKind))
{
    m_history = CreateCommandHistory(*this);
    SetCurrentCommandHistory(m_history.get());
    m_templateObj = CreateInternalObject(InternalKind::Template, this);
    m_print = CreatePrintSettings(*this);
}

CKolajuDoc::~CKolajuDoc()
{
    if (CurrentCommandHistory() == m_history.get()) SetCurrentCommandHistory(nullptr);
    m_steps.SetHost(nullptr);
}

void CKolajuDoc::AddTemplateStep()
{
    m_steps.AddStep(m_templateObj.get(), "template", LoadString(sid::kStepTemplate));
}

bool CKolajuDoc::OnNewDocument()
{
    if (!CDocumentBase::OnNewDocument()) return false;
    m_sheet.SetRect(kTemplateSheet);
    m_frameMaking = false;
    int kind = m_chosenKind ? m_chosenKind() : ids::kKindSeal;
    if (const char* category = TemplateCategory(kind)) {
        if (ITemplateObject* t = m_templateObj ? m_templateObj->AsTemplate() : nullptr) t->SetCategory(category);
        AddTemplateStep();
    } else if (kind == ids::kKindImagePrint) {
        if (!NewImageDocument(std::nullopt)) return false;
    } else if (kind == ids::kKindFrameMaking) {
        std::unique_ptr<CObj> paint = CreateInternalObject(InternalKind::PaintImage, this);
        if (!paint) return false;
        m_sheet.SetRectEmpty();
        m_frameMaking = true;
        if (IPictureObject* pic = paint->AsPicture()) pic->ClearPosition();
        CObj* obj = paint.get();
        if (m_objects->Add("Image", std::move(paint))) return false;
        m_sheet.AddPlace(CRect(0, 0, 1023, 680), obj);
        m_steps.AddStep(obj, "select", LoadString(sid::kStepSelect));
        m_steps.AddStep(obj, "transparent", LoadString(sid::kStepTransparent));
        m_steps.AddStep(obj, "save", LoadString(sid::kStepSave));
    }
    m_sheetFollowsPage = m_sheet.GetRect().IsRectEmpty();
    m_steps.MoveStep(ids::kMoveFirst);
    UpdateAllViews(nullptr, ids::kHintLayout);
    return true;
}

bool CKolajuDoc::NewImageDocument(const std::optional<std::string>& path)
{
    m_frameMaking = false;
    std::unique_ptr<CObj> obj = CreateInternalObject(InternalKind::AsIsImage, this);
    if (!obj) return false;
    IPictureObject* pic = obj->AsPicture();
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        std::uint32_t autoFine = ReadRegistryDword("Settings", "DefaultAutoFinePrint", 0);
        if (pic) pic->SetAutoFinePrint(autoFine != 0);
        WriteRegistryDword("Settings", "DefaultAutoFinePrint", autoFine);
    }
    if (path && !obj->LoadFile(*path)) return false;
    if (pic && pic->HasPicture()) {
        CSize size = pic->GetPictureSize();
        m_sheet.SetRect(ComputePictureSheet(size.cx, size.cy));
    } else {
        m_sheet.SetRectEmpty();
    }
    m_sheetFollowsPage = true;
    CObj* raw = obj.get();
    if (m_objects->Add("Image1", std::move(obj))) return false;
    if (pic) pic->ClearPosition();
    m_sheet.AddPlace(CRect(), raw);
    m_steps.Clear();
    m_steps.AddStep(raw, "select", LoadString(sid::kStepSelect));
    m_steps.AddStep(nullptr, "print", LoadString(sid::kStepPrint));
    return true;
}

CRect CKolajuDoc::ComputePictureSheet(int width, int height)
{
    CRect picture(0, 0, width - 1, height - 1);
    m_print->SetOrientation(width < height ? kOrientationPortrait : kOrientationLandscape);
    if (!HasPageMetrics(*m_print)) return picture;
    PageMetrics m = m_print->GetPageMetrics();
    std::int64_t w = width, h = height, W = m.printableWidth, H = m.printableHeight;
    // A picture without extent places as itself; so does one on a page without printable area.
    if (w <= 1 || h <= 1 || W <= 0 || H <= 0) return picture;
    if (W - 1 < w - 1 && H - 1 < h - 1) return CRect(0, 0, int(W - 1), int(H - 1));
    if (H - 1 < (h - 1) * (W - 1) / (w - 1)) return CRect(0, 0, int(W - 1), int(h * W / w - 1));
    return CRect(0, 0, int(w * H / h - 1), int(H - 1));
}

bool CKolajuDoc::OnOpenDocument(const std::string& path)
{
    try {
        WaitCursor wait(Shell());
        DeleteContents();
        SetModifiedFlag(true);
        if (IsPictureDocumentPath(path)) {
            DeleteContents();
            CDocumentBase::SetPathName({}, false);
            SetModifiedFlag(false);
            if (!NewImageDocument(path)) return FailOpen();
            m_steps.MoveStep(ids::kMoveFirst);
            UpdateAllViews(nullptr, ids::kHintLayout);
            return true;
        }
        CDefinitionReader file;
        if (!file.Open(path)) return false;
        if (!m_sheet.Load(*m_objects, file)) return FailOpen();
        m_sheetFollowsPage = m_sheet.GetRect().IsRectEmpty();
        m_steps.Clear();
        AddTemplateStep();
        if (!m_steps.Load(*m_objects, file)) {
            m_sheet.Clear();
            return FailOpen();
        }
        SetModifiedFlag(false);
        UpdateAllViews(nullptr, ids::kHintLayout);
        return true;
    } catch (const std::exception&) {
        DeleteContents();
        Message m = MakeMessage(sid::kFailedToOpen);
        m.icon = MsgIcon::Error;
        Shell().ShowMessage(m);
        return false;
    }
}

bool CKolajuDoc::FailOpen()
{
    DeleteContents();
    Message m = MakeMessage(sid::kFailedToOpen);
    m.icon = MsgIcon::Error;
    Shell().ShowMessage(m);
    Shell().PostCommand(ids::kCmdFileNew);
    return false;
}

void CKolajuDoc::DeleteContents()
{
    if (!m_closing)
        if (IControlView* view = Shell().ControlView()) view->HidePanels();
    m_sheet.Clear();
    m_steps.Clear();
    m_pActiveObj = nullptr;
    m_history->Clear();
    m_objects->Clear();
    m_frameMaking = false;
    m_sheetFollowsPage = false;
}

void CKolajuDoc::OnCloseDocument()
{
    m_closing = true;
    CDocumentBase::OnCloseDocument();
}

void CKolajuDoc::SetPathName(const std::string& path, bool addToRecent)
{
    CDocumentBase::SetPathName(path, addToRecent);
    // Redrawn with either title: the sheet view's window title carries the document's name.
    UpdateAllViews(nullptr, ids::kHintAll);
}

CObj* CKolajuDoc::CreateObject(std::string_view type, const std::optional<std::string>& name, CProperties* props)
{
    std::unique_ptr<CObj> obj = m_objects->Create(type);
    if (!obj) return nullptr;
    CObj* raw = obj.get();
    if (m_objects->Add(name ? *name : NewObjectName(), std::move(obj))) return nullptr;
    if (props) raw->LoadProperties(*props);
    return raw;
}
