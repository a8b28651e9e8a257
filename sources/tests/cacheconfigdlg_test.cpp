// The cache settings dialog: what it shows, clearing, and the new limit.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gmock/gmock.h>

#include "sources/tests/cachetest.h"
#include "sources/tests/qtapp.h"
#include "sources/ui/cacheconfigdlg.h"

using testsupport::WriteFile;

TEST(CacheConfigDlg, ShowsClearsAndSetsTheLimit)
{
    TestApp();
    CScopedCacheFolder cache;
    for (const char* set : {"00000001", "00000002"}) {
        // Each set holds 786 432 bytes in its .NPI, so the two sets come to 1 572 864 bytes, which
        // the dialog shows as 1.5 MB (1 572 864 / 1 048 576).
        WriteFile(cache / (std::string(set) + ".NPI"), std::string(786432, 0));
        WriteFile(cache / (std::string(set) + ".IDX"), "");
        WriteFile(cache / (std::string(set) + ".NPM"), "");
    }
    CCacheConfigDlg dlg;
    // The field counts megabytes: setting 1 below stores a limit of 1 048 576 bytes.
    EXPECT_EQ(dlg.LimitField()->value(), 16);
    EXPECT_EQ(dlg.LimitField()->minimum(), 1);
    EXPECT_EQ(dlg.LimitField()->maximum(), 2047);
    EXPECT_EQ(dlg.SizeField()->text(), "1.5 MB");
    EXPECT_EQ(dlg.CountField()->text(), "2");
    dlg.LimitField()->setValue(1);
    // Accepting stores the new limit and trims the cache to it at once.
    dlg.accept();
    EXPECT_EQ(GetCacheLimit(), 1048576u);
    EXPECT_EQ(GetCacheEntryCount(), 1);  // 1.5 MB over a 1 MB limit: one set went

    CCacheConfigDlg again;
    EXPECT_EQ(again.LimitField()->value(), 1);
    // Clearing updates the size and count fields in the open dialog straight away.
    again.ClearButton()->click();
    EXPECT_EQ(again.SizeField()->text(), "0.0 MB");
    EXPECT_EQ(again.CountField()->text(), "0");
    // A screenshot is saved only when the environment variable names a folder.
    if (const char* out = std::getenv("KOLAJU_SNAPSHOT_DIR")) again.grab().save(QString(out) + "/cacheconfig.png");
}
