// Shared pieces of the widget tests: the application object, a document with scripted shell.
#pragma once

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"

// Makes the QApplication on first use (offscreen).
void EnsureApp();
// As a first member, makes the application before any widget member.
struct AppFirst {
    AppFirst() { EnsureApp(); }
};

// A shell that records what the windows would show.
class RecordingShell : public NullShell {
public:
    bool HasMainWindow() const override { return mainWindow; }
    MsgResult ShowMessage(const Message& m) override
    {
        messages.push_back(m);
        return m.defaultButton;
    }
    void Beep() override { ++beeps; }
    bool mainWindow = true;
    std::vector<Message> messages;
    int beeps = 0;
};

class QWidget;
// The texts of a window or panel that do not fit: each shown label, button and check box needs
// at least the width its text asks for (a wrapping label the height for its width), and the
// children must lie inside the window. "(overflows)" stands for the latter.
std::vector<std::string> CutTexts(const QWidget& root);
