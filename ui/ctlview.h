// The control pane, left of the sheet: a tab for each panel that the current step's object
// declares, the panel of the step's command below the tabs, and the guide line at the bottom.
#pragma once

#include <QFont>
#include <QWidget>
#include <string>

#include "app/ctlview.h"
#include "app/view.h"
#include "ui/cmdtarget.h"

class CKolajuDoc;
class CObj;
class CPanel;
class CGuideText;
class IFrameServices;
class QTabBar;

class CCtlView : public QWidget, public IControlView, public IView, public ICommandTarget {
public:
    explicit CCtlView(CKolajuDoc* doc, IFrameServices* frame = nullptr, QWidget* parent = nullptr);
    ~CCtlView() override;

    // IControlView (the document's step activation and emptying).
    void ShowPanels(const std::string& command, CObj* obj) override;
    void HidePanels() override;

    bool ShowPanelsFor(const std::string& command, CObj* obj);
    bool ShowPanelByCommand(const std::string& command);
    bool ShowPanel(CPanel& panel, int index);
    void ShowGuideText(bool visible);
    bool IsGuideTextShown() const { return m_guideShown; }
    // The guide sentence of string id, shown after the current event (panels post it).
    void PostGuide(unsigned id);

    void OnUpdate(IView* sender, int hint, void* hintObject) override;
    bool OnCmdMsg(unsigned id, CCmdUI* ui) override;

    // Where a panel is shown: the tab control's display area.
    QRect DisplayArea() const;
    CPanel* GetCurrentPanel() const { return m_pPanel; }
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
