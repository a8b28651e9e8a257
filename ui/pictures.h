// The pictures of the windows, all drawn here: step pictures of the step guide, the arrow
// between steps, the guide bar's and guide line's icons, toolbar buttons, the start dialog's
// pictures, the splash picture and the program icon. Each is drawn for a device pixel ratio,
// so that it stays sharp on high-density screens.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <functional>

class QPainter;

namespace pictures {

using Painter = std::function<void(QPainter&)>;
// A transparent, antialiased pixmap of w x h logical pixels at dpr, drawn by paint.
QPixmap Draw(int w, int h, qreal dpr, const Painter& paint);
// An icon holding the picture at 1x and 2x.
QIcon IconOf(int w, int h, const Painter& paint);

// The magnifier of the zoom buttons in a square of size logical pixels from the origin: the
// lens outlined in ink, a plus (enlarge) or a minus (reduce) in accent.
void Magnifier(QPainter& p, bool plus, qreal size, const QColor& ink, const QColor& accent);

inline constexpr int kStepWidth = 36;   // step pictures: 36 x 24
inline constexpr int kStepHeight = 24;
inline constexpr int kStepCount = 35;   // indices 0..34

// Step picture of index (0..34; others draw the plain page); current: the coloured form.
QPixmap StepPicture(int index, bool current, qreal dpr = 1);
// The arrow between two steps (8 x 16), black on transparent.
QPixmap StepArrow(qreal dpr = 1);

// Icons by resource number: 133, 134 (scroll left, right), 168, 169 (next, back),
// 217, 218 (up and down marks of the guide line). Empty for other numbers.
QIcon GuideIcon(int id);
// The picture of an icon at its own size (16 x 16 or 32 x 32).
QPixmap GuideIconPixmap(int id, qreal dpr = 1);

// Toolbar button of a command (20 x 17); a null icon for commands without one.
QIcon ToolbarIcon(unsigned command);

// Start dialog pictures of the results 2001..2008 and 2011 (112 x 84).
QPixmap StartPicture(int result, qreal dpr = 1);
QPixmap SplashPicture(const QString& title, const QString& subtitle, qreal dpr = 1);
QIcon AppIcon();

}  // namespace pictures
