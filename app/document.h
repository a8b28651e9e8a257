// The document: one printable sheet with its places, the objects (owned by the object
// manager), the step sequence, the template object, the print settings and the undo history.
// It is a model: it asks the desktop through IShell (messages, file dialogs) and tells what
// changed to its observers (app/docobserver.h); it holds no window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/docbase.h"
#include "app/sheet.h"
#include "app/step.h"

class CObj;
class CObjManager;
class CProperties;
class CCmdHistory;
class IPrintSettings;

class CKolajuDoc : public CDocumentBase, public IStepHost {
public:
    // chosenKind gives the kind the start dialog chose last (ids::kKind*).
    CKolajuDoc(IShell& shell, std::function<int()> chosenKind = {});
    ~CKolajuDoc() override;

    // Framework overrides.
    bool OnNewDocument() override;
    // Reads the file in full first: a file that does not open leaves the document as it was
    // (objects, path, modified flag, undo history) and tells the user.
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    bool DoSave(const std::string& path, bool replace) override;
    void DeleteContents() override;
    void OnCloseDocument() override;
    void SetPathName(const std::string& path, bool addToRecent = true) override;

    // Builds a document that prints one picture (the picture is loaded when a path is given).
    bool NewImageDocument(const std::optional<std::string>& path);
    bool SaveDefinition(const std::string& path);
    bool SaveFramePicture(const std::string& path);
    // The export command (32837): asks for a name and renders the sheet into it through
    // exportImage(path, type, dpi) (imaging's ExportImage in the program).
    bool OnFileExport(const std::function<bool(const std::string& path, int type, int dpi)>& exportImage);
    std::string GetDefaultSaveName(bool replace) const;
    // The save dialog, asked again while the user picks a file inside a template folder; the
    // chosen path (with the document extension) or nothing when cancelled.
    std::optional<std::string> AskSaveName(bool replace);
    CRect ComputePictureSheet(int width, int height);
    void ResetSheetSize() { m_sheet.SetRectEmpty(); }

    // A new object of a stored type, named (a new unique name when none is given) and entered
    // in the object manager, then loaded from props when given; null on failure.
    CObj* CreateObject(std::string_view type, const std::optional<std::string>& name = std::nullopt,
                       CProperties* props = nullptr);

    // Command handling: true when the document handled the command.
    bool OnCommand(unsigned id);
    // Whether a document command is enabled; nullopt for commands the document does not own.
    std::optional<bool> IsCommandEnabled(unsigned id) const;
    // The print command (and the direct print of the command line).
    bool OnFilePrint(bool direct);
    void OnPrinterSettingsChanged();

    // Step host.
    bool HasMainWindow() const override;
    void OnStepsChanged(const CStepRoot* steps, const std::vector<int>* changed) override;
    // Makes the step's object the active one and publishes StepActivated (its panel is due),
    // or runs print or save.
    void ActivateCurrentStep() override;

    CSheet& GetSheet() { return m_sheet; }
    const CSheet& GetSheet() const { return m_sheet; }
    CStepRoot& GetSteps() { return m_steps; }
    const CStepRoot& GetSteps() const { return m_steps; }
    CObjManager& GetObjects() { return *m_objects; }
    const CObjManager& GetObjects() const { return *m_objects; }
    CObj* GetTemplateObj() const { return m_templateObj.get(); }
    CObj* GetActiveObj() const { return m_pActiveObj; }
    void SetActiveObj(CObj* obj) { m_pActiveObj = obj; }
    CCmdHistory& GetHistory() const { return *m_history; }
    IPrintSettings& GetPrintSettings() const { return *m_print; }
    bool IsFrameMaking() const { return m_frameMaking; }
    bool SheetFollowsPage() const { return m_sheetFollowsPage; }
    bool IsClosing() const { return m_closing; }

    // Clears the modified flag of the document and of every object: after opening and saving
    // they agree that nothing is changed.
    void ClearModified();

    // Picture files that no longer gave their picture when a photo was drawn (moved, deleted or
    // written over since it was placed): the photo was drawn from a smaller copy held. A print
    // or export forgets the earlier ones when it starts and tells the user of its own when done.
    void NoteLostPictureFile(const std::string& path);
    void ForgetLostPictureFiles() { m_lostPictureFiles.clear(); }
    void ReportLostPictureFiles();

private:
    struct LoadedFile;
    // Reads a document file in full into parts of its own; false when it does not open.
    bool ReadDefinition(const std::string& path, LoadedFile& loaded);
    // The picture object of a picture document, with the picture loaded when a path is given.
    std::unique_ptr<CObj> MakePictureObject(const std::optional<std::string>& path);
    bool PlacePictureObject(std::unique_ptr<CObj> obj);
    // Tells the user that the file did not open; emptied: the document was replaced already.
    bool FailOpen(bool emptied);
    void AddTemplateStep(CStepRoot& steps);

    std::unique_ptr<CObjManager> m_objects;
    CSheet m_sheet;
    CStepRoot m_steps;
    std::unique_ptr<CCmdHistory> m_history;
    std::unique_ptr<CObj> m_templateObj;
    std::unique_ptr<IPrintSettings> m_print;
    CObj* m_pActiveObj = nullptr;
    bool m_frameMaking = false;
    bool m_closing = false;
    bool m_sheetFollowsPage = false;
    bool m_inStepCommand = false;  // a print or save step is running
    std::function<int()> m_chosenKind;
    std::vector<std::string> m_lostPictureFiles;
};

// Whether the path names a picture that opens as a picture document (".BMP", ".JPG", ".JPE",
// ".JPEG", ".GIF" in any letter case).
bool IsPictureDocumentPath(const std::string& path);
