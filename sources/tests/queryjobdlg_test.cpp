// The print-order question: each button ends the dialog with its result.
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>

#include "resources/strings.h"
#include "sources/tests/qtapp.h"
#include "sources/ui/messageboxprompt.h"
#include "sources/ui/queryjobdlg.h"


TEST(QueryJobDlg, EachButtonEndsWithItsResult)
{
    TestApp();
    // For each result the dialog must have a labelled button. exec blocks in its own event loop,
    // so a zero-delay timer queues the click to run inside that loop, and exec must return the
    // button's result with the dialog hidden.
    for (int result : {sources::kJobsNewOrder, sources::kJobsKeep, sources::kJobsCancel}) {
        CQueryJobDlg dlg;
        ASSERT_TRUE(dlg.Button(result));
        EXPECT_FALSE(dlg.Button(result)->text().isEmpty());
        QTimer::singleShot(0, &dlg, [&] { dlg.Button(result)->click(); });
        EXPECT_EQ(dlg.exec(), result);
        EXPECT_FALSE(dlg.isVisible());
    }
    CQueryJobDlg dlg;
    // Rejecting the dialog without any button must give the cancel button's result.
    QTimer::singleShot(0, &dlg, [&] { dlg.reject(); });
    EXPECT_EQ(dlg.exec(), sources::kJobsCancel);
}

TEST(QueryJobDlg, PromptAsksThroughTheDialog)
{
    TestApp();
    CMessageBoxPrompt prompt;
    // The prompt makes its own dialog, so the timer finds it among the visible top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<CQueryJobDlg*>(w); dlg && dlg->isVisible()) dlg->Button(sources::kJobsKeep)->click();
    });
    EXPECT_EQ(prompt.QueryEarlierJobs(), sources::kJobsKeep);
}

TEST(QueryJobDlg, RendersInEveryLanguage)
{
    TestApp();
    const char* out = std::getenv("KOLAJU_SNAPSHOT_DIR");
    for (const char* lang : {"ja", "en", "de", "es", "fr"}) {
        resources::SetLanguage(lang);
        CQueryJobDlg dlg;
        dlg.adjustSize();
        EXPECT_FALSE(dlg.windowTitle().isEmpty()) << lang;
        // Snapshots are saved, one PNG per language, only when KOLAJU_SNAPSHOT_DIR is set.
        if (out) dlg.grab().save(QString("%1/queryjob-%2.png").arg(out, lang));
    }
    resources::SetLanguage("en");
}
