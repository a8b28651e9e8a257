/*
 * Creates the single QApplication the widget tests need, and lists the shown texts of a window
 * that are cut off or that stick out of it.
 */
#include "ui/tests/ui_fixture.h"

#include <QAbstractButton>
#include <QLabel>

void EnsureApp()
{
    // Static because QApplication keeps using argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "kolaju-ui-test";
    static char* argv[] = {name, nullptr};
    // The static initialiser runs once. If an application already exists, none is made.
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
}

std::vector<std::string> CutTexts(const QWidget& root)
{
    std::vector<std::string> cut;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString text;
        bool wraps = false;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            wraps = label->wordWrap();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
        } else {
            continue;
        }
        if (text.isEmpty()) continue;
        // A wrapping label fits when it is at least as tall as its text needs at its width.
        // Anything else needs its full hinted width and minimum height.
        const bool fits = wraps ? w->height() >= w->heightForWidth(w->width())
                                : w->width() >= w->sizeHint().width() && w->height() >= w->minimumSizeHint().height();
        if (!fits) cut.push_back(text.toStdString());
    }
    // A children rectangle outside the root's own rectangle means some child reaches past the
    // window's edge.
    if (!root.rect().contains(root.childrenRect())) cut.push_back("(overflows)");
    return cut;
}
