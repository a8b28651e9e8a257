// The program's answers to the image-source questions: message boxes and the print-order
// question, with the wait cursor as an override cursor.
#pragma once

#include <QPointer>
#include <QWidget>

#include "sources/userprompt.h"

class CMessageBoxPrompt : public sources::IUserPrompt {
public:
    explicit CMessageBoxPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    int Message(unsigned id, const std::string& text, sources::Buttons buttons) override;
    int QueryEarlierJobs() override;
    void SetWaitCursor(bool on) override;

private:
    QPointer<QWidget> m_parent;
};
