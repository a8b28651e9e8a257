// The controller: the seam between the document and the windows. The document publishes what
// changed (app/docobserver.h); the controller is its one observer on the window side and turns
// each change into window work:
//   - the views' changes (redraw, an object, layout, page, path and the mask editor's notices)
//     go to the control pane (for its panel), the sheet view and the mask editing view, in that
//     order, each but the one that sent it;
//   - a changed step sequence goes to the step guide;
//   - an activated step shows its object's panel for its command in the control pane;
//   - a document about to be emptied hides the panel, so that it lets go of its object;
//   - a file that failed to open after the document was emptied starts a new document.
// It also owns the control panels' dialogs (CPanelDialogs): objects only name their panels.
// The main window makes it first and attaches its windows once they exist.
#pragma once

#include "app/docobserver.h"
#include "ui/paneldialogs.h"

class CKolajuDoc;
class CCtlView;
class CGuideBar;

class CDocController : public IDocObserver {
public:
    struct Windows {
        CCtlView* controls = nullptr;
        IDocObserver* sheet = nullptr;
        IDocObserver* mask = nullptr;  // null when the mask editor is not linked in
        CGuideBar* guide = nullptr;
    };

    explicit CDocController(CKolajuDoc& doc);
    ~CDocController() override;
    CDocController(const CDocController&) = delete;
    CDocController& operator=(const CDocController&) = delete;

    void Attach(const Windows& windows) { m_windows = windows; }
    CPanelDialogs& Dialogs() { return m_dialogs; }
    CKolajuDoc& GetDocument() const { return m_doc; }

    void OnUpdate(IDocObserver* sender, const DocChange& change) override;

private:
    CKolajuDoc& m_doc;
    Windows m_windows;
    CPanelDialogs m_dialogs;
};
