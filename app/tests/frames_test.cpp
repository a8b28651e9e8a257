// The logic behind the frame saving and export dialogs, and the export command.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/document.h"
#include "app/exportnames.h"
#include "app/framesave.h"
#include "app/ids.h"
#include "app/tests/fakes.h"
#include "app/usersettings.h"
#include "platform/fsutil.h"
#include "platform/registry.h"

namespace {

// The imaging module renders exports; here a stand-in writes a marker, or fails half-way.
auto Exporter(bool fails)
{
    // The document calls this with the chosen path, filter type and dpi, and the returned bool
    // reports success.
    return [fails](const std::string& path, int type, int dpi) {
        // A dpi of 0 adds no suffix, so a PNG writes "picture 3" while a PDF at 300 writes
        // "picture 4 at 300".
        const std::string resolution = dpi ? " at " + std::to_string(dpi) : "";
        // Even when failing, it writes a file first, so the test can check that the document
        // deletes the partial output.
        testsupport::WriteFile(path, fails ? "half" : "picture " + std::to_string(type) + resolution);
        return !fails;
    };
}

// Each test gets two frame groups under BaseDir1. The Hearts folder is shown by its mapped display
// name.
class Frames : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestKinds();
        platform::MakeFolders(frames / "Hearts");
        platform::MakeFolders(frames / "Flowers");
        SetMachineString("Frames", "BaseDir1", frames.Path());
        SetMachineString("Frames\\Mappings", "hearts", "Lovely hearts");
    }
    // Returns -1 when no group has that display name.
    int GroupIndex(const CFrameSaveModel& m, const std::string& name)
    {
        for (std::size_t i = 0; i < m.Groups().size(); ++i)
            if (m.Groups()[i].displayName == name) return int(i);
        return -1;
    }

    testsupport::ScopedSettings settings;
    testsupport::TempDir frames, own;
    FakeShell shell;
};

}  // namespace

TEST_F(Frames, PreselectionAndProposedName)
{
    // A constructor path preselects LastFrameGroup and proposes the file stem without its
    // extension as the name.
    SetUserString("Settings", "LastFrameGroup", "Lovely hearts");
    CFrameSaveModel m("/home/ann/Frames/star.BMP");
    ASSERT_EQ(m.Groups().size(), 2u);
    EXPECT_EQ(m.Selected(), GroupIndex(m, "Lovely hearts"));
    EXPECT_EQ(m.Name(), "star");
    m.PickFile(frames / "Flowers/rose.bmp");
    EXPECT_EQ(m.Name(), "rose");

    // With an empty path, the model preselects LastSavedFrameGroup instead. An unknown name falls
    // back to index 0.
    SetUserString("Settings", "LastSavedFrameGroup", "Flowers");
    EXPECT_EQ(CFrameSaveModel("").Selected(), GroupIndex(m, "Flowers"));
    SetUserString("Settings", "LastSavedFrameGroup", "No such group");
    EXPECT_EQ(CFrameSaveModel("").Selected(), 0);
}

TEST_F(Frames, OkNeedsAGroupAndAUsableName)
{
    CFrameSaveModel m("");
    m.Select(GroupIndex(m, "Flowers"));
    // Empty names, reserved path characters and ".." are rejected. A name that already ends in
    // ".bmp" is accepted.
    struct Case {
        const char* name;
        bool ok;
    } cases[] = {{"tulip", true}, {"", false}, {"a:b", false}, {"a/b", false}, {"a\\b", false},
                 {"what?", false}, {"\"q\"", false}, {"a|b", false}, {"..", false}, {"tulip.bmp", true}};
    for (const Case& c : cases) {
        m.SetName(c.name);
        EXPECT_EQ(m.CanConfirm(), c.ok) << c.name;
    }
    m.SetName("tulip");
    // The target is the selected group's folder plus the name with ".BMP" appended.
    EXPECT_EQ(m.TargetPath(), frames / "Flowers/tulip.BMP");
    platform::MakeFolders(frames / "Flowers/tulip.BMP");
    EXPECT_FALSE(m.CanConfirm());  // the target is a folder
    m.SetName("daisy");
    testsupport::WriteFile(frames / "Flowers/daisy.BMP", "old");
    chmod((frames / "Flowers/daisy.BMP").c_str(), 0444);
    if (access((frames / "Flowers/daisy.BMP").c_str(), W_OK) != 0) {
        EXPECT_FALSE(m.CanConfirm());  // read-only (not when the tests run as root)
    }
    // With no group selected, even a valid name cannot be confirmed.
    m.Select(-1);
    m.SetName("tulip");
    EXPECT_FALSE(m.CanConfirm());
}

TEST_F(Frames, ReplacingAsksAndRemembersTheGroup)
{
    CFrameSaveModel m("");
    m.Select(GroupIndex(m, "Lovely hearts"));
    m.SetName("big");
    testsupport::WriteFile(frames / "Hearts/big.BMP", "old");
    // The answers are consumed in order. No keeps the existing file and leaves the setting
    // unchanged, while the later Yes returns the target and records the group.
    shell.answers.push_back(MsgResult::No);
    EXPECT_FALSE(m.Confirm(shell));
    EXPECT_EQ(shell.messages.back(), sid::kFrameExists);
    EXPECT_NE(UserString("Settings", "LastSavedFrameGroup"), "Lovely hearts");  // only OK records it
    shell.answers.push_back(MsgResult::Yes);
    EXPECT_EQ(m.Confirm(shell), frames / "Hearts/big.BMP");
    EXPECT_EQ(UserString("Settings", "LastSavedFrameGroup"), "Lovely hearts");
}

TEST_F(Frames, NewGroups)
{
    CFrameSaveModel m("");
    // Without BaseDir2 there is nowhere to make a group, so the model beeps instead of showing a
    // message.
    EXPECT_FALSE(m.NewGroup(shell, "Mine"));  // no BaseDir2: a beep
    EXPECT_EQ(shell.beeps, 1);

    SetMachineString("Frames", "BaseDir2", own / "Frames");
    EXPECT_FALSE(m.NewGroup(shell, "../escape"));
    EXPECT_EQ(shell.messages.back(), sid::kCannotMakeFolder);
    // A successful new group creates its folder under BaseDir2 and becomes the selection.
    ASSERT_TRUE(m.NewGroup(shell, "Mine"));
    EXPECT_TRUE(platform::IsFolder(own / "Frames/Mine"));
    ASSERT_GE(m.Selected(), 0);
    EXPECT_EQ(m.Groups()[std::size_t(m.Selected())].displayName, "Mine");
}

TEST(ExportNames, FilterExtensions)
{
    // Names and patterns alternate between '|' marks and names lose their trailing spaces. The
    // extension comes from the pattern, not from the name's "(*jpg)".
    auto filters = ParseFilterText("Windows bitmap (*.bmp) |*.bmp| JPEG file (*jpg)|*.jpg|");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].name, "Windows bitmap (*.bmp)");
    EXPECT_EQ(FilterExtension(filters[1]), ".jpg");
    EXPECT_EQ(ApplyFilterExtension("/x/card.bmp", filters[1]), "/x/card.jpg");
    // A dot in a folder name is not taken as an extension, so ".bmp" is appended.
    EXPECT_EQ(ApplyFilterExtension("/x.y/card", filters[0]), "/x.y/card.bmp");
    EXPECT_EQ(FilterExtension(FileFilter{"All", {"*.*"}}), "");
}

TEST_F(Frames, ExportCommand)
{
    testsupport::TempDir out;
    CKolajuDoc doc(shell);
    doc.SetPathName(out / "birthday.KJU", false);
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        WriteRegistryDword("Settings", "DefaultImageType", 2);
    }
    // The user default of 2 appears as the request's filterIndex. The proposed name swaps
    // "birthday.KJU" to that filter's ".jpg".
    shell.fileAnswers.push_back(FileDialogResult{out / "birthday.jpg", 2});
    ASSERT_TRUE(doc.OnFileExport(Exporter(false)));
    const FileDialogRequest& r = shell.fileRequests.back();
    EXPECT_EQ(r.fileName, out / "birthday.jpg");
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_EQ(testsupport::ReadFile(out / "birthday.jpg"), "picture 2");

    shell.fileAnswers.push_back(FileDialogResult{out / "new.bmp", 1});
    // Even after a failed export, the chosen filter index 1 and the folder are remembered.
    EXPECT_FALSE(doc.OnFileExport(Exporter(true)));
    EXPECT_EQ(shell.messages.back(), sid::kFailedToSave);
    EXPECT_FALSE(platform::FileExists(out / "new.bmp"));  // made by the attempt: deleted
    {
        RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
        EXPECT_EQ(ReadRegistryDword("Settings", "DefaultImageType", 0), 1u);
    }
    EXPECT_EQ(LastUserFolder(), out.Path());

    // PNG and PDF follow the bitmap and JPEG filters; the resolution is offered and remembered.
    shell.fileAnswers.push_back(FileDialogResult{out / "birthday.pdf", 4, 2});
    ASSERT_TRUE(doc.OnFileExport(Exporter(false)));
    EXPECT_EQ(testsupport::ReadFile(out / "birthday.pdf"), "picture 4 at 300");
    shell.fileAnswers.push_back(FileDialogResult{out / "birthday.png", 3, 0});
    ASSERT_TRUE(doc.OnFileExport(Exporter(false)));
    // This request was made before the PNG answer, so it carries the PDF's remembered filter 4 and
    // resolution choice 2.
    const FileDialogRequest& again = shell.fileRequests.back();
    ASSERT_EQ(again.filters.size(), 4u);
    EXPECT_EQ(FilterExtension(again.filters[2]), ".png");
    EXPECT_EQ(FilterExtension(again.filters[3]), ".pdf");
    EXPECT_EQ(again.filterIndex, 4);
    EXPECT_EQ(again.choice, 2);
    EXPECT_EQ(again.choices.size(), 4u);
    EXPECT_EQ(testsupport::ReadFile(out / "birthday.png"), "picture 3");
}
