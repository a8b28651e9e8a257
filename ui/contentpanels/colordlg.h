// The colour dialog of the content panels: the standard colour dialog with sixteen custom
// colours kept in the user's settings (Attrib\CustColors: 64 bytes, one 0x00BBGGRR colour in
// four little-endian bytes each). The first custom colour is always red when the dialog opens.
// On OK the chosen colour is returned and the dialog's custom colours are written back; on
// Cancel nothing is written.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "platform/geometry.h"

class QWidget;

using CustomColors = std::array<COLORREF, 16>;

inline constexpr COLORREF kFirstCustomColor = 0x000000FF;  // red

// The stored colours; missing ones (no value, or a shorter one) are white.
CustomColors ReadCustomColors();
bool WriteCustomColors(const CustomColors& colors);

// Shows the dialog with a colour and the custom colours, which it may change; true for OK.
using ColorDialogRunner = std::function<bool(QWidget* parent, COLORREF& color, CustomColors& custom)>;
// Puts another dialog in place of the standard one (tests); an empty runner brings it back.
void SetColorDialogRunner(ColorDialogRunner runner);

// The chosen colour, or nothing when the user cancelled.
std::optional<COLORREF> RunColorDialog(QWidget* parent, COLORREF initial);
