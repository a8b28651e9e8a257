/*
 * Builds the mask editor's side panel and turns its clicks into commands for the other views of
 * the document, in practice the mask editing view. Each command is first asked about with a CCmdUI
 * through the frame's RouteToOtherViews and is sent only when some view reports it enabled.
 * Turning and mirroring the picture are the panel's own commands and run as CCmdRotate. The eraser
 * size and the look of transparent parts are stored as settings, and a chosen shape is loaded
 * before the pattern command goes out. The view's MaskChange notices (tool started, tool ended,
 * selection) set the checked buttons and the guide text, and they set which buttons are enabled,
 * often through a queued call that runs after the view has finished.
 */
#include "maskedit/ui/transparentdlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/document.h"
#include "app/ids.h"
#include "app/shell.h"
#include "imaging/imageobj.h"
#include "maskedit/maskops.h"
#include "maskedit/tool.h"
#include "maskedit/ui/maskchange.h"
#include "maskedit/ui/maskids.h"
#include "maskedit/ui/maskpictures.h"
#include "sources/ui/thumbnailwnd.h"
#include "ui/controls.h"
#include "ui/ctlview.h"
#include "ui/frameservices.h"
#include "ui/repeatbutton.h"
#include "ui/winutil.h"

using namespace maskids;

namespace {

// The buttons that send their command to the mask editor, with their pictures.
struct EditorButton {
    // The command sent to the editor, and the key of the button in m_buttons.
    unsigned command;
    // Passed to MaskIcon for the button's picture.
    int picture;
    // True makes AddButton create a CRepeatButton that sends its command itself; a plain button
    // does nothing until the caller connects clicked.
    bool repeat;
};
constexpr EditorButton kToolButtons[] = {{kCmdScissor, 185, false}, {kCmdEraser, 186, false}};
// All of these repeat. BuildFrameRow puts a gap before kCmdFrameWider, so the four moves stand
// apart from the four size changes.
constexpr EditorButton kFrameButtons[] = {
    {kCmdFrameLeft, 133, true},  {kCmdFrameRight, 134, true},    {kCmdFrameUp, 135, true},
    {kCmdFrameDown, 137, true},  {kCmdFrameWider, 192, true},    {kCmdFrameNarrower, 189, true},
    {kCmdFrameTaller, 190, true}, {kCmdFrameShorter, 191, true},
};
// Four entries, which BuildSelectionGrid lays out as two rows of two.
constexpr EditorButton kSelectionButtons[] = {
    {kCmdCrop, 198, false}, {kCmdRemain, 197, false}, {kCmdInvert, 199, false}, {kCmdDecide, 200, false}};

// The icon size in pixels of every button on the panel, the look buttons included.
constexpr int kButtonSize = 24;

QLabel* Heading(QWidget* parent, unsigned id)
{
    auto* label = new QLabel(Text(id), parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

}  // namespace

CImageTransparentDlg::CImageTransparentDlg() : CCtlDialog(kTemplateTransparent) {}

CImageTransparentDlg::~CImageTransparentDlg() = default;

// Finds a button added by AddButton or AddLookButtons; an id that was never added gives nullptr.
QAbstractButton* CImageTransparentDlg::Button(unsigned id) const
{
    auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

// The button is registered under its id in m_buttons, and UpdateControls later enables every
// registered button by that id. A second call with the same id replaces the map entry.
QAbstractButton* CImageTransparentDlg::AddButton(unsigned id, int picture, bool repeat)
{
    QAbstractButton* button = nullptr;
    if (repeat) {
        auto* r = new CRepeatButton(this);
        r->SetDelays(60, 300);
        // Takes the focus by Tab but not by a click.
        r->setFocusPolicy(Qt::TabFocus);
        r->onCommand = [this, id] { SendToEditor(id); };
        button = r;
    } else {
        auto* t = new QToolButton(this);
        t->setAutoRaise(false);
        button = t;
    }
    button->setIcon(MaskIcon(picture));
    button->setIconSize(QSize(kButtonSize, kButtonSize));
    const QString text = Text(id);
    // The whole text serves as the tooltip when it has no tooltip part.
    button->setToolTip(TooltipOf(text).isEmpty() ? text : TooltipOf(text));
    button->setStatusTip(PromptOf(text));
    SetCtrlId(button, int(id));
    m_buttons[id] = button;
    return button;
}

// The layout runs from top to bottom in the same order as the headings. The stored eraser size and
// the stored look are shown only after all the controls exist.
bool CImageTransparentDlg::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(Heading(this, kTextTools));
    layout->addLayout(BuildToolRow());
    layout->addWidget(Heading(this, kTextCropFrame));
    layout->addLayout(BuildFrameRow());
    layout->addWidget(Heading(this, kTextSelection));
    layout->addLayout(BuildSelectionGrid());
    layout->addWidget(Heading(this, kTextImage));
    layout->addLayout(BuildImageRow());
    layout->addWidget(Heading(this, kTextShapes));
    BuildShapes(layout);

    // When the folder cannot be read, the panel beeps and shows the notice under the list.
    if (!m_shapes->SetFolder(ReadMaskFolder())) {
        QApplication::beep();
        m_noShapes->show();
    }
    const int index = ReadEraserPattern();
    // While m_filling is set, ChooseEraserSize returns at once, so filling the box writes no
    // setting.
    m_filling = true;
    // If the stored index is not in the box, findData gives -1, which leaves no item selected.
    m_eraserBox->setCurrentIndex(m_eraserBox->findData(index));
    m_filling = false;
    UpdateLookButtons();
    LoadEraserShape(index);
    return true;
}

// The scissor and eraser buttons and the eraser size box.
QLayout* CImageTransparentDlg::BuildToolRow()
{
    auto* tools = new QHBoxLayout;
    for (const EditorButton& b : kToolButtons) {
        QAbstractButton* button = AddButton(b.command, b.picture);
        button->setCheckable(true);
        // A click also toggles the check mark by itself, so the lambda sets the mark again after
        // sending the command.
        connect(button, &QAbstractButton::clicked, this, [this, button, id = b.command] {
            SendToEditor(id);
            // Pushed in while the view says its tool is active, whatever the click did.
            const ToolKind kind = id == kCmdScissor ? ToolKind::Scissor : ToolKind::Eraser;
            // OnToolHint sets m_activeTool from the view's ToolActive and ToolEnded notices, and
            // -1 means no tool.
            button->setChecked(m_activeTool == int(kind));
        });
        tools->addWidget(button);
    }
    // Nothing else says that the right button restores.
    Button(kCmdEraser)->setToolTip(Text(kTextEraserTip));
    m_eraserBox = new CEraserBox(this);
    SetCtrlId(m_eraserBox, kIdEraserSize);
    m_eraserBox->setToolTip(Text(kIdEraserSize));
    // Largest first; each item carries its size's index (the stored setting).
    const std::vector<QPixmap> all = EraserSizePictures(devicePixelRatioF());
    // Gathered in the box's row order, so SetImageList gets each picture at the row of its item.
    std::vector<QPixmap> sizes;
    // The item data is the size's index, not its row. For example, if EraserSizeOrder gave 3
    // first, row 0 would hold data 3 and the picture all[3].
    for (int index : EraserSizeOrder()) {
        sizes.push_back(all[std::size_t(index)]);
        m_eraserBox->addItem(QIcon(sizes.back()), QString(), index);
        // The items have no visible text, so the size's text is given to them for accessibility.
        m_eraserBox->setItemData(m_eraserBox->count() - 1, QString::fromLatin1(EraserSizes()[std::size_t(index)].text),
                                 Qt::AccessibleTextRole);
    }
    m_eraserBox->SetImageList(std::move(sizes));
    // activated comes only from a choice by the user; the row is turned back into the stored
    // index.
    connect(m_eraserBox, &QComboBox::activated, this,
            [this](int i) { ChooseEraserSize(m_eraserBox->itemData(i).toInt()); });
    tools->addWidget(m_eraserBox);
    AddLookButtons(tools);
    tools->addStretch(1);
    return tools;
}

// How transparent parts show in the editor: two buttons beside the tools, one pushed in.
void CImageTransparentDlg::AddLookButtons(QHBoxLayout* row)
{
    row->addSpacing(8);
    const std::pair<unsigned, unsigned> looks[] = {{kCmdLookChecker, kTextLookChecker}, {kCmdLookTint, kTextLookTint}};
    for (const auto& look : looks) {
        const unsigned command = look.first, name = look.second;  // plain names: lambdas capture them
        auto* button = new QToolButton(this);
        button->setIcon(LookIcon(command == kCmdLookTint ? MaskLook::Tint : MaskLook::Checkerboard));
        button->setIconSize(QSize(kButtonSize, kButtonSize));
        button->setCheckable(true);
        button->setAccessibleName(Text(name));
        button->setToolTip(Text(command == kCmdLookChecker ? kTextLookCheckerTip : kTextLookTintTip));
        SetCtrlId(button, int(command));
        m_buttons[command] = button;
        // After sending, the handler reads the stored look back, so the pair of buttons follows
        // the setting and not the toggle made by the click.
        connect(button, &QAbstractButton::clicked, this, [this, command] {
            SendToEditor(command);
            UpdateLookButtons();
        });
        row->addWidget(button);
    }
}

void CImageTransparentDlg::UpdateLookButtons()
{
    const MaskLook look = ReadMaskLook();
    Button(kCmdLookChecker)->setChecked(look == MaskLook::Checkerboard);
    Button(kCmdLookTint)->setChecked(look == MaskLook::Tint);
}

// The buttons that move and size the crop frame.
QLayout* CImageTransparentDlg::BuildFrameRow()
{
    auto* frame = new QHBoxLayout;
    for (const EditorButton& b : kFrameButtons) {
        if (b.command == kCmdFrameWider) frame->addSpacing(8);
        frame->addWidget(AddButton(b.command, b.picture, b.repeat));
    }
    frame->addStretch(1);
    return frame;
}

// The selection commands, two to a row, each with its tooltip as its text.
QLayout* CImageTransparentDlg::BuildSelectionGrid()
{
    auto* selection = new QGridLayout;
    int column = 0;
    for (const EditorButton& b : kSelectionButtons) {
        // Without repeat, AddButton creates a QToolButton, and the cast relies on that.
        auto* button = static_cast<QToolButton*>(AddButton(b.command, b.picture));
        button->setText(TooltipOf(Text(b.command)));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QAbstractButton::clicked, this, [this, id = b.command] { SendToEditor(id); });
        // Row is column / 2 and column is column % 2, so the third button (column 2) lands at row
        // 1, column 0.
        selection->addWidget(button, column / 2, column % 2);
        ++column;
    }
    return selection;
}

// Turning and mirroring the picture, and the zoom of the editing view.
QLayout* CImageTransparentDlg::BuildImageRow()
{
    auto* image = new QHBoxLayout;
    struct Own {
        unsigned id;
        int picture;
        std::function<void()> action;
    };
    // The turn buttons call Turn here. The zoom buttons are keyed kIdZoomIn and kIdZoomOut but
    // send kCmdZoomIn and kCmdZoomOut, and UpdateControls asks the editor about them with those
    // same commands.
    const Own own[] = {
        {kCmdTurnRight, 139, [this] { Turn(90, false); }},
        {kCmdTurnLeft, 138, [this] { Turn(270, false); }},
        {kCmdMirror, 193, [this] { Turn(0, true); }},
        {unsigned(kIdZoomIn), 131, [this] { SendToEditor(kCmdZoomIn); }},
        {unsigned(kIdZoomOut), 132, [this] { SendToEditor(kCmdZoomOut); }},
    };
    for (const Own& o : own) {
        if (o.id == unsigned(kIdZoomIn)) image->addSpacing(8);
        QAbstractButton* button = AddButton(o.id, o.picture);
        // AddButton without repeat leaves clicked as the only trigger.
        connect(button, &QAbstractButton::clicked, this, o.action);
        image->addWidget(button);
    }
    image->addStretch(1);
    return image;
}

// The mask shapes, with the notice shown in their place when their folder cannot be read.
void CImageTransparentDlg::BuildShapes(QVBoxLayout* layout)
{
    m_shapes = new CThumbnailWnd(this, CThumbnailWnd::kNamesWithoutExtension);
    m_shapes->setFrameShape(QFrame::StyledPanel);
    connect(m_shapes, &CThumbnailWnd::Notify, this, [this](const NMTHUMBNAIL& n) { OnNotify(n); });
    // Stretch 1 gives the list all the height left over.
    layout->addWidget(m_shapes, 1);
    m_noShapes = new QLabel(Text(kTextNoShapes), this);
    m_noShapes->setWordWrap(true);
    m_noShapes->hide();
    layout->addWidget(m_noShapes);
}

// False when there is no control view, no frame, no view that handles the id, or when the handler
// disables it.
bool CImageTransparentDlg::QueryEditor(unsigned id)
{
    CCtlView* view = GetControlView();
    IFrameServices* frame = view ? view->Frame() : nullptr;
    CCmdUI ui(id);
    return frame && frame->RouteToOtherViews(view, id, &ui) && ui.IsEnabled();
}

// The command is asked about first and then routed with a null CCmdUI to run it. A refusal beeps,
// except for kCmdEndTool, which is sent on Esc and on deactivation whether or not a tool is
// running.
bool CImageTransparentDlg::SendToEditor(unsigned id)
{
    if (!QueryEditor(id)) {
        if (id != kCmdEndTool) QApplication::beep();
        return false;
    }
    CCtlView* view = GetControlView();
    return view->Frame()->RouteToOtherViews(view, id, nullptr);
}

// A non-null ui is an update query and only sets the enabled state; a null ui runs the command.
// kCmdTurnLeft gives Turn(270, false), and kCmdMirror gives Turn(0, true).
bool CImageTransparentDlg::OnCmdMsg(unsigned id, CCmdUI* ui)
{
    if (id != kCmdTurnRight && id != kCmdTurnLeft && id != kCmdMirror) return false;
    auto* obj = dynamic_cast<CImageObj*>(GetObject());
    if (ui) ui->Enable(obj && obj->HasPicture());
    else Turn(id == kCmdTurnRight ? 90 : id == kCmdTurnLeft ? 270 : 0, id == kCmdMirror);
    return true;
}

// Without a picture, the panel beeps through the document's shell when the object has a document,
// and through the application otherwise.
void CImageTransparentDlg::Turn(int angle, bool mirror)
{
    auto* obj = dynamic_cast<CImageObj*>(GetObject());
    IShell* shell = obj && obj->GetDocument() ? &obj->GetDocument()->Shell() : nullptr;
    if (!obj || !obj->HasPicture()) {
        if (shell) shell->Beep();
        else QApplication::beep();
        return;
    }
    auto rotate = [obj](int a, bool m) { return obj->RotateMirror(a, m); };
    // The command runs through RunCommand with the shell.
    RunCommand(std::make_unique<CCmdRotate>(obj, angle, mirror, rotate), shell);
}

void CImageTransparentDlg::ChooseEraserSize(int index)
{
    // Nothing is written or sent when the box is being filled or when the size's shape fails to
    // load.
    if (m_filling || !LoadEraserShape(index)) return;
    WriteEraserPattern(index);
    m_eraserBox->setCurrentIndex(m_eraserBox->findData(index));  // when chosen other than by the box
    // The eraser command is sent again only when its button is enabled.
    if (QAbstractButton* eraser = Button(kCmdEraser); eraser && eraser->isEnabled()) SendToEditor(kCmdEraser);
    UpdateControls();
}

bool CImageTransparentDlg::ChooseShape(const std::string& path)
{
    // When the shape cannot be loaded, the panel beeps and sends nothing.
    if (!LoadCutOutShape(path)) {
        QApplication::beep();
        return false;
    }
    // While this flag is set, a ToolEnded notice that arrives during the send is handled quietly
    // by OnToolHint.
    m_choosingShape = true;
    const bool sent = SendToEditor(kCmdPattern);
    m_choosingShape = false;
    UpdateControls();
    return sent;
}

void CImageTransparentDlg::OnNotify(const NMTHUMBNAIL& n)
{
    // Only a selection change that carries a path chooses a shape.
    if (n.hdr.code == CThumbnailWnd::NM_SELCHANGED && n.path) ChooseShape(n.path);
}

// The turn buttons follow whether the object has a picture, and every other button follows the
// editor's answer.
void CImageTransparentDlg::UpdateControls()
{
    auto* obj = dynamic_cast<CImageObj*>(GetObject());
    const bool picture = obj && obj->HasPicture();
    for (auto& [id, button] : m_buttons) {
        bool on;
        switch (id) {
        case kCmdTurnRight:
        case kCmdTurnLeft:
        case kCmdMirror: on = picture; break;
        case unsigned(kIdZoomIn): on = QueryEditor(kCmdZoomIn); break;
        case unsigned(kIdZoomOut): on = QueryEditor(kCmdZoomOut); break;
        case kCmdCrop:
        case kCmdRemain:
            // Something selected, or a tool that will select when it ends.
            on = QueryEditor(id) && (m_hasSelection || m_activeTool == int(ToolKind::Scissor) ||
                                     m_activeTool == int(ToolKind::Pattern));
            break;
        default: on = QueryEditor(id); break;
        }
        button->setEnabled(on);
    }
    // Read after the loop, so the box follows the enabled state just given to the eraser button.
    m_eraserBox->setEnabled(Button(kCmdEraser)->isEnabled());
}

bool CImageTransparentDlg::OnPanelActivated()
{
    // Clears what earlier notices set. The first UpdateControls sees the old pane, so it runs
    // again once the queue is reached.
    m_hasSelection = false;
    m_activeTool = -1;
    Button(kCmdScissor)->setChecked(false);
    Button(kCmdEraser)->setChecked(false);
    UpdateControls();
    // Once the mask editing view has come into the right pane.
    QMetaObject::invokeMethod(this, [this] { UpdateControls(); }, Qt::QueuedConnection);
    ShowGuide(kGuideChooseTool);
    return true;
}

void CImageTransparentDlg::OnPanelDeactivated()
{
    // Ends the editor's tool before the panel's own deactivation; a refusal does not beep.
    SendToEditor(kCmdEndTool);
    CCtlDialog::OnPanelDeactivated();
}

void CImageTransparentDlg::keyPressEvent(QKeyEvent* event)
{
    // Esc is accepted here and is not passed to CCtlDialog.
    if (event->key() == Qt::Key_Escape) {
        SendToEditor(kCmdEndTool);
        event->accept();
        return;
    }
    CCtlDialog::keyPressEvent(event);
}

void CImageTransparentDlg::OnToolHint(bool starts, const CTool* tool)
{
    if (!tool) return;
    // The end of a tool because a shape was chosen leaves the guide alone.
    const bool quiet = !starts && m_choosingShape;
    // An end notice for a kind other than the current one leaves m_activeTool as it was.
    if (starts) m_activeTool = int(tool->Kind());
    else if (m_activeTool == int(tool->Kind())) m_activeTool = -1;
    switch (tool->Kind()) {
    case ToolKind::Scissor:
        Button(kCmdScissor)->setChecked(starts);
        if (!quiet) ShowGuide(starts ? kGuideScissor : kGuideChooseTool);
        break;
    case ToolKind::Eraser:
        Button(kCmdEraser)->setChecked(starts);
        if (!quiet) ShowGuide(starts ? kGuideEraserBoth : kGuideChooseTool);
        break;
    case ToolKind::Pattern:
    case ToolKind::Track:
        // Starting a pattern or track tool always shows the crop guide; m_choosingShape matters
        // only for its end.
        if (starts) {
            ShowGuide(kGuideCrop);
        } else if (!quiet) {
            // Clears the shape highlighted in the list.
            m_shapes->SetSelection(nullptr);
            ShowGuide(kGuideChooseTool);
        }
        break;
    }
    // Queued, so the enabled states are read after the view has finished handling the change.
    QMetaObject::invokeMethod(this, [this] { UpdateControls(); }, Qt::QueuedConnection);
}

void CImageTransparentDlg::OnObjectUpdate(IDocObserver*, const DocChange& change)
{
    // mask is null when the change is not a MaskChange, and then the tool and selection cases do
    // nothing with it.
    const auto* mask = dynamic_cast<const MaskChange*>(&change);
    switch (change.kind) {
    case DocChangeKind::All:
    case DocChangeKind::Path: UpdateControls(); break;
    case DocChangeKind::Object:
        // Only a change to this panel's own object counts.
        if (change.object && change.object == GetObject()) {
            ShowGuide(kGuideIfOk);
            // After the mask editing view has taken the new picture.
            QMetaObject::invokeMethod(this, [this] { UpdateControls(); }, Qt::QueuedConnection);
        }
        break;
    case DocChangeKind::ToolActive:
    case DocChangeKind::ToolEnded:
        if (mask) OnToolHint(change.kind == DocChangeKind::ToolActive, mask->tool);
        break;
    case DocChangeKind::Selection:
        // True only when a non-empty region came with the notice.
        m_hasSelection = mask && mask->selection && !mask->selection->IsEmpty();
        QMetaObject::invokeMethod(this, [this] { UpdateControls(); }, Qt::QueuedConnection);
        if (m_hasSelection) ShowGuide(kGuideSelection);
        break;
    default: break;
    }
}
