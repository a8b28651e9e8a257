// Renders the content panels to PNG files for looking at them: the main window at the text,
// clip-art and calendar steps of bundled templates, and each panel on its own.
//   contentpanels_snapshots OUTPUT-FOLDER LANGUAGE [WIDTHxHEIGHT]   (QT_FONT_DPI=192 for 192 dpi)
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <cstdlib>
#include <iostream>

#include "content/calendarobj.h"
#include "platform/testsupport/testsupport.h"
#include "resources/strings.h"
#include "ui/contentpanels/calendardlg.h"
#include "ui/contentpanels/clipartdlg.h"
#include "ui/contentpanels/textdlg.h"
#include "ui/contentpanels/tests/contentprogram.h"
#include "ui/controls.h"
#include "ui/uiids.h"

namespace {

// Pending events are processed first, so layout and painting from the last steps appear in the
// picture. A missing widget or a failed write is only reported; main still returns 0.
void Save(QWidget* w, const QString& file)
{
    if (!w) {
        std::cerr << "nothing to draw for " << file.toStdString() << "\n";
        return;
    }
    QCoreApplication::processEvents();
    if (!w->grab().save(file)) std::cerr << "cannot write " << file.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means a wrong number of arguments, the only error this program signals.
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: contentpanels_snapshots OUTPUT-FOLDER LANGUAGE [WIDTHxHEIGHT]\n";
        return 2;
    }
    // HOME, the XDG folders and KOLAJU_MACHINE_REG point into a temporary folder, set before
    // QApplication is created, so the run uses fresh settings.
    testsupport::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("KOLAJU_MACHINE_REG", (home / "machine.reg").c_str(), 1);
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString lang = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    QApplication app(argc, argv);
    resources::SetLanguage(lang.toStdString());
    // Example: folder "shots", language "ja", size "800x600" gives files named like
    // "shots/ja-800x600-text-main.png".
    QString prefix = out + "/" + lang + "-";
    QSize size;
    if (argc == 4) {
        const QStringList wh = QString::fromLocal8Bit(argv[3]).split('x');
        // Without exactly one 'x' the size stays invalid and the window is not resized, although
        // the argument still goes into the name. Non-numeric parts read as 0.
        if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        prefix += QString::fromLocal8Bit(argv[3]) + "-";
    }
    // Applied before a template opens, so the template is laid out at the requested size.
    auto resized = [&size](ContentProgram& program) {
        if (size.isValid()) program.p.Frame().resize(size);
        program.Settle();
    };
    {
        ContentProgram card(ids::kKindCard);
        resized(card);
        card.OpenTemplate("card/Birthday");
        card.GoToStep("Message");
        if (auto* text = card.Panel<CTextDlg>()) {
            text->TextEdit()->appendPlainText(lang == "ja" ? "いつもありがとう" : "With love");
            // Calling the timer handler directly commits now instead of waiting for the typing
            // delay.
            text->OnTypingTimer();
            card.Settle();
        }
        Save(&card.p.Frame(), prefix + "text-main.png");
        Save(card.Panel<CTextDlg>(), prefix + "text.png");
        card.GoToStep("Cake");
        Save(&card.p.Frame(), prefix + "clipart-main.png");
        Save(card.Panel<CClipArtDlg>(), prefix + "clipart.png");
    }
    {
        ContentProgram calendar(ids::kKindCalendar);
        resized(calendar);
        calendar.OpenTemplate("calendar/TwoMonths");
        calendar.GoToStep("Calendar");
        if (auto* dlg = calendar.Panel<CCalendarDlg>()) {
            // A coloured day and a stamped mark, as a user leaves them.
            const QRect r = dlg->PreviewRect();
            const int first = dlg->WorkingMonth()->GetFirstColumn();
            // Turns a day into the centre of its cell in a seven-column, six-row grid, with the
            // first row skipped. Example: first column 3, day 10 gives i = 12, column 5, row 2.
            auto cell = [&](int day) {
                const int i = day - 1 + first;
                return QPoint(r.x() + (i % 7) * r.width() / 7 + r.width() / 14, r.y() + (i / 7 + 1) * r.height() / 6 + r.height() / 12);
            };
            dlg->Click(cell(10), false);
            const CRect strip = dlg->StripArea();
            dlg->Click(QPoint(strip.left + 40, strip.top + 10), false);
            dlg->Click(cell(14), false);
            // Runs the pending entry step now rather than after its timer.
            dlg->OnEntryTimer();
            calendar.Settle();
        }
        // Each program lives in its own block, so the card is destroyed before the calendar is
        // made.
        Save(&calendar.p.Frame(), prefix + "calendar-main.png");
        Save(calendar.Panel<CCalendarDlg>(), prefix + "calendar.png");
    }
    return 0;
}
