// The main window's placement as it is kept in the user settings (View\MainWindow): a 44-byte
// record of length, flags, show command, minimised and maximised positions and the normal
// rectangle, little-endian 32-bit fields. Restoring keeps the window usable on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/geometry.h"

constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3;

struct WINDOWPLACEMENT {
    std::uint32_t length = 44;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = SW_SHOWNORMAL;
    CPoint ptMinPosition{-1, -1};
    CPoint ptMaxPosition{-1, -1};
    CRect rcNormalPosition;
};

std::vector<std::uint8_t> PackPlacement(const WINDOWPLACEMENT& wp);
std::optional<WINDOWPLACEMENT> UnpackPlacement(const std::vector<std::uint8_t>& bytes);

inline constexpr int kMinRestoredWidth = 360;
inline constexpr int kMinRestoredHeight = 300;

// The placement to apply at start: the saved normal rectangle within the work area, at least
// 360 x 300 (keeping its right and bottom edges), and the saved show command when the program
// is started normally. A window saved minimised opens normal.
WINDOWPLACEMENT RestorePlacement(const WINDOWPLACEMENT& saved, const CRect& workArea, int appShowCmd, int& showCmd);

// Where a window opens that has no saved placement: nine tenths of the work area each way
// (never less than the 640 x 480 of a small window, nor more than the area), centred.
CRect FirstWindowRect(const CRect& workArea);
