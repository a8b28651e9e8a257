/*
 * Exercises CStepRoot, the ordered list of steps. Coverage includes moves by code and their
 * refusals, notices to the host, print's immediate return, going to an object's steps, step
 * images, and writing and reading step definitions. The Host records each notice and each
 * activation. When a print step is activated, Host moves back at once, so one move runs inside
 * another. host.steps must point at the root being moved, so tests that build another root repoint
 * it and restore it afterwards.
 */
#include <gtest/gtest.h>

#include "app/definitionfile.h"
#include "app/ids.h"
#include "app/objmanager.h"
#include "app/step.h"
#include "app/tests/fakes.h"

namespace {

// A document stand-in that records activations and can run nested moves like print does.
class Host : public IStepHost {
public:
    bool HasMainWindow() const override { return mainWindow; }
    // Keeps a copy of the changed indices, with nullopt for a null pointer, so checks do not
    // depend on the caller's vector.
    void OnStepsChanged(const CStepRoot* s, const std::vector<int>* changed) override
    {
        guide.push_back({s, changed ? std::optional(*changed) : std::nullopt});
    }
    // Records -1 when no step is current.
    void ActivateCurrentStep() override
    {
        CStep* s = steps->GetCurrent();
        activated.push_back(s ? s->m_index : -1);
        // This move runs while the outer move is still in progress.
        if (s && IsStepCommand(s->m_command, "print")) steps->MoveStep(ids::kMoveReturn);
    }
    bool mainWindow = true;
    std::vector<StepsNotice> guide;
    CStepRoot* steps = nullptr;
    std::vector<int> activated;
};

class Steps : public ::testing::Test {
protected:
    // The five steps share one object and use each command as its caption. Indices 0 to 4 are
    // template, select, edit, print and frame.
    void SetUp() override
    {
        RegisterTestKinds();
        host.steps = &steps;
        for (const char* cmd : {"template", "select", "edit", "print", "frame"}) steps.AddStep(&obj, cmd, cmd);
    }
    testsupport::ScopedSettings settings;
    Host host;
    CStepRoot steps{&host};
    CObj obj{nullptr};
};

CDefinitionReader Reader(std::string_view text)
{
    CDefinitionReader r;
    r.SetContent(text);
    return r;
}

}  // namespace

// Each row is one move, with whether it succeeds and the current index afterwards. kMoveReturn
// goes back to the step visited before, from 2 to 1. kMoveTo 5 is past the last index, 4, and an
// unknown code such as 999 is refused.
TEST_F(Steps, MovesAndRefusals)
{
    struct Move {
        int code, n;
        bool ok;
        int current;
    } moves[] = {
        {ids::kMoveNext, 0, false, -1},  // no current step yet
        {ids::kMoveBack, 0, false, -1},
        {ids::kMoveFirst, 0, true, 0},
        {ids::kMoveBack, 0, false, 0},   // back on the first step
        {ids::kMoveNext, 0, true, 1},
        {ids::kMoveTo, 2, true, 2},
        {ids::kMoveReturn, 0, true, 1},  // to the previous step
        {ids::kMoveTo, 5, false, 1},     // past the end
        {ids::kMoveTo, -1, false, 1},
        {ids::kMoveTo, 4, true, 4},
        {ids::kMoveNext, 0, false, 4},   // next on the last step
        {999, 0, false, 4},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(testing::Message() << m.code << " " << m.n);
        EXPECT_EQ(steps.MoveStep(m.code, m.n), m.ok);
        EXPECT_EQ(steps.GetCurrentIndex(), m.current);
    }
    EXPECT_FALSE(steps.CanMoveNext());
    EXPECT_TRUE(steps.CanMoveBack());
}

// Without a main window, nothing moves, and no activation or notice is sent.
TEST_F(Steps, NothingMovesWithoutMainWindow)
{
    host.mainWindow = false;
    EXPECT_FALSE(steps.MoveStep(ids::kMoveFirst));
    EXPECT_EQ(steps.GetCurrentIndex(), -1);
    EXPECT_TRUE(host.activated.empty());
    EXPECT_TRUE(host.guide.empty());
}

// The first notice names only the new step, {0}. A later notice names both the old and the new
// step, {0, 2}. Clear sends a null root and leaves no current step.
TEST_F(Steps, GuideToldOldAndNewStep)
{
    steps.MoveStep(ids::kMoveFirst);
    steps.MoveStep(ids::kMoveTo, 2);
    ASSERT_EQ(host.guide.size(), 2u);
    EXPECT_EQ(host.guide[0].changed, std::vector<int>{0});
    EXPECT_EQ(host.guide[1].changed, (std::vector<int>{0, 2}));
    steps.Clear();
    EXPECT_EQ(host.guide.back().steps, nullptr);
    EXPECT_EQ(steps.GetCurrentIndex(), -1);
}

// Next from 2 activates print, whose return brings the current step back to 2, giving activations
// 2, 3, 2. Edit counts as done, but print does not.
TEST_F(Steps, PrintReturnsAndIsNeverMarkedDone)
{
    steps.MoveStep(ids::kMoveTo, 2);
    EXPECT_TRUE(steps.MoveStep(ids::kMoveNext));  // to print, which returns
    EXPECT_EQ(steps.GetCurrentIndex(), 2);
    EXPECT_FALSE(steps[3].m_done);
    EXPECT_TRUE(steps[2].m_done);
    EXPECT_EQ(host.activated, (std::vector<int>{2, 3, 2}));
}

// The object's steps sit at 5 and 6. Each call picks the object's first step not yet done. Once
// none is left, the last of its steps is chosen, and an object with no steps is refused.
TEST_F(Steps, GoToObjectPrefersStepsNotDone)
{
    CObj other{nullptr};
    steps.AddStep(&other, "property", "Text");
    steps.AddStep(&other, "edit", "Text");
    EXPECT_TRUE(steps.GoToObject(&other));
    EXPECT_EQ(steps.GetCurrentIndex(), 5);
    EXPECT_TRUE(steps.GoToObject(&other));
    EXPECT_EQ(steps.GetCurrentIndex(), 6);
    EXPECT_TRUE(steps.GoToObject(&other));  // all done: the last of its steps
    EXPECT_EQ(steps.GetCurrentIndex(), 6);
    CObj stranger{nullptr};
    EXPECT_FALSE(steps.GoToObject(&stranger));
}

// This root has no host. The image follows the command, compared without regard to case, and an
// attached object makes no difference here.
TEST_F(Steps, StepImages)
{
    CStepRoot plain;
    plain.AddStep(nullptr, "PRINT", "");
    plain.AddStep(nullptr, "save", "");
    plain.AddStep(nullptr, "select", "");
    plain.AddStep(&obj, "select", "");
    EXPECT_EQ(plain[0].GetStepImage(), 13);
    EXPECT_EQ(plain[1].GetStepImage(), 3);
    EXPECT_EQ(plain[2].GetStepImage(), 0);
    EXPECT_EQ(plain[3].GetStepImage(), 0);
}

// The template step is not written, and the remaining steps are renumbered from S1, so the current
// index 2 is written as S2. An empty caption writes no Caption key, and Done=1 appears only on the
// done step.
TEST_F(Steps, SavedWithoutTemplateStepAndCurrentNumbered)
{
    CObjManager objects;
    steps.MoveStep(ids::kMoveTo, 2);
    steps[1].m_caption = "";
    CDefinitionWriter w;
    steps.Save(objects, w);
    EXPECT_EQ(w.Bytes(),
              "# step definition\r\n\r\n[Step]\r\nStep=S1,S2,S3,S4\r\nCurrent=S2\r\n"
              "\r\n[S1]\r\nCommand=select\r\n"
              "\r\n[S2]\r\nCommand=edit\r\nCaption=edit\r\nDone=1\r\n"
              "\r\n[S3]\r\nCommand=print\r\nCaption=print\r\n"
              "\r\n[S4]\r\nCommand=frame\r\nCaption=frame\r\n");
}

// With only the template step present, neither Step nor Current is written.
TEST_F(Steps, OnlyTheTemplateStepWritesAnEmptyList)
{
    CStepRoot only{&host};
    only.AddStep(nullptr, "template", "Choose a template");
    only.MoveStep(ids::kMoveFirst);
    CObjManager objects;
    CDefinitionWriter w;
    only.Save(objects, w);
    EXPECT_EQ(w.Bytes(), "# step definition\r\n\r\n[Step]\r\n\r\n");
}

// Read steps follow the template step already added. Current matches without regard to case, and
// an unknown or missing Current leaves index 0. Object=Img loads that section into the manager,
// and a step with no Object key has no object.
TEST_F(Steps, LoadGoesToTheSavedCurrentStep)
{
    struct Case {
        const char* current;
        int expected;
    } cases[] = {{"S2", 2}, {"s3", 3}, {"S9", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        std::string text = "[Step]\nStep=S1,S2,S3\n";
        if (c.current) text += std::string("Current=") + c.current + "\n";
        text += "[S1]\nCommand=select\nDone=1\n[S2]\nCommand=edit\nCaption=Adjust\n[S3]\nCommand=frame\nObject=Img\n"
                "[Img]\nType=Image\n";
        CObjManager objects;
        CStepRoot loaded{&host};
        host.steps = &loaded;
        loaded.AddStep(nullptr, "template", "Choose a template");
        ASSERT_TRUE(loaded.Load(objects, Reader(text)));
        EXPECT_EQ(loaded.GetCurrentIndex(), c.expected) << (c.current ? c.current : "none");
        ASSERT_EQ(loaded.size(), 4u);
        EXPECT_TRUE(loaded[1].m_done);
        EXPECT_EQ(loaded[2].m_caption, "Adjust");
        EXPECT_EQ(loaded[3].m_pObj, objects.Find("Img"));
        EXPECT_EQ(loaded[1].m_pObj, nullptr);
        host.steps = &steps;
    }
}

// A 100-byte command is kept as its first 63 bytes.
TEST_F(Steps, CommandsAreCutAt63Bytes)
{
    CObjManager objects;
    CStepRoot loaded{&host};
    host.steps = &loaded;
    loaded.Load(objects, Reader("[Step]\nStep=S1\n[S1]\nCommand=" + std::string(100, 'c') + "\n"));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].m_command.size(), 63u);
    host.steps = &steps;
}
