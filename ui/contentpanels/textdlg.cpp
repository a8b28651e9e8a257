/*
 * Panel for editing a CTextObj, the object returned by GetObject when it is one. OnInitDialog
 * builds the controls once; OnPanelActivated and OnObjectUpdate copy the object's text, font,
 * style, size, alignment, colour and ruled-line state into them. Each user action writes to the
 * object straight away. Most actions commit at once through Change or Commit, while typed text and
 * typed sizes restart a single-shot timer and commit when it fires. m_showing stops the panel's
 * own text loads from being read back as typing, and m_lastCommitted records the text of the last
 * commit, which OnObjectUpdate compares against. EditTextOf and ObjectTextOf convert between the
 * edit's "\n" lines and the object's "\r\n" lines.
 */
#include "ui/contentpanels/textdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/document.h"
#include "app/shell.h"
#include "app/ids.h"
#include "content/textobj.h"
#include "platform/textcodec.h"
#include "resources/strings.h"
#include "ui/contentpanels/colordlg.h"
#include "ui/contentpanels/fontlist.h"
#include "ui/contentpanels/panelids.h"
#include "ui/contentpanels/panelwidgets.h"
#include "ui/controls.h"
#include "ui/winutil.h"

namespace {

// Sizes offered in the size box. kDefaultSize is one of them, so FillSizeList can find and select
// it.
const char* const kSizes[] = {"6", "8", "10", "12", "16", "24", "36", "72"};
constexpr int kDefaultSize = 12;

QLabel* BuddyLabel(unsigned textId, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(Text(textId), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

// "\r\n" is replaced before a lone '\r'; in the other order each "\r\n" would become "\n\n".
// Example: "a\r\nb\rc" becomes "a\nb\nc".
QString EditTextOf(const std::string& objectText)
{
    QString text = Qs(objectText);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Paragraph separators become '\n' before each '\n' becomes "\r\n", so both kinds of break end up
// as "\r\n". The result is cut to kMaxTextBytes by platform::Utf8Prefix, and OnTextEdited detects
// that cut by converting back with EditTextOf.
std::string ObjectTextOf(const QString& editText)
{
    QString text = editText;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return std::string(platform::Utf8Prefix(Ss(text), CTextObj::kMaxTextBytes));
}

// The timer is single-shot and is restarted on every keystroke, so OnTypingTimer runs kTypingDelay
// after the last edit, not once per keystroke.
CTextDlg::CTextDlg() : CCtlDialog(kTemplateId)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kTypingDelay);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTypingTimer(); });
}

CTextDlg::~CTextDlg() = default;

// Returns null when there is no object or it is not a text object, and every handler below returns
// early in that case.
CTextObj* CTextDlg::TextObj() const { return dynamic_cast<CTextObj*>(GetObject()); }

bool CTextDlg::OnInitDialog()
{
    // Made in tab order.
    CreateTextControls();
    // Both rows are built before BuildFormatGrid, which places these finished layouts in its grid.
    QLayout* alignRow = BuildAlignRow();
    QLayout* colorRow = BuildColorRow();
    m_ruled = new QCheckBox(Text(sid::kTextRuledLine), this);
    SetCtrlId(m_ruled, ids::kIdRuledLine);
    m_snap = new QCheckBox(Text(sid::kTextSnapToBaseline), this);
    SetCtrlId(m_snap, ids::kIdSnapToBaseline);
    // Present for documents that use them; the program's own templates keep them hidden.
    m_ruled->hide();
    m_snap->hide();

    QLayout* grid = BuildFormatGrid(alignRow, colorRow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuddyLabel(sid::kTextInputLabel, m_edit, this));
    layout->addWidget(m_edit, 1);
    layout->addLayout(grid);
    layout->addWidget(m_vertical);
    m_fitNote = new QLabel(this);
    m_fitNote->setWordWrap(true);
    m_fitNote->hide();
    layout->addWidget(m_fitNote);
    layout->addWidget(m_ruled);
    layout->addWidget(m_snap);

    // setPlainText also emits textChanged, which is why ShowText sets m_showing around it.
    connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { OnTextEdited(); });
    // textEdited is emitted only for user typing, not for setEditText, so FillSizeList showing a
    // size does not come back here.
    connect(m_sizes->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) { OnSizeTyped(t); });
    connect(m_sizes, &QComboBox::activated, this, [this](int i) { OnSizeChosen(i); });
    connect(m_fonts, &QComboBox::activated, this, [this](int i) { OnFontChosen(i); });
    connect(m_styles, &QComboBox::activated, this, [this](int i) { OnStyleChosen(i); });
    connect(m_vertical, &QCheckBox::clicked, this, [this] { OnVerticalToggled(); });
    connect(m_colorButton, &QPushButton::clicked, this, [this] { OnChangeColor(); });
    connect(m_ruled, &QCheckBox::clicked, this, [this] { OnRuledLine(); });
    connect(m_snap, &QCheckBox::clicked, this, [this] { OnSnapToBaseline(); });
    return true;
}

// The text input, the font, style and size boxes and the vertical writing box.
void CTextDlg::CreateTextControls()
{
    m_edit = new CJEdit(this);
    SetCtrlId(m_edit, ids::kIdTextInput);
    m_edit->setTabChangesFocus(true);
    m_fonts = new QComboBox(this);
    SetCtrlId(m_fonts, ids::kIdFontBox);
    m_fonts->setMaxVisibleItems(16);
    m_fonts->setMinimumContentsLength(8);
    m_fonts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_styles = new QComboBox(this);
    SetCtrlId(m_styles, ids::kIdStyleBox);
    m_sizes = new CJComboBox(this);
    SetCtrlId(m_sizes, ids::kIdSizeBox);
    m_sizes->setEditable(true);
    m_sizes->setInsertPolicy(QComboBox::NoInsert);
    m_sizes->setMinimumContentsLength(3);
    m_vertical = new QCheckBox(Text(sid::kTextVertical), this);
    SetCtrlId(m_vertical, ids::kIdVertical);
}

// Shows a red warning when the text does not fit its place, or a note with the shrunk size when it
// fits only below the object's own pixel height. Example: a fitted pixelHeight of 153 is reported
// as 153 * 72 / 306 = 36. Otherwise the note is hidden.
void CTextDlg::ShowFit()
{
    CTextObj* obj = TextObj();
    // m_fitNote exists only after OnInitDialog.
    if (!m_fitNote) return;
    const CTextObj::Fit fit = obj ? obj->FitInPlace() : CTextObj::Fit{};
    const int own = obj ? CTextObj::PixelHeight(obj->GetFontSize()) : 0;
    if (!fit.fits) {
        m_fitNote->setText(Text(sid::kTextTooLong));
        m_fitNote->setStyleSheet(QStringLiteral("color: #b00000"));
    } else if (fit.pixelHeight < own) {
        m_fitNote->setText(Qs(FormatString(sid::kTextShrunk, {std::to_string(fit.pixelHeight * 72 / 306)})));
        m_fitNote->setStyleSheet(QString());
    }
    m_fitNote->setVisible(!fit.fits || fit.pixelHeight < own);
}

// Font, style and size, alignment and colour, each with its label.
QLayout* CTextDlg::BuildFormatGrid(QLayout* alignRow, QLayout* colorRow)
{
    auto* grid = new QGridLayout;
    grid->addWidget(BuddyLabel(sid::kTextFontLabel, m_fonts, this), 0, 0);
    grid->addWidget(m_fonts, 0, 1, 1, 3);
    grid->addWidget(BuddyLabel(sid::kTextStyleLabel, m_styles, this), 1, 0);
    grid->addWidget(m_styles, 1, 1);
    grid->addWidget(BuddyLabel(sid::kTextSizeLabel, m_sizes, this), 1, 2);
    grid->addWidget(m_sizes, 1, 3);
    grid->addWidget(new QLabel(Text(sid::kTextAlignLabel), this), 2, 0);
    grid->addLayout(alignRow, 2, 1, 1, 3);
    grid->addWidget(new QLabel(Text(sid::kTextColorLabel), this), 3, 0);
    grid->addLayout(colorRow, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    return grid;
}

// The left, centre and right buttons, one of them pushed in.
QLayout* CTextDlg::BuildAlignRow()
{
    auto* alignGroup = new QButtonGroup(this);
    // One icon per button, in the order left, centre, right. The loop index is the format value,
    // the offset from kIdAlignLeft and the group id.
    const int icons[3] = {143, 145, 144};
    auto* alignRow = new QHBoxLayout;
    alignRow->setSpacing(2);
    for (int format = 0; format < 3; ++format) {
        auto* b = new QToolButton(this);
        b->setIcon(pictures::AlignIcon(icons[format]));
        b->setCheckable(true);
        b->setAutoRaise(false);
        SetCtrlId(b, ids::kIdAlignLeft + format);
        alignGroup->addButton(b, format);
        alignRow->addWidget(b);
        m_align[format] = b;
        connect(b, &QToolButton::clicked, this, [this, format] { OnFormat(format); });
    }
    alignRow->addStretch(1);
    return alignRow;
}

// The colour swatch and its button.
QLayout* CTextDlg::BuildColorRow()
{
    m_swatch = new CColorSwatch(this);
    SetCtrlId(m_swatch, ids::kIdTextColorSwatch);
    m_colorButton = new QPushButton(Text(sid::kTextChangeColor), this);
    SetCtrlId(m_colorButton, ids::kIdTextColorButton);
    m_colorButton->setAutoDefault(false);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_swatch);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch(1);
    return colorRow;
}

// On deactivation the input method is closed and pending typing is committed, so text typed within
// the last kTypingDelay is not lost. This happens before the base class deactivates.
void CTextDlg::Activate(bool active)
{
    if (!active) {
        SetInputMethodOpen(m_edit, false);
        if (m_timer.isActive()) {
            m_timer.stop();
            Commit();
        }
    }
    CCtlDialog::Activate(active);
}

// Returns false when the selected object is not text.
bool CTextDlg::OnPanelActivated()
{
    CTextObj* obj = TextObj();
    if (!obj) return false;
    SetInputMethodOpen(m_edit, true);
    FillFontList();
    FillStyleList();
    FillSizeList(true);
    ShowAlignment();
    ShowRuledLines();
    // Recorded before ShowText, so OnObjectUpdate treats the text now shown as already committed.
    m_lastCommitted = obj->GetText();
    ShowText();
    ShowFit();
    ShowGuide(sid::kTextGuide);
    // A click on a text place means typing comes next: it goes into the edit at once.
    m_edit->setFocus();
    m_edit->moveCursor(QTextCursor::End);
    return true;
}

void CTextDlg::OnObjectUpdate(IDocObserver*, const DocChange& change)
{
    CTextObj* obj = TextObj();
    // Only changes to this panel's own object are handled; anything else leaves the controls as
    // they are.
    if (change.kind != DocChangeKind::Object || !obj || change.object != obj) return;
    FillFontList();
    FillStyleList();
    // false keeps the existing size items and only selects the object's size.
    FillSizeList(false);
    ShowAlignment();
    ShowRuledLines();
    ShowFit();
    // An undo followed by a redo brings back the text last committed, which the edit no longer
    // shows; so the edit follows whenever it differs (own commits leave it as it is).
    if (obj->GetText() != m_lastCommitted || EditTextOf(obj->GetText()) != m_edit->toPlainText()) {
        // Any commit still pending is dropped, since the edit is about to be replaced by the
        // object's text.
        m_timer.stop();
        m_lastCommitted = obj->GetText();
        ShowText();
    }
}

void CTextDlg::FillFontList()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    const bool vertical = obj->IsVertical();
    // The face list depends on the writing direction and includes the document's own face. When a
    // face is found, its name is written back to the object; when the index is -1, the object's
    // font name is left unchanged.
    const std::vector<std::string> faces = WithDocumentFace(FontBoxFaces(ScreenFontFaces(), vertical), obj->GetFontName(), vertical);
    const int index = FindFontBoxFace(faces, obj->GetFontName(), vertical,
                                      LoadString(vertical ? sid::kDefaultVerticalFace : sid::kDefaultFace));
    QSignalBlocker block(m_fonts);
    m_fonts->clear();
    for (const std::string& face : faces) m_fonts->addItem(Qs(face));
    m_fonts->setCurrentIndex(index);
    if (index >= 0) obj->SetFontName(faces[std::size_t(index)]);
}

void CTextDlg::FillStyleList()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    QSignalBlocker block(m_styles);
    // The four style names are added only once; later calls just select one.
    if (m_styles->count() != 4) {
        m_styles->clear();
        for (unsigned i = 0; i < 4; ++i) m_styles->addItem(Text(sid::kStyleRoman + i));
    }
    // A style outside 0..3 is shown and stored as 0. Example: 7 becomes 0.
    const int style = obj->GetStyle() >= 0 && obj->GetStyle() < 4 ? obj->GetStyle() : 0;
    m_styles->setCurrentIndex(style);
    obj->SetStyle(style);
}

void CTextDlg::FillSizeList(bool refill)
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    QSignalBlocker block(m_sizes);
    if (refill) {
        m_sizes->clear();
        for (const char* size : kSizes) m_sizes->addItem(QString::fromLatin1(size));
    }
    // A size of 0 means none is set; 12 is selected and written into the object. Any other size is
    // put in the edit text even when it is not in the list. Example: for 14, findText returns -1,
    // nothing is selected, and the edit shows "14".
    if (obj->GetFontSize() == 0) {
        m_sizes->setCurrentIndex(m_sizes->findText(QString::number(kDefaultSize)));
        obj->SetFontSize(kDefaultSize);
    } else {
        const int found = m_sizes->findText(QString::number(obj->GetFontSize()));
        m_sizes->setCurrentIndex(found);
        m_sizes->setEditText(QString::number(obj->GetFontSize()));
    }
    // With the box focused, typing replaces the whole number.
    if (m_sizes->hasFocus()) m_sizes->lineEdit()->selectAll();
}

void CTextDlg::ShowAlignment()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    const int format = obj->GetFormat();
    // A format outside 0..2 leaves no alignment button checked.
    for (int f = 0; f < 3; ++f) m_align[f]->setChecked(f == format);
    QSignalBlocker block(m_vertical);
    m_vertical->setChecked(obj->IsVertical());
    m_swatch->SetColor(obj->GetColor());
}

void CTextDlg::ShowRuledLines()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    // 0 means no ruled lines; 1 and 2 both draw them, and 2 also snaps to the baseline. The snap
    // box only works while lines are on.
    const int ruled = obj->GetRuledLine();
    m_ruled->setChecked(ruled != 0);
    m_snap->setEnabled(ruled != 0);
    m_snap->setChecked(ruled == 2);
}

void CTextDlg::ShowText()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    const QString text = EditTextOf(obj->GetText());
    // Setting the same text again would reset the cursor and emit textChanged for nothing.
    if (m_edit->toPlainText() == text) return;
    m_showing = true;
    m_edit->setPlainText(text);
    m_showing = false;
}

void CTextDlg::OnTextEdited()
{
    CTextObj* obj = TextObj();
    if (m_showing || !obj) return;
    // The object takes every keystroke, but the commit waits for the timer started below.
    obj->SetText(ObjectTextOf(m_edit->toPlainText()));
    obj->SetModified(true);
    // Longer input is cut; the edit shows what the object keeps.
    if (EditTextOf(obj->GetText()) != m_edit->toPlainText()) {
        ShowText();
        m_edit->moveCursor(QTextCursor::End);
        if (obj->GetDocument()) obj->GetDocument()->Shell().Beep();
    }
    ShowFit();
    m_timer.start();
}

void CTextDlg::OnTypingTimer()
{
    m_timer.stop();
    CTextObj* obj = TextObj();
    if (!obj) return;
    // The wait cursor is shown only while Commit runs, and only when the object belongs to a
    // document.
    std::optional<WaitCursor> wait;
    if (obj->GetDocument()) wait.emplace(obj->GetDocument()->Shell());
    Commit();
}

void CTextDlg::OnSizeTyped(const QString& text)
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    // A typed size is stored at once but committed by the typing timer, like text.
    obj->SetFontSize(ReadNumberField(text));
    obj->SetModified(true);
    m_timer.start();
}

void CTextDlg::OnSizeChosen(int index)
{
    CTextObj* obj = TextObj();
    if (!obj || index < 0) return;
    obj->SetFontSize(ReadNumberField(m_sizes->itemText(index)));
    Change();
}

void CTextDlg::OnFontChosen(int index)
{
    CTextObj* obj = TextObj();
    if (!obj || index < 0) return;
    obj->SetFontName(Ss(m_fonts->itemText(index)));
    Change();
}

void CTextDlg::OnStyleChosen(int index)
{
    CTextObj* obj = TextObj();
    if (!obj || index < 0) return;
    obj->SetStyle(index);
    Change();
}

void CTextDlg::OnVerticalToggled()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    // The direction is flipped before FillFontList, since the face list depends on it; the face it
    // writes is then committed by Change.
    obj->SetVertical(!obj->IsVertical());
    FillFontList();
    Change();
}

void CTextDlg::OnFormat(int format)
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    obj->SetFormat(format);
    Change();
}

void CTextDlg::OnChangeColor()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    // The colour changes only when the dialog returns one, but Commit runs after a cancel too.
    if (std::optional<COLORREF> color = RunColorDialog(this, obj->GetColor())) {
        obj->SetColor(*color);
        obj->SetModified(true);
        m_swatch->SetColor(*color);
    }
    Commit();
}

void CTextDlg::OnRuledLine()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    // Any nonzero value turns lines off, and 0 turns them on. Example: 2 becomes 0.
    obj->SetRuledLine(obj->GetRuledLine() != 0 ? 0 : 1);
    ShowRuledLines();
    Change();
}

void CTextDlg::OnSnapToBaseline()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    // Switches between 1 and 2; 0 stays 0.
    if (obj->GetRuledLine() == 1) obj->SetRuledLine(2);
    else if (obj->GetRuledLine() == 2) obj->SetRuledLine(1);
    ShowRuledLines();
    Change();
}

void CTextDlg::Change()
{
    if (CTextObj* obj = TextObj()) obj->SetModified(true);
    Commit();
}

void CTextDlg::Commit()
{
    CTextObj* obj = TextObj();
    if (!obj) return;
    // What was typed goes into this same step.
    m_timer.stop();
    m_lastCommitted = obj->GetText();
    CommitProperty(true);
    ShowGuide(sid::kTextCommitted);
}
