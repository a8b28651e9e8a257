#include <gtest/gtest.h>

#include <vector>

#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "ui/doccontroller.h"
#include "ui/tests/ui_fixture.h"

namespace {

class PostingShell : public RecordingShell {
public:
    void PostCommand(unsigned id) override { posted.push_back(id); }
    std::vector<unsigned> posted;
};

// A window that records the changes it is passed.
class Window : public IDocObserver {
public:
    void OnUpdate(IDocObserver* sender, const DocChange& change) override
    {
        kinds.push_back(change.kind);
        senders.push_back(sender);
    }
    std::vector<DocChangeKind> kinds;
    std::vector<IDocObserver*> senders;
};

TEST(DocController, PassesViewChangesToTheOtherWindowsAndActsOnTheRest)
{
    PostingShell shell;
    CKolajuDoc doc(shell);
    Window sheet, mask;
    CDocController controller(doc);
    controller.Attach({nullptr, &sheet, &mask, nullptr});

    // The view changes go to every window but the one that sent them.
    doc.UpdateAllViews(nullptr, DocChangeKind::Layout);
    doc.UpdateAllViews(&mask, DocChange(DocChangeKind::ToolActive));
    doc.UpdateAllViews(nullptr, DocChangeKind::Path);
    EXPECT_EQ(sheet.kinds, (std::vector<DocChangeKind>{DocChangeKind::Layout, DocChangeKind::ToolActive,
                                                       DocChangeKind::Path}));
    EXPECT_EQ(sheet.senders[1], &mask);
    EXPECT_EQ(mask.kinds, (std::vector<DocChangeKind>{DocChangeKind::Layout, DocChangeKind::Path}));

    // The modified flag reaches the sheet view alone (the title bar's marker).
    sheet.kinds.clear();
    mask.kinds.clear();
    doc.SetModifiedFlag(true);
    EXPECT_EQ(sheet.kinds, std::vector<DocChangeKind>{DocChangeKind::Modified});
    EXPECT_TRUE(mask.kinds.empty());
    // What only the controller acts on reaches no view; a file that failed to open after the
    // document was emptied starts a new document.
    sheet.kinds.clear();
    doc.UpdateAllViews(nullptr, DocChangeKind::Steps);
    doc.UpdateAllViews(nullptr, DocChangeKind::StepActivated);
    doc.UpdateAllViews(nullptr, DocChangeKind::Emptying);
    EXPECT_TRUE(sheet.kinds.empty());
    EXPECT_TRUE(shell.posted.empty());
    doc.UpdateAllViews(nullptr, DocChangeKind::OpenFailed);
    EXPECT_EQ(shell.posted, std::vector<unsigned>{ids::kCmdFileNew});
    EXPECT_TRUE(sheet.kinds.empty());
}

TEST(DocController, StopsListeningWhenItGoes)
{
    PostingShell shell;
    CKolajuDoc doc(shell);
    Window sheet;
    {
        CDocController controller(doc);
        controller.Attach({nullptr, &sheet, nullptr, nullptr});
        EXPECT_EQ(doc.Observers().size(), 1u);
    }
    EXPECT_TRUE(doc.Observers().empty());
    doc.UpdateAllViews(nullptr, DocChangeKind::OpenFailed);
    EXPECT_TRUE(shell.posted.empty());
}

}  // namespace
