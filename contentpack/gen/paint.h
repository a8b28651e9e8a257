// Helpers of the content generator: canvases, fonts, and writing pictures in the formats the
// programs read (one-bit, 24-bit and 8-bit Windows bitmaps, JPEG).
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <string>

namespace gen {

inline constexpr QRgb kPureBlue = 0xFF0000FF;  // the transparent colour of frames and marks

// A canvas filled with a colour (transparent by default).
QImage Canvas(int width, int height, QColor fill = Qt::transparent);
// Draws at `oversample` times the size (coordinates of the final size; black brush, no pen)
// and reduces the result to width x height.
QImage Render(int width, int height, int oversample, QColor fill, const std::function<void(QPainter&, const QRectF&)>& draw);
// A painter with antialiasing on.
void Smooth(QPainter& p);
QFont Font(const char* family, double pixelSize, bool bold = false);

// Fills text with the painter's brush so that its ink is centred in the rectangle.
void DrawCentred(QPainter& p, const QRectF& box, const QString& text, const QFont& font);
// The largest pixel size (at most maxSize) at which the text's ink fits the box.
double FitSize(const QString& text, const char* family, bool bold, const QSizeF& box, double maxSize);

// Transparent pixels (alpha below one half) become pure blue, the others their own opaque
// colour, so that no fringe of mixed blue remains.
QImage OnBlue(const QImage& image);
QImage OnWhite(const QImage& image);

// One-bit bitmap: black where the pixel is darker than the threshold (on white).
void SaveMono(const QImage& image, const std::string& path, int threshold = 128);
void Save24(const QImage& image, const std::string& path);
// Eight-bit bitmap with a palette made for the picture; pure blue keeps its own entry.
void Save8(const QImage& image, const std::string& path);
void SaveJpeg(const QImage& image, const std::string& path, int quality);

// Creates the folder (and its parents); stops the generator when it cannot.
void MakeFolder(const std::string& path);
[[noreturn]] void Fail(const std::string& what);

}  // namespace gen
