// Calendars: a month, two months or the year with photos, across and upright, with the week
// starting on the locale's day, on Sunday or on Monday.
#include "contentpack/gen/templatekit.h"

namespace gen {
namespace {

// Ink colour used only by the TwoMonths title.
constexpr unsigned kInk = Bgr(50, 50, 60);
constexpr unsigned kSundayRed = 0x140;  // Sundays and holidays red, Saturdays blue

// Shared label for the Title text item, used by PhotoAndMonth and by the TwoMonths and Year
// templates.
const Words kTitle{"Title", "見出し", "Titel", "Título", "Titre"};

// A month calendar of one month filling the rectangle given relative to its place.
Months OneMonth(int type, const CRect& at, const char* weekStart = nullptr)
{
    // Each Months built here has count 1 and exactly one rectangle. Type and weekStart are passed
    // through unchanged, so callers that omit weekStart, as Monthly and TwoPhotos do, leave it
    // null.
    Months m;
    m.count = 1;
    m.type = type;
    m.style = kSundayRed;
    m.weekStart = weekStart;
    m.rects = {at};
    return m;
}

// A photo beside (across) or above (upright) a month, with a title over the photo.
void PhotoAndMonth(TemplateKit& t, const char* frame, const Words& title, const TextLook& look, const char* weekStart)
{
    // The photo and heading are made before the branch because both layouts use them. Only the
    // month's shape and the positions differ between the two layouts.
    const std::string photo = t.Photo('A', frame);
    const std::string heading = t.Text("Title", kTitle, title, look);
    // The layout is chosen from the sheet as it stands now. The upright templates therefore call
    // t.Portrait() before this, and MondayFirst, which does not, gets the across layout.
    if (t.Height() > t.Width()) {
        // Upright layout: photo on top, heading over it, month below. The month's rectangle runs
        // 0..988 by 0..631, and its place At(17, 720, 989, 632) is 989 by 632, one more on each
        // side, which matches the rectangle counted inclusively.
        const std::string month = t.Calendar("Month", OneMonth(1, CRect(0, 0, 988, 631), weekStart));
        t.Place(photo, At(132, 140, 760, 570));
        // The heading takes the top band, y 20..130, which ends above the photo that starts at y
        // 140.
        t.Place(heading, CRect(40, 20, 983, 130));
        t.Place(month, At(17, 720, 989, 632));
    } else {
        // Across layout: photo and heading on the left, month in the right column. TwoPhotos uses
        // the same 580 by 890 month and 581 by 891 place, only at x 740.
        const std::string month = t.Calendar("Month", OneMonth(2, CRect(0, 0, 580, 890), weekStart));
        t.Place(photo, At(30, 250, 720, 540));
        t.Place(heading, CRect(30, 60, 749, 219));
        t.Place(month, At(780, 66, 581, 891));
    }
}

}  // namespace

void AddCalendarTemplates(std::vector<TemplateEntry>& out)
{
    // Monthly passes no week start to OneMonth, so its weekStart stays null.
    out.push_back({"calendar", "Monthly", {"Photo and month", "写真と1か月", "Foto und Monat", "Foto y mes", "Photo et mois"},
                   [](TemplateKit& t) {
        // The calendar's place is its month, so that a click beside it goes to no calendar.
        const std::string month = t.Calendar("Month", OneMonth(1, CRect(0, 0, 844, 539)));
        const std::string photo = t.Photo('A', "simple\\Gold.bmp");
        const std::string title = t.Text("Title", kTitle, {"Our Year", "わが家の毎日", "Unser Jahr", "Nuestro año", "Notre année"},
                                         {Face::Elegant, 26, 3, Bgr(120, 80, 40), 1});
        const std::string line = t.Text("Line", {"Message", "メッセージ", "Nachricht", "Mensaje", "Message"},
                                        {"Every day is a good day", "日々是好日", "Jeder Tag ist ein guter Tag",
                                         "Cada día es un buen día", "Chaque jour est un beau jour"},
                                        {Face::Serif, 9, 2, Bgr(90, 90, 90), 1});
        const std::string sun = t.ClipArt("Sun", "seasons\\Sun.bmp");
        // The place spans 265..1109 by 470..1009, which is 844 by 539, the same extent as the
        // month's own rectangle 0..844 by 0..539.
        t.Place(month, CRect(265, 470, 1109, 1009));
        t.Place(photo, At(40, 30, 560, 420));
        t.Place(title, CRect(640, 70, 1339, 239));
        t.Place(line, CRect(640, 250, 1339, 329));
        // The sun runs from y 320 to 470, ending exactly where the month begins.
        t.Place(sun, At(1140, 320, 170, 150));
    }});

    // There is no t.Portrait() call here, so PhotoAndMonth takes its across branch.
    out.push_back({"calendar", "MondayFirst", {"Week from Monday", "月曜始まり", "Woche ab Montag", "Semana desde el lunes",
                                               "Lundi en premier"},
                   [](TemplateKit& t) {
        PhotoAndMonth(t, "decorated\\Vine.bmp", {"Our month", "今月の一枚", "Unser Monat", "Nuestro mes", "Notre mois"},
                      {Face::Sans, 22, 1, Bgr(40, 100, 70), 1}, "Monday");
    }});

    out.push_back({"calendar", "Portrait", {"Upright, from Sunday", "たて・日曜始まり", "Hochformat, ab Sonntag",
                                            "Vertical, desde el domingo", "Portrait, dès dimanche"},
                   [](TemplateKit& t) {
        // This must come before PhotoAndMonth, which reads the sheet's height and width to pick
        // the upright layout.
        t.Portrait();
        PhotoAndMonth(t, "simple\\Gold.bmp", {"Family", "家族の時間", "Familie", "Familia", "En famille"},
                      {Face::Script, 26, 0, Bgr(160, 90, 30), 1}, "Sunday");
    }});

    out.push_back({"calendar", "PortraitMonday", {"Upright, from Monday", "たて・月曜始まり", "Hochformat, ab Montag",
                                                  "Vertical, desde el lunes", "Portrait, dès lundi"},
                   [](TemplateKit& t) {
        // Same order as Portrait: turn the sheet first, then lay it out.
        t.Portrait();
        PhotoAndMonth(t, "decorated\\Blossoms.bmp", {"Seasons", "季節のたより", "Jahreszeiten", "Estaciones", "Saisons"},
                      {Face::Elegant, 24, 1, Bgr(190, 70, 110), 1}, "Monday");
    }});

    out.push_back({"calendar", "TwoMonths", {"Two months", "2か月", "Zwei Monate", "Dos meses", "Deux mois"},
                   [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "simple\\White.bmp");
        const std::string title = t.Text("Title", kTitle, {"Days to remember", "二か月の思い出", "Schöne Tage",
                                                            "Días para recordar", "Beaux jours"},
                                         {Face::Elegant, 22, 2, kInk, 1, true});
        // Built by hand rather than with OneMonth, because this needs count 2 and two rectangles.
        // rects must hold as many entries as count.
        Months months;
        months.count = 2;
        months.type = 3;
        months.style = kSundayRed;
        // The calendar's place holds just its two months (their rectangles are relative to it).
        months.rects = {CRect(0, 0, 643, 477), CRect(672, 0, 1315, 477)};
        const std::string calendar = t.Calendar("Months", months);
        const std::string blossom = t.ClipArt("Blossom", "seasons\\Blossom.bmp");
        // The place spans 30..1345 by 520..997, which is 1315 by 477. Those are the right and
        // bottom of the second month's rectangle, so the 29-unit gap between 643 and 672 falls
        // inside the place.
        t.Place(calendar, CRect(30, 520, 1345, 997));
        t.Place(photo, At(374, 20, 628, 471));
        // The title takes a narrow upright strip, x 90..349, left of the photo that starts at x
        // 374.
        t.Place(title, CRect(90, 20, 349, 499));
        t.Place(blossom, At(1060, 130, 240, 240));
    }});

    out.push_back({"calendar", "Year", {"The whole year", "1年カレンダー", "Jahreskalender", "Calendario anual",
                                        "Calendrier annuel"},
                   [](TemplateKit& t) {
        // Twelve months, each given one rectangle pushed from the grid below.
        Months months;
        months.count = 12;
        months.type = 4;
        months.style = kSundayRed;
        months.startMonth = 1;
        // The grid's rectangle is in sheet coordinates. That only works because the calendar is
        // placed over the whole sheet below.
        for (const CRect& cell : Grid(CRect(97, 330, 1278, 980), 4, 3, 31, 13)) months.rects.push_back(cell);
        const std::string photo = t.Photo('A', "simple\\White.bmp");
        const std::string title = t.Text("Title", kTitle, {"Our year", "わが家の1年", "Unser Jahr", "Nuestro año",
                                                            "Notre année"},
                                         {Face::Script, 24, 0, Bgr(30, 80, 150), 1});
        const std::string calendar = t.Calendar("Year", months);
        // The year's heading stands at a fixed point of the calendar's place, so the place is the
        // sheet; the photo and the title lie over it and take their own clicks.
        t.Place(calendar, CRect(0, 0, 1375, 1023));
        // The photo's left edge, 97, and the title's right edge, 1278, line up with the left and
        // right of the month grid's rectangle.
        t.Place(photo, At(97, 24, 320, 240));
        t.Place(title, CRect(460, 60, 1278, 240));
    }});

    out.push_back({"calendar", "Garden", {"Month with flowers", "花と1か月", "Monat mit Blumen", "Mes con flores",
                                          "Mois fleuri"},
                   [](TemplateKit& t) {
        // The sheet is made upright first, and every placement below assumes it; the tulips, for
        // example, reach down to y 1250.
        t.Portrait();
        const std::string photo = t.Photo('A', "decorated\\Hearts.bmp");
        // The month rectangle 0..584 by 0..433 and its place At(220, 760, 585, 434) agree in size,
        // as in the other month templates.
        const std::string month = t.Calendar("Month", OneMonth(3, CRect(0, 0, 584, 433), "Monday"));
        const std::string tulips = t.ClipArt("Tulips", "seasons\\Tulips.bmp");
        const std::string sun = t.ClipArt("Sun", "seasons\\Sun.bmp");
        t.Place(photo, At(132, 60, 760, 570));
        t.Place(month, At(220, 760, 585, 434));
        t.Place(tulips, At(30, 1080, 170, 170));
        t.Place(sun, At(830, 660, 160, 160));
    }});

    out.push_back({"calendar", "TwoPhotos", {"Two photos and a month", "写真2枚と1か月", "Zwei Fotos und Monat",
                                             "Dos fotos y un mes", "Deux photos et un mois"},
                   [](TemplateKit& t) {
        // 'A' and 'B' are separate photo items, so each is chosen on its own even though both use
        // the same frame.
        const std::string a = t.Photo('A', "simple\\Square.bmp");
        const std::string b = t.Photo('B', "simple\\Square.bmp");
        const std::string month = t.Calendar("Month", OneMonth(2, CRect(0, 0, 580, 890)));
        // The two photos are stacked in the left column. The first ends at y 490 and the second
        // starts at 520, leaving a 30-unit gap.
        t.Place(a, At(40, 60, 640, 430));
        t.Place(b, At(40, 520, 640, 430));
        t.Place(month, At(740, 66, 581, 891));
    }});
}

}  // namespace gen
