// The document's observers. The document and its objects never call a window: each change is
// published as a DocChange to the document's observers (CDocumentBase::UpdateAllViews). On the
// window side the observer is the controller (ui/doccontroller.h), which turns every change into
// window work: redrawing the views, showing the control panel of a step, updating the step guide.
#pragma once

#include <string>
#include <vector>

class CObj;
class CStepRoot;

// What changed. The first seven are the views' update hints and keep their numbers: 0, 1, 5
// and 6 come from the document, 2 to 4 from the mask editing view, which sends them to the
// other windows of the document through the document.
enum class DocChangeKind {
    All = 0,         // anything may have changed: redraw everything
    Object = 1,      // one object changed (object); the document is now modified
    ToolActive = 2,  // the mask editor's tool started
    ToolEnded = 3,   // the mask editor's tool ended
    Selection = 4,   // the mask editor's selection changed
    Layout = 5,      // a document was created or opened: views reset their layout
    Page = 6,        // page or printer settings, the zoom or the window size changed
    // Changes of the document that only the controller acts on (no view hint of their own).
    Path,           // the path name or the title changed; views redraw as for All
    Modified,       // the modified flag changed
    Steps,          // the step sequence changed (steps, changedSteps)
    StepActivated,  // a step became current: its object's panel for its command is due (object, command)
    Emptying,       // the document is about to delete its objects: let go of them
    OpenFailed,     // a file did not open after the document was emptied: start a new document
};

struct DocChange {
    DocChange(DocChangeKind kind = DocChangeKind::All, CObj* object = nullptr) : kind(kind), object(object) {}
    // Senders with more to say derive (the mask editor's tool and selection notices).
    virtual ~DocChange() = default;

    DocChangeKind kind;
    CObj* object = nullptr;                          // Object; StepActivated: the step's object
    std::string command;                             // StepActivated: the step's command
    const CStepRoot* steps = nullptr;                // Steps: the sequence, null when there is none
    const std::vector<int>* changedSteps = nullptr;  // Steps: the indices whose state changed; null: all
};

class IDocObserver {
public:
    virtual ~IDocObserver() = default;
    // sender: the observer or window that caused the change (it is not told itself); null when
    // the document did.
    virtual void OnUpdate(IDocObserver* sender, const DocChange& change) = 0;
};
