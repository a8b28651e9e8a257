/*
 * Reloads an object's picture file as a turned 24-bit base and applies the panel's corrections to
 * it. CCorrectionBase remembers the path, rotation and mirroring the base was made with, so
 * Matches can tell whether it can be reused. Covers tells whether it is large enough, and Turn
 * follows later turns without reloading.
 */
#include "ui/picturepanels/correctionbase.h"

#include "imaging/imagefile.h"
#include "imaging/imageobj.h"
#include "imaging/packeddib.h"
#include "platform/picturefiles.h"

BitmapPtr CorrectPicture(const CBitmap& base, const CorrectionSettings& s)
{
    CPackedDIB dib;
    // Every step works on a 24-bit packed copy; any step that yields null stops the chain with
    // null.
    if (!dib.FromBitmap(base, 24)) return nullptr;
    PackedDIBPtr fine = s.autoFinePrint ? dib.AutoFinePrint() : nullptr;
    PackedDIBPtr balanced = (fine ? *fine : dib).ColorBalance(s.red, s.green, s.blue, s.brightness);
    PackedDIBPtr sharp = balanced ? balanced->Sharpen(s.sharpness) : nullptr;
    return sharp ? sharp->ToDIBSection() : nullptr;
}

BitmapPtr TurnPicture(const CBitmap& picture, int angle, bool mirror)
{
    CPackedDIB dib;
    if (!dib.FromBitmap(picture, 24)) return nullptr;
    // Turning and mirroring are separate Rotate calls, each failing alone; with neither asked for,
    // the result is just a 24-bit copy.
    PackedDIBPtr turned = angle ? dib.Rotate(angle, false) : nullptr;
    if (angle && !turned) return nullptr;
    const CPackedDIB& cur = turned ? *turned : dib;
    PackedDIBPtr mirrored = mirror ? cur.Rotate(0, true) : nullptr;
    if (mirror && !mirrored) return nullptr;
    return (mirrored ? *mirrored : cur).ToDIBSection();
}

bool CCorrectionBase::Load(const std::string& path, int rotation, bool mirrored, CSize atLeast, CSize full)
{
    // Cleared first, so a failure leaves no base.
    Clear();
    if (path.empty()) return false;
    const std::string file = ResolvePicturePath(path);
    // Normalised to 0..359: -90 gives 270, 450 gives 90.
    rotation = ((rotation % 360) + 360) % 360;
    const PictureFileType* type = FindPictureFileType(file);
    BitmapPtr picture;
    // A reduced JPEG decode is used only when both needed sides are positive and one is below the
    // full size.
    if (type && type->kind == PictureFileKind::Jpeg && atLeast.cx > 0 && atLeast.cy > 0 &&
        (atLeast.cx < full.cx || atLeast.cy < full.cy)) {
        const bool quarter = rotation == 90 || rotation == 270;
        int fullW = 0, fullH = 0;
        // Decoding happens before turning, so a quarter turn swaps the requested width and height.
        picture = JpegLoadReduced(file, quarter ? atLeast.cy : atLeast.cx, quarter ? atLeast.cx : atLeast.cy, &fullW, &fullH);
    } else if (CImagePtr image = LoadImageFile(file)) {
        picture = std::move(image->image);
    }
    if (!picture) return false;
    // Always a 24-bit copy, whatever the file's depth.
    BitmapPtr base = TurnPicture(*picture, rotation, mirrored);
    if (!base) return false;
    // Marks the base as holding the whole picture, so Covers accepts any size.
    m_complete = base->Width() >= full.cx && base->Height() >= full.cy;
    m_base = std::move(base);
    // The path is stored as given, not resolved, so Matches compares against what callers pass.
    m_path = path;
    m_rotation = rotation;
    m_mirrored = mirrored;
    return true;
}

bool CCorrectionBase::Covers(CSize size) const
{
    return m_base && (m_complete || (m_base->Width() >= size.cx && m_base->Height() >= size.cy));
}

void CCorrectionBase::Clear()
{
    m_base.reset();
    m_complete = false;
    m_path.clear();
    m_rotation = 0;
    m_mirrored = false;
}

bool CCorrectionBase::Matches(const std::string& path, int rotation, bool mirrored) const
{
    return m_base && m_path == path && m_rotation == rotation && m_mirrored == mirrored;
}

bool CCorrectionBase::Turn(int angle, bool mirror, int rotation, bool mirrored)
{
    if (!m_base) return false;
    // Applies only the new turn to the current base; the caller supplies the object's resulting
    // totals.
    BitmapPtr turned = TurnPicture(*m_base, angle, mirror);
    if (!turned) return false;
    m_base = std::move(turned);
    m_rotation = rotation;
    m_mirrored = mirrored;
    return true;
}
