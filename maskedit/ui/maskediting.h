// Hooks the mask editor into the program: the transparency panel under its dialog name
// ("CImageTransparentDlg", replacing the stand-in) and the mask editing view as the main
// window's alternative right pane (59903). Call after RegisterUiPanels and before the main
// window is made.
#pragma once

#include <functional>

// applicationActive: whether the program is the active one (the selection outline marches
// only then); without it the application state decides.
void RegisterMaskEditing(std::function<bool()> applicationActive = {});
