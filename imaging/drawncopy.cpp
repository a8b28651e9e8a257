// The copies a JPEG photo is drawn from. The picture object keeps a photo as its file, its turn
// and its corrections, and makes the picture at the scale each draw needs: decoded at the
// smallest DCT scale that still gives the pixels drawn (one decode per file and scale, shared),
// then turned, mirrored and corrected. The screen keeps the copy it drew last; a print or an
// export holds its copies only while it draws. The full-size picture is made only when someone
// asks for it (GetPicture).
#include <algorithm>

#include "imaging/imageobj.h"
#include "imaging/packeddib.h"
#include "imaging/picturecache.h"

namespace {

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

// The smallest scale (eighths) at which a JPEG gives at least w x h of its full size, as libjpeg
// rounds scaled sizes (up); 9 when only the full size does.
int EighthsFor(const JpegScale& jpeg, std::int64_t w, std::int64_t h)
{
    for (int e = 1; e < 8; ++e)
        if (CeilDiv(std::int64_t(jpeg.fullWidth) * e, 8) >= w && CeilDiv(std::int64_t(jpeg.fullHeight) * e, 8) >= h) return e;
    return 9;
}

}  // namespace

JpegScale CImageObj::ShownScale() const
{
    JpegScale s = m_jpeg;
    if (m_rotation == 90 || m_rotation == 270) {
        std::swap(s.width, s.height);
        std::swap(s.fullWidth, s.fullHeight);
        std::swap(s.loadWidth, s.loadHeight);
    }
    return s;
}

std::shared_ptr<const CBitmap> CImageObj::DerivedAt(int eighths) const
{
    SharedImage decoded = m_smallest && eighths == m_jpeg.eighths ? m_smallest : LoadSharedScaled(m_file, eighths);
    if (!decoded || !decoded->image) return nullptr;
    if (!m_rotation && !m_inverse && !m_applied.Any()) return std::shared_ptr<const CBitmap>(decoded, decoded->image.get());
    CPackedDIB dib;
    if (!dib.FromBitmap(*decoded->image, 24)) return nullptr;
    decoded.reset();
    // Turned, then mirrored, as the settings are kept; then corrected in place.
    PackedDIBPtr turned, mirrored;
    CPackedDIB* cur = &dib;
    if (m_rotation) {
        if (!(turned = cur->Rotate(m_rotation, false))) return nullptr;
        dib.Free();
        cur = turned.get();
    }
    if (m_inverse) {
        if (!(mirrored = cur->Rotate(0, true))) return nullptr;
        cur->Free();
        cur = mirrored.get();
    }
    const Corrections& c = m_applied;
    if (c.autoFinePrint && !cur->AutoFinePrintInto(*cur)) return nullptr;
    if ((c.red || c.green || c.blue || c.brightness || c.sharpness) &&
        !(cur->ColorBalanceInto(*cur, c.red, c.green, c.blue, c.brightness) &&
          cur->SharpenReducedInto(*cur, c.sharpness, eighths, m_jpeg.loadEighths)))
        return nullptr;
    return cur->ToDIBSection();
}

std::shared_ptr<const CBitmap> CImageObj::PictureAtLeast(CSize size) const
{
    if (!m_jpegFile || m_picture) return m_picture;
    const JpegScale shown = ShownScale();
    return DerivedAt(std::min(EighthsFor(shown, size.cx, size.cy), shown.loadEighths));
}

CImageObj::DrawSource CImageObj::SourceFor(const CRect& part, int targetW, int targetH, bool print) const
{
    const JpegScale shown = ShownScale();
    const int loadW = shown.loadWidth, loadH = shown.loadHeight;
    m_lastEighths = 0;
    if (m_jpegFile && !m_mask && loadW > 0 && loadH > 0 && part.Width() > 0 && part.Height() > 0) {
        // The whole picture at the size at which the part gives the target's pixels.
        const std::int64_t needW = std::min<std::int64_t>(loadW, CeilDiv(std::int64_t(loadW) * targetW, part.Width()));
        const std::int64_t needH = std::min<std::int64_t>(loadH, CeilDiv(std::int64_t(loadH) * targetH, part.Height()));
        const int eighths = EighthsFor(shown, needW, needH);
        if (eighths < shown.loadEighths) {
            std::shared_ptr<const CBitmap> copy = !print && m_drawn && m_drawnEighths == eighths ? m_drawn : DerivedAt(eighths);
            int copyEighths = eighths;
            if (!copy && !print && m_drawn) copy = m_drawn, copyEighths = m_drawnEighths;  // keep showing what was shown
            if (copy) {
                // The screen keeps one copy: the one of the scale it now shows.
                if (!print) m_drawn = copy, m_drawnEighths = copyEighths;
                m_lastEighths = copyEighths;
                const std::int64_t bw = copy->Width(), bh = copy->Height();
                CRect p(int(part.left * bw / loadW), int(part.top * bh / loadH),
                        int(std::min(bw, CeilDiv(part.right * bw, loadW))), int(std::min(bh, CeilDiv(part.bottom * bh, loadH))));
                if (p.right <= p.left) p.right = std::min<int>(int(bw), p.left + 1), p.left = p.right - 1;
                if (p.bottom <= p.top) p.bottom = std::min<int>(int(bh), p.top + 1), p.top = p.bottom - 1;
                const CBitmap* bitmap = copy.get();
                return {bitmap, p, print ? std::move(copy) : nullptr};
            }
        }
    }
    // Drawn from the full picture: the screen needs no smaller copy beside it, and a print
    // that needs a JPEG's full size holds that copy only while it draws.
    if (print && m_jpegFile && !m_picture) {
        std::shared_ptr<const CBitmap> full = DerivedAt(m_jpeg.loadEighths);
        const CBitmap* bitmap = full.get();
        return {bitmap, part, std::move(full)};
    }
    if (!print) m_drawn.reset(), m_drawnEighths = 0;
    return {Picture(), part, nullptr};
}
