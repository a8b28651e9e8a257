/*
 * Splits a guide sentence into text and arrow pieces, wraps them into runs for a width, and paints
 * them in highlight colours. The free functions work on plain values, measuring through a
 * passed-in advance function; CGuideText calls them with its font for height, tooltip and
 * painting, so all three see the same lines.
 */
#include "ui/guidetext.h"

#include <QFontMetrics>
#include <algorithm>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/pictures.h"
#include "ui/uiids.h"
#include "ui/winutil.h"

std::vector<GuidePiece> SplitGuideText(const QString& text)
{
    std::vector<GuidePiece> pieces;
    int i = 0;
    while (i < text.size()) {
        // Example: "Go $U up$$ $x" gives Text "Go ", Up, Text " up", Text "$", Text " ", Text
        // "$x"; case is ignored, and a "$" at the end stays as text.
        if (text[i] == '$') {
            QString piece = text.mid(i, 2);
            i += piece.size();
            QChar c = piece.size() > 1 ? piece[1].toUpper() : QChar();
            if (c == 'U') pieces.push_back({GuidePiece::Up, {}});
            else if (c == 'D') pieces.push_back({GuidePiece::Down, {}});
            else if (c == '$') pieces.push_back({GuidePiece::Text, "$"});
            else pieces.push_back({GuidePiece::Text, piece});
        } else {
            int next = text.indexOf('$', i);
            if (next < 0) next = int(text.size());
            pieces.push_back({GuidePiece::Text, text.mid(i, next - i)});
            i = next;
        }
    }
    return pieces;
}

std::vector<GuideRun> LayoutGuideText(const std::vector<GuidePiece>& pieces, int width, int indent,
                                      const std::function<int(const QString&)>& advance)
{
    // Words keep the space after them; a word wider than a line goes character by character.
    std::vector<std::pair<GuidePiece, int>> tokens;
    for (const GuidePiece& piece : pieces) {
        if (piece.kind != GuidePiece::Text) {
            // Arrows are tokens of width 16 and never join text.
            tokens.push_back({piece, 16});
            continue;
        }
        for (int i = 0; i < piece.text.size();) {
            int end = piece.text.indexOf(' ', i);
            end = end < 0 ? int(piece.text.size()) : end + 1;
            const QString word = piece.text.mid(i, end - i);
            // Example: width 100, indent 2: a word of advance 120 splits into single characters so
            // it can break across lines.
            if (advance(word) <= width - indent) {
                tokens.push_back({{GuidePiece::Text, word}, advance(word)});
            } else {
                for (const QChar c : word) tokens.push_back({{GuidePiece::Text, QString(c)}, advance(QString(c))});
            }
            i = end;
        }
    }
    // Pieces of text next to each other on a line draw as one, and are measured as one.
    std::vector<GuideRun> runs;
    int line = 0, x = indent;
    for (auto& [piece, w] : tokens) {
        const bool joins = !runs.empty() && runs.back().line == line && piece.kind == GuidePiece::Text &&
                           runs.back().piece.kind == GuidePiece::Text;
        // A joined run is measured whole, so the line follows the font's measure of the joined
        // text rather than a sum of parts.
        const int end = joins ? runs.back().x + advance(runs.back().piece.text + piece.text) : x + w;
        if (x > indent && end > width) {
            ++line;
            x = indent;
            runs.push_back({piece, line, x});
            x += w;
        } else if (joins) {
            runs.back().piece.text += piece.text;
            x = end;
        } else {
            runs.push_back({piece, line, x});
            x = end;
        }
    }
    return runs;
}

CGuideText::CGuideText(QWidget* parent) : QWidget(parent), m_text(Text(kInitialId))
{
    SetCtrlId(this, ids::kIdGuideLine);
}

void CGuideText::SetText(unsigned id)
{
    // Posting the same id again neither reloads the text nor repaints.
    if (id == m_id) return;
    m_text = Text(id);
    m_id = id;
    update();
}

void CGuideText::SetFont(const QFont& font, bool redraw)
{
    setFont(font);
    if (redraw) update();
}

int CGuideText::SentenceWidth() const
{
    QFontMetrics metrics(font());
    // The 2-pixel indent plus every piece on one unwrapped line, arrows at 16.
    int width = 2;
    for (const GuidePiece& piece : SplitGuideText(m_text))
        width += piece.kind == GuidePiece::Text ? metrics.horizontalAdvance(piece.text) : 16;
    return width;
}

// At least 16 so an arrow fits a line.
int CGuideText::LineHeight() const { return std::max(QFontMetrics(font()).height(), 16); }

namespace {
int LineCount(const std::vector<GuideRun>& runs) { return runs.empty() ? 1 : runs.back().line + 1; }
}  // namespace

std::vector<GuideRun> CGuideText::Lines(int width) const
{
    QFontMetrics metrics(font());
    return LayoutGuideText(SplitGuideText(m_text), width, 2,
                           [&metrics](const QString& t) { return metrics.horizontalAdvance(t); });
}

int CGuideText::HeightForWidth(int width) const
{
    // Lines beyond kMaxLines add no height; two lines of height 16 give 34 when kMaxLines is at
    // least 2.
    return std::min(LineCount(Lines(width)), kMaxLines) * LineHeight() + 2;
}

// A sentence that the window cannot show whole (more lines than allowed, or a window kept
// lower than its lines) is shown whole on hover.
QString CGuideText::HoverText() const
{
    // Empty when every line fits the window's height, taken as at least one line; otherwise the
    // text pieces alone, arrows dropped, trimmed.
    if (LineCount(Lines(width())) * LineHeight() + 2 <= std::max(height(), LineHeight() + 2)) return {};
    QString plain;
    for (const GuidePiece& piece : SplitGuideText(m_text))
        if (piece.kind == GuidePiece::Text) plain += piece.text;
    return plain.trimmed();
}

bool CGuideText::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const QString text = HoverText();
    // An empty text hides any tip showing; the event is taken either way.
    if (text.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
    return true;
}

void CGuideText::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The colours of an active caption.
    p.fillRect(rect(), palette().color(QPalette::Active, QPalette::Highlight));
    p.setPen(palette().color(QPalette::Active, QPalette::HighlightedText));
    p.setFont(font());
    QFontMetrics metrics(font());
    const std::vector<GuideRun> runs = Lines(width());
    // The lines are centred together in the window's height.
    const int lineHeight = LineHeight();
    // Example: height 40, two lines of 16: top = 4. Lines taller than the window start at 0 and
    // the lower ones are cut off.
    const int top = std::max(0, (height() - LineCount(runs) * lineHeight) / 2);
    for (const GuideRun& run : runs) {
        const int y = top + run.line * lineHeight;
        if (run.piece.kind == GuidePiece::Text) {
            QRect r(run.x, y, metrics.horizontalAdvance(run.piece.text), lineHeight);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, run.piece.text);
        } else {
            const int icon = run.piece.kind == GuidePiece::Up ? 217 : 218;
            // The 16-pixel arrow is centred in its line's height.
            p.drawPixmap(run.x, y + (lineHeight - 16) / 2, pictures::GuideIconPixmap(icon, devicePixelRatioF()));
        }
    }
}
