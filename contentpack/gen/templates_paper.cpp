// Paper beyond the QPX printer: A4 and US Letter pages, 10 x 15 cm and 13 x 18 cm photo paper,
// postcards, and label sheets of widely sold products. The sheet is the whole paper at 306 units
// per inch, so that printed at actual size (the automatic placement when the printer's paper is
// the sheet's) every place lands where it was drawn; label cells follow the product's stated
// label size, margins and pitch.
#include <cmath>
#include <deque>
#include <string>

#include "contentpack/gen/templatekit.h"

namespace gen {
namespace {

constexpr double kUnitsPerMm = 306 / 25.4;
constexpr double kMmPerInch = 25.4;
constexpr unsigned kInk = Bgr(40, 40, 50);

int Units(double mm) { return int(std::lround(mm * kUnitsPerMm)); }
// The rectangle from (left, top) of width x height millimetres, in sheet units.
CRect MmRect(double left, double top, double width, double height)
{
    return CRect(Units(left), Units(top), Units(left + width) - 1, Units(top + height) - 1);
}
// A rectangle made smaller by the same amount on each side.
CRect Inset(const CRect& r, int by) { return CRect(r.left + by, r.top + by, r.right - by, r.bottom - by); }

struct Paper {
    double width, height;  // millimetres, as the sheet lies
};
constexpr Paper kA4{210, 297};
constexpr Paper kLetter{8.5 * kMmPerInch, 11 * kMmPerInch};

void SheetOf(TemplateKit& t, const Paper& paper) { t.Resize(Units(paper.width), Units(paper.height)); }

// Names built at run time live as long as the generator.
const char* Keep(std::string text)
{
    static std::deque<std::string> kept;
    return kept.emplace_back(std::move(text)).c_str();
}

// A millimetre figure as the language writes it ("63.5" or "63,5").
std::string Figure(double mm, std::string_view language)
{
    std::string text = std::to_string(std::lround(mm * 10) / 10.0);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    if (language != "en" && language != "ja")
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

// What a label sheet's cells show.
enum class LabelUse { Address, Shipping, Name, Return, PhotoName };

// A label sheet as its maker states it: paper, label size, columns and rows, the margins to the
// first label and the pitch from one label to the next, all in millimetres.
struct LabelSheet {
    const char* file;
    const char* product;
    Paper paper;
    double labelWidth, labelHeight;
    int cols, rows;
    double left, top;
    double pitchX, pitchY;
    LabelUse use;
};

constexpr double In(double inches) { return inches * kMmPerInch; }

const LabelSheet kLabelSheets[] = {
    {"L7160", "L7160", kA4, 63.5, 38.1, 3, 7, 7.2, 15.15, 66.04, 38.1, LabelUse::Address},
    {"L7163", "L7163", kA4, 99.1, 38.1, 2, 7, 4.65, 15.15, 101.6, 38.1, LabelUse::Address},
    {"L7165", "L7165", kA4, 99.1, 67.7, 2, 4, 4.65, 13.1, 101.6, 67.7, LabelUse::PhotoName},
    {"L7651", "L7651", kA4, 38.1, 21.2, 5, 13, 4.75, 10.7, 40.6, 21.2, LabelUse::Name},
    {"Letter5160", "5160", kLetter, In(2.625), In(1), 3, 10, In(0.1875), In(0.5), In(2.75), In(1), LabelUse::Address},
    {"Letter5163", "5163", kLetter, In(4), In(2), 2, 5, In(0.15625), In(0.5), In(4.1875), In(2), LabelUse::Shipping},
    {"Letter5167", "5167", kLetter, In(1.75), In(0.5), 4, 20, In(0.28125), In(0.5), In(2.0625), In(0.5), LabelUse::Return},
};

Words LabelSheetName(const LabelSheet& s)
{
    const bool a4 = s.paper.width == kA4.width;
    auto size = [&s](std::string_view language) {
        return Figure(s.labelWidth, language) + " × " + Figure(s.labelHeight, language) + " mm";
    };
    const std::string count = std::to_string(s.cols * s.rows), paper = a4 ? "A4" : "Letter";
    const std::string product = std::string(" (") + s.product + ")";
    return {Keep(paper + " labels " + size("en") + ", " + count + " per sheet" + product),
            Keep(std::string(a4 ? "A4" : "レター") + "ラベル " + size("ja") + " " + count + "面" + product),
            Keep(paper + "-Etiketten " + size("de") + ", " + count + " pro Bogen" + product),
            Keep("Etiquetas " + paper + " " + size("es") + ", " + count + " por hoja" + product),
            Keep("Étiquettes " + paper + " " + size("fr") + ", " + count + " par planche" + product)};
}

void LabelCells(TemplateKit& t, const LabelSheet& s)
{
    SheetOf(t, s.paper);
    std::string name, address, photo, art;
    switch (s.use) {
    case LabelUse::Address:
        name = t.UserName({Face::Serif, 11, 1, kInk, 0});
        address = t.UserAddress({Face::Serif, 9, 0, kInk, 0});
        break;
    case LabelUse::Shipping:
        art = t.ClipArt("Gift", "celebration\\Gift.bmp");
        name = t.UserName({Face::Sans, 14, 1, kInk, 0});
        address = t.UserAddress({Face::Sans, 11, 0, kInk, 0});
        break;
    case LabelUse::Name: name = t.UserName({Face::Round, 10, 1, Bgr(40, 70, 150), 1}); break;
    case LabelUse::Return:
        name = t.UserName({Face::Sans, 7, 1, kInk, 0});
        address = t.UserAddress({Face::Sans, 5, 0, kInk, 0});
        break;
    case LabelUse::PhotoName:
        photo = t.Photo('A', "simple\\Round.bmp");
        name = t.UserName({Face::Round, 16, 1, Bgr(30, 90, 60), 0});
        break;
    }
    // Content keeps clear of the label's edge: 3 mm, 1 mm on the smallest labels.
    const int pad = Units(s.labelHeight < 15 ? 1 : 3);
    for (int row = 0; row < s.rows; ++row)
        for (int col = 0; col < s.cols; ++col) {
            const CRect cell = Inset(MmRect(s.left + col * s.pitchX, s.top + row * s.pitchY, s.labelWidth, s.labelHeight), pad);
            const int h = cell.bottom - cell.top + 1;
            switch (s.use) {
            case LabelUse::Address:
            case LabelUse::Return: {
                const int split = cell.top + h * 2 / 5;
                t.Place(name, CRect(cell.left, cell.top, cell.right, split));
                t.Place(address, CRect(cell.left, split + 1, cell.right, cell.bottom));
                break;
            }
            case LabelUse::Shipping: {
                t.Place(art, At(cell.left, cell.top, h / 2, h / 2));
                t.Place(name, CRect(cell.left + h / 2 + pad, cell.top, cell.right, cell.top + h / 3));
                t.Place(address, CRect(cell.left + h / 2 + pad, cell.top + h / 3 + 1, cell.right, cell.bottom));
                break;
            }
            case LabelUse::Name: t.Place(name, cell); break;
            case LabelUse::PhotoName: {
                const int side = h;
                t.Place(photo, At(cell.left, cell.top, side, h));
                t.Place(name, CRect(cell.left + side + pad, cell.top, cell.right, cell.bottom));
                break;
            }
            }
        }
}

const Words kTitle{"Title", "見出し", "Titel", "Título", "Titre"};
const Words kMessage{"Message", "メッセージ", "Nachricht", "Mensaje", "Message"};
const Words kOurPhotos{"Our best photos", "思い出の写真", "Unsere schönsten Fotos", "Nuestras mejores fotos",
                       "Nos plus belles photos"};
const Words kGreetings{"Greetings from the seaside", "海からのたより", "Grüße vom Meer", "Saludos desde el mar",
                       "Bons baisers de la mer"};
const Words kWish{"Wishing you a wonderful year", "すてきな一年になりますように", "Ein wunderbares Jahr für dich",
                  "Te deseo un año maravilloso", "Je te souhaite une merveilleuse année"};

// One large photo under a title, 15 mm from the edges.
void PhotoPage(TemplateKit& t, const Paper& paper)
{
    SheetOf(t, paper);
    const std::string title = t.Text("Title", kTitle, kOurPhotos, {Face::Elegant, 28, 1, Bgr(50, 60, 90), 1});
    const std::string photo = t.Photo('A', "simple\\White.bmp");
    const std::string name = t.UserName({Face::Serif, 12, 2, Bgr(90, 90, 90), 2});
    const double width = paper.width - 30;
    t.Place(title, MmRect(15, 15, width, 20));
    t.Place(photo, MmRect(15, 42, width, width * 3 / 4));
    t.Place(name, MmRect(15, paper.height - 30, width, 12));
}

// Four photos two by two under a title, 15 mm from the edges.
void FourPhotos(TemplateKit& t, const Paper& paper)
{
    SheetOf(t, paper);
    const std::string title = t.Text("Title", kTitle, kOurPhotos, {Face::Script, 28, 0, Bgr(150, 40, 60), 1});
    t.Place(title, MmRect(15, 15, paper.width - 30, 22));
    const CRect area = MmRect(15, 45, paper.width - 30, paper.height - 60);
    char letter = 'A';
    for (const CRect& cell : Grid(area, 2, 2, Units(6), Units(6))) t.Place(t.Photo(letter++), Fit(cell));
}

// A photo print: one photo over the whole paper, for borderless printing.
void WholePhoto(TemplateKit& t, const Paper& paper)
{
    SheetOf(t, paper);
    t.Place(t.Photo('A'), CRect(0, 0, t.Width() - 1, t.Height() - 1));
}

// A picture postcard across: the photo on the left, the message on the right.
void PostcardAcross(TemplateKit& t, const Paper& paper)
{
    SheetOf(t, paper);
    const std::string photo = t.Photo('A', "simple\\White.bmp");
    const std::string title = t.Text("Title", kTitle, kGreetings, {Face::Script, 18, 0, Bgr(30, 80, 150), 1});
    const std::string name = t.UserName({Face::Serif, 10, 2, kInk, 2});
    const double photoWidth = paper.width * 0.6;
    t.Place(photo, MmRect(6, 6, photoWidth, paper.height - 12));
    t.Place(title, MmRect(photoWidth + 10, 12, paper.width - photoWidth - 16, paper.height * 0.5));
    t.Place(name, MmRect(photoWidth + 10, paper.height - 22, paper.width - photoWidth - 16, 12));
}

// An upright postcard: the photo above, the wish and the sender below.
void PostcardUpright(TemplateKit& t, const Paper& paper)
{
    SheetOf(t, paper);
    const std::string photo = t.Photo('A', "simple\\White.bmp");
    const std::string wish = t.Text("Message", kMessage, kWish, {Face::Serif, 14, 1, Bgr(150, 40, 40), 1});
    const std::string name = t.UserName({Face::Serif, 10, 0, kInk, 1});
    const double width = paper.width - 12, photoHeight = paper.height - 48;
    t.Place(photo, MmRect(6, 6, width, photoHeight));
    t.Place(wish, MmRect(6, photoHeight + 10, width, 16));
    t.Place(name, MmRect(6, paper.height - 18, width, 10));
}

}  // namespace

void AddPaperTemplates(std::vector<TemplateEntry>& out)
{
    out.push_back({"Paper", "A4Photo", {"A4: one large photo", "A4：大きな写真1枚", "A4: ein großes Foto",
                                        "A4: una foto grande", "A4 : une grande photo"},
                   [](TemplateKit& t) { PhotoPage(t, kA4); }});
    out.push_back({"Paper", "A4FourPhotos", {"A4: four photos", "A4：写真4枚", "A4: vier Fotos", "A4: cuatro fotos",
                                             "A4 : quatre photos"},
                   [](TemplateKit& t) { FourPhotos(t, kA4); }});
    out.push_back({"Paper", "LetterPhoto", {"Letter: one large photo", "レター：大きな写真1枚", "Letter: ein großes Foto",
                                            "Carta: una foto grande", "Letter : une grande photo"},
                   [](TemplateKit& t) { PhotoPage(t, kLetter); }});
    out.push_back({"Paper", "LetterFourPhotos", {"Letter: four photos", "レター：写真4枚", "Letter: vier Fotos",
                                                 "Carta: cuatro fotos", "Letter : quatre photos"},
                   [](TemplateKit& t) { FourPhotos(t, kLetter); }});

    out.push_back({"PhotoPaper", "Photo10x15", {"Photo 10 × 15 cm, borderless", "写真 10×15 cm フチなし",
                                                "Foto 10 × 15 cm, randlos", "Foto 10 × 15 cm, sin bordes",
                                                "Photo 10 × 15 cm, sans marges"},
                   [](TemplateKit& t) { WholePhoto(t, {150, 100}); }});
    out.push_back({"PhotoPaper", "Photo13x18", {"Photo 13 × 18 cm, borderless", "写真 13×18 cm フチなし",
                                                "Foto 13 × 18 cm, randlos", "Foto 13 × 18 cm, sin bordes",
                                                "Photo 13 × 18 cm, sans marges"},
                   [](TemplateKit& t) { WholePhoto(t, {178, 127}); }});
    out.push_back({"PhotoPaper", "PostcardA6", {"Postcard A6 (14.8 × 10.5 cm)", "ポストカード A6（14.8×10.5 cm）",
                                                "Postkarte A6 (14,8 × 10,5 cm)", "Postal A6 (14,8 × 10,5 cm)",
                                                "Carte postale A6 (14,8 × 10,5 cm)"},
                   [](TemplateKit& t) { PostcardAcross(t, {148, 105}); }});
    out.push_back({"PhotoPaper", "Postcard4x6", {"Postcard 4 × 6 in", "ポストカード 4×6 インチ", "Postkarte 4 × 6 Zoll",
                                                 "Postal 4 × 6 pulgadas", "Carte postale 4 × 6 pouces"},
                   [](TemplateKit& t) { PostcardAcross(t, {In(6), In(4)}); }});
    out.push_back({"PhotoPaper", "Hagaki", {"Japanese postcard (10 × 14.8 cm)", "はがき（10×14.8 cm）",
                                            "Japanische Postkarte (10 × 14,8 cm)", "Postal japonesa (10 × 14,8 cm)",
                                            "Carte postale japonaise (10 × 14,8 cm)"},
                   [](TemplateKit& t) { PostcardUpright(t, {100, 148}); }});

    for (const LabelSheet& sheet : kLabelSheets)
        out.push_back({"LabelSheet", sheet.file, LabelSheetName(sheet), [&sheet](TemplateKit& t) { LabelCells(t, sheet); }});
}

}  // namespace gen
