// What the adjustment panel corrects from: the picture file of the object reloaded and turned
// as the object is (its uncorrected base), and the picture-quality settings.
#pragma once

#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/geometry.h"

struct CorrectionSettings {
    int red = 0;
    int green = 0;
    int blue = 0;
    int brightness = 0;
    int sharpness = 0;
    bool autoFinePrint = false;
    friend bool operator==(const CorrectionSettings&, const CorrectionSettings&) = default;
};

// The picture corrected in the panel's order: auto fine print when on, then the colour balance
// and the sharpening (both always run: zero settings leave the pixels as they are). Null when
// memory runs out.
BitmapPtr CorrectPicture(const CBitmap& base, const CorrectionSettings& settings);

// A picture turned clockwise by angle (0, 90, 180, 270), then mirrored when asked, as the picture
// object turns its picture. Null when memory runs out.
BitmapPtr TurnPicture(const CBitmap& picture, int angle, bool mirror);

class CCorrectionBase {
public:
    // Reloads the file and turns it by rotation, then mirrors it when mirrored. False (and no
    // base) when the file cannot be read. Given the size the base is needed at (as turned) and
    // the picture's full size, a JPEG is decoded only as large as the smallest DCT scale that
    // gives that size.
    bool Load(const std::string& path, int rotation, bool mirrored, CSize atLeast = {}, CSize full = {});
    // Whether the base has at least these pixels, or all the picture has.
    bool Covers(CSize size) const;
    void Clear();
    // Whether the base stands for the file turned this way.
    bool Matches(const std::string& path, int rotation, bool mirrored) const;
    // Turns the base as the object turned its picture; rotation and mirrored are the object's
    // values afterwards.
    bool Turn(int angle, bool mirror, int rotation, bool mirrored);

    const CBitmap* Picture() const { return m_base.get(); }

private:
    BitmapPtr m_base;
    bool m_complete = false;  // the base has the picture's full size
    std::string m_path;
    int m_rotation = 0;
    bool m_mirrored = false;
};
