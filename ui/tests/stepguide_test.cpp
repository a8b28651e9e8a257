/*
 * Checks the guide bar and its step strip. This covers the fixed cell geometry, hit tests and
 * clicks, when the arrows show, scrolling to the current step, the repeat buttons, Next and Back
 * state, and how guide text is split into pieces and laid out in lines. The Guide fixture wires a
 * CStepRoot and a CGuideBar both ways: the sequence reports moves through GuideHost to the bar,
 * and the bar's moveStep calls back into the sequence. Tests move through Move, which processes
 * events so the strip has settled its scroll position before it is read.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include "app/step.h"
#include "ui/guidebar.h"
#include "ui/guidetext.h"
#include "ui/repeatbutton.h"
#include "ui/stepctrl.h"
#include "ui/tests/ui_fixture.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

// The document side of the guide: a sequence whose moves reach the bar, as the controller
// passes them on.
class GuideHost : public IStepHost {
public:
    bool HasMainWindow() const override { return true; }
    void OnStepsChanged(const CStepRoot* steps, const std::vector<int>* changed) override
    {
        // Until guide is set, changes reach no bar.
        if (guide) guide->SetSteps(steps, changed);
    }
    // Only counts activations, for checks on the current step.
    void ActivateCurrentStep() override { ++activations; }
    CGuideBar* guide = nullptr;
    int activations = 0;
};

struct Guide {
    // Adds steps with no objects and captions "Step 1", "Step 2" and so on. The bar is sized and
    // shown before SetSteps so the layout has a real width, and it ends on the first step.
    explicit Guide(int steps, int barWidth = 600)
    {
        host.guide = &bar;
        for (int i = 0; i < steps; ++i) sequence.AddStep(nullptr, "select", "Step " + std::to_string(i + 1));
        bar.moveStep = [this](int code, int n) { return sequence.MoveStep(code, n); };
        bar.resize(barWidth, CGuideBar::kBarHeight);
        bar.show();
        bar.SetSteps(&sequence, nullptr);
        Move(ids::kMoveFirst);
    }
    // A move, and the strip settling after it.
    void Move(int code, int n = 0)
    {
        sequence.MoveStep(code, n);
        QCoreApplication::processEvents();
    }
    CStepCtrl& Strip() { return *bar.Strip(); }
    int ScrollX() { return Strip().GetScrollPosition().x(); }

    // Declared first, so it is built before the bar and destroyed after it.
    AppFirst app;
    GuideHost host;
    // Built with the host, so its moves reach the bar through OnStepsChanged.
    CStepRoot sequence{&host};
    CGuideBar bar;
};

TEST(StepStrip, CellsArrowsAndContentFollowTheFixedGeometry)
{
    // Cells are 100 wide at a pitch of 108 (a gap of 8) and span y 2 to 41, so cell 3 starts at
    // 324. Arrow 1 at 208 to 216 lies in the gap after cell 1, and four cells take 3*108+100 =
    // 424.
    EXPECT_EQ(CStepCtrl::CellRect(0), CRect(0, 2, 100, 41));
    EXPECT_EQ(CStepCtrl::CellRect(3), CRect(324, 2, 424, 41));
    EXPECT_EQ(CStepCtrl::ArrowRect(1), CRect(208, 13, 216, 29));
    EXPECT_EQ(CStepCtrl::ContentSize(4), QSize(424, 41));
}

TEST(StepStrip, HitTestFindsCellsAndIgnoresGaps)
{
    Guide g(4);
    CStepCtrl& strip = g.Strip();
    struct Case {
        QPoint point;
        int step;  // -1: none
    } cases[] = {{{5, 5}, 0}, {{99, 40}, 0}, {{100, 20}, -1}, {{104, 20}, -1}, {{108, 20}, 1},
                 {{50, 1}, -1}, {{50, 41}, -1}, {{330, 10}, 3}};
    for (const Case& c : cases) {
        CStep* step = strip.HitTestStep(c.point);
        EXPECT_EQ(step ? step->m_index : -1, c.step) << c.point.x() << "," << c.point.y();
    }
}

TEST(StepStrip, ClickingAStepGoesToIt)
{
    Guide g(3);
    // x 120 lies in cell 1 (108 to 208). Events are processed so the move is applied.
    g.Strip().onClick(QPoint(120, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(g.sequence.GetCurrentIndex(), 1);
    g.Strip().onClick(QPoint(104, 20));  // the gap: nothing moves
    EXPECT_EQ(g.sequence.GetCurrentIndex(), 1);
}

TEST(GuideBarLayout, ArrowsShowOnlyWhenTheStepsDoNotFit)
{
    // Room for the strip: width - frame left - right margin.
    int room = 424;  // exactly four steps
    Guide fits(4, CGuideBar::kFrameLeft + room + CGuideBar::kMargin);
    EXPECT_FALSE(fits.bar.LeftButton()->isVisible());
    EXPECT_FALSE(fits.bar.RightButton()->isVisible());
    EXPECT_EQ(fits.Strip().geometry(), QRect(CGuideBar::kFrameLeft, CGuideBar::kMargin, room, 41));

    Guide tooMany(5, CGuideBar::kFrameLeft + room + CGuideBar::kMargin);
    EXPECT_TRUE(tooMany.bar.LeftButton()->isVisible());
    EXPECT_TRUE(tooMany.bar.RightButton()->isVisible());
    EXPECT_EQ(tooMany.bar.LeftButton()->geometry().left(), CGuideBar::kFrameLeft);
    EXPECT_EQ(tooMany.Strip().geometry(),
              QRect(CGuideBar::kFrameLeft + CGuideBar::kArrowWidth, CGuideBar::kMargin, room - 2 * CGuideBar::kArrowWidth, 41));
    EXPECT_EQ(tooMany.bar.RightButton()->geometry().right(), tooMany.Strip().geometry().right() + CGuideBar::kArrowWidth);
}

TEST(StepStrip, GoingRightShowsHalfOfTheNextStep)
{
    // Strip 300 pixels wide; eight steps.
    Guide g(8, CGuideBar::kFrameLeft + 300 + 2 * CGuideBar::kArrowWidth + CGuideBar::kMargin);
    ASSERT_EQ(g.Strip().width(), 300);
    EXPECT_EQ(g.ScrollX(), 0);
    g.Move(ids::kMoveTo, 3);  // cell 324..424 lies right of 300
    // The middle of cell 4 (432 + 50) meets the right edge.
    EXPECT_EQ(g.ScrollX(), 482 - 300);
    g.Move(ids::kMoveTo, 7);  // the last: its right edge plus the gap
    // The last cell ends at 7*108+100 = 856, plus the 8 gap gives 864, so the scroll is 864-300 =
    // 564.
    EXPECT_EQ(g.ScrollX(), 864 - 300);
    g.Move(ids::kMoveFirst);
    EXPECT_EQ(g.ScrollX(), 0);
    // Made wide enough for all steps, the strip shows them from the start.
    g.Move(ids::kMoveTo, 7);
    // Once the bar is wide enough for all 856 pixels, the scroll returns to 0.
    g.bar.resize(CGuideBar::kFrameLeft + 1000, CGuideBar::kBarHeight);
    EXPECT_EQ(g.ScrollX(), 0);
}

TEST(StepStrip, HoldingTheLeftArrowScrollsUntilTheStart)
{
    Guide g(8, CGuideBar::kFrameLeft + 300 + 2 * CGuideBar::kArrowWidth + CGuideBar::kMargin);
    g.Move(ids::kMoveTo, 7);
    int start = g.ScrollX();
    CRepeatButton& left = *g.bar.LeftButton();
    left.onCommand();  // the press
    // Each press or tick scrolls 18 pixels.
    EXPECT_EQ(g.ScrollX(), start - 18);
    int ticks = 0;
    while (g.ScrollX() > 0 && ticks < 100) left.OnRepeatTimer(), ++ticks;
    EXPECT_EQ(g.ScrollX(), 0);
    // From 564 the press leaves 546, and reaching 0 takes ceil(546/18) = 31 ticks, the last one
    // clamped.
    EXPECT_EQ(ticks, (start - 18 + 17) / 18);
    // At 0 a further tick changes nothing.
    left.OnRepeatTimer();
    EXPECT_EQ(g.ScrollX(), 0);
    // Holding the right arrow stops where the last step ends.
    for (int i = 0; i < 100; ++i) g.bar.RightButton()->OnRepeatTimer();
    // The right arrow stops at 856-300 = 556, where the last cell's edge meets the strip's edge.
    EXPECT_EQ(g.ScrollX(), CStepCtrl::ContentSize(8).width() - 300);
}

TEST(RepeatButton, DisablingOrHidingStopsTheRepeats)
{
    EnsureApp();
    CRepeatButton button;
    int commands = 0;
    button.onCommand = [&] { ++commands; };
    button.SetDelays(100, 400);
    // One timer tick sends the command and puts the button into repeating. Disabling the button
    // ends that, and later ticks send nothing.
    button.OnRepeatTimer();
    EXPECT_EQ(commands, 1);
    EXPECT_TRUE(button.IsRepeating());
    button.setEnabled(false);
    EXPECT_FALSE(button.IsRepeating());
    button.OnRepeatTimer();
    EXPECT_EQ(commands, 1);

    // Hidden while held (the release can no longer reach it): it stops and shows itself up.
    button.setEnabled(true);
    button.show();
    // A press sends the command at once and starts the timer. Hiding stops the timer and lifts the
    // button, so the later release sends nothing.
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(commands, 2);
    EXPECT_TRUE(button.IsTimerRunning());
    button.hide();
    EXPECT_FALSE(button.IsTimerRunning());
    EXPECT_FALSE(button.isDown());
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(commands, 2);
}

TEST(RepeatButton, SpaceAndItsRepeatsSendTheCommandAndClickSendsItOnce)
{
    EnsureApp();
    CRepeatButton button;
    int commands = 0;
    button.onCommand = [&] { ++commands; };
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    // The final true marks this key press as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&button, &press);
    EXPECT_TRUE(button.isDown());
    QApplication::sendEvent(&button, &repeat);
    QApplication::sendEvent(&button, &release);
    EXPECT_FALSE(button.isDown());
    // A press, one auto-repeat and a release make two commands in all and leave no timer running.
    // A click adds exactly one.
    EXPECT_EQ(commands, 2);
    EXPECT_FALSE(button.IsTimerRunning());
    button.click();
    EXPECT_EQ(commands, 3);
}

TEST(GuideBarCommands, NextAndBackFollowTheCurrentStep)
{
    Guide g(3);
    CGuideBar& bar = g.bar;
    // On step 0 of 3, only Next is open.
    EXPECT_TRUE(bar.IsCommandEnabled(ids::kIdNext));
    EXPECT_FALSE(bar.IsCommandEnabled(ids::kIdBack));
    EXPECT_FALSE(bar.IsCommandEnabled(ids::kIdFirst));
    bar.OnCommand(ids::kIdNext);
    bar.OnCommand(ids::kIdNext);
    EXPECT_EQ(g.sequence.GetCurrentIndex(), 2);
    // On the last step, Next is disabled both in the command query and on its button, while Back
    // is enabled.
    EXPECT_FALSE(bar.IsCommandEnabled(ids::kIdNext));
    EXPECT_FALSE(bar.NextButton()->isEnabled());
    EXPECT_TRUE(bar.BackButton()->isEnabled());
    bar.OnCommand(ids::kIdBack);
    EXPECT_EQ(g.sequence.GetCurrentIndex(), 1);
    bar.OnCommand(ids::kIdFirst);
    EXPECT_EQ(g.sequence.GetCurrentIndex(), 0);

    // Hovering a control shows its text as the tooltip (Back and Next with their keys after it)
    // and in the status bar.
    for (int id : {ids::kIdNext, ids::kIdBack, ids::kIdScrollLeft, ids::kIdScrollRight, ids::kIdStepStrip}) {
        QWidget* control = FindCtrl(&bar, id);
        ASSERT_NE(control, nullptr) << id;
        // The tooltip only starts with the text because Back and Next add their keys after it. The
        // status tip is exactly the text and must not be empty.
        EXPECT_TRUE(control->toolTip().startsWith(Text(unsigned(id)))) << id;
        EXPECT_EQ(control->statusTip(), Text(unsigned(id))) << id;
        EXPECT_FALSE(control->statusTip().isEmpty()) << id;
    }

    // No document: everything is disabled.
    bar.SetSteps(nullptr, nullptr);
    for (int id : {ids::kIdNext, ids::kIdBack, ids::kIdFirst, ids::kIdScrollLeft, ids::kIdScrollRight})
        EXPECT_FALSE(bar.IsCommandEnabled(id)) << id;
}

TEST(GuideText, PiecesOfTheMarks)
{
    using P = GuidePiece;
    struct Case {
        const char* text;
        std::vector<GuidePiece> pieces;
    } cases[] = {
        {"$UAbc", {{P::Up, {}}, {P::Text, "Abc"}}},
        {"a$$b", {{P::Text, "a"}, {P::Text, "$"}, {P::Text, "b"}}},
        {"end$", {{P::Text, "end"}, {P::Text, "$"}}},
        {"$dgo$x", {{P::Down, {}}, {P::Text, "go"}, {P::Text, "$x"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitGuideText(c.text), c.pieces) << c.text;
}

TEST(GuideText, ASentenceCutByTheLineShowsWholeOnHover)
{
    EnsureApp();
    CGuideText line;
    // At exactly the sentence width nothing is cut and there is no hover text. One pixel narrower,
    // the whole sentence shows on hover.
    line.resize(line.SentenceWidth(), 20);
    EXPECT_TRUE(line.HoverText().isEmpty());
    line.resize(line.SentenceWidth() - 1, 20);
    EXPECT_EQ(line.HoverText(), line.GetText());
}

}  // namespace

namespace {

TEST(GuideText, LongSentencesWrapAfterSpacesAndLongWordsBetweenCharacters)
{
    using P = GuidePiece;
    // Every character measures 10, so widths in the cases are easy to trace.
    auto tenEach = [](const QString& t) { return int(t.size()) * 10; };  // every character 10 wide
    struct Case {
        const char* text;
        int width;
        std::vector<GuideRun> runs;
    } cases[] = {
        {"$UChoose it", 200, {{{P::Up, {}}, 0, 2}, {{P::Text, "Choose it"}, 0, 18}}},
        // "Choose " ends at 72; "it" would pass 80: a second line.
        {"Choose it", 80, {{{P::Text, "Choose "}, 0, 2}, {{P::Text, "it"}, 1, 2}}},
        {"$UAb cd$D", 50, {{{P::Up, {}}, 0, 2}, {{P::Text, "Ab "}, 0, 18}, {{P::Text, "cd"}, 1, 2}, {{P::Down, {}}, 1, 22}}},
        // A word wider than the line goes on character by character.
        {"abcdefg", 42, {{{P::Text, "abcd"}, 0, 2}, {{P::Text, "efg"}, 1, 2}}},
        {"", 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutGuideText(SplitGuideText(c.text), c.width, 2, tenEach), c.runs) << c.text;
}

TEST(GuideText, TheHeightHoldsEveryLineUpToThreeAndTheRestShowsOnHover)
{
    EnsureApp();
    CGuideText line;
    line.SetText(61510);  // a sentence of a dozen words
    // One line is the line height plus 2.
    const int one = line.LineHeight() + 2;
    EXPECT_EQ(line.HeightForWidth(line.SentenceWidth()), one);
    // At two thirds of the sentence width the text takes two lines.
    EXPECT_EQ(line.HeightForWidth(line.SentenceWidth() * 2 / 3), one + line.LineHeight());
    EXPECT_EQ(line.HeightForWidth(30), 3 * line.LineHeight() + 2);  // cut at three lines
    line.resize(30, 3 * line.LineHeight() + 2);
    // Cut at three lines, the sentence shows whole on hover. At two lines it fits, so there is no
    // hover text.
    EXPECT_EQ(line.HoverText(), line.GetText());
    line.resize(line.SentenceWidth() * 2 / 3, one + line.LineHeight());
    EXPECT_TRUE(line.HoverText().isEmpty());
}

}  // namespace
