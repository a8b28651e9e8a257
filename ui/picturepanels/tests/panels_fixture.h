// The program with its windows, the real picture panels and the bundled content of the build
// tree; photos drawn here.
#pragma once

#include <memory>
#include <string>

#include "ui/ctlview.h"
#include "platform/testsupport/testsupport.h"
#include "ui/mainframe.h"
#include "ui/tests/program_fixture.h"

class CImageObj;

struct PanelsProgram {
    // start: open the start dialog's sticker document at once.
    explicit PanelsProgram(bool start = true);
    ~PanelsProgram();

    bool Start();
    // Opens a bundled template (its preview picture's path below Template/) as the document.
    bool OpenTemplate(const std::string& preview = "seal/Hearts.jpg");
    // The dialog of the panel shown, as T (null when another is shown).
    template <typename T>
    T* Panel()
    {
        return dynamic_cast<T*>(p.Frame().ControlView()->GetCurrentDialog());
    }
    CImageObj* StepObject();
    void Command(unsigned id);
    // The history's length and position.
    std::size_t HistorySize();
    std::size_t HistoryCurrent();

    Program p;
};

class CImageSelectDlg;
class CItem;
class CThumbnailWnd;

// A sticker document from the bundled "Hearts" template, on its select step, and a folder of
// three photos of our own (Photo1.jpg to Photo3.jpg).
struct Sticker : PanelsProgram {
    Sticker();
    CImageSelectDlg* Select();
    // Chooses Photo<n>.jpg through the thumbnails of the select panel.
    bool Choose(int n);

    testsupport::TempDir dir;
    std::string photos = dir / "Photos";
    bool opened = false;
};

// The item of the shown folder with that file name, or null.
CItem* ItemNamed(CThumbnailWnd* thumbs, const std::string& name);

// Draws a photograph of our own (sky, sun, hills, a house; variant changes the colours) and
// saves it; the path.
std::string WritePhoto(const std::string& path, int width, int height, int variant = 0);

// The build tree's content folder.
std::string BuildContent();
