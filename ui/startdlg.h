// The start dialog: large picture buttons for what to make (stickers, calendar, card, divided
// photo, one photo, labels, a frame) and the printer tools, the ways to an existing document
// ("Open a document…" and the recent documents), "exit", and the box that skips the dialog
// from the next start. Reached from File › New it also offers Cancel, which keeps the document
// shown. Its result is the chosen button's number, or 2 when closed.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <string>
#include <vector>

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

    static constexpr std::size_t kRecentShown = 5;

    // recent: the recent documents, newest first (the first few are offered); withCancel: a
    // Cancel button that leaves things as they are.
    explicit CStartDlg(QWidget* parent = nullptr, const std::vector<std::string>& recent = {}, bool withCancel = false);

    QCheckBox* SkipBox() const { return m_skip; }
    QAbstractButton* Button(int result) const;
    QAbstractButton* CancelButton() const { return m_cancel; }
    const std::vector<QAbstractButton*>& RecentButtons() const { return m_recentButtons; }
    // The recent document chosen (result ids::kKindOpenRecent).
    const std::string& ChosenFile() const { return m_chosenFile; }
    // Closing by the close box or Escape.
    void reject() override { done(kCancel); }

protected:
    // Enter chooses the focused button, as Space does; there is no default button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAbstractButton* AddButton(int result);
    void OnSkipClicked();

    QWidget* MakeRecentGroup(const std::vector<std::string>& recent);

    QCheckBox* m_skip;
    QAbstractButton* m_cancel = nullptr;
    std::vector<QAbstractButton*> m_recentButtons;
    std::string m_chosenFile;
};
