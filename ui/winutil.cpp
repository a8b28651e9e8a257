/*
 * Tags widgets with a numeric control identifier kept as a dynamic Qt property, so windows can
 * look controls up by number. It also loads strings by identifier and splits command strings into
 * prompt and tooltip.
 */
#include "ui/winutil.h"

#include <QVariant>
#include <QWidget>

#include "resources/strings.h"

namespace {
constexpr const char* kIdProperty = "kolajuCtrlId";
}

void SetCtrlId(QWidget* widget, int id)
{
    if (widget) widget->setProperty(kIdProperty, id);
}

int CtrlId(const QWidget* widget)
{
    if (!widget) return 0;
    QVariant v = widget->property(kIdProperty);
    // An identifier of 0 cannot be told apart from no identifier.
    return v.isValid() ? v.toInt() : 0;
}

QWidget* FindCtrl(const QWidget* parent, int id)
{
    if (!parent) return nullptr;
    // findChildren searches all depths, so duplicates resolve to whichever comes first.
    for (QWidget* w : parent->findChildren<QWidget*>())
        if (CtrlId(w) == id) return w;
    return nullptr;
}

QString Text(unsigned id) { return Qs(LoadString(id)); }

QString PromptOf(const QString& commandString) { return commandString.section('\n', 0, 0); }

QString TooltipOf(const QString& commandString)
{
    return commandString.contains('\n') ? commandString.section('\n', 1) : QString();
}
