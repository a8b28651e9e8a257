// Small helpers shared by the windows: control identifiers on widgets (the design addresses
// controls and panes by number), text and geometry conversions, strings by identifier.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string>

#include "platform/geometry.h"

class QWidget;

void SetCtrlId(QWidget* widget, int id);
int CtrlId(const QWidget* widget);  // 0 when none was set
// The first child (at any depth) with that identifier, or null.
QWidget* FindCtrl(const QWidget* parent, int id);

inline QString Qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string Ss(const QString& s) { return s.toStdString(); }
QString Text(unsigned id);  // LoadString as a QString

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
// Rectangles of the drawing layer exclude right and bottom, as QRect's width does.
inline QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline CRect FromQRect(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }

// The command prompt of a command string: the text before its line break; the tooltip is the
// text after it.
QString PromptOf(const QString& commandString);
QString TooltipOf(const QString& commandString);
