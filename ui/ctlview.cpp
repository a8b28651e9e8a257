/*
 * Implements the control pane: a tab bar of the object's panels on top, an optional guide line at
 * the bottom, and the current panel dialog in the framed area between them. ShowPanelsFor rebuilds
 * the tabs and shows the panel for a command, or else the first panel; ShowPanel hides the
 * previous dialog through CPanelDialogs before showing the new one in DisplayArea. m_filling marks
 * tab changes the code makes itself, so only the user's changes reach OnTabSelected, and they
 * arrive queued. Document updates and command messages go to the current dialog first.
 */
#include "ui/ctlview.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include "app/document.h"
#include "app/obj.h"
#include "app/panel.h"
#include "app/shell.h"
#include "app/step.h"
#include "ui/ctldialog.h"
#include "ui/frameservices.h"
#include "ui/guidetext.h"
#include "ui/paneldialogs.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

CCtlView::CCtlView(CKolajuDoc* doc, CPanelDialogs* dialogs, IFrameServices* frame, QWidget* parent)
    : QWidget(parent), m_pDoc(doc), m_pDialogs(dialogs), m_pFrame(frame), m_font(QApplication::font())
{
    m_tabs = new QTabBar(this);
    SetCtrlId(m_tabs, ids::kIdTabs);
    m_tabs->setFont(m_font);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setElideMode(Qt::ElideRight);
    m_guide = new CGuideText(this);
    m_guide->SetFont(m_font, false);
    // Room for the text and for the 16-pixel marks; more lines when the sentence wraps.
    m_guideHeight = m_guide->LineHeight() + 2;
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int) {
        // m_filling is checked when the signal fires, so tab changes made during filling never
        // queue a call; user changes run OnTabSelected after the tab bar has finished its own
        // change.
        if (!m_filling) QMetaObject::invokeMethod(this, [this] { OnTabSelected(); }, Qt::QueuedConnection);
    });
}

CCtlView::~CCtlView() = default;

CCtlDialog* CCtlView::DialogOf(const CPanel& panel) const { return m_pDialogs ? m_pDialogs->Find(panel) : nullptr; }

CCtlDialog* CCtlView::GetCurrentDialog() const { return m_pPanel ? DialogOf(*m_pPanel) : nullptr; }

void CCtlView::FitTabs()
{
    // Long captions take a smaller face, down to three quarters of the pane's, before they are cut.
    QFont f = m_font;
    // Each trial size is applied to the tab bar itself, so the last size tried is the one left
    // set.
    auto needed = [this, &f] {
        m_tabs->setFont(f);
        return m_tabs->count() ? m_tabs->sizeHint().width() : 0;
    };
    // Steps are half a point: a 10-point face tries 9.5, 9 and so on down to 7.5; if the tabs
    // still do not fit, ElideRight cuts the captions.
    qreal smallest = m_font.pointSizeF() * 0.75;
    while (needed() > width() && f.pointSizeF() - 0.5 >= smallest) f.setPointSizeF(f.pointSizeF() - 0.5);
}

void CCtlView::Layout()
{
    // Fitting the tabs first means the tab height used below and in DisplayArea matches the chosen
    // face.
    FitTabs();
    int h = height();
    // The guide height is recomputed on every layout, because the number of wrapped lines depends
    // on the width.
    m_guideHeight = m_guide->HeightForWidth(width());
    if (m_guideShown) {
        m_guide->setGeometry(0, h - m_guideHeight, width(), m_guideHeight);
        m_guide->show();
        h -= m_guideHeight;
    } else {
        m_guide->hide();
    }
    m_tabs->setGeometry(0, 0, width(), m_tabs->sizeHint().height());
    if (m_pPanel && m_pDialogs) m_pDialogs->Move(*m_pPanel, FromQRect(DisplayArea()));
    update();
}

QRect CCtlView::DisplayArea() const
{
    int bottom = height() - (m_guideShown ? m_guideHeight : 0);
    // The frame starts one pixel above the tab bar's bottom so the tabs overlap its top edge; max
    // keeps a very short pane from giving a negative height.
    QRect frame(0, m_tabs->height() - 1, width(), std::max(0, bottom - m_tabs->height() + 1));
    // The dialog sits inside the frame, inset by the style's frame width plus 2 pixels on every
    // side.
    int inset = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 2;
    return frame.adjusted(inset, inset, -inset, -inset);
}

void CCtlView::resizeEvent(QResizeEvent*) { Layout(); }

void CCtlView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    int bottom = height() - (m_guideShown ? m_guideHeight : 0);
    // This is the same rectangle as DisplayArea before the inset, so the frame encloses the
    // dialog.
    opt.rect = QRect(0, m_tabs->height() - 1, width(), std::max(0, bottom - m_tabs->height() + 1));
    opt.tabBarSize = m_tabs->size();
    opt.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

void CCtlView::ShowPanels(const std::string& command, CObj* obj) { ShowPanelsFor(command, obj); }

bool CCtlView::ShowPanelsFor(const std::string& command, CObj* obj)
{
    CPanelList* panels = obj ? obj->GetPanels() : nullptr;
    // Removing and adding tabs changes the current index; m_filling keeps those changes from
    // queuing OnTabSelected.
    m_filling = true;
    while (m_tabs->count()) m_tabs->removeTab(0);
    if (panels)
        for (const auto& panel : *panels) m_tabs->addTab(Qs(panel->GetCaption()));
    m_filling = false;
    m_pObj = obj;
    Layout();  // the tab row's height follows its tabs
    {
        // The wait cursor covers only the commanded panel and is released before the fallback to
        // the first panel.
        std::optional<WaitCursor> wait;
        if (m_pDoc) wait.emplace(m_pDoc->Shell());
        if (ShowPanelByCommand(command)) return true;
    }
    if (panels && !panels->empty() && ShowPanel((*panels)[0], 0)) return true;
    // The pane is left without panel: the previous one must not go on editing its object.
    if (m_pPanel && m_pDialogs) m_pDialogs->Hide(*m_pPanel);
    m_pPanel = nullptr;
    if (m_pDoc) m_pDoc->Shell().ShowMessage(MakeMessage(sid::kPanelMissing, {command}));
    return false;
}

bool CCtlView::ShowPanelByCommand(const std::string& command)
{
    CPanelList* panels = m_pObj ? m_pObj->GetPanels() : nullptr;
    if (!panels) return false;
    CPanel* found = panels->Find(command);
    // Find returns a pointer into the list, so the tab index is recovered by comparing addresses.
    for (std::size_t i = 0; found && i < panels->size(); ++i)
        if (&(*panels)[i] == found) return ShowPanel(*found, int(i));
    return false;
}

bool CCtlView::ShowPanel(CPanel& panel, int index)
{
    if (m_tabs->currentIndex() != index) {
        m_filling = true;
        m_tabs->setCurrentIndex(index);
        m_filling = false;
    }
    // The old dialog is hidden and m_pPanel cleared before Show, so a failed Show leaves the pane
    // with no current panel.
    if (m_pPanel && m_pDialogs) m_pDialogs->Hide(*m_pPanel);
    m_pPanel = nullptr;
    if (!m_pDialogs || !m_pDialogs->Show(panel, this, FromQRect(DisplayArea()), m_pObj)) return false;
    // The right pane switches only once the dialog has shown.
    if (m_pFrame) m_pFrame->SwitchRightPane(panel.GetAlternativePane());
    m_pPanel = &panel;
    return true;
}

void CCtlView::HidePanels()
{
    if (m_pPanel && m_pDialogs) m_pDialogs->Hide(*m_pPanel);
    m_filling = true;
    while (m_tabs->count()) m_tabs->removeTab(0);
    m_filling = false;
    m_pPanel = nullptr;
    m_pObj = nullptr;  // the emptied document deletes it
    m_guide->SetText(CGuideText::kInitialId);
    Layout();
}

void CCtlView::ReleaseDialogs()
{
    // Both pointers are cleared so that every later null-checked call skips the dialogs; the
    // dialogs are not hidden here.
    m_pPanel = nullptr;
    m_pDialogs = nullptr;
}

void CCtlView::ShowGuideText(bool visible)
{
    m_guideShown = visible;
    Layout();
}

void CCtlView::PostGuide(unsigned id)
{
    // The change is queued, so the guide text changes after the current event has finished.
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            m_guide->SetText(id);
            // A sentence that needs another number of lines gives the panel another height.
            if (m_guide->HeightForWidth(width()) != m_guideHeight) Layout();
        },
        Qt::QueuedConnection);
}

void CCtlView::OnTabSelected()
{
    CPanelList* panels = m_pObj ? m_pObj->GetPanels() : nullptr;
    int index = m_tabs->currentIndex();
    // A stale or missing index does nothing.
    if (!panels || index < 0 || std::size_t(index) >= panels->size()) return;
    const std::string& command = (*panels)[std::size_t(index)].GetCommand();
    // A tab that is a step of the document makes that step current, so the guide bar follows
    // and Next goes on from there; going to the step shows its panel.
    if (m_pDoc) {
        CStepRoot& steps = m_pDoc->GetSteps();
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (steps[i].m_pObj == m_pObj && IsStepCommand(steps[i].m_command, command)) {
                // If the step is already current, or the move fails, the loop stops and the panel
                // is shown directly by command below.
                if (int(i) != steps.GetCurrentIndex() && steps.MoveStep(ids::kMoveTo, int(i))) return;
                break;
            }
    }
    ShowPanelByCommand(command);
}

void CCtlView::OnUpdate(IDocObserver* sender, const DocChange& change)
{
    // Only the current dialog gets document changes; hidden panels are not told.
    if (CCtlDialog* dialog = GetCurrentDialog()) dialog->OnUpdate(sender, change);
}

bool CCtlView::OnCmdMsg(unsigned id, CCmdUI* ui)
{
    // m_routing keeps the frame's routing from re-entering this view while it asks the other
    // views.
    if (m_routing) return false;
    if (CCtlDialog* dialog = GetCurrentDialog(); dialog && dialog->OnCmdMsg(id, ui)) return true;
    if (!m_pFrame) return false;
    m_routing = true;
    bool handled = m_pFrame->RouteToOtherViews(this, id, ui);
    m_routing = false;
    return handled;
}
