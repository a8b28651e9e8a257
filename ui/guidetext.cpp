#include "ui/guidetext.h"

#include <QFontMetrics>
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

CGuideText::CGuideText(QWidget* parent) : QWidget(parent), m_text(Text(kInitialId))
{
    SetCtrlId(this, ids::kIdGuideLine);
}

void CGuideText::SetText(unsigned id)
{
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
    int width = 2;
    for (const GuidePiece& piece : SplitGuideText(m_text))
        width += piece.kind == GuidePiece::Text ? metrics.horizontalAdvance(piece.text) : 16;
    return width;
}

// The line holds one line of the pane's width: a sentence cut at its end is shown whole on hover.
QString CGuideText::HoverText() const
{
    if (SentenceWidth() <= width()) return {};
    QString plain;
    for (const GuidePiece& piece : SplitGuideText(m_text))
        if (piece.kind == GuidePiece::Text) plain += piece.text;
    return plain.trimmed();
}

bool CGuideText::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const QString text = HoverText();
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
    int x = 2;
    const int iconTop = (height() - 16) / 2;
    for (const GuidePiece& piece : SplitGuideText(m_text)) {
        if (piece.kind == GuidePiece::Text) {
            QRect r(x, 0, metrics.horizontalAdvance(piece.text), height());
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, piece.text);
            x += r.width();
        } else {
            p.drawPixmap(x, iconTop, pictures::GuideIconPixmap(piece.kind == GuidePiece::Up ? 217 : 218, devicePixelRatioF()));
            x += 16;
        }
    }
}
