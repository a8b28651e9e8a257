// What the application object needs of the user interface beyond IShell: the start dialog,
// the companion programs it starts, the splash screen and the main window's lifetime.
#pragma once

#include <string>

class CKolajuDoc;
class IShell;

enum class Tool { Capture, FrameReplace, PrintOrder, CardTransfer };

class IAppUi {
public:
    virtual ~IAppUi() = default;
    virtual IShell& Shell() = 0;
    // Runs the start dialog modally; its result (ids::kKind*; anything else cancels).
    virtual int RunStartDialog() = 0;
    // The recent document chosen in the start dialog (result ids::kKindOpenRecent).
    virtual std::string StartDialogFile() const { return {}; }
    // Starts a companion program and waits until it has ended.
    virtual void RunTool(Tool tool) = 0;
    virtual void EnableSplash(bool enable) = 0;
    // Creates the main window showing the document (hidden when visible is false); false when
    // it cannot. Called once, before the first document is set up.
    virtual bool CreateMainWindow(CKolajuDoc& doc, bool visible) = 0;
    virtual void DestroyMainWindow() = 0;
    // Shows and updates the main window after a successful start-up.
    virtual void UpdateMainWindow() = 0;
};
