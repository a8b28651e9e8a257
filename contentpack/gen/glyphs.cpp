// The glyph strips of the calendar folder: days, weekdays, months and year digits in three
// sizes, one-bit pictures drawn from the DejaVu faces (IPA faces for Japanese). Weekday and
// month names are written in English in the folder itself and in each other language of the
// program in a subfolder of its code ("de/Youbi_l.bmp").
#include "contentpack/gen/content.h"
#include "contentpack/gen/paint.h"

namespace gen {
namespace {

constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kSerif = "DejaVu Serif";
constexpr int kOversample = 4;

struct Language {
    const char* code;  // subfolder; empty for the calendar folder itself
    const char* sans;
    const char* serif;
    const char* weekdays[7];  // Sunday to Saturday
    const char* initials[7];  // the same in the small strip
    const char* months[12];   // beside the month's number
};

const Language kLanguages[] = {
    {"", kSans, kSerif, {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}, {"S", "M", "T", "W", "T", "F", "S"},
     {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
      "December"}},
    {"de", kSans, kSerif, {"SO", "MO", "DI", "MI", "DO", "FR", "SA"}, {"S", "M", "D", "M", "D", "F", "S"},
     {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November",
      "Dezember"}},
    {"es", kSans, kSerif, {"DOM", "LUN", "MAR", "MIÉ", "JUE", "VIE", "SÁB"}, {"D", "L", "M", "X", "J", "V", "S"},
     {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre",
      "Diciembre"}},
    {"fr", kSans, kSerif, {"DIM", "LUN", "MAR", "MER", "JEU", "VEN", "SAM"}, {"D", "L", "M", "M", "J", "V", "S"},
     {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre",
      "Décembre"}},
    // Japanese calendars write the month as its number and 月.
    {"ja", "IPAGothic", "IPAMincho", {"日", "月", "火", "水", "木", "金", "土"}, {"日", "月", "火", "水", "木", "金", "土"},
     {"月", "月", "月", "月", "月", "月", "月", "月", "月", "月", "月", "月"}},
};

// The name whose ink is widest in the face.
QString Widest(const char* const* names, int count, const char* family, bool bold, bool upperCase)
{
    QString widest;
    double width = -1;
    for (int i = 0; i < count; ++i) {
        const QString name = upperCase ? QString::fromUtf8(names[i]).toUpper() : QString::fromUtf8(names[i]);
        QPainterPath path;
        path.addText(0, 0, Font(family, 100, bold), name);
        if (path.boundingRect().width() > width) width = path.boundingRect().width(), widest = name;
    }
    return widest;
}

struct Size {
    int width, height;
};

// Draws `count` glyphs with `draw` (cell coordinates at four times the size), then reduces the
// strip and writes it as a one-bit picture.
template <class Draw>
void WriteStrip(const std::string& path, int count, Size glyph, Draw&& draw)
{
    QImage big = Canvas(glyph.width * count * kOversample, glyph.height * kOversample, Qt::white);
    QPainter p(&big);
    Smooth(p);
    p.setBrush(Qt::black);
    for (int i = 0; i < count; ++i) {
        p.save();
        p.translate(i * glyph.width * kOversample, 0);
        draw(p, i, QRectF(0, 0, glyph.width * kOversample, glyph.height * kOversample));
        p.restore();
    }
    p.end();
    SaveMono(big.scaled(glyph.width * count, glyph.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), path, 150);
}

void Text(QPainter& p, const QRectF& box, const QString& text, const char* family, bool bold, double maxSize)
{
    DrawCentred(p, box, text, Font(family, FitSize(text, family, bold, box.size(), maxSize), bold));
}

// Days 1..31, then 23/30 and 24/31 sharing a cell.
void Days(const std::string& folder, const char* suffix, Size g, double margin)
{
    WriteStrip(folder + "/Days" + suffix + ".bmp", 33, g, [&](QPainter& p, int i, QRectF cell) {
        const QRectF box = cell.adjusted(cell.width() * margin, cell.height() * 0.12, -cell.width() * margin, -cell.height() * 0.12);
        if (i < 31) {
            // Every day at the size of the widest number.
            DrawCentred(p, box, QString::number(i + 1), Font(kSans, FitSize("28", kSans, true, box.size(), box.height() * 1.4), true));
            return;
        }
        const QString first = i == 31 ? "23" : "24", second = i == 31 ? "30" : "31";
        const QRectF upper(cell.left(), cell.top(), cell.width() * 0.58, cell.height() * 0.56);
        const QRectF lower(cell.width() * 0.42, cell.height() * 0.44, cell.width() * 0.58, cell.height() * 0.56);
        Text(p, upper.adjusted(2, 2, -2, -2), first, kSans, true, upper.height());
        Text(p, lower.adjusted(2, 2, -2, -2), second, kSans, true, lower.height());
        QPen pen(Qt::black, std::max(2.0, cell.width() / 24));
        p.setPen(pen);
        p.drawLine(QPointF(cell.width() * 0.62, cell.height() * 0.18), QPointF(cell.width() * 0.38, cell.height() * 0.82));
        p.setPen(Qt::NoPen);
    });
}

void Weekdays(const std::string& folder, const Language& lang, const char* suffix, Size g, bool initials)
{
    const char* const* names = initials ? lang.initials : lang.weekdays;
    const QString widest = Widest(names, 7, lang.sans, true, false);
    WriteStrip(folder + "/Youbi" + suffix + ".bmp", 7, g, [&](QPainter& p, int i, QRectF cell) {
        const QRectF box = cell.adjusted(cell.width() * 0.08, cell.height() * 0.18, -cell.width() * 0.08, -cell.height() * 0.18);
        // Every name at the size of the widest.
        DrawCentred(p, box, QString::fromUtf8(names[i]),
                    Font(lang.sans, FitSize(widest, lang.sans, true, box.size(), box.height() * 1.4), true));
    });
}

void Digits(const std::string& folder, const char* suffix, Size g)
{
    WriteStrip(folder + "/Year" + suffix + ".bmp", 10, g, [&](QPainter& p, int i, QRectF cell) {
        const QRectF box = cell.adjusted(cell.width() * 0.1, cell.height() * 0.12, -cell.width() * 0.1, -cell.height() * 0.12);
        // All digits at the size of the widest, so that the year keeps one baseline.
        const QFont font = Font(kSans, FitSize("0", kSans, true, box.size(), box.height() * 1.4), true);
        QPainterPath path;
        path.addText(0, 0, font, QString::number(i));
        const QRectF zero = [&] { QPainterPath z; z.addText(0, 0, font, "0"); return z.boundingRect(); }();
        p.translate(box.center().x() - path.boundingRect().center().x(), box.center().y() - zero.center().y());
        p.drawPath(path);
    });
}

// Month number and name side by side on one baseline, the pair centred in `area` (or from its
// left edge).
void NumberAndName(QPainter& p, const QRectF& area, const Language& lang, int month, bool upperCase, bool centred)
{
    const QFont numberFont = Font(kSans, FitSize("12", kSans, true, QSizeF(area.width() * 0.4, area.height()), area.height() * 1.4), true);
    const QString name = upperCase ? QString::fromUtf8(lang.months[month]).toUpper() : QString::fromUtf8(lang.months[month]);
    const QString widest = Widest(lang.months, 12, lang.serif, false, upperCase);
    const QFont nameFont = Font(lang.serif, FitSize(widest, lang.serif, false, QSizeF(area.width() * 0.52, area.height() * 0.42),
                                                    area.height()));
    QPainterPath number, text;
    number.addText(0, 0, numberFont, QString::number(month + 1));
    text.addText(0, 0, nameFont, name);
    const double gap = area.height() * 0.18;
    const double width = number.boundingRect().width() + gap + text.boundingRect().width();
    const double left = centred ? area.center().x() - width / 2 : area.left();
    const double baseline = area.center().y() - number.boundingRect().center().y();
    p.drawPath(number.translated(left - number.boundingRect().left(), baseline));
    p.drawPath(text.translated(left + number.boundingRect().width() + gap - text.boundingRect().left(), baseline));
}

}  // namespace

void WriteGlyphStrips(const std::string& calendarFolder)
{
    const std::string& folder = calendarFolder;
    Days(folder, "_l", {70, 56}, 0.1);
    Days(folder, "_m", {69, 43}, 0.12);
    Days(folder, "_ss", {26, 23}, 0.04);
    Digits(folder, "_l", {35, 60});
    Digits(folder, "_m", {26, 42});
    WriteStrip(folder + "/Month_ss.bmp", 12, {44, 44}, [](QPainter& p, int i, QRectF cell) {
        Text(p, cell.adjusted(cell.width() * 0.06, cell.height() * 0.1, -cell.width() * 0.06, -cell.height() * 0.1),
             QString::number(i + 1), kSans, true, cell.height());
    });
    for (const Language& lang : kLanguages) {
        const std::string out = *lang.code ? folder + "/" + lang.code : folder;
        MakeFolder(out);
        Weekdays(out, lang, "_l", {70, 50}, false);
        Weekdays(out, lang, "_m", {69, 40}, false);
        Weekdays(out, lang, "_ss", {26, 24}, true);
        WriteStrip(out + "/Month_l.bmp", 12, {550, 130}, [&](QPainter& p, int i, QRectF cell) {
            NumberAndName(p, cell.adjusted(cell.width() * 0.04, cell.height() * 0.08, -cell.width() * 0.04, -cell.height() * 0.08),
                          lang, i, true, true);
        });
        // The medium month leaves the top-left corner free: one layout puts the year there.
        WriteStrip(out + "/Month_m.bmp", 12, {460, 75}, [&](QPainter& p, int i, QRectF cell) {
            NumberAndName(p, QRectF(cell.width() * 0.26, cell.height() * 0.06, cell.width() * 0.72, cell.height() * 0.88), lang, i,
                          false, false);
        });
    }
}

}  // namespace gen
