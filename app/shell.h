// What the document, its objects and the application ask of the desktop: whether the main
// window exists, queued commands, message boxes by string identifier, beeps, the wait cursor
// and the file dialogs. The user interface implements it; tests use scripted fakes; the program
// without windows uses NullShell. (What the windows show of the document they learn from its
// changes: app/docobserver.h.)
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

struct Message {
    unsigned id = 0;                  // string identifier of the text
    std::string text;                 // the text with its arguments filled in
    unsigned titleId = 0;             // 0: the application title
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::Warning;
    MsgResult defaultButton = MsgResult::Ok;
};

// The text of string id with %1, %2, ... replaced.
Message MakeMessage(unsigned id, std::vector<std::string> args = {});

struct FileFilter {
    std::string name;                  // "KJU File (*.KJU)"
    std::vector<std::string> patterns; // "*.KJU"; compared without regard to case
};

// Splits a filter text of the form "name|patterns|name|patterns|" (patterns joined by ";").
std::vector<FileFilter> ParseFilterText(const std::string& text);

struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string folder;      // initial folder
    std::string fileName;    // proposed name (may hold a folder)
    std::vector<FileFilter> filters;
    int filterIndex = 1;     // from 1
    bool mustExist = false;  // open: the file must exist; save: its folder must exist
    bool overwritePrompt = false;
    // One more choice under the file name (the export's resolution); none when empty.
    std::string choiceLabel;
    std::vector<std::string> choices;
    int choice = 0;  // from 0
};

struct FileDialogResult {
    std::string path;
    int filterIndex = 1;
    int choice = 0;
};

class IShell {
public:
    virtual ~IShell() = default;

    virtual bool HasMainWindow() const = 0;

    // Queued to the main window (handled after the current command).
    virtual void PostCommand(unsigned id) = 0;
    virtual MsgResult ShowMessage(const Message& message) = 0;
    virtual void Beep() = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    virtual void SetMainWindowTitle(const std::string& title) = 0;

    virtual std::optional<FileDialogResult> RunFileDialog(const FileDialogRequest& request) = 0;
    // The frame saving dialog (see framesave.h for its logic); the chosen path or nothing.
    virtual std::optional<std::string> RunFrameSaveDialog(const std::string& currentPath) = 0;
};

// No main window: every question is answered with its default, nothing is shown.
class NullShell : public IShell {
public:
    bool HasMainWindow() const override { return false; }
    void PostCommand(unsigned) override {}
    MsgResult ShowMessage(const Message& m) override { return m.defaultButton; }
    void Beep() override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void SetMainWindowTitle(const std::string&) override {}
    std::optional<FileDialogResult> RunFileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> RunFrameSaveDialog(const std::string&) override { return std::nullopt; }
};

// Shows the wait cursor for its lifetime.
class WaitCursor {
public:
    explicit WaitCursor(IShell& shell) : m_shell(shell) { m_shell.BeginWaitCursor(); }
    ~WaitCursor() { m_shell.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    IShell& m_shell;
};
