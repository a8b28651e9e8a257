// Scripted stand-ins for the windows and the object kinds of other modules.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/appuiinterface.h"
#include "app/docobserver.h"
#include "app/obj.h"
#include "app/printsettings.h"
#include "app/shell.h"
#include "platform/testsupport/testsupport.h"

// The step sequence's notices, as the step guide gets them.
struct StepsNotice {
    const CStepRoot* steps;
    std::optional<std::vector<int>> changed;
};

// Records what a document tells its observers.
class FakeObserver : public IDocObserver {
public:
    void OnUpdate(IDocObserver*, const DocChange& c) override;

    // The views' update hints (All, Object, Layout, Page; a new path redraws as All) with their
    // objects.
    std::vector<std::pair<int, void*>> hints;
    // Activated steps: (command, object), as the control pane is asked to show them.
    std::vector<std::pair<std::string, CObj*>> shown;
    int hidden = 0;  // Emptying: the control pane hides its panel
    std::vector<StepsNotice> steps;
    std::vector<DocChangeKind> kinds;  // everything, in order
};

class FakeShell : public IShell {
public:
    bool HasMainWindow() const override { return mainWindow; }
    void PostCommand(unsigned id) override { posted.push_back(id); }
    MsgResult ShowMessage(const Message& m) override
    {
        messages.push_back(m.id);
        texts.push_back(m.text);
        if (answers.empty()) return m.defaultButton;
        MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    void Beep() override { ++beeps; }
    void BeginWaitCursor() override { ++waitDepth; }
    void EndWaitCursor() override { --waitDepth; }
    void SetMainWindowTitle(const std::string& t) override { title = t; }
    std::optional<FileDialogResult> RunFileDialog(const FileDialogRequest& r) override
    {
        fileRequests.push_back(r);
        if (fileAnswers.empty()) return std::nullopt;
        auto a = fileAnswers.front();
        fileAnswers.pop_front();
        return a;
    }
    std::optional<std::string> RunFrameSaveDialog(const std::string& current) override
    {
        frameRequests.push_back(current);
        if (frameAnswers.empty()) return std::nullopt;
        auto a = frameAnswers.front();
        frameAnswers.pop_front();
        return a;
    }

    bool mainWindow = true;
    std::vector<unsigned> posted;
    std::vector<unsigned> messages;
    std::vector<std::string> texts;
    std::deque<MsgResult> answers;
    int beeps = 0;
    int waitDepth = 0;
    std::string title;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<std::optional<FileDialogResult>> fileAnswers;
    std::vector<std::string> frameRequests;
    std::deque<std::optional<std::string>> frameAnswers;
};

// A picture object: LoadFile reads "WIDTH HEIGHT" from the file; SaveFile writes that back.
class FakePicture : public CObj, public IPictureObject {
public:
    using CObj::CObj;
    bool LoadFile(const std::string& path) override;
    bool SaveFile(const std::string& path) override;
    bool IsEmpty() override { return !HasPicture(); }
    std::string TypeName() const override { return "Image"; }
    IPictureObject* AsPicture() override { return this; }
    bool HasPicture() const override { return size.cx > 0; }
    CSize GetPictureSize() const override { return size; }
    void SetAutoFinePrint(bool on) override { autoFine = on; }
    void ClearPosition() override { positionCleared = true; }

    CSize size;
    bool autoFine = false;
    bool positionCleared = false;
    static inline bool failSave = false;
};

// Page metrics of a printer, or none.
class FakePrintSettings : public CNoPrinterSettings {
public:
    PageMetrics GetPageMetrics() const override { return metrics; }
    bool IsNoPrinter() const override { return metrics.physicalWidth == 0; }
    bool CanPrint() const override { return true; }
    bool Print(CKolajuDoc&, bool direct) override
    {
        prints.push_back(direct);
        return true;
    }
    static inline PageMetrics metrics;
    static inline std::vector<bool> prints;
};

// Registers CRawObj for the stored kinds, FakePicture for the two picture kinds the
// document makes itself, and no template object (the document's plain one).
void RegisterTestKinds();

// A scripted start dialog and tools.
class FakeUi : public IAppUi {
public:
    IShell& Shell() override { return shell; }
    int RunStartDialog() override
    {
        ++dialogs;
        if (whileShown) whileShown();
        if (results.empty()) return 2010;
        int r = results.front();
        results.pop_front();
        return r;
    }
    void RunTool(Tool t) override { tools.push_back(t); }
    void EnableSplash(bool e) override { splash = e; }
    bool CreateMainWindow(CKolajuDoc&, bool v) override
    {
        shell.mainWindow = true;
        visible = v;
        ++windows;
        return true;
    }
    void DestroyMainWindow() override { shell.mainWindow = false; }
    void UpdateMainWindow() override {}

    FakeShell shell;
    std::deque<int> results;
    std::function<void()> whileShown;  // what the user does in the dialog besides choosing
    int dialogs = 0;
    std::vector<Tool> tools;
    bool splash = true;
    bool visible = false;
    int windows = 0;
};

// Writes machine settings: a value under the program root of the local machine.
void SetMachineString(const std::string& subkey, const std::string& name, const std::string& value);
void SetUserString(const std::string& subkey, const std::string& name, const std::string& value);
std::string UserString(const std::string& subkey, const std::string& name);
