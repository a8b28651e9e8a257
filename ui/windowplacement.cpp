/*
 * Turns the main window's placement into a 44-byte little-endian record and back, and works out
 * where the window opens at start. PackPlacement writes eleven signed 32-bit fields in struct
 * order, and UnpackPlacement reads them back at the same offsets, 0 to 40. RestorePlacement fits a
 * saved normal rectangle onto the work area and picks the show command. FirstWindowRect gives the
 * rectangle for a window with no saved placement.
 */
#include "ui/windowplacement.h"

#include <algorithm>

namespace {

void Put(std::vector<std::uint8_t>& out, std::int32_t v)
{
    // Low byte first; converting to uint32_t before shifting keeps negative coordinates well
    // defined.
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
}

std::int32_t Get(const std::vector<std::uint8_t>& in, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(in[at + std::size_t(i)]) << (8 * i);
    return std::int32_t(v);
}

}  // namespace

std::vector<std::uint8_t> PackPlacement(const WINDOWPLACEMENT& wp)
{
    std::vector<std::uint8_t> out;
    for (std::int32_t v : {std::int32_t(wp.length), std::int32_t(wp.flags), std::int32_t(wp.showCmd),
                           wp.ptMinPosition.x, wp.ptMinPosition.y, wp.ptMaxPosition.x, wp.ptMaxPosition.y,
                           wp.rcNormalPosition.left, wp.rcNormalPosition.top, wp.rcNormalPosition.right,
                           wp.rcNormalPosition.bottom})
        Put(out, v);
    return out;
}

std::optional<WINDOWPLACEMENT> UnpackPlacement(const std::vector<std::uint8_t>& bytes)
{
    // Only exactly eleven 4-byte fields are accepted, so a truncated or longer setting yields
    // nullopt and every Get below stays in range.
    if (bytes.size() != 44) return std::nullopt;
    WINDOWPLACEMENT wp;
    wp.length = std::uint32_t(Get(bytes, 0));
    wp.flags = std::uint32_t(Get(bytes, 4));
    wp.showCmd = std::uint32_t(Get(bytes, 8));
    wp.ptMinPosition = {Get(bytes, 12), Get(bytes, 16)};
    wp.ptMaxPosition = {Get(bytes, 20), Get(bytes, 24)};
    wp.rcNormalPosition = CRect(Get(bytes, 28), Get(bytes, 32), Get(bytes, 36), Get(bytes, 40));
    return wp;
}

WINDOWPLACEMENT RestorePlacement(const WINDOWPLACEMENT& saved, const CRect& workArea, int appShowCmd, int& showCmd)
{
    WINDOWPLACEMENT wp = saved;
    CRect r;
    // Example: work area (0,0,1920,1080) and saved (2000,100,2800,700) do not overlap, so the
    // rectangle moves to (0,0,800,600), which fits whole.
    if (!r.IntersectRect(saved.rcNormalPosition, workArea)) {
        // Wholly off the screen (a monitor that is gone): bring it back to the work area.
        CRect moved = saved.rcNormalPosition;
        moved.OffsetRect(workArea.left - moved.left, workArea.top - moved.top);
        r.IntersectRect(moved, workArea);
        if (r.IsRectEmpty()) r = CRect(workArea.left, workArea.top, workArea.left, workArea.top);
        r.right = std::max(r.right, r.left + kMinRestoredWidth);
        r.bottom = std::max(r.bottom, r.top + kMinRestoredHeight);
    }
    // Growth keeps the right and bottom edges: a 200-wide rectangle ending at x 1000 gets left
    // 640.
    if (r.Width() < kMinRestoredWidth) r.left = r.right - kMinRestoredWidth;
    if (r.Height() < kMinRestoredHeight) r.top = r.bottom - kMinRestoredHeight;
    wp.rcNormalPosition = r;
    showCmd = appShowCmd;
    // Only a normal start uses the saved command; anything but normal or maximised then falls back
    // to normal.
    if (appShowCmd == SW_SHOWNORMAL) showCmd = int(saved.showCmd);
    // A minimised start would show nothing at all.
    if (showCmd == SW_SHOWMINIMIZED || (showCmd != SW_SHOWNORMAL && showCmd != SW_SHOWMAXIMIZED))
        showCmd = SW_SHOWNORMAL;
    // The chosen command goes out through showCmd, so the caller must show the window itself.
    wp.showCmd = SW_HIDE;
    return wp;
}

CRect FirstWindowRect(const CRect& workArea)
{
    const int areaW = workArea.Width(), areaH = workArea.Height();
    // Example: a 1920 x 1080 area gives 1728 x 972 at (96,54); a 600-wide area caps the width at
    // 600.
    const int w = std::min(areaW, std::max(640, areaW * 9 / 10));
    const int h = std::min(areaH, std::max(480, areaH * 9 / 10));
    const int left = workArea.left + (areaW - w) / 2, top = workArea.top + (areaH - h) / 2;
    return CRect(left, top, left + w, top + h);
}
