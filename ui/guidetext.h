// The one-line operation guide at the bottom of the control pane. Its sentence may carry marks:
// "$U" draws an arrow pointing up (at the panel), "$D" one pointing down (at the guide bar's
// Next button), "$$" a dollar sign.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <vector>

struct GuidePiece {
    enum Kind { Text, Up, Down };
    Kind kind;
    QString text;  // for Text
    friend bool operator==(const GuidePiece&, const GuidePiece&) = default;
};

// Splits a guide sentence into its pieces: "$" with the character after it (or "$" alone at the
// end), and runs of text up to the next "$".
std::vector<GuidePiece> SplitGuideText(const QString& text);

class CGuideText : public QWidget {
public:
    static constexpr unsigned kInitialId = 61455;

    explicit CGuideText(QWidget* parent = nullptr);

    // Shows string id (does nothing when it is shown already).
    void SetText(unsigned id);
    unsigned GetTextId() const { return m_id; }
    const QString& GetText() const { return m_text; }
    void SetFont(const QFont& font, bool redraw);
    // The sentence's drawn width; wider than the line, it shows whole on hover (HoverText).
    int SentenceWidth() const;
    QString HoverText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString m_text;
    unsigned m_id = kInitialId;
};
