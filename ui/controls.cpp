/*
 * Implements the shared panel controls. CHistoryBox calls its onReturn callback on Return or
 * Enter, then handles the key as usual. CEraserBox draws both its list items and its closed field
 * as pictures from its image list, using a private delegate and an item size taken from the first
 * picture. CJEdit and CJComboBox switch the platform input method through SetInputMethodOpen: the
 * edit opens it while it holds the focus, and the combo box closes it for itself and its line
 * edit.
 */
#include "ui/controls.h"

#include <QAbstractItemView>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

void CHistoryBox::keyPressEvent(QKeyEvent* event)
{
    // The callback runs only when one is set, and the key still goes on to the base handler, so
    // the combo box's own Enter handling is kept.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onReturn) onReturn();
    QComboBox::keyPressEvent(event);
}

namespace {

void DrawCentred(QPainter& p, const QRect& r, const QPixmap& pm)
{
    // The logical size places high-DPI pixmaps correctly; odd leftovers round toward the top-left,
    // so a 16-pixel picture in a 21-pixel rect starts 2 pixels in.
    QSize s = pm.deviceIndependentSize().toSize();
    p.drawPixmap(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, pm);
}

// Draws item i as picture i, centred in the item shrunk by one pixel, blended when focused.
class CEraserDelegate : public QStyledItemDelegate {
public:
    explicit CEraserDelegate(CEraserBox* box) : QStyledItemDelegate(box), m_box(box) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto& pictures = m_box->ImageList();
        // The one-pixel inset on each side matches the two pixels that sizeHint adds to the item
        // size.
        QRect r = option.rect.adjusted(1, 1, -1, -1);
        p->fillRect(option.rect, option.palette.base());
        // Rows with no picture keep only the background fill.
        if (index.row() < 0 || std::size_t(index.row()) >= pictures.size()) return;
        DrawCentred(*p, r, pictures[std::size_t(index.row())]);
        if (option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
            QColor blend = option.palette.highlight().color();
            // The highlight is translucent, so the picture stays visible under the selection.
            blend.setAlpha(90);
            p->fillRect(r, blend);
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // A 16x16 picture gives an 18x18 item.
        return m_box->ItemSize() + QSize(2, 2);
    }

private:
    CEraserBox* m_box;
};

}  // namespace

CEraserBox::CEraserBox(QWidget* parent) : QComboBox(parent) { setItemDelegate(new CEraserDelegate(this)); }

void CEraserBox::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Icon and text are cleared so that the style draws only the frame and arrow; the picture is
    // painted into the edit field afterwards.
    opt.currentIcon = QIcon();
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    int i = currentIndex();
    if (i < 0 || std::size_t(i) >= m_pictures.size()) return;
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    DrawCentred(p, field.adjusted(1, 1, -1, -1), m_pictures[std::size_t(i)]);
}

bool CEraserBox::SetImageList(std::vector<QPixmap> pictures)
{
    // An empty list also drops the old pictures, so from then on no item draws a picture.
    if (pictures.empty()) {
        m_pictures.clear();
        m_itemSize = {};
        return false;
    }
    // Only the first picture sets the item size; other pictures are centred in it. The icon size
    // follows so the popup rows are sized to match.
    m_itemSize = pictures.front().deviceIndependentSize().toSize();
    m_pictures = std::move(pictures);
    setIconSize(m_itemSize);
    return true;
}

void SetInputMethodOpen(QWidget* widget, bool open)
{
    widget->setAttribute(Qt::WA_InputMethodEnabled, open);
    if (auto* im = QGuiApplication::inputMethod()) {
        // Pending composition is discarded only when closing; the ImEnabled query is refreshed
        // after the attribute changes, so the input method reads the new value.
        if (!open) im->reset();
        im->update(Qt::ImEnabled);
        if (open) im->show();
        else im->hide();
    }
}

CJComboBox::CJComboBox(QWidget* parent) : QComboBox(parent) {}

void CJComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    SetInputMethodOpen(this, false);
    // An editable combo box takes its keys in its line edit, so that widget's attribute is cleared
    // too.
    if (QLineEdit* edit = lineEdit()) edit->setAttribute(Qt::WA_InputMethodEnabled, false);
}

CJEdit::CJEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void CJEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // The base handler runs first on focus in; on focus out, the input method is closed before the
    // base handler runs.
    SetInputMethodOpen(this, true);
}

void CJEdit::focusOutEvent(QFocusEvent* event)
{
    SetInputMethodOpen(this, false);
    QPlainTextEdit::focusOutEvent(event);
}
