// The control pane, left of the sheet: a tab for each panel that the current step's object
// declares, the panel of the step's command below the tabs, and the guide line at the bottom.
// The controller (ui/doccontroller.h) asks it to show a step's panels and to hide them, and
// passes it the document's changes for the panel shown; the panels' dialogs come from the
// controller's CPanelDialogs.
#pragma once

#include <QFont>
#include <QWidget>
#include <string>

#include "app/docobserver.h"
#include "ui/cmdtarget.h"

class CKolajuDoc;
class CObj;
class CPanel;
class CPanelDialogs;
class CCtlDialog;
class CGuideText;
class IFrameServices;
class QTabBar;

class CCtlView : public QWidget, public IDocObserver, public ICommandTarget {
public:
    CCtlView(CKolajuDoc* doc, CPanelDialogs* dialogs, IFrameServices* frame = nullptr, QWidget* parent = nullptr);
    ~CCtlView() override;

    // Shows the object's panel for the step command (the first panel when none matches).
    void ShowPanels(const std::string& command, CObj* obj);
    // Hides the panel and shows the application title in the guide line.
    void HidePanels();
    // Forgets the panel shown and the dialogs (the controller that keeps them is going).
    void ReleaseDialogs();

    bool ShowPanelsFor(const std::string& command, CObj* obj);
    bool ShowPanelByCommand(const std::string& command);
    bool ShowPanel(CPanel& panel, int index);
    void ShowGuideText(bool visible);
    bool IsGuideTextShown() const { return m_guideShown; }
    // The guide sentence of string id, shown after the current event (panels post it).
    void PostGuide(unsigned id);

    // Passes a change of the document to the panel shown.
    void OnUpdate(IDocObserver* sender, const DocChange& change) override;
    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    // Where a panel is shown: the tab control's display area.
    QRect DisplayArea() const;
    CPanel* GetCurrentPanel() const { return m_pPanel; }
    // The dialog of the panel shown, or of any panel once it has been shown.
    CCtlDialog* GetCurrentDialog() const;
    CCtlDialog* DialogOf(const CPanel& panel) const;
    CObj* GetObject() const { return m_pObj; }
    QTabBar* Tabs() const { return m_tabs; }
    CGuideText* GuideLine() const { return m_guide; }
    int GuideLineHeight() const { return m_guideHeight; }
    IFrameServices* Frame() const { return m_pFrame; }
    CKolajuDoc* GetDocument() const { return m_pDoc; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Layout();
    void FitTabs();
    void OnTabSelected();  // the private message 0x8001

    CKolajuDoc* m_pDoc;
    CPanelDialogs* m_pDialogs;
    IFrameServices* m_pFrame;
    QFont m_font;
    QTabBar* m_tabs;
    CGuideText* m_guide;
    int m_guideHeight = 0;
    bool m_guideShown = true;
    CPanel* m_pPanel = nullptr;
    CObj* m_pObj = nullptr;
    bool m_routing = false;
    bool m_filling = false;
};
