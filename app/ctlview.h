// The control pane as the document and steps see it: it shows the panel that edits an object
// in a step, or nothing. Implemented by the user interface; tests use fakes.
#pragma once

#include <string>

class CObj;

class IControlView {
public:
    virtual ~IControlView() = default;
    // Shows the object's panel for the step command (the first panel when none matches).
    virtual void ShowPanels(const std::string& command, CObj* obj) = 0;
    // Hides the panel and shows the application title in the guide line.
    virtual void HidePanels() = 0;
};
