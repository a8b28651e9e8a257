/*
 * Tests of the undo machinery, driving CCmdHistory through RunCommand as the panels do. ValueObj
 * is an object whose single integer property is saved and loaded through CProperties, so each test
 * can see which snapshot was loaded last; BeepShell counts the beeps RunCommand gives on failure.
 * Each property command is built before its object changes, because its constructor takes the
 * before snapshot. It is then run, so it files itself into the history it was given or into the
 * current one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/document.h"
#include "app/obj.h"
#include "app/properties.h"
#include "app/shell.h"
#include "app/undo.h"
#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"

namespace {

// An object with one property, counting the change notices it gets.
class ValueObj : public CObj {
public:
    ValueObj() : CObj(nullptr) {}
    // The value is taken before failLoad is looked at, so a load reported as failed still leaves
    // the snapshot's value in the object.
    bool LoadProperties(CProperties& p) override
    {
        CObj::LoadProperties(p);
        std::int32_t v = 0;
        p.GetInt("Value", v);
        value = v;
        return !failLoad;
    }
    bool SaveProperties(CProperties& p) override
    {
        CObj::SaveProperties(p);
        p.AddInt("Value", value);
        return true;
    }
    int value = 0;
    bool failLoad = false;
};

class BeepShell : public NullShell {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

// Changes obj through a property snapshot, as a panel does.
bool Change(ValueObj& obj, int value, CCmdHistory& history)
{
    // Built before the value changes: the constructor saves the before snapshot, and Do then saves
    // the changed state as the after snapshot.
    auto cmd = std::make_unique<CCmdProperty>(&obj, &history);
    obj.value = value;
    return RunCommand(std::move(cmd), nullptr);
}

// The history keeps its limit of steps: the oldest go first, undo then stops where they were.
TEST(CommandHistory, KeepsTheMostRecentCommandsUpToItsLimit)
{
    for (std::size_t limit : {std::size_t(8), CCmdHistory::kDefaultLimit, std::size_t(1)}) {
        SCOPED_TRACE(limit);
        CCmdHistory history(limit);
        ValueObj obj;
        // One change more than the limit: with limit 8, nine changes file nine commands, and Add
        // drops the first one (0 to 1) and keeps the eight that go from 1 to 9.
        const int changes = int(limit) + 1;
        for (int i = 1; i <= changes; ++i) ASSERT_TRUE(Change(obj, i, history));
        EXPECT_EQ(history.size(), limit);
        // Undoing all kept commands reloads the before snapshot of the second change, which is 1.
        for (std::size_t i = 0; i < limit; ++i) EXPECT_TRUE(history.Undo()) << i;
        EXPECT_EQ(obj.value, 1);  // the first change is gone for good
        EXPECT_FALSE(history.Undo());
        EXPECT_FALSE(history.CanUndo());
        // Redoing reloads the after snapshots in order, ending at the last value, changes.
        for (std::size_t i = 0; i < limit; ++i) EXPECT_TRUE(history.Redo());
        EXPECT_EQ(obj.value, changes);
        EXPECT_FALSE(history.Redo());
    }
}

// A new document's history takes the user's setting, written back with 32 when missing and
// held within bounds when it is unusable.
TEST(CommandHistory, LimitComesFromTheUserSetting)
{
    testsupport::ScopedSettings settings;
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // With no stored value the setting reads as the default 32, and the next read, whose own
    // default is 0, finds 32 stored.
    EXPECT_EQ(UndoLimitSetting(), 32u);
    EXPECT_EQ(ReadRegistryDword("Settings", "UndoSteps", 0), 32u);
    const struct {
        std::uint32_t stored;
        std::size_t limit;
    } cases[] = {{50, 50}, {8, 8}, {0, CCmdHistory::kMinLimit}, {0xFFFFFFFFu, CCmdHistory::kMaxLimit}};
    for (const auto& c : cases) {
        WriteRegistryDword("Settings", "UndoSteps", c.stored);
        EXPECT_EQ(UndoLimitSetting(), c.limit) << c.stored;
    }
    WriteRegistryDword("Settings", "UndoSteps", 40);
    NullShell shell;
    // A document made after 40 is stored takes 40 as its history's limit.
    CKolajuDoc doc(shell);
    EXPECT_EQ(doc.GetHistory().Limit(), 40u);
}

TEST(CommandHistory, NewCommandAfterUndoDiscardsTheUndoneOnes)
{
    CCmdHistory history;
    ValueObj obj;
    Change(obj, 1, history);
    Change(obj, 2, history);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(obj.value, 1);
    // Add erases the undone second command before appending, so the history holds two commands and
    // nothing can be redone.
    Change(obj, 5, history);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo());
    EXPECT_EQ(history.size(), 2u);
    // The new command took its before snapshot at 1, so undoing it goes back to 1.
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(obj.value, 1);
}

TEST(CommandHistory, PropertySnapshotCoversTheLinkedObjects)
{
    CCmdHistory history;
    ValueObj picture, frame;
    picture.SetLink(&frame);
    picture.value = 1, frame.value = 10;
    // The constructor follows picture's link and builds a nested snapshot of frame with the same
    // history.
    auto cmd = std::make_unique<CCmdProperty>(&picture, &history);
    EXPECT_TRUE(cmd->IsUnchanged());
    frame.value = 20;
    EXPECT_FALSE(cmd->IsUnchanged());  // the linked frame counts
    picture.value = 2;
    ASSERT_TRUE(RunCommand(std::move(cmd), nullptr));
    EXPECT_EQ(history.size(), 1u);  // the nested snapshot is not filed on its own
    // Undo restores the picture and then the frame; Redo reloads both after snapshots, which Do
    // saved once frame held 20 and picture 2.
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(picture.value, 1);
    EXPECT_EQ(frame.value, 10);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(picture.value, 2);
    EXPECT_EQ(frame.value, 20);
}

TEST(CommandHistory, FailuresLeaveThePositionAndBeep)
{
    CCmdHistory history;
    ValueObj obj;
    Change(obj, 3, history);
    // The next Undo reloads the before snapshot, but LoadProperties reports failure, so the
    // position stays at 1.
    obj.failLoad = true;
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.Current(), 1u);
    obj.failLoad = false;

    // A rotation the picture refuses is deleted by its creator, with a beep.
    BeepShell shell;
    // The rotate function refuses, so Do fails before Record: RunCommand beeps and deletes the
    // command instead of filing it.
    auto refuse = std::make_unique<CCmdRotate>(&obj, 90, false, [](int, bool) { return false; }, &history);
    EXPECT_FALSE(RunCommand(std::move(refuse), &shell));
    EXPECT_EQ(shell.beeps, 1);
    EXPECT_EQ(history.size(), 1u);
}

TEST(CommandHistory, RotationIsUndoneByTheOppositeTurn)
{
    CCmdHistory history;
    ValueObj obj;
    std::vector<std::pair<int, bool>> calls;
    auto rotate = [&](int a, bool m) { calls.emplace_back(a, m); return true; };
    ASSERT_TRUE(RunCommand(std::make_unique<CCmdRotate>(&obj, 90, false, rotate, &history), nullptr));
    ASSERT_TRUE(RunCommand(std::make_unique<CCmdRotate>(&obj, 0, true, rotate, &history), nullptr));
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Undo());
    ASSERT_TRUE(history.Redo());
    // The two Do calls, then the undo of the mirror, (360 - 0) % 360 = 0 with mirror, then the
    // undo of the turn, (360 - 90) % 360 = 270, then Redo's second Do of the turn, which is not
    // filed again.
    std::vector<std::pair<int, bool>> want{{90, false}, {0, true}, {0, true}, {270, false}, {90, false}};
    EXPECT_EQ(calls, want);
}

TEST(CommandHistory, InvalidateEmptiesTheHistoryAndCannotBeUndone)
{
    CCmdHistory history;
    ValueObj obj;
    Change(obj, 1, history);
    Change(obj, 2, history);
    // Its Do clears the history and never calls Record, so RunCommand deletes it and nothing is
    // left to undo.
    ASSERT_TRUE(RunCommand(std::make_unique<CCmdInvalidate>(&history), nullptr));
    EXPECT_EQ(history.size(), 0u);
    EXPECT_FALSE(history.CanUndo());
    CCmdInvalidate invalidate(&history);
    EXPECT_FALSE(invalidate.Undo());
    EXPECT_EQ(invalidate.GetClassId(), kCmdClassInvalidate);
}

TEST(CommandHistory, CommandsFileIntoTheCurrentDocumentsHistory)
{
    CCmdHistory history;
    SetCurrentCommandHistory(&history);
    ValueObj obj;
    // No history is given, so the constructor takes the current one.
    auto cmd = std::make_unique<CCmdProperty>(&obj);
    EXPECT_EQ(cmd->GetHistory(), &history);
    obj.value = 4;
    EXPECT_TRUE(RunCommand(std::move(cmd), nullptr));
    EXPECT_EQ(history.size(), 1u);
    // Reset, because this history is destroyed at the end of the test.
    SetCurrentCommandHistory(nullptr);

    // Without any history the command runs and is simply dropped.
    auto loose = std::make_unique<CCmdProperty>(&obj);
    EXPECT_EQ(loose->GetHistory(), nullptr);
    // Record finds no history and files nothing, so RunCommand's unique_ptr deletes the command.
    EXPECT_TRUE(RunCommand(std::move(loose), nullptr));
}

TEST(CommandHistory, EveryDocumentPublishesItsHistoryWhileItLives)
{
    NullShell shell;
    {
        // The test expects the document to publish its history on construction and the pointer to
        // be null again once the document is destroyed.
        CKolajuDoc doc(shell);
        EXPECT_EQ(CurrentCommandHistory(), &doc.GetHistory());
    }
    EXPECT_EQ(CurrentCommandHistory(), nullptr);
}

}  // namespace
