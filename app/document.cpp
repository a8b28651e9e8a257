/*
 * Builds, opens and empties the document model. A new document is shaped by the kind the start
 * dialog chose: a template category, a single picture, or frame making. Opening a definition file
 * reads it whole into a LoadedFile before DeleteContents runs, and only then moves its objects,
 * sheet and steps in. A picture file becomes a single picture object through MakePictureObject and
 * PlacePictureObject. The sheet places and the steps hold raw pointers to objects that the object
 * manager owns, so these three are always filled and emptied together. Each successful path ends
 * with ClearModified and a Layout notice to the views.
 */
#include "app/document.h"

#include <exception>

#include "app/definitionfile.h"
#include "app/ids.h"
#include "app/objmanager.h"
#include "app/objregistry.h"
#include "app/paths.h"
#include "app/printsettings.h"
#include "app/properties.h"
#include "app/shell.h"
#include "app/templatefolder.h"
#include "app/undo.h"
#include "platform/picturefiles.h"
#include "platform/registry.h"
#include "resources/strings.h"

namespace {

// Maps the kinds that open as templates to their category name. Other kinds give nullptr, and
// OnNewDocument then tries picture print or frame making.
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

// A file whose lists name sections it does not hold was cut short or damaged: opening it would
// only give empty places in place of the user's document.
bool HoldsEverySectionItNames(const CDefinitionReader& file)
{
    // FindSection returns npos when the file has no section of that name.
    auto has = [&file](const std::string& name) { return file.FindSection(name) != std::string::npos; };
    // Walks the comma list under section/key. Every name in it must be a section of the file, and
    // so must the section named by that section's Object value.
    auto complete = [&](const char* section, const char* key) {
        std::string list = CProperties(file, section).GetString(key).value_or("");
        std::string_view rest = list;
        std::string name;
        while (CProperties::NextListItem(name, rest)) {
            if (name == "0") continue;  // names no section: a place without object
            if (!has(name)) return false;
            auto object = CProperties(file, name).GetString("Object");
            // An absent Object value, or "0", names no object and needs no section.
            if (object && *object != "0" && !has(*object)) return false;
        }
        return true;
    };
    // Both the sheet's Place list and the Step list must be complete.
    return complete("Sheet", "Place") && complete("Step", "Step");
}

}  // namespace

bool IsPictureDocumentPath(const std::string& path)
{
    // A path of four characters or fewer, such as ".bmp" alone, has no file name in front of the
    // extension.
    if (path.size() <= 4) return false;
    const PictureFileType* type = FindPictureFileType(path);
    return type && type->opensAsDocument;
}

CKolajuDoc::CKolajuDoc(IShell& shell, std::function<int()> chosenKind)
    : CDocumentBase(shell), m_objects(std::make_unique<CObjManager>(this)), m_steps(this),
      m_chosenKind(std::move(chosenKind))
{
    // The history is made the current one, so commands record into this document's history. The
    // destructor unsets it only if it is still current.
    m_history = std::make_unique<CCmdHistory>(UndoLimitSetting());
    SetCurrentCommandHistory(m_history.get());
    // The template object lives as long as the document; DeleteContents does not remove it.
    m_templateObj = CreateInternalObject(InternalKind::Template, this);
    m_print = CreatePrintSettings(*this);
}

CKolajuDoc::~CKolajuDoc()
{
    if (CurrentCommandHistory() == m_history.get()) SetCurrentCommandHistory(nullptr);
    // The steps lose their host before the document's members are destroyed.
    m_steps.SetHost(nullptr);
}

void CKolajuDoc::AddTemplateStep(CStepRoot& steps)
{
    steps.AddStep(m_templateObj.get(), "template", LoadString(sid::kStepTemplate));
}

bool CKolajuDoc::OnNewDocument()
{
    // The base class runs first; if it fails, nothing here changes.
    if (!CDocumentBase::OnNewDocument()) return false;
    m_sheet.SetRect(kTemplateSheet);
    m_frameMaking = false;
    // With no chooser the document starts as a seal template.
    int kind = m_chosenKind ? m_chosenKind() : ids::kKindSeal;
    if (const char* category = TemplateCategory(kind)) {
        if (ITemplateObject* t = m_templateObj ? m_templateObj->AsTemplate() : nullptr) t->SetCategory(category);
        // A template kind gets only the template step.
        AddTemplateStep(m_steps);
    } else if (kind == ids::kKindImagePrint) {
        // Picture print with no path gives a picture object without a picture and an empty sheet.
        if (!NewImageDocument(std::nullopt)) return false;
    } else if (kind == ids::kKindFrameMaking) {
        std::unique_ptr<CObj> paint = CreateInternalObject(InternalKind::PaintImage, this);
        if (!paint) return false;
        // Frame making has no sheet of its own, so the sheet follows the page (see below).
        m_sheet.SetRectEmpty();
        m_frameMaking = true;
        if (IPictureObject* pic = paint->AsPicture()) pic->ClearPosition();
        CObj* obj = paint.get();
        // A true result from Add is taken as failure, and the new document is then abandoned.
        if (m_objects->Add("Image", std::move(paint))) return false;
        m_sheet.AddPlace(CRect(0, 0, 1023, 680), obj);
        m_steps.AddStep(obj, "select", LoadString(sid::kStepSelect));
        m_steps.AddStep(obj, "transparent", LoadString(sid::kStepTransparent));
        m_steps.AddStep(obj, "save", LoadString(sid::kStepSave));
    }
    // True whenever the sheet rectangle is empty, as frame making and a picture without picture
    // leave it.
    m_sheetFollowsPage = m_sheet.GetRect().IsRectEmpty();
    m_steps.MoveStep(ids::kMoveFirst);
    // A new document starts unmodified, and so does each of its objects.
    ClearModified();
    UpdateAllViews(nullptr, DocChangeKind::Layout);
    return true;
}

bool CKolajuDoc::NewImageDocument(const std::optional<std::string>& path)
{
    m_frameMaking = false;
    std::unique_ptr<CObj> obj = MakePictureObject(path);
    return obj && PlacePictureObject(std::move(obj));
}

std::unique_ptr<CObj> CKolajuDoc::MakePictureObject(const std::optional<std::string>& path)
{
    std::unique_ptr<CObj> obj = CreateInternalObject(InternalKind::AsIsImage, this);
    if (!obj) return nullptr;
    {
        // The guard scopes the registry root to this block. The value read (0 when absent) is
        // written back, so the setting exists afterwards.
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        std::uint32_t autoFine = ReadRegistryDword("Settings", "DefaultAutoFinePrint", 0);
        if (IPictureObject* pic = obj->AsPicture()) pic->SetAutoFinePrint(autoFine != 0);
        WriteRegistryDword("Settings", "DefaultAutoFinePrint", autoFine);
    }
    // A picture that fails to load discards the object, and the caller sees null.
    if (path && !obj->LoadFile(*path)) return nullptr;
    return obj;
}

bool CKolajuDoc::PlacePictureObject(std::unique_ptr<CObj> obj)
{
    m_frameMaking = false;
    IPictureObject* pic = obj->AsPicture();
    // The sheet takes the picture's size fitted to the page; without a picture it stays empty.
    if (pic && pic->HasPicture()) {
        CSize size = pic->GetPictureSize();
        m_sheet.SetRect(ComputePictureSheet(size.cx, size.cy));
    } else {
        m_sheet.SetRectEmpty();
    }
    // Set true even when the sheet got a size.
    m_sheetFollowsPage = true;
    CObj* raw = obj.get();
    if (m_objects->Add("Image1", std::move(obj))) return false;
    if (pic) pic->ClearPosition();
    m_sheet.AddPlace(CRect(), raw);
    // Any earlier steps are replaced: select the picture, then print (a step with no object).
    m_steps.Clear();
    m_steps.AddStep(raw, "select", LoadString(sid::kStepSelect));
    m_steps.AddStep(nullptr, "print", LoadString(sid::kStepPrint));
    return true;
}

CRect CKolajuDoc::ComputePictureSheet(int width, int height)
{
    CRect picture(0, 0, width - 1, height - 1);
    // The orientation is set from the picture's shape before the page metrics are read: taller
    // than wide gives portrait.
    m_print->SetOrientation(width < height ? kOrientationPortrait : kOrientationLandscape);
    if (!HasPageMetrics(*m_print)) return picture;
    PageMetrics m = m_print->GetPageMetrics();
    // Computed in 64 bits so that products of two sizes cannot overflow int.
    std::int64_t w = width, h = height, W = m.printableWidth, H = m.printableHeight;
    // A picture without extent places as itself; so does one on a page without printable area.
    if (w <= 1 || h <= 1 || W <= 0 || H <= 0) return picture;
    // Larger than the printable area both ways gives the whole printable area. For a 4000×3000
    // picture and a 2000×1500 area, 1999 < 3999 and 1499 < 2999, so the result is (0,0,1999,1499).
    if (W - 1 < w - 1 && H - 1 < h - 1) return CRect(0, 0, int(W - 1), int(H - 1));
    if (H - 1 < (h - 1) * (W - 1) / (w - 1)) return CRect(0, 0, int(W - 1), int(h * W / w - 1));
    return CRect(0, 0, int(w * H / h - 1), int(H - 1));
}

// A document file read before anything of the current document is touched. Its steps have no
// host until they are taken over, so that nothing is shown for a file that does not open.
struct CKolajuDoc::LoadedFile {
    // The object manager is bound to the document, but it stays apart from the document's own
    // until OnOpenDocument moves it in.
    explicit LoadedFile(CKolajuDoc* doc) : objects(std::make_unique<CObjManager>(doc)) {}
    std::unique_ptr<CObjManager> objects;
    CSheet sheet;
    CStepRoot steps;
};

bool CKolajuDoc::ReadDefinition(const std::string& path, LoadedFile& loaded)
{
    CDefinitionReader file;
    // An unopenable or incomplete file fails before anything is loaded.
    if (!file.Open(path) || !HoldsEverySectionItNames(file)) return false;
    if (!loaded.sheet.Load(*loaded.objects, file)) return false;
    // The template step is added before the file's steps are loaded.
    AddTemplateStep(loaded.steps);
    return loaded.steps.Load(*loaded.objects, file);
}

bool CKolajuDoc::OnOpenDocument(const std::string& path)
{
    WaitCursor wait(Shell());
    // Records whether DeleteContents has run, so a failure knows whether the previous document is
    // already gone.
    bool replaced = false;
    try {
        if (IsPictureDocumentPath(path)) {
            // The picture is loaded before DeleteContents, so a picture that does not load leaves
            // the current document untouched.
            std::unique_ptr<CObj> picture = MakePictureObject(path);
            if (!picture) return FailOpen(false);
            DeleteContents();
            replaced = true;
            // Calls the base directly: a picture document is left untitled without the override's
            // template-folder check or its Path notice.
            CDocumentBase::SetPathName({}, false);
            if (!PlacePictureObject(std::move(picture))) return FailOpen(true);
            m_steps.MoveStep(ids::kMoveFirst);
        } else {
            LoadedFile loaded(this);
            if (!ReadDefinition(path, loaded)) return FailOpen(false);
            DeleteContents();
            replaced = true;
            // The parts read are moved in only after the old contents are deleted.
            m_objects = std::move(loaded.objects);
            m_sheet = std::move(loaded.sheet);
            m_sheetFollowsPage = m_sheet.GetRect().IsRectEmpty();
            m_steps.TakeOver(loaded.steps);
        }
    } catch (const std::exception&) {
        // An exception after DeleteContents empties the document again through FailOpen(true).
        return FailOpen(replaced);
    }
    ClearModified();
    UpdateAllViews(nullptr, DocChangeKind::Layout);
    return true;
}

bool CKolajuDoc::FailOpen(bool emptied)
{
    Message m = MakeMessage(sid::kFailedToOpen);
    m.icon = MsgIcon::Error;
    Shell().ShowMessage(m);
    if (!emptied) return false;
    // Too late to keep the previous document: start again from the start dialog.
    DeleteContents();
    SetModifiedFlag(false);
    UpdateAllViews(nullptr, DocChangeKind::OpenFailed);
    return false;
}

void CKolajuDoc::ClearModified()
{
    // Each object's own flag is cleared, then the template object's, then the document's.
    for (const auto& entry : m_objects->Objects()) entry.second->SetModified(false);
    if (m_templateObj) m_templateObj->SetModified(false);
    SetModifiedFlag(false);
}

void CKolajuDoc::DeleteContents()
{
    // The panels let go of the objects first (not while closing: the windows are going).
    if (!m_closing) UpdateAllViews(nullptr, DocChangeKind::Emptying);
    // Places and steps hold raw object pointers, so they and the active object are cleared before
    // the object manager frees the objects. The undo entries go before the objects too.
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
    // Set before the base closes, so a DeleteContents reached while closing skips the Emptying
    // notice.
    m_closing = true;
    CDocumentBase::OnCloseDocument();
}

void CKolajuDoc::SetPathName(const std::string& path, bool addToRecent)
{
    // However a template was opened, it stays untitled, so that saving asks for a new name.
    if (!path.empty() && IsInTemplateFolder(path)) CDocumentBase::SetPathName({}, false);
    else CDocumentBase::SetPathName(path, addToRecent);
    // Redrawn with either title: the sheet view's window title carries the document's name.
    UpdateAllViews(nullptr, DocChangeKind::Path);
}

CObj* CKolajuDoc::CreateObject(std::string_view type, const std::optional<std::string>& name, CProperties* props)
{
    std::unique_ptr<CObj> obj = m_objects->Create(type);
    if (!obj) return nullptr;
    CObj* raw = obj.get();
    // Without a name, NewObjectName supplies one. A true result from Add is failure and gives
    // null. Properties are loaded only after the object is entered in the manager.
    if (m_objects->Add(name ? *name : NewObjectName(), std::move(obj))) return nullptr;
    if (props) raw->LoadProperties(*props);
    return raw;
}
