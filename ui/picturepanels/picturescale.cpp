/*
 * Windowless geometry of the adjustment and frame panels. FitPreview maps the place into the
 * preview area. CWorkScale keeps a picture's left, top and a numerator over Denominator() = 50 x
 * pixel width, derives the displayed size from them, and sends every change through Set, so
 * GetPosition stops returning the original rectangle. CFrameFollower records a frame's offset and
 * size relative to its picture and puts them back after the picture moves or zooms. Results are
 * clamped, so the 64-bit intermediate values fit in an int.
 */
#include "ui/picturepanels/picturescale.h"

#include <algorithm>

#include "imaging/placement.h"

namespace {

int Clamp(std::int64_t v)
{
    // Values beyond plus or minus 2^30 (1073741824) are held at that limit.
    constexpr std::int64_t lim = std::int64_t(1) << 30;
    return int(std::clamp(v, -lim, lim));
}

CPoint Centre(const CRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

}  // namespace

CPreviewFit FitPreview(CSize place, const CRect& area)
{
    CPreviewFit fit;
    // An empty place or area returns the default fit, with num and den 0, which IsEmpty reports.
    if (place.cx <= 0 || place.cy <= 0 || area.right <= area.left || area.bottom <= area.top) return fit;
    Placement p = PlaceRect(CRect(0, 0, place.cx, place.cy), area, kPlaceContain | kPlaceCentre);
    fit.rect = p.placed;
    fit.place = place;
    fit.num = p.num;
    fit.den = p.den;
    return fit;
}

int CPreviewFit::ToSheet(int previewPixels) const
{
    if (IsEmpty()) return 0;
    // Sheet units are preview pixels x den / num, computed in 64 bits. With num 1 and den 4, 5
    // preview pixels are 20 sheet units.
    return Clamp(std::int64_t(previewPixels) * den / num);
}

// At least 1, because when the preview is larger than the sheet, 2 preview pixels truncate to 0
// sheet units.
int CPreviewFit::Margin() const { return std::max(1, ToSheet(2)); }

CRect DefaultPosition(CSize picture, CSize place)
{
    if (picture.cx <= 0 || picture.cy <= 0) return {};
    // The picture rectangle is inclusive, so its right edge is cx - 1.
    return PlaceRect(CRect(0, 0, picture.cx - 1, picture.cy - 1), CRect(0, 0, place.cx, place.cy),
                     kPlaceContain | kPlaceCentre)
        .placed;
}

CRect FillPosition(CSize picture, CSize place)
{
    if (picture.cx <= 0 || picture.cy <= 0) return {};
    return PlaceRect(CRect(0, 0, picture.cx - 1, picture.cy - 1), CRect(0, 0, place.cx, place.cy),
                     kPlaceCover | kPlaceCentre)
        .placed;
}

CWorkScale::CWorkScale(const CRect& position, CSize picture, CSize place)
{
    if (picture.cx <= 0 || picture.cy <= 0) return;
    CRect pos = position.IsRectEmpty() ? DefaultPosition(picture, place) : position;
    std::int64_t width = std::int64_t(pos.right) - pos.left + 1;
    if (width <= 0) return;
    m_pic = picture;
    m_original = pos;
    m_left = pos.left;
    m_top = pos.top;
    // A picture 400 pixels wide shown 800 units wide gets num 40000 over den 20000, so the scale
    // is 2.
    m_num = width * kStepsPerWidth;
}

// Width is num / 50. Height is cy x num / den: in the example above, a picture 300 high gives 300
// x 40000 / 20000 = 600.
int CWorkScale::DisplayWidth() const { return Clamp(m_num / kStepsPerWidth); }

int CWorkScale::DisplayHeight() const { return IsValid() ? Clamp(m_pic.cy * m_num / Denominator()) : 0; }

CRect CWorkScale::GetPosition() const
{
    // Until something changes, the exact original is returned, so rounding in the displayed size
    // never shifts an untouched Position.
    if (!m_changed) return m_original;
    return CRect(m_left, m_top, Clamp(std::int64_t(m_left) + DisplayWidth() - 1),
                 Clamp(std::int64_t(m_top) + DisplayHeight() - 1));
}

void CWorkScale::Set(int left, int top, std::int64_t num)
{
    m_left = left;
    m_top = top;
    m_num = num;
    // The scale counts as changed even when the new values equal the old ones.
    Changed();
}

void CWorkScale::Shift(int dx, int dy)
{
    if (!IsValid() || (dx == 0 && dy == 0)) return;
    Set(Clamp(std::int64_t(m_left) + dx), Clamp(std::int64_t(m_top) + dy), m_num);
}

namespace {

// One coordinate moved by d, held between low and high (an edge already past a limit is not
// pulled back).
int Limited(int v, int d, std::int64_t low, std::int64_t high)
{
    std::int64_t n = std::int64_t(v) + d;
    // Past the limit, the coordinate stops at the limit but never moves back: with high 100, v 120
    // and d +5, the result stays 120.
    if (d > 0 && n > high) n = std::max<std::int64_t>(v, high);
    if (d < 0 && n < low) n = std::min<std::int64_t>(v, low);
    return Clamp(n);
}

}  // namespace

void CWorkScale::Move(int dx, int dy, CSize place, int margin)
{
    if (!IsValid()) return;
    // left >= margin - width keeps at least margin of the picture's right side in the place. left
    // <= cx + 1 - margin keeps margin of its left side inside the inclusive place 0..cx.
    int left = Limited(m_left, dx, std::int64_t(margin) - DisplayWidth(), std::int64_t(place.cx) + 1 - margin);
    int top = Limited(m_top, dy, std::int64_t(margin) - DisplayHeight(), std::int64_t(place.cy) + 1 - margin);
    if (left != m_left || top != m_top) Set(left, top, m_num);
}

bool CWorkScale::CanMove(MoveDirection d, CSize place, int margin) const
{
    if (!IsValid()) return false;
    switch (d) {
    // These are the same limits Move uses, so a button turns off exactly when its move can no
    // longer change anything.
    case MoveDirection::Left: return m_left > std::int64_t(margin) - DisplayWidth();
    case MoveDirection::Right: return m_left < std::int64_t(place.cx) + 1 - margin;
    case MoveDirection::Up: return m_top > std::int64_t(margin) - DisplayHeight();
    case MoveDirection::Down: return m_top < std::int64_t(place.cy) + 1 - margin;
    }
    return false;
}

// The largest numerator shows 16 x the pixel width. For cx 100, den is 5000 and the limit is
// 80000.
std::int64_t CWorkScale::NumLimitHigh() const { return std::int64_t(kMaxTimes) * Denominator(); }

std::int64_t CWorkScale::NumLimitLow() const
{
    // Rounded up and at least 1. For cx 100: 5000 / 64 = 78.125, so the limit is 79.
    return std::max<std::int64_t>(1, (Denominator() + kMinDivisor - 1) / kMinDivisor);
}

bool CWorkScale::CanZoom(int step) const
{
    if (!IsValid() || step == 0) return false;
    // Each step changes num by cx, which changes the displayed width by cx / 50, that is 2 % of
    // the pixel width.
    std::int64_t n = m_num + std::int64_t(step) * m_pic.cx;
    return step > 0 ? n <= NumLimitHigh() : n >= NumLimitLow();
}

bool CWorkScale::Zoom(int step)
{
    if (!CanZoom(step)) return false;
    const int oldW = DisplayWidth(), oldH = DisplayHeight();
    m_num += std::int64_t(step) * m_pic.cx;
    // The centre stays: the left and top edges move by half the change.
    Set(Clamp(std::int64_t(m_left) - (DisplayWidth() - oldW) / 2), Clamp(std::int64_t(m_top) - (DisplayHeight() - oldH) / 2),
        m_num);
    return true;
}

void CFrameFollower::Attach(const CWorkScale& picture, const CWorkScale& frame)
{
    // With either scale invalid, a zero numerator makes Apply do nothing until Attach is called
    // again.
    m_pictureNum = picture.IsValid() && frame.IsValid() ? picture.Numerator() : 0;
    m_frameNum = frame.Numerator();
    m_dx = std::int64_t(frame.Left()) - picture.Left();
    m_dy = std::int64_t(frame.Top()) - picture.Top();
}

void CFrameFollower::Apply(const CWorkScale& picture, CWorkScale& frame) const
{
    if (m_pictureNum <= 0 || !picture.IsValid() || !frame.IsValid()) return;
    // Size and offset scale by picture num / recorded num. When the picture's num doubles from
    // 10000 to 20000, a frame num of 5000 becomes 10000 and an offset of 30 becomes 60.
    const std::int64_t num = std::max<std::int64_t>(1, m_frameNum * picture.Numerator() / m_pictureNum);
    const int left = Clamp(picture.Left() + m_dx * picture.Numerator() / m_pictureNum);
    const int top = Clamp(picture.Top() + m_dy * picture.Numerator() / m_pictureNum);
    if (num != frame.Numerator() || left != frame.Left() || top != frame.Top()) frame.Set(left, top, num);
}

CRect TurnFrameOffset(const CRect& picture, const CRect& frame, int angle, bool mirror)
{
    const CPoint pc = Centre(picture), fc = Centre(frame);
    // A frame centre 10 to the right of the picture's (dx 10, dy 0) turned by 90 ends at (0, 10),
    // below it. Other angles without mirror leave the frame where it is.
    const int dx = fc.x - pc.x, dy = fc.y - pc.y;
    int nx = dx, ny = dy;
    if (mirror) nx = -dx;
    else if (angle == 90) nx = -dy, ny = dx;   // clockwise, y pointing down
    else if (angle == 270) nx = dy, ny = -dx;
    CRect moved = frame;
    moved.OffsetRect(nx - dx, ny - dy);
    return moved;
}

CPoint CWorkScale::Centre() const
{
    return {Clamp(std::int64_t(m_left) + DisplayWidth() / 2), Clamp(std::int64_t(m_top) + DisplayHeight() / 2)};
}

std::int64_t CWorkScale::CoarseStep(int direction, std::initializer_list<std::int64_t> stops) const
{
    if (!IsValid() || direction == 0) return 0;
    // A fifth up and a sixth down undo each other exactly: 6000 goes up to 7200, and 7200 goes
    // down to 6000. Going up from 6000 with a stop at 6500 gives 6500.
    std::int64_t next = direction > 0 ? m_num + std::max<std::int64_t>(1, m_num / 5)
                                      : m_num - std::max<std::int64_t>(1, m_num / 6);
    for (std::int64_t stop : stops) {
        if (direction > 0 && stop > m_num && stop < next) next = stop;
        if (direction < 0 && stop < m_num && stop > next) next = stop;
    }
    next = std::clamp(next, NumLimitLow(), NumLimitHigh());
    // At a limit the clamped value equals num, and 0 reports that no step is possible.
    return next == m_num ? 0 : next;
}

bool CWorkScale::ZoomTo(std::int64_t num, CPoint anchor)
{
    if (!IsValid()) return false;
    num = std::clamp(num, NumLimitLow(), NumLimitHigh());
    if (num == m_num) return false;
    // The anchor keeps its place on the picture: its distance to the edges scales.
    const std::int64_t left = anchor.x - (std::int64_t(anchor.x) - m_left) * num / m_num;
    const std::int64_t top = anchor.y - (std::int64_t(anchor.y) - m_top) * num / m_num;
    Set(Clamp(left), Clamp(top), num);
    return true;
}
