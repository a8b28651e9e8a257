// The transparency panel's texts fit its controls in every language, at 96 dpi and with the
// fonts and the control pane of a 192 dpi screen.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "maskedit/ui/transparentdlg.h"
#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"
#include "ui/tests/ui_fixture.h"

namespace {

// What a child needs beside what it has, or an empty text when it fits.
std::string Overflow(const QWidget& panel, const QWidget& w)
{
    // The child's rectangle is mapped into the panel's coordinates, so a child pushed past the
    // panel's edge is caught first.
    const QRect inPanel(w.mapTo(&panel, QPoint(0, 0)), w.size());
    if (!panel.rect().contains(inPanel)) return "outside the panel";
    const QSize need = w.sizeHint();
    // The size hint is compared with the actual size; for example, a button wanting 120 x 24 in
    // 100 x 24 reports "needs 120x24, has 100x24".
    if (need.width() > w.width() || need.height() > w.height())
        return "needs " + std::to_string(need.width()) + "x" + std::to_string(need.height()) + ", has " +
               std::to_string(w.width()) + "x" + std::to_string(w.height());
    return {};
}

std::string Describe(const QWidget& w)
{
    // Buttons and labels are named by their text, and other widgets by their class name.
    if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return "button \"" + b->text().toStdString() + "\"";
    if (auto* l = qobject_cast<const QLabel*>(&w)) return "label \"" + l->text().toStdString() + "\"";
    return w.metaObject()->className();
}

}  // namespace

TEST(TransparencyPanel, TextsFitInEveryLanguageAtBothDensities)
{
    EnsureApp();
    // The current language and application font are kept so they can be restored after the loops.
    const std::string language = resources::CurrentLanguage();
    const QFont font = QApplication::font();
    for (const char* lang : {"ja", "en", "de", "es", "fr"}) {
        for (int dpi : {96, 192}) {
            SCOPED_TRACE(std::string(lang) + " at " + std::to_string(dpi) + " dpi");
            resources::SetLanguage(lang);
            // Fresh settings are used for each language and density.
            testsupport::ScopedSettings settings;
            QFont scaled = font;
            // At 192 dpi the point size doubles.
            scaled.setPointSizeF(font.pointSizeF() * dpi / 96);
            QApplication::setFont(scaled);
            // The control pane's panel area of a 900 x 640 main window.
            QWidget pane;
            // The pane is 310 x 440 at 96 dpi and 620 x 880 at 192 dpi.
            pane.resize(310 * dpi / 96, 440 * dpi / 96);
            CImageTransparentDlg dlg;
            ASSERT_TRUE(dlg.Create(&pane));
            dlg.setGeometry(pane.rect());
            pane.show();
            dlg.show();
            QApplication::processEvents();
            // The panel as a whole must fit its minimum size into the pane.
            EXPECT_LE(dlg.minimumSizeHint().width(), dlg.width());
            EXPECT_LE(dlg.minimumSizeHint().height(), dlg.height());
            for (QWidget* w : dlg.findChildren<QWidget*>()) {
                // Only visible buttons and labels are checked.
                if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w))) continue;
                // Word-wrapping labels are left out, since their text can flow onto more lines.
                if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) continue;
                const std::string overflow = Overflow(dlg, *w);
                EXPECT_TRUE(overflow.empty()) << Describe(*w) << ": " << overflow;
            }
        }
    }
    QApplication::setFont(font);
    resources::SetLanguage(language);
}
