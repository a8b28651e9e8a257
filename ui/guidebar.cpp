/*
 * Builds the bar's controls at fixed pixel positions and keeps them in step with the document's
 * step sequence. SetSteps stores the sequence, hands it to the strip and lays the bar out;
 * LayoutBar shows the arrows only when the steps overflow the frame. Clicks go through OnCommand
 * and OnStripClick to the moveStep callback, which the owner must set for steps to move.
 */
#include "ui/guidebar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include "app/ids.h"
#include "app/step.h"
#include "ui/commands.h"
#include "ui/pictures.h"
#include "ui/repeatbutton.h"
#include "ui/stepctrl.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {

// Hovering a control of the bar shows its text as the tooltip and in the status bar; the
// step buttons' tooltips name the keys of their menu commands too.
void SetHoverTexts(QWidget* w, int id, unsigned command = 0)
{
    QString tip = Text(unsigned(id));
    QStringList keys;
    // A tip with two shortcuts reads "text (A, B)"; without a command the tip is the text alone.
    for (const QKeySequence& k : command ? ShortcutsOf(command) : QList<QKeySequence>())
        keys << k.toString(QKeySequence::NativeText);
    if (!keys.isEmpty()) tip += " (" + keys.join(", ") + ")";
    w->setToolTip(tip);
    w->setStatusTip(PromptOf(Text(unsigned(id))));
}

// Enter presses a focused step button, as Space does.
class CEnterClicks : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Return and Enter are consumed even on a disabled button, so they reach nothing else;
        // other keys and other widgets pass through.
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || (key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
        if (button->isEnabled()) button->click();
        return true;
    }
};

QPushButton* MakeStepButton(QWidget* parent, int id, unsigned command, int icon, int x)
{
    auto* b = new QPushButton(parent);
    SetCtrlId(b, id);
    b->setIcon(pictures::GuideIcon(icon));
    b->setIconSize(QSize(32, 32));
    // Height 41 plus a margin above and below makes kBarHeight. Back sits at x 4 and Next at 54,
    // ending at 100, four pixels before kFrameLeft 104.
    b->setGeometry(x, CGuideBar::kMargin, CGuideBar::kButtonWidth, 41);
    SetHoverTexts(b, id, command);
    b->setAccessibleName(Text(unsigned(id)));
    // Tab reaches the step buttons as it reaches the panels and the sheet.
    b->setFocusPolicy(Qt::StrongFocus);
    // One filter, owned by the application object, serves both buttons for the application's
    // lifetime.
    static CEnterClicks* enter = new CEnterClicks(qApp);
    b->installEventFilter(enter);
    return b;
}

CRepeatButton* MakeArrow(QWidget* parent, int id, int icon)
{
    auto* b = new CRepeatButton(parent);
    SetCtrlId(b, id);
    b->setIcon(pictures::GuideIcon(icon));
    b->setIconSize(QSize(16, 16));
    b->resize(CGuideBar::kArrowWidth, 41);
    SetHoverTexts(b, id);
    // Hidden until LayoutBar finds that the steps overflow the frame.
    b->hide();
    return b;
}

}  // namespace

CGuideBar::CGuideBar(QWidget* parent) : QWidget(parent)
{
    SetCtrlId(this, ids::kIdGuideBar);
    m_back = MakeStepButton(this, ids::kIdBack, ids::kCmdPrevStep, 169, kMargin);
    m_next = MakeStepButton(this, ids::kIdNext, ids::kCmdNextStep, 168, 2 * kMargin + kButtonWidth);
    connect(m_back, &QPushButton::clicked, this, [this] { OnCommand(ids::kIdBack); });
    connect(m_next, &QPushButton::clicked, this, [this] { OnCommand(ids::kIdNext); });
    m_left = MakeArrow(this, ids::kIdScrollLeft, 133);
    m_right = MakeArrow(this, ids::kIdScrollRight, 134);
    m_left->onCommand = [this] { OnCommand(ids::kIdScrollLeft); };
    m_right->onCommand = [this] { OnCommand(ids::kIdScrollRight); };
    m_strip = new CStepCtrl(this);
    SetCtrlId(m_strip, ids::kIdStepStrip);
    SetHoverTexts(m_strip, ids::kIdStepStrip);
    m_strip->onClick = [this](QPoint p) { OnStripClick(p); };
    m_strip->show();
    setMinimumHeight(kBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // No sequence yet, so every button, the arrows included, starts disabled.
    UpdateButtons();
}

QSize CGuideBar::sizeHint() const { return QSize(kFrameLeft + 5 * CStepCtrl::kPitch, kBarHeight); }
// The least width, 104 + 3 × 20 = 164, leaves room for both arrows and a little strip.
QSize CGuideBar::minimumSizeHint() const { return QSize(kFrameLeft + 3 * kArrowWidth, kBarHeight); }

void CGuideBar::SetSteps(const CStepRoot* steps, const std::vector<int>* changed)
{
    m_pSteps = steps;
    m_strip->SetSteps(steps, changed);
    LayoutBar(width());
    // A move is told before it is made: enable the buttons once it is done.
    UpdateButtons();
    // The queued call runs after the current event, once the move has been made and CanMoveNext
    // and CanMoveBack report the new position.
    QMetaObject::invokeMethod(this, [this] { UpdateButtons(); }, Qt::QueuedConnection);
}

void CGuideBar::LayoutBar(int width)
{
    QRect r = FrameRect();
    // The right margin equals the top one: for a bar 500 wide the frame runs from 104 to 495.
    r.setRight(width - r.top() - 1);
    int content = m_strip->GetTotalSize().width();
    if (m_pSteps) content = CStepCtrl::ContentSize(int(m_pSteps->size())).width();
    if (content <= r.width()) {
        m_left->hide();
        m_right->hide();
    } else {
        m_left->move(r.topLeft());
        m_left->show();
        r.setLeft(r.left() + m_left->width());
        // Example: width 500, content 600: the left arrow takes 104 to 123, the right one x =
        // max(124, 476) = 476, and the strip 124 to 475. The max keeps the right arrow off the
        // left one in a narrow bar.
        int x = std::max(r.left(), r.right() + 1 - m_right->width());
        m_right->move(x, r.top());
        m_right->show();
        r.setRight(x - 1);
    }
    m_strip->setGeometry(r);
    // The strip may have had no size when the steps came: give it their extent now.
    if (m_pSteps && !r.isEmpty())
        m_strip->SetScrollSizes(CStepCtrl::ContentSize(int(m_pSteps->size())), r.size(), QSize(18, 4));
}

void CGuideBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutBar(event->size().width());
}

void CGuideBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
}

bool CGuideBar::IsCommandEnabled(int id) const
{
    // No sequence enables nothing. First shares Back's condition, and the arrows are enabled
    // whenever a sequence exists.
    if (!m_pSteps) return false;
    switch (id) {
    case ids::kIdNext: return m_pSteps->CanMoveNext();
    case ids::kIdBack:
    case ids::kIdFirst: return m_pSteps->CanMoveBack();
    case ids::kIdScrollLeft:
    case ids::kIdScrollRight: return true;
    default: return false;
    }
}

void CGuideBar::UpdateButtons()
{
    m_next->setEnabled(IsCommandEnabled(ids::kIdNext));
    m_back->setEnabled(IsCommandEnabled(ids::kIdBack));
    m_left->setEnabled(IsCommandEnabled(ids::kIdScrollLeft));
    m_right->setEnabled(IsCommandEnabled(ids::kIdScrollRight));
}

void CGuideBar::OnCommand(int id)
{
    // Without a moveStep callback the step commands do nothing; the arrows scroll the strip by one
    // line.
    switch (id) {
    case ids::kIdNext:
        if (moveStep) moveStep(ids::kMoveNext, 0);
        break;
    case ids::kIdBack:
        if (moveStep) moveStep(ids::kMoveBack, 0);
        break;
    case ids::kIdFirst:
        if (moveStep) moveStep(ids::kMoveFirst, 0);
        break;
    case ids::kIdScrollLeft: m_strip->OnScroll(SB_HORZ, SB_LINELEFT); break;
    case ids::kIdScrollRight: m_strip->OnScroll(SB_HORZ, SB_LINERIGHT); break;
    default: break;
    }
    UpdateButtons();
}

void CGuideBar::OnStripClick(QPoint point)
{
    // A click off every step does nothing; a hit moves to that step's index.
    if (CStep* step = m_strip->HitTestStep(point))
        if (moveStep) moveStep(ids::kMoveTo, step->m_index);
}
