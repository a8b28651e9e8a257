// The copies a JPEG photo is drawn from. The picture object keeps a photo as its file, its turn
// and its corrections, and makes the picture at the scale each draw needs: decoded at the
// smallest DCT scale that still gives the pixels drawn (one decode per file and scale, shared),
// then turned, mirrored and corrected. The screen keeps the copy it drew last; a print or an
// export holds its copies only while it draws. The full-size picture is made only when someone
// asks for it (GetPicture). A cut-out photo is drawn from the same copies, through its mask
// brought to the copy's size; its edge is still worked out from the full-size mask.
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/document.h"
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

// A fingerprint of a mask's bits: the mask editor changes masks in place.
std::uint64_t MaskSum(const CBitmap& mask)
{
    std::uint64_t sum = std::uint64_t(mask.Width()) << 32 | std::uint32_t(mask.Height());
    const std::size_t bytes = (std::size_t(mask.Width()) + 7) / 8;
    for (int y = 0; y < mask.Height(); ++y) {
        const std::uint8_t* row = mask.RowFromTop(y);
        std::size_t i = 0;
        for (std::uint64_t v; i + 8 <= bytes; i += 8) {
            std::memcpy(&v, row + i, 8);
            sum = (sum ^ v) * 0x100000001B3ull + (sum >> 29);
        }
        for (; i < bytes; ++i) sum = (sum ^ row[i]) * 0x100000001B3ull + (sum >> 29);
    }
    return sum;
}

// A one-bit mask brought down to w x h (no larger than it). A pixel is shown where all the mask
// pixels under it are, so that colours from the hidden part of the picture never reach the
// edge; and where some are and no neighbour wholly shown can lend its colour, so that lines
// thinner than a pixel keep theirs.
BitmapPtr MaskAtSize(const CBitmap& mask, int w, int h)
{
    const int W = mask.Width(), H = mask.Height();
    if (mask.BitCount() != 1 || w <= 0 || h <= 0 || w > W || h > H) return nullptr;
    enum : std::uint8_t { kNone, kSome, kAll };
    std::vector<std::uint8_t> state;
    std::vector<int> column, area, count;
    try {
        state.resize(std::size_t(w) * std::size_t(h));
        column.resize(std::size_t(W));
        area.assign(std::size_t(w), 0);
        count.resize(std::size_t(w));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    for (int x = 0; x < W; ++x) ++area[std::size_t(column[std::size_t(x)] = int(std::int64_t(x) * w / W))];
    for (int cy = 0, y = 0; cy < h; ++cy) {
        std::fill(count.begin(), count.end(), 0);
        const int top = y;
        for (; y < H && std::int64_t(y) * h / H == cy; ++y) {
            const std::uint8_t* row = mask.RowFromTop(y);
            for (int x0 = 0; x0 < W; x0 += 8) {
                const std::uint8_t v = row[x0 / 8];
                if (!v) continue;
                const int n = std::min(8, W - x0);
                if (v == 0xFF && n == 8 && column[std::size_t(x0)] == column[std::size_t(x0) + 7]) {
                    count[std::size_t(column[std::size_t(x0)])] += 8;
                    continue;
                }
                for (int i = 0; i < n; ++i)
                    if (v & (0x80 >> i)) ++count[std::size_t(column[std::size_t(x0 + i)])];
            }
        }
        std::uint8_t* out = &state[std::size_t(cy) * std::size_t(w)];
        for (int cx = 0; cx < w; ++cx) {
            const int c = count[std::size_t(cx)];
            out[cx] = c == 0 ? kNone : c == area[std::size_t(cx)] * (y - top) ? kAll : kSome;
        }
    }
    BitmapPtr out = CreateMonoBitmap(w, h, true);
    if (!out) return nullptr;
    auto at = [&](int x, int y) { return state[std::size_t(y) * std::size_t(w) + std::size_t(x)]; };
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = out->RowFromTop(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t s = at(x, y);
            bool shown = s == kAll;
            if (s == kSome) {
                shown = true;
                for (int ny = std::max(0, y - 1); shown && ny <= std::min(h - 1, y + 1); ++ny)
                    for (int nx = std::max(0, x - 1); shown && nx <= std::min(w - 1, x + 1); ++nx) shown = at(nx, ny) != kAll;
            }
            if (shown) SetBit(row, x, 1);
        }
    }
    return out;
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
    SharedImage decoded;
    if (m_smallest && eighths == m_jpeg.eighths) {
        decoded = m_smallest;
    } else {
        // Only the file as it was loaded gives this picture: one moved, deleted or written over
        // since (another size, time or picture) gives nothing, and draws fall back on the copies
        // still held.
        const bool same = m_fileKey && PictureKeyOf(m_file) == m_fileKey;
        JpegScale scale;
        PictureReport report;
        if (same) decoded = LoadSharedScaled(m_file, eighths, &scale, &report);
        if (decoded && (scale.fullWidth != m_jpeg.fullWidth || scale.fullHeight != m_jpeg.fullHeight)) decoded.reset();
        m_fileLost = !decoded && report.state != PictureState::NoMemory;
        if (m_fileLost && GetDocument()) GetDocument()->NoteLostPictureFile(m_file);
    }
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
    if (c.Manual() &&
        !(cur->ColorBalanceInto(*cur, c.red, c.green, c.blue, c.brightness) &&
          cur->SharpenReducedInto(*cur, c.sharpness, eighths, m_jpeg.loadEighths)))
        return nullptr;
    return cur->ToDIBSection();
}

std::shared_ptr<const CBitmap> CImageObj::PictureAtLeast(CSize size) const
{
    if (!m_jpegFile || m_picture) return m_picture;
    const JpegScale shown = ShownScale();
    std::shared_ptr<const CBitmap> copy = DerivedAt(std::min(EighthsFor(shown, size.cx, size.cy), shown.loadEighths));
    int eighths = 0;
    return copy ? copy : BestHeld(eighths);
}

std::shared_ptr<const CBitmap> CImageObj::BestHeld(int& eighths) const
{
    eighths = 0;
    if (m_picture) return m_picture;
    if (m_drawn) {
        eighths = m_drawnEighths;
        return m_drawn;
    }
    eighths = m_jpeg.eighths;
    return m_smallest ? DerivedAt(m_jpeg.eighths) : nullptr;
}

std::shared_ptr<const CBitmap> CImageObj::MaskFor(const CBitmap& copy, bool print) const
{
    if (!m_mask) return nullptr;
    if (copy.Width() == m_mask->Width() && copy.Height() == m_mask->Height())
        return std::shared_ptr<const CBitmap>(std::shared_ptr<void>(), m_mask.get());  // not owned: the object's own
    const std::uint64_t sum = print ? 0 : MaskSum(*m_mask);
    if (!print && m_drawnMask && m_drawnMask->Width() == copy.Width() && m_drawnMask->Height() == copy.Height() &&
        m_drawnMaskSum == sum)
        return m_drawnMask;
    std::shared_ptr<const CBitmap> made = MaskAtSize(*m_mask, copy.Width(), copy.Height());
    if (!print && made) m_drawnMask = made, m_drawnMaskSum = sum;
    return made;
}

CImageObj::DrawSource CImageObj::SourceFor(const CRect& part, int targetW, int targetH, bool print) const
{
    m_lastEighths = 0;
    const JpegScale shown = ShownScale();
    const int loadW = shown.loadWidth, loadH = shown.loadHeight;
    if (!m_jpegFile || loadW <= 0 || loadH <= 0 || part.Width() <= 0 || part.Height() <= 0)
        return {Picture(), part, m_mask.get(), part, nullptr, nullptr};
    // The whole picture at the size at which the part gives the target's pixels.
    const std::int64_t needW = std::min<std::int64_t>(loadW, CeilDiv(std::int64_t(loadW) * targetW, part.Width()));
    const std::int64_t needH = std::min<std::int64_t>(loadH, CeilDiv(std::int64_t(loadH) * targetH, part.Height()));
    int eighths = EighthsFor(shown, needW, needH);
    std::shared_ptr<const CBitmap> copy;
    if (eighths < shown.loadEighths) {
        copy = !print && m_drawn && m_drawnEighths == eighths ? m_drawn : DerivedAt(eighths);
    } else {
        // The full picture: the screen keeps it as the object's own, a print holds it only while
        // it draws.
        eighths = 0;
        if (print && !m_picture) copy = DerivedAt(m_jpeg.loadEighths);
        else if (Picture()) copy = m_picture;
    }
    // Keep showing, and print, what was shown when the file gives nothing now.
    if (!copy) copy = BestHeld(eighths);
    if (!copy) return {};
    // The screen keeps one copy besides the full picture: the one of the scale it now shows.
    if (!print) {
        if (copy == m_picture) m_drawn.reset(), m_drawnEighths = 0, m_drawnMask.reset();
        else m_drawn = copy, m_drawnEighths = eighths;
    }
    m_lastEighths = eighths;
    std::shared_ptr<const CBitmap> mask = MaskFor(*copy, print);
    if (m_mask && !mask) return {};
    const std::int64_t bw = copy->Width(), bh = copy->Height();
    CRect p(int(part.left * bw / loadW), int(part.top * bh / loadH), int(std::min(bw, CeilDiv(part.right * bw, loadW))),
            int(std::min(bh, CeilDiv(part.bottom * bh, loadH))));
    if (p.right <= p.left) p.right = std::min<int>(int(bw), p.left + 1), p.left = p.right - 1;
    if (p.bottom <= p.top) p.bottom = std::min<int>(int(bh), p.top + 1), p.top = p.bottom - 1;
    const CBitmap* bitmap = copy.get();
    const CBitmap* shownMask = mask.get();
    return {bitmap, p, shownMask, part, print ? std::move(copy) : nullptr, print ? std::move(mask) : nullptr};
}
