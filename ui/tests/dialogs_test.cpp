#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/fsutil.h"
#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"
#include "ui/newframegroupdlg.h"
#include "ui/startdlg.h"
#include "ui/tests/ui_fixture.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

TEST(NewFrameGroup, NameCheck)
{
    testsupport::TempDir dir;
    platform::MakeFolders(dir / "Birthday");
    struct Case {
        const char* name;
        bool ok;
        unsigned message;
    } cases[] = {
        {"", false, sid::kGroupInput},        {"a:b", false, sid::kGroupBadChar}, {"x|y", false, sid::kGroupBadChar},
        {"q?", false, sid::kGroupBadChar},    {"Birthday", false, sid::kGroupExists},
        {"Summer", true, sid::kGroupOk},      {"..", false, sid::kGroupExists},
    };
    for (const Case& c : cases) {
        GroupNameCheck check = CheckGroupName(dir.Path(), c.name);
        EXPECT_EQ(check.ok, c.ok) << c.name;
        EXPECT_EQ(check.message, c.message) << c.name;
    }
}

TEST(NewFrameGroup, DialogFollowsTheTypedName)
{
    EnsureApp();
    testsupport::TempDir dir;
    CNewFrameGroupDlg dlg(nullptr, dir.Path());
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    EXPECT_EQ(dlg.MessageLine()->text(), Text(sid::kGroupInput));
    dlg.NameEdit()->setText("Spring:");
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    EXPECT_EQ(dlg.MessageLine()->text(), Text(sid::kGroupBadChar));
    dlg.NameEdit()->setText("Spring");
    EXPECT_TRUE(dlg.OkButton()->isEnabled());
    EXPECT_EQ(dlg.MessageLine()->text(), Text(sid::kGroupOk));
    EXPECT_EQ(dlg.GetName(), "Spring");
}

std::uint32_t StartDlgSetting()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    return ReadRegistryDword("Settings", "StartDlg", 7);
}

TEST(StartDialog, TheBoxWritesTheSettingAtEveryClick)
{
    EnsureApp();
    testsupport::ScopedSettings settings;
    {
        CStartDlg dlg;
        EXPECT_FALSE(dlg.SkipBox()->isChecked());
        dlg.SkipBox()->click();
        EXPECT_EQ(StartDlgSetting(), 1u);
        dlg.SkipBox()->click();
        EXPECT_EQ(StartDlgSetting(), 0u);
        dlg.SkipBox()->click();
        dlg.show();
        dlg.Button(ids::kKindCard)->click();
        EXPECT_EQ(dlg.result(), ids::kKindCard);
        EXPECT_EQ(StartDlgSetting(), 1u);
    }
    CStartDlg again;
    EXPECT_FALSE(again.SkipBox()->isChecked());  // unchecked every time it opens
    again.show();
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_EQ(again.result(), CStartDlg::kCancel);
    for (int kind : {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2011})
        EXPECT_NE(again.Button(kind), nullptr) << kind;
}

}  // namespace
