/*
 * Drawing helpers and picture writers for the content generator, all stopping the process through
 * Fail when a folder, buffer or file cannot be made. Render oversamples drawing and reduces it
 * smoothly. Save24, SaveMono and Save8 turn a QImage into a bitmap object and hand it to
 * WriteBmpFile at 24, 1 or 8 bits. Save8 reserves palette index 0 for kPureBlue and fills the rest
 * from a median cut of the picture's other colours. OnBlue and Save8 move any opaque pure-blue
 * colour to (0,0,254), keeping that value only for transparency.
 */
#include "contentpack/gen/paint.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "imaging/imagefile.h"
#include "platform/atomicfile.h"
#include "platform/fsutil.h"
#include "platform/gdi/qimage.h"

namespace gen {

void Fail(const std::string& what)
{
    std::fprintf(stderr, "kolaju_contentgen: %s\n", what.c_str());
    // Exits with status 1 and never returns, as the [[noreturn]] declaration requires; callers
    // rely on this to skip their own error paths.
    std::exit(1);
}

void MakeFolder(const std::string& path)
{
    if (!platform::MakeFolders(path)) Fail("cannot make " + path);
}

QImage Canvas(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QImage Render(int width, int height, int oversample, QColor fill, const std::function<void(QPainter&, const QRectF&)>& draw)
{
    // The painter is scaled so the callback works in final-size coordinates: width 256 with
    // oversample 2 gives a 512×512 canvas and a box of (0,0,256,256).
    QImage image = Canvas(width * oversample, height * oversample, fill);
    QPainter p(&image);
    Smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.scale(oversample, oversample);
    draw(p, QRectF(0, 0, width, height));
    p.end();
    // The smooth reduction averages each oversample×oversample block, which gives the shape
    // antialiased edges at the target size.
    return image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont Font(const char* family, double pixelSize, bool bold)
{
    QFont f(QString::fromUtf8(family));
    // The pixel size is truncated to an int and kept at least 1, so 12.7 becomes 12, and FitSize's
    // half steps 12.5 and 12 measure the same font.
    f.setPixelSize(std::max(1, int(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

namespace {

QRectF InkRect(const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path.boundingRect();
}

}  // namespace

void DrawCentred(QPainter& p, const QRectF& box, const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    p.save();
    // Moves the outline so that its ink centre lands on the box centre; save and restore keep the
    // caller's transform and pen.
    p.translate(box.center() - ink.center());
    p.setPen(Qt::NoPen);
    p.drawPath(path);
    p.restore();
}

double FitSize(const QString& text, const char* family, bool bold, const QSizeF& box, double maxSize)
{
    // Shrinks in 0.5 steps until the ink fits or the size is 4 or less; e.g. maxSize 20 that first
    // fits at 17.5 takes six measurements. At 4 or below, the size is returned without checking
    // that it fits.
    double size = maxSize;
    while (size > 4) {
        const QRectF ink = InkRect(text, Font(family, size, bold));
        if (ink.width() <= box.width() && ink.height() <= box.height()) break;
        size -= 0.5;
    }
    return size;
}

QImage OnBlue(const QImage& image)
{
    QImage src = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            // Converting to non-premultiplied ARGB32 first means the kept colour channels are not
            // darkened by alpha; alpha 127 becomes blue, alpha 128 keeps its colour at full
            // opacity.
            QRgb c = qAlpha(in[x]) < 128 ? kPureBlue : (in[x] | 0xFF000000);
            // An opaque pixel that happens to be exactly pure blue is nudged to (0,0,254), so it
            // is not read as transparent.
            if (c != kPureBlue && qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 255) c = qRgb(0, 0, 254);
            o[x] = c;
        }
    }
    return out;
}

QImage OnWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    return out;
}

void SaveMono(const QImage& image, const std::string& path, int threshold)
{
    const QImage src = OnWhite(image);
    BitmapPtr mono = CreateBitmap(src.width(), src.height());
    if (!mono) Fail("no memory for " + path);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        // qGray weighs the channels into one brightness; the bit is true for pixels at or above
        // the threshold, after flattening on white.
        for (int x = 0; x < src.width(); ++x) SetBit(mono->RowFromTop(y), x, qGray(in[x]) >= threshold);
    }
    if (!WriteBmpFile(path, *mono, 1)) Fail("cannot write " + path);
}

void Save24(const QImage& image, const std::string& path)
{
    // A 24-bit bitmap has no alpha, so images with an alpha channel are first composited over
    // white.
    BitmapPtr dib = FromQImage(image.hasAlphaChannel() ? OnWhite(image) : image);
    if (!dib || !WriteBmpFile(path, *dib, 24)) Fail("cannot write " + path);
}

namespace {

// Median cut over the picture's colours: up to `count` representative colours.
std::vector<QRgb> MedianCut(const std::map<QRgb, int>& histogram, int count)
{
    // A set of distinct colours with their pixel counts; Range(shift) is the spread of one channel
    // (16 red, 8 green, 0 blue) within the set.
    struct Box {
        std::vector<std::pair<QRgb, int>> colors;
        int Range(int shift) const
        {
            int lo = 255, hi = 0;
            for (auto [c, n] : colors) lo = std::min(lo, int((c >> shift) & 0xFF)), hi = std::max(hi, int((c >> shift) & 0xFF));
            return hi - lo;
        }
    };
    std::vector<Box> boxes(1);
    for (const auto& e : histogram) boxes[0].colors.push_back(e);
    // Each round splits the box whose widest channel spread is largest; ties keep the first box
    // found.
    while (int(boxes.size()) < count) {
        int best = -1, bestRange = 0, bestShift = 0;
        for (int i = 0; i < int(boxes.size()); ++i)
            for (int shift : {16, 8, 0})
                if (boxes[std::size_t(i)].colors.size() > 1 && boxes[std::size_t(i)].Range(shift) > bestRange)
                    best = i, bestRange = boxes[std::size_t(i)].Range(shift), bestShift = shift;
        // No box with two or more colours remains, so the palette can have fewer than `count`
        // entries.
        if (best < 0) break;
        auto& colors = boxes[std::size_t(best)].colors;
        std::sort(colors.begin(), colors.end(),
                  [&](auto a, auto b) { return ((a.first >> bestShift) & 0xFF) < ((b.first >> bestShift) & 0xFF); });
        long total = 0, half = 0;
        for (auto [c, n] : colors) total += n;
        std::size_t cut = 1;
        // Finds the weighted median: the first cut where the pixels before it reach half the
        // total.
        for (; cut < colors.size(); ++cut) {
            half += colors[cut - 1].second;
            if (half * 2 >= total) break;
        }
        // Counts 1, 1, 8 give total 10: the loop ends with cut 3, clamped to 2, so the boxes
        // become {1,1} and {8}.
        cut = std::min(cut, colors.size() - 1);  // both halves keep at least one colour
        Box upper;
        upper.colors.assign(colors.begin() + long(cut), colors.end());
        colors.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Box& b : boxes) {
        double r = 0, g = 0, bl = 0, n = 0;
        // Each palette entry is the pixel-weighted mean colour of its box, rounded to the nearest
        // value.
        for (auto [c, k] : b.colors) r += qRed(c) * k, g += qGreen(c) * k, bl += qBlue(c) * k, n += k;
        if (n > 0) palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5)));
    }
    return palette;
}

}  // namespace

void Save8(const QImage& image, const std::string& path)
{
    // Alpha is ignored here, because every pixel is OR-ed to full opacity before any comparison.
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> histogram;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x)
            if ((in[x] | 0xFF000000) != kPureBlue) ++histogram[in[x] | 0xFF000000];
    }
    // Index 0 is pure blue; the median cut supplies up to 255 further entries, and one that
    // averages to pure blue is moved to (0,0,254).
    std::vector<QRgb> palette = {kPureBlue};
    for (QRgb c : MedianCut(histogram, 255))
        palette.push_back(c == kPureBlue ? qRgb(0, 0, 254) : c);
    BITMAPINFO info;
    info.bmiHeader.biWidth = src.width();
    info.bmiHeader.biHeight = src.height();
    info.bmiHeader.biBitCount = 8;
    for (QRgb c : palette) info.bmiColors.push_back(RGBQUAD{std::uint8_t(qBlue(c)), std::uint8_t(qGreen(c)), std::uint8_t(qRed(c)), 0});
    info.bmiColors.resize(256);
    BitmapPtr dib = CreateDIBSection(info);
    if (!dib) Fail("no memory for " + path);
    // Caches the chosen index per distinct colour, so each colour is searched only once.
    std::map<QRgb, std::uint8_t> nearest;
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        std::uint8_t* row = dib->RowFromTop(y);
        for (int x = 0; x < src.width(); ++x) {
            const QRgb c = in[x] | 0xFF000000;
            if (c == kPureBlue) { row[x] = 0; continue; }
            auto it = nearest.find(c);
            if (it == nearest.end()) {
                // The search starts at 1, so only pure blue itself maps to index 0.
                int best = 1, bestDistance = 1 << 30;
                for (int i = 1; i < int(palette.size()); ++i) {
                    const int dr = qRed(c) - qRed(palette[std::size_t(i)]), dg = qGreen(c) - qGreen(palette[std::size_t(i)]),
                              db = qBlue(c) - qBlue(palette[std::size_t(i)]);
                    // Squared differences weighted 3:4:2 for red, green and blue; e.g. (10,20,30)
                    // against (12,20,25) gives 3·4 + 0 + 2·25 = 62. The largest value, 9·255²,
                    // fits in an int.
                    const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                    if (d < bestDistance) bestDistance = d, best = i;
                }
                it = nearest.emplace(c, std::uint8_t(best)).first;
            }
            row[x] = it->second;
        }
    }
    if (!WriteBmpFile(path, *dib, 8)) Fail("cannot write " + path);
}

void SaveJpeg(const QImage& image, const std::string& path, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The JPEG is encoded in memory first and then written atomically; the conversion to RGB32
    // drops any alpha.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", quality) ||
        !platform::WriteFileAtomically(path, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        Fail("cannot write " + path);
}

}  // namespace gen
