// The one-line operation guide at the bottom of the control pane. Its sentence may carry marks:
// "$U" draws an arrow pointing up (at the panel), "$D" one pointing down (at the guide bar's
// Next button), "$$" a dollar sign.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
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

// A piece placed on a line: x from the line's start.
struct GuideRun {
    GuidePiece piece;
    int line;
    int x;
    friend bool operator==(const GuideRun&, const GuideRun&) = default;
};
// Lays the pieces out in lines of `width` pixels, starting at x = `indent`: text breaks after
// a space, and a word wider than a line between its characters; a mark is 16 pixels wide.
std::vector<GuideRun> LayoutGuideText(const std::vector<GuidePiece>& pieces, int width, int indent,
                                      const std::function<int(const QString&)>& advance);

class CGuideText : public QWidget {
public:
    static constexpr unsigned kInitialId = 61455;

    explicit CGuideText(QWidget* parent = nullptr);

    // Shows string id (does nothing when it is shown already).
    void SetText(unsigned id);
    unsigned GetTextId() const { return m_id; }
    const QString& GetText() const { return m_text; }
    void SetFont(const QFont& font, bool redraw);
    // The sentence's width on one line.
    int SentenceWidth() const;
    // The sentence wraps onto as many lines as it needs (up to kMaxLines): the height that
    // shows it whole at a width.
    static constexpr int kMaxLines = 3;
    int HeightForWidth(int width) const;
    int LineHeight() const;
    // The plain sentence when the window is too small to show it whole (shown on hover).
    QString HoverText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::vector<GuideRun> Lines(int width) const;

    QString m_text;
    unsigned m_id = kInitialId;
};
