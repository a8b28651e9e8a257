// The start dialog: large picture buttons for what to make (stickers, calendar, card, divided
// photo, one photo, labels, a frame) and the printer tools, "exit", and the box that skips the
// dialog from the next start. Its result is the chosen button's number, or 2 when closed.
#pragma once

#include <QAbstractButton>
#include <QDialog>

class QCheckBox;

// A button showing a picture above its wrapped caption.
class CPictureButton : public QAbstractButton {
public:
    CPictureButton(const QPixmap& picture, const QString& text, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

class CStartDlg : public QDialog {
public:
    static constexpr int kCancel = 2;

    explicit CStartDlg(QWidget* parent = nullptr);

    QCheckBox* SkipBox() const { return m_skip; }
    QAbstractButton* Button(int result) const;
    // Closing by the close box or Escape.
    void reject() override { done(kCancel); }

protected:
    // Enter chooses the focused button, as Space does; there is no default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAbstractButton* AddButton(int result);
    void OnSkipClicked();

    QCheckBox* m_skip;
};
