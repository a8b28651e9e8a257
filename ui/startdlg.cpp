/*
 * Builds the start dialog from picture buttons, an optional group of recent documents and a bottom
 * row. Every button ends the dialog through done() with its own result number. For the picture
 * buttons and Exit, that number is also the control id, and 2000 below it is the caption's offset
 * among the kStartButtons strings. Recent buttons also store their path for ChosenFile. The skip
 * box writes its state to the registry on each click, not when the dialog closes.
 */
#include "ui/startdlg.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include "platform/registry.h"
#include "ui/pictures.h"
#include "ui/runtool.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

namespace {
// The button width is both the minimum width and the width the caption wraps in.
constexpr int kPictureButtonWidth = 150;
// Height is reserved for at least this many caption lines, so buttons with one-line captions are
// as tall as those with two.
constexpr int kTextLines = 2;
}  // namespace

CPictureButton::CPictureButton(const QPixmap& picture, const QString& text, QWidget* parent)
    : QAbstractButton(parent), m_picture(picture)
{
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
}

QSize CPictureButton::sizeHint() const
{
    QSize pic = m_picture.deviceIndependentSize().toSize();
    int lineHeight = fontMetrics().height();
    // The caption wraps in the width paintEvent gives it: the button width less 6 pixels on each
    // side. The 1000-pixel height only leaves room for any number of lines.
    QRect text = fontMetrics().boundingRect(QRect(0, 0, kPictureButtonWidth - 12, 1000), Qt::TextWordWrap, this->text());
    // Example: with a 15-pixel line height, a 45-pixel wrapped caption counts as 3 lines, and a
    // one-line caption still counts as 2.
    int lines = std::max(kTextLines, text.height() / std::max(1, lineHeight));
    // The extra 18 pixels cover the picture's 6-pixel top offset, the 4-pixel gap below it and the
    // bottom margin. This leaves lines × line height plus 4 for the text rectangle that paintEvent
    // draws.
    return QSize(std::max(kPictureButtonWidth, pic.width() + 16), pic.height() + 18 + lines * lineHeight);
}

void CPictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    // The bevel's sunken or raised state is set from isDown, so it presses in while the button is
    // held.
    opt.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &opt, &p, this);
    QSize pic = m_picture.deviceIndependentSize().toSize();
    // The picture and caption move one pixel down and right while the button is pressed, following
    // the sunken bevel.
    QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    p.drawPixmap(QPoint((width() - pic.width()) / 2, 6) + shift, m_picture);
    QRect text(6, pic.height() + 10, width() - 12, height() - pic.height() - 14);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // TextShowMnemonic underlines the character after & instead of drawing the ampersand.
    p.drawText(text.translated(shift), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, this->text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

CStartDlg::CStartDlg(QWidget* parent, const std::vector<std::string>& recent, bool withCancel) : QDialog(parent)
{
    setWindowTitle(Text(sid::kStartTitle));
    setWindowIcon(pictures::AppIcon());
    auto* layout = new QVBoxLayout(this);

    auto* print = new QGroupBox(Text(sid::kStartGroupPrint), this);
    auto* printGrid = new QGridLayout(print);
    const int printKinds[] = {ids::kKindSeal, ids::kKindCalendar, ids::kKindCard,
                              ids::kKindDivided, ids::kKindImagePrint, ids::kKindLabel};
    // Two rows of three: i / 3 gives the row and i % 3 the column, so index 4 lands in row 1,
    // column 1.
    for (int i = 0; i < 6; ++i) printGrid->addWidget(AddButton(printKinds[i]), i / 3, i % 3);

    auto* options = new QGroupBox(Text(sid::kStartGroupOptions), this);
    auto* optionGrid = new QGridLayout(options);
    const int optionKinds[] = {ids::kKindFrameMaking, ids::kKindCaptureTool, ids::kKindFrameTool};
    for (int i = 0; i < 3; ++i) optionGrid->addWidget(AddButton(optionKinds[i]), 0, i);
    // The printer tools can be chosen only when their programs are there.
    Button(ids::kKindCaptureTool)->setEnabled(IsToolAvailable(Tool::Capture));
    Button(ids::kKindFrameTool)->setEnabled(IsToolAvailable(Tool::FrameReplace));

    auto* bottom = new QHBoxLayout;
    // The check box's caption uses the same scheme as the buttons: its control id minus 2000 is
    // its offset in the kStartButtons strings.
    m_skip = new QCheckBox(Text(sid::kStartButtons + ids::kIdStartCheck - 2000), this);
    SetCtrlId(m_skip, ids::kIdStartCheck);
    connect(m_skip, &QCheckBox::clicked, this, [this] { OnSkipClicked(); });
    auto* exit = new QPushButton(Text(sid::kStartButtons + ids::kKindExit - 2000), this);
    SetCtrlId(exit, ids::kKindExit);
    // With autoDefault off, Enter never goes to a bottom button by default; keyPressEvent sends it
    // to the focused button instead.
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, [this] { done(ids::kKindExit); });
    auto* open = new QPushButton(Text(sid::kStartOpenDocument), this);
    SetCtrlId(open, ids::kKindOpenDocument);
    open->setAutoDefault(false);
    connect(open, &QPushButton::clicked, this, [this] { done(ids::kKindOpenDocument); });
    bottom->addWidget(m_skip, 1);
    bottom->addWidget(open);
    if (withCancel) {
        auto* cancel = new QPushButton(Text(sid::kButtonCancel), this);
        cancel->setAutoDefault(false);
        connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });
        m_cancel = cancel;
        bottom->addWidget(cancel);
    }
    bottom->addWidget(exit);

    layout->addWidget(print);
    layout->addWidget(options);
    // With no recent documents there is no group at all.
    if (QWidget* group = MakeRecentGroup(recent)) layout->addWidget(group);
    layout->addLayout(bottom);
    // The fixed-size constraint gives the dialog exactly its layout's size and keeps it from being
    // resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The newest documents by name, each opening its file; the whole path in its tooltip.
QWidget* CStartDlg::MakeRecentGroup(const std::vector<std::string>& recent)
{
    if (recent.empty()) return nullptr;
    auto* group = new QGroupBox(Text(sid::kStartRecentGroup), this);
    auto* column = new QVBoxLayout(group);
    for (std::size_t i = 0; i < recent.size() && i < kRecentShown; ++i) {
        // The path is copied by value into the click lambda, so the lambda does not depend on the
        // vector passed in.
        const std::string path = recent[i];
        auto* b = new QPushButton(QFileInfo(Qs(path)).fileName(), group);
        b->setToolTip(Qs(path));
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setStyleSheet(QStringLiteral("text-align: left"));
        connect(b, &QPushButton::clicked, this, [this, path] {
            m_chosenFile = path;
            done(ids::kKindOpenRecent);
        });
        column->addWidget(b);
        m_recentButtons.push_back(b);
    }
    return group;
}

QAbstractButton* CStartDlg::AddButton(int result)
{
    // Pictures are made at the screen's device pixel ratio, but never below 2.
    auto* b = new CPictureButton(pictures::StartPicture(result, devicePixelRatioF() < 2 ? 2 : devicePixelRatioF()),
                                 Text(sid::kStartButtons + unsigned(result) - 2000), this);
    SetCtrlId(b, result);
    connect(b, &QAbstractButton::clicked, this, [this, result] { done(result); });
    return b;
}

void CStartDlg::keyPressEvent(QKeyEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    // The skip box is excluded so that Enter does not toggle it. Any other focused button is
    // clicked, as Space would.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && button && button != m_skip) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// qobject_cast gives null when the control with that id is not a button.
QAbstractButton* CStartDlg::Button(int result) const { return qobject_cast<QAbstractButton*>(FindCtrl(this, result)); }

void CStartDlg::OnSkipClicked()
{
    RegistryRootGuard root(Hive::CurrentUser, kProgramRoot);
    // Writes 1 when the box is checked and 0 otherwise as StartDlg under Settings, while the guard
    // sets the current user's program key as the root.
    WriteRegistryDword("Settings", "StartDlg", m_skip->isChecked() ? 1 : 0);
}
