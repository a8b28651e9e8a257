// Sticker sheets: one photo repeated in every sticker, framed, some with a name or a word.
#include "contentpack/gen/templatekit.h"

namespace gen {
namespace {

// Corners are inclusive, so the sheet is 1376 x 1024 units; every area used below lies inside it.
const CRect kSheet(0, 0, 1375, 1023);

// The same photo in every cell.
void Stickers(TemplateKit& t, const std::string& frame, const std::vector<CRect>& cells)
{
    // The photo slot 'A' is made once and that one name is placed in each cell, so all cells show
    // the same picture; an empty cell list places nothing.
    const std::string photo = t.Photo('A', frame);
    for (const CRect& cell : cells) t.Place(photo, cell);
}

}  // namespace

// Each entry gives the category "seal", an id, names in English, Japanese, German, Spanish and
// French, and a drawer that places everything in fixed sheet units.
void AddSealTemplates(std::vector<TemplateEntry>& out)
{
    out.push_back({"seal", "Hearts", {"Hearts", "ハート", "Herzen", "Corazones", "Cœurs"}, [](TemplateKit& t) {
        // A 3 x 3 grid gives nine heart-framed stickers; Blossoms reuses the same area and gaps.
        Stickers(t, "decorated\\HeartWindow.bmp", Grid(CRect(16, 6, 1359, 1017), 3, 3, 16, 16));
    }});

    out.push_back({"seal", "Mini", {"Sixteen minis", "ミニ16枚", "16 Mini-Sticker", "16 minipegatinas", "16 mini-stickers"},
                   [](TemplateKit& t) {
        Stickers(t, "simple\\Square.bmp", Grid(CRect(12, 8, 1363, 1015), 4, 4, 12, 8));
    }});

    out.push_back({"seal", "Round", {"Round stickers", "まるいシール", "Runde Sticker", "Pegatinas redondas", "Stickers ronds"},
                   [](TemplateKit& t) {
        Stickers(t, "simple\\Round.bmp", Grid(CRect(8, 12, 1367, 1011), 5, 4, 4, 12));
    }});

    out.push_back({"seal", "Name", {"Name stickers", "名前入りシール", "Namenssticker", "Pegatinas con nombre",
                                    "Stickers avec prénom"},
                   [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "simple\\Oval.bmp");
        // White on the blue band the empty place shows, centred in it.
        const std::string name = t.UserName({Face::Round, 12, 1, kWhite, 1, false, 0, kNameBand, 1});
        for (const CRect& cell : Grid(CRect(16, 10, 1359, 1013), 4, 3, 20, 14)) {
            // The photo is inset 6 units on each side, and its height is three quarters of that
            // inset width. A cell with right - left = 320 gives a photo 308 wide and 231 tall from
            // the cell's top.
            t.Place(photo, CRect(cell.left + 6, cell.top, cell.right - 6, cell.top + (cell.right - cell.left - 12) * 3 / 4));
            // The name takes the cell's bottom 65 rows, from bottom - 64 to bottom.
            t.Place(name, CRect(cell.left, cell.bottom - 64, cell.right, cell.bottom));
        }
    }});

    out.push_back({"seal", "Snapshots", {"Snapshots with a word", "ひとことスナップ", "Schnappschüsse mit Spruch",
                                         "Instantáneas con frase", "Instantanés légendés"},
                   [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "simple\\White.bmp");
        const std::string word = t.Text("Word", {"Word", "ひとこと", "Spruch", "Frase", "Légende"},
                                        {"Best friends!", "ずっとなかよし", "Beste Freunde!", "¡Amigos para siempre!",
                                         "Amis pour la vie !"},
                                        {Face::Script, 13, 0, Bgr(200, 60, 110), 1});
        for (const CRect& cell : Grid(CRect(24, 16, 1351, 1007), 3, 2, 36, 30)) {
            // The photo takes the full cell width at a 4:3 height, so right - left = 400 gives 300
            // rows; the word fills the bottom 111 rows.
            t.Place(photo, CRect(cell.left, cell.top, cell.right, cell.top + (cell.right - cell.left) * 3 / 4));
            t.Place(word, CRect(cell.left, cell.bottom - 110, cell.right, cell.bottom));
        }
    }});

    out.push_back({"seal", "BigAndSmall", {"One big, eight small", "大1枚と小8枚", "Einer groß, acht klein",
                                           "Una grande y ocho pequeñas", "Une grande, huit petites"},
                   [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "decorated\\Stars.bmp");
        // The big photo is 880 x 660 from (12, 12). Rows 12 to 671 of the column to its right span
        // the same 660 rows, and the strip below starts 12 rows lower at 684.
        t.Place(photo, At(12, 12, 880, 660));
        for (const CRect& cell : Grid(CRect(904, 12, 1363, 671), 2, 3, 12, 12)) t.Place(photo, Fit(cell));
        for (const CRect& cell : Grid(CRect(12, 684, 1363, 1011), 4, 1, 12, 0)) t.Place(photo, Fit(cell));
    }});

    out.push_back({"seal", "Stamps", {"Postage stamps", "切手風シール", "Briefmarken", "Sellos", "Timbres"},
                   [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "simple\\Stamp.bmp");
        // Sixteen stamp-framed cells, placed as the grid gives them, without Fit.
        for (const CRect& cell : Grid(CRect(10, 10, 1365, 1013), 4, 4, 8, 8)) t.Place(photo, cell);
    }});

    out.push_back({"seal", "Blossoms", {"Cherry blossoms", "桜のシール", "Kirschblüten", "Flores de cerezo",
                                        "Fleurs de cerisier"},
                   [](TemplateKit& t) {
        Stickers(t, "decorated\\Blossoms.bmp", Grid(CRect(16, 6, 1359, 1017), 3, 3, 16, 16));
    }});

    out.push_back({"seal", "Film", {"Film strip", "フィルム風", "Filmstreifen", "Tira de película", "Pellicule"},
                   [](TemplateKit& t) {
        // The area runs across the whole sheet width, 0 to 1375, and one of the two gaps is 0, so
        // the frames touch in that direction.
        Stickers(t, "simple\\Film.bmp", Grid(CRect(0, 8, 1375, 1015), 4, 4, 0, 8));
    }});
}

}  // namespace gen
