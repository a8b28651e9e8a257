// Working geometry of the adjustment and frame panels, without windows.
//
// The preview shows an object's place (sheet units, inclusive rectangle (0, 0, W, H)) fitted
// into the panel's picture area. A picture in the place is edited as a working scale: the
// origin of its Position and its displayed width in fiftieths of a pixel over 50 times its
// pixel width, so that one zoom step changes the displayed width by 2 % of the pixel width.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/geometry.h"

// The place fitted into the picture area with the contain-and-centre rule: preview pixels are
// sheet units x num / den.
struct CPreviewFit {
    CRect rect;  // inclusive, in picture-area pixels
    CSize place;  // W, H of the place rectangle (0, 0, W, H)
    int num = 0;
    int den = 0;

    bool IsEmpty() const { return num <= 0 || den <= 0; }
    // Preview pixels as sheet units (truncating toward zero).
    int ToSheet(int previewPixels) const;
    // The place rectangle, in sheet units.
    CRect Place() const { return CRect(0, 0, place.cx, place.cy); }
    // The margin that stays inside the place when a picture is moved: 2 preview pixels.
    int Margin() const;
};

// place: the object's place size (W, H); area: the picture area (inclusive). Empty without place.
CPreviewFit FitPreview(CSize place, const CRect& area);

enum class MoveDirection { Left, Right, Up, Down };

class CWorkScale {
public:
    static constexpr int kStepsPerWidth = 50;  // zoom steps between 0 and the pixel width
    static constexpr int kMaxTimes = 16;       // largest displayed size: 16 x the pixel size
    static constexpr int kMinDivisor = 64;     // smallest: 1/64 of it

    CWorkScale() = default;
    // From a Position (an empty one stands for the default placement in the place) and the
    // picture's pixel size. Invalid without picture.
    CWorkScale(const CRect& position, CSize picture, CSize place);

    bool IsValid() const { return m_pic.cx > 0 && m_pic.cy > 0 && m_num > 0; }
    // The Position: (left, top, left + width x scale - 1, top + height x scale - 1); the one it
    // was made from while nothing has changed.
    CRect GetPosition() const;
    bool IsChanged() const { return m_changed; }
    CSize GetPictureSize() const { return m_pic; }
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    std::int64_t Numerator() const { return m_num; }
    std::int64_t Denominator() const { return std::int64_t(kStepsPerWidth) * m_pic.cx; }
    int DisplayWidth() const;
    int DisplayHeight() const;

    // Moves by (dx, dy) sheet units; an edge that would leave less than margin of the picture
    // inside the place stops at that limit (a picture already past it is not pulled back).
    void Move(int dx, int dy, CSize place, int margin);
    // Moves without limits.
    void Shift(int dx, int dy);
    bool CanMove(MoveDirection d, CSize place, int margin) const;
    // One step up (+1) or down (-1), keeping the centre; refused (false) past the size limits.
    bool Zoom(int step);
    bool CanZoom(int step) const;
    // The numerator of the next coarse step up (+1) or down (-1): a fifth more (or a sixth
    // less) of the displayed size, stopping at any of the stops it would pass (the sizes that
    // fit and fill the place); within the size limits, 0 when already at the limit.
    std::int64_t CoarseStep(int direction, std::initializer_list<std::int64_t> stops) const;
    // Zooms to a numerator (held within the size limits) keeping the point anchor, in place
    // coordinates, where it is on the picture. False when nothing changes.
    bool ZoomTo(std::int64_t num, CPoint anchor);
    // The numerator that shows the picture as wide as a Position.
    static std::int64_t NumeratorOf(const CRect& position)
    {
        return (std::int64_t(position.right) - position.left + 1) * kStepsPerWidth;
    }
    CPoint Centre() const;
    void Set(int left, int top, std::int64_t num);

private:
    std::int64_t NumLimitHigh() const;
    std::int64_t NumLimitLow() const;
    void Changed() { m_changed = true; }

    CSize m_pic;
    CRect m_original;
    int m_left = 0;
    int m_top = 0;
    std::int64_t m_num = 0;
    bool m_changed = false;
};

// Keeps a frame at the same place relative to its picture while the picture moves and zooms:
// the frame's offset from the picture and its size scale with the picture's scale.
class CFrameFollower {
public:
    void Attach(const CWorkScale& picture, const CWorkScale& frame);
    void Apply(const CWorkScale& picture, CWorkScale& frame) const;

private:
    std::int64_t m_pictureNum = 0;
    std::int64_t m_frameNum = 0;
    std::int64_t m_dx = 0;
    std::int64_t m_dy = 0;
};

// After picture and frame have each been turned about their own centres (angle 90 or 270) or
// mirrored (angle 0, mirror), moves the frame so that its centre keeps its offset from the
// picture's centre, turned or mirrored the same way.
CRect TurnFrameOffset(const CRect& picture, const CRect& frame, int angle, bool mirror);

// The default placement of a picture in a place: contain and centre.
CRect DefaultPosition(CSize picture, CSize place);
// The picture filling the place (cover and centre): nothing of the place stays empty, the
// overhanging edges of the picture are cut off.
CRect FillPosition(CSize picture, CSize place);
