/*
 * Makes reduced copies of pictures for the panels' previews and draws them. ReduceBitmap shrinks a
 * picture or mask to a target size, and ShownSize tells how large a Position appears on the
 * screen. CPreviewPicture keeps one reduced copy, a mask of the same size or none, and the full
 * size the copy stands for. NeedsRemake compares the copy with the shown size to decide when Make
 * should run again. Draw clips the Position to the place and maps the visible part into the copy
 * and onto the view. It then copies the pixels, through the mask when there is one.
 */
#include "ui/picturepanels/previewpicture.h"

#include <algorithm>
#include <cstdint>

#include "app/mapping.h"
#include "imaging/bitmaps.h"
#include "imaging/resample.h"

BitmapPtr ReduceBitmap(const CBitmap& source, CSize size, bool mask)
{
    // The target is kept between 1 and the source's own size, so a zero or negative size gives a
    // one-pixel copy and no copy is ever enlarged.
    int w = std::clamp(size.cx, 1, source.Width()), h = std::clamp(size.cy, 1, source.Height());
    // Pictures are averaged as the sheet averages them; box steps remain for one-bit pictures.
    if (!mask)
        if (BitmapPtr reduced = ReducedPart(source, CRect(0, 0, source.Width(), source.Height()), w, h)) return reduced;
    BitmapPtr current;
    const CBitmap* from = &source;
    CRect part(0, 0, source.Width(), source.Height());
    for (;;) {
        // At most a factor 8 at a time keeps the result smooth.
        const bool last = part.Width() <= 8 * w && part.Height() <= 8 * h;
        const int sw = last ? w : std::max(w, part.Width() / 8), sh = last ? h : std::max(h, part.Height() / 8);
        BitmapPtr next = mask ? CreateBitmap(sw, sh) : CreateDIB(sw, sh);
        // Any failed allocation or stretch returns null, never a half-reduced copy.
        if (!next) return nullptr;
        CDC d(next.get()), s(const_cast<CBitmap*>(from));
        // BLACKONWHITE keeps black pixels over white ones when they merge, as the mask reduction
        // in Draw does.
        d.SetStretchBltMode(mask ? BLACKONWHITE : HALFTONE);
        if (!d.StretchBlt(0, 0, sw, sh, s, part.left, part.top, part.Width(), part.Height(), SRCCOPY)) return nullptr;
        current = std::move(next);
        from = current.get();
        // Each later step reads the whole of the previous result.
        part = CRect(0, 0, sw, sh);
        if (last) return current;
    }
}

CSize ShownSize(CSize full, const CRect& position, int num, int den, double pixelRatio)
{
    // A size or scale that is not positive gives (0, 0).
    if (full.cx <= 0 || full.cy <= 0 || num <= 0 || den <= 0) return {};
    const double scale = double(num) / den * pixelRatio;
    const double w = (double(position.right) - position.left + 1) * scale;
    const double h = (double(position.bottom) - position.top + 1) * scale;
    // Example: a Position 100 units wide at 1 / 4 on a 2x screen shows 100 * 0.5 = 50 pixels. The
    // + 1 makes this 51, which is kept when the full picture is at least 51 wide.
    return {int(std::clamp(w + 1, 1.0, double(full.cx))), int(std::clamp(h + 1, 1.0, double(full.cy)))};
}

void CPreviewPicture::Set(BitmapPtr picture, BitmapPtr mask, CSize full)
{
    m_picture = std::move(picture);
    // A mask is kept only with a picture of exactly its size. Otherwise it is dropped and the
    // picture draws opaque.
    m_mask = m_picture && mask && mask->Width() == m_picture->Width() && mask->Height() == m_picture->Height()
                 ? std::move(mask)
                 : nullptr;
    m_full = m_picture ? full : CSize{};
}

bool CPreviewPicture::Make(const CBitmap& picture, const CBitmap* mask, CSize size, CSize full)
{
    BitmapPtr p = ReduceBitmap(picture, size, false);
    // The mask is reduced to the reduced picture's actual size, not to size, so that Set keeps it.
    BitmapPtr m = p && mask ? ReduceBitmap(*mask, {p->Width(), p->Height()}, true) : nullptr;
    Set(std::move(p), std::move(m), full.cx > 0 && full.cy > 0 ? full : CSize{picture.Width(), picture.Height()});
    return !IsEmpty();
}

void CPreviewPicture::Clear() { Set(nullptr, nullptr, {}); }

CSize CPreviewPicture::Size() const { return m_picture ? CSize{m_picture->Width(), m_picture->Height()} : CSize{}; }

bool CPreviewPicture::NeedsRemake(CSize shown) const
{
    if (!m_picture) return true;
    const CSize have = Size();
    // Only widths are compared. Example: a copy 400 wide shown at 520 is coarse (520 * 4 = 2080 >
    // 2000) when the full picture is wider than 400. Shown below 200, it is needlessly large.
    const bool coarse = shown.cx * 4 > have.cx * 5 && have.cx < m_full.cx;
    const bool large = shown.cx * 2 < have.cx;
    return coarse || large;
}

void CPreviewPicture::Draw(CDC& dc, const CRect& position, CSize place, const CRect& view) const
{
    if (!m_picture || position.IsRectEmpty()) return;
    const CRect sheet(0, 0, place.cx, place.cy);
    const CRect vis(std::max(position.left, 0), std::max(position.top, 0), std::min(position.right, place.cx),
                    std::min(position.bottom, place.cy));
    // A Position entirely outside the place draws nothing.
    if (vis.right < vis.left || vis.bottom < vis.top) return;
    // The visible part of the placed picture, in the copy's pixels.
    const std::int64_t pw = std::int64_t(position.right) - position.left + 1;
    const std::int64_t ph = std::int64_t(position.bottom) - position.top + 1;
    const int cw = m_picture->Width(), ch = m_picture->Height();
    // The visible part maps to the copy in proportion. Example: a Position from -50, 200 wide, and
    // a copy 100 wide give sx = 50 * 100 / 200 = 25 for vis.left = 0.
    const int sx = int((vis.left - position.left) * std::int64_t(cw) / pw);
    const int sy = int((vis.top - position.top) * std::int64_t(ch) / ph);
    const int sw = std::max(1, int((std::int64_t(vis.right) - vis.left + 1) * cw / pw));
    const int sh = std::max(1, int((std::int64_t(vis.bottom) - vis.top + 1) * ch / ph));
    // The source part is kept inside the copy, even where rounding overshoots.
    const CRect src(sx, sy, std::min(cw, sx + sw), std::min(ch, sy + sh));
    const CRect dst = MapSheetRect(vis, sheet, view);
    if (dst.IsRectEmpty() || src.IsRectEmpty()) return;
    // The copy may be up to twice the shown size: what is shrunk further is averaged too (the
    // mask by AND, so that transparent pixels stay transparent).
    BitmapPtr smaller = Reduces(src.Width(), src.Height(), dst.Width(), dst.Height())
                            ? ReducedPart(*m_picture, src, dst.Width(), dst.Height())
                            : nullptr;
    const CRect from = smaller ? CRect(0, 0, smaller->Width(), smaller->Height()) : src;
    if (m_mask) {
        // When no smaller mask can be made, the else branch draws the unreduced picture and mask,
        // so the picture and the mask used always match.
        BitmapPtr smallerMask = smaller ? CreateBitmap(from.Width(), from.Height()) : nullptr;
        if (smallerMask) {
            CDC d(smallerMask.get()), m(m_mask.get());
            d.SetStretchBltMode(BLACKONWHITE);
            d.StretchBlt(0, 0, from.Width(), from.Height(), m, src.left, src.top, src.Width(), src.Height(), SRCCOPY);
            DrawTransparent(dc, *smaller, *smallerMask, dst, from);
        } else {
            DrawTransparent(dc, *m_picture, *m_mask, dst, src);
        }
        return;
    }
    CDC s(smaller ? smaller.get() : m_picture.get());
    // COLORONCOLOR only picks pixels, since any averaging was done above. The old mode is restored
    // afterwards.
    const int old = dc.SetStretchBltMode(COLORONCOLOR);
    dc.StretchBlt(dst.left, dst.top, dst.Width(), dst.Height(), s, from.left, from.top, from.Width(), from.Height(),
                  SRCCOPY);
    dc.SetStretchBltMode(old);
}
