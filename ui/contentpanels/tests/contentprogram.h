// The program with its windows, the bundled content of the build tree and the real panels, as
// the content panel tests and snapshots run it.
#pragma once

#include <string>

#include "app/objmanager.h"
#include "ui/ctlview.h"
#include "ui/tests/program_fixture.h"

struct ContentProgram {
    // Starts the program with a new document of the kind.
    explicit ContentProgram(int kind);

    // Opens a bundled template ("card/Birthday") as the template panel does.
    bool OpenTemplate(const std::string& name);
    // Opens a template file as the template panel does.
    bool OpenFile(const std::string& path);
    // Makes the step with this caption current; false when there is none.
    bool GoToStep(const std::string& caption);
    // The dialog of the panel shown, as T, or null.
    template <class T>
    T* Panel()
    {
        return dynamic_cast<T*>(p.Frame().ControlView()->GetCurrentDialog());
    }
    template <class T>
    T* Object(const std::string& name)
    {
        return dynamic_cast<T*>(p.Doc().GetObjects().Find(name));
    }
    void Undo();
    void Redo();
    bool CanUndo();
    // The number of steps the undo history holds.
    std::size_t UndoSteps();
    // Lets queued calls and the thumbnail workers finish.
    void Settle();

    static std::string Content();  // the bundled content folder

    Program p;
};
