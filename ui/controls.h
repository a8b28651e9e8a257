// Small controls shared by the panels: a combo box that reports Enter, a combo box of eraser
// pictures, and the two controls that switch the input method for Japanese text.
#pragma once

#include <QComboBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <functional>
#include <vector>

// Reports the Enter key to its owner (the "return" notification), then handles it as usual.
class CHistoryBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onReturn;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A combo box whose items are the pictures of an image list.
class CEraserBox : public QComboBox {
public:
    explicit CEraserBox(QWidget* parent = nullptr);
    // Takes the pictures; the first one's size becomes the item size. An empty list is refused
    // (and the previous one forgotten).
    bool SetImageList(std::vector<QPixmap> pictures);
    QSize ItemSize() const { return m_itemSize; }
    const std::vector<QPixmap>& ImageList() const { return m_pictures; }

protected:
    // The chosen item shows as its picture, centred, as in the list.
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QPixmap> m_pictures;
    QSize m_itemSize;
};

// Closes the input method when it gets the focus (numbers and names typed in Latin letters).
class CJComboBox : public QComboBox {
public:
    explicit CJComboBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// Opens the input method while it has the focus (Japanese text).
class CJEdit : public QPlainTextEdit {
public:
    explicit CJEdit(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// Opens or closes the input method for a widget.
void SetInputMethodOpen(QWidget* widget, bool open);
