#include "ui/picturepanels/correctionbase.h"

#include "imaging/imagefile.h"
#include "imaging/imageobj.h"
#include "imaging/packeddib.h"

BitmapPtr CorrectPicture(const CBitmap& base, const CorrectionSettings& s)
{
    CPackedDIB dib;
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
    PackedDIBPtr turned = angle ? dib.Rotate(angle, false) : nullptr;
    if (angle && !turned) return nullptr;
    const CPackedDIB& cur = turned ? *turned : dib;
    PackedDIBPtr mirrored = mirror ? cur.Rotate(0, true) : nullptr;
    if (mirror && !mirrored) return nullptr;
    return (mirrored ? *mirrored : cur).ToDIBSection();
}

bool CCorrectionBase::Load(const std::string& path, int rotation, bool mirrored)
{
    Clear();
    if (path.empty()) return false;
    CImagePtr image = LoadImageFile(ResolvePicturePath(path));
    if (!image || !image->image) return false;
    // Always a 24-bit copy, whatever the file's depth.
    BitmapPtr base = TurnPicture(*image->image, ((rotation % 360) + 360) % 360, mirrored);
    if (!base) return false;
    m_base = std::move(base);
    m_path = path;
    m_rotation = rotation;
    m_mirrored = mirrored;
    return true;
}

void CCorrectionBase::Clear()
{
    m_base.reset();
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
    BitmapPtr turned = TurnPicture(*m_base, angle, mirror);
    if (!turned) return false;
    m_base = std::move(turned);
    m_rotation = rotation;
    m_mirrored = mirrored;
    return true;
}
