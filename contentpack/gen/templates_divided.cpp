// Divided prints: several photos on one sheet, each chosen and adjusted on its own, to be cut
// apart or kept together.
#include "contentpack/gen/templatekit.h"

namespace gen {
namespace {

// One photo per cell, lettered A, B, C, ... in reading order.
void PhotoPerCell(TemplateKit& t, const std::vector<CRect>& cells, const std::string& frame = {})
{
    // The letter starts at 'A' and advances once per cell, in the order the cells come. So the
    // first cell holds photo A and the fourth holds photo D. An empty list places nothing.
    char letter = 'A';
    for (const CRect& cell : cells) t.Place(t.Photo(letter++, frame), cell);
}

}  // namespace

void AddDividedTemplates(std::vector<TemplateEntry>& out)
{
    out.push_back({"divided", "Two", {"Two photos", "2分割", "Zwei Fotos", "Dos fotos", "Deux photos"}, [](TemplateKit& t) {
        std::vector<CRect> cells;
        // Each half is passed through Fit before use. Four, Six, Nine and Sixteen instead use
        // their Grid cells as they come.
        for (const CRect& half : Grid(CRect(12, 0, 1363, 1023), 2, 1, 24, 0)) cells.push_back(Fit(half));
        PhotoPerCell(t, cells);
    }});

    out.push_back({"divided", "Four", {"Four photos", "4分割", "Vier Fotos", "Cuatro fotos", "Quatre photos"},
                   [](TemplateKit& t) {
        PhotoPerCell(t, Grid(CRect(11, 5, 1364, 1018), 2, 2, 10, 6), "simple\\White.bmp");
    }});

    out.push_back({"divided", "Six", {"Six photos", "6分割", "Sechs Fotos", "Seis fotos", "Six photos"}, [](TemplateKit& t) {
        PhotoPerCell(t, Grid(CRect(8, 8, 1367, 1015), 3, 2, 12, 12));
    }});

    out.push_back({"divided", "Nine", {"Nine photos", "9分割", "Neun Fotos", "Nueve fotos", "Neuf photos"},
                   [](TemplateKit& t) {
        PhotoPerCell(t, Grid(CRect(8, 6, 1367, 1017), 3, 3, 10, 8), "simple\\Square.bmp");
    }});

    out.push_back({"divided", "Sixteen", {"Sixteen photos", "16分割", "Sechzehn Fotos", "Dieciséis fotos",
                                          "Seize photos"},
                   [](TemplateKit& t) {
        PhotoPerCell(t, Grid(CRect(6, 4, 1369, 1019), 4, 4, 8, 6));
    }});

    out.push_back({"divided", "OneAndThree", {"One large, three small", "大1枚と小3枚", "Eins groß, drei klein",
                                              "Una grande y tres pequeñas", "Une grande, trois petites"},
                   [](TemplateKit& t) {
        // The large photo is listed first, so it is photo A. It ends at x 1016, and the column of
        // three starts at 1030.
        std::vector<CRect> cells = {At(16, 16, 1000, 750)};
        for (const CRect& cell : Grid(CRect(1030, 16, 1359, 1007), 1, 3, 0, 20)) cells.push_back(Fit(cell));
        PhotoPerCell(t, cells, "simple\\White.bmp");
    }});

    out.push_back({"divided", "FilmStrip", {"Film strip", "フィルム風", "Filmstreifen", "Tira de película", "Pellicule"},
                   [](TemplateKit& t) {
        // The film frame is used on every cell.
        PhotoPerCell(t, Grid(CRect(0, 20, 1375, 1003), 4, 3, 0, 20), "simple\\Film.bmp");
    }});

    out.push_back({"divided", "Upright", {"Three in a column", "たて長に3枚", "Drei untereinander", "Tres en columna",
                                          "Trois en colonne"},
                   [](TemplateKit& t) {
        // The sheet is turned before the cells are built, because the grid rectangle, 1011 wide
        // and 1363 tall, is laid out for the upright sheet.
        t.Portrait();
        std::vector<CRect> cells;
        for (const CRect& third : Grid(CRect(12, 12, 1011, 1363), 1, 3, 0, 18)) cells.push_back(Fit(third));
        PhotoPerCell(t, cells, "decorated\\Stars.bmp");
    }});
}

}  // namespace gen
