// Labels: sheets of small labels with the user's name and address, a word of the user's, a
// drawing or a photo, repeated over the sheet.
#include "contentpack/gen/templatekit.h"

namespace gen {
namespace {

// Dark text colour shared by the Address, Return, Homemade and GiftTags sheets.
constexpr unsigned kInk = Bgr(40, 40, 50);

}  // namespace

void AddLabelTemplates(std::vector<TemplateEntry>& out)
{
    // Each sheet makes its items once, then places that same item again in every grid cell.
    out.push_back({"Label", "Address", {"Address labels", "住所ラベル", "Adressetiketten", "Etiquetas de dirección",
                                        "Étiquettes d'adresse"},
                   [](TemplateKit& t) {
        const std::string bird = t.ClipArt("Bird", "animals\\Bird.bmp");
        const std::string name = t.UserName({Face::Serif, 10, 1, kInk, 0});
        const std::string address = t.UserAddress({Face::Serif, 7, 0, kInk, 0});
        for (const CRect& cell : Grid(CRect(20, 24, 1355, 999), 2, 4, 40, 24)) {
            // The bird is 150 square and sits 30 below the cell's top. Name and address start at
            // left+170, which is 16 units past the bird's right edge at left+154.
            t.Place(bird, At(cell.left + 4, cell.top + 30, 150, 150));
            t.Place(name, CRect(cell.left + 170, cell.top + 6, cell.right, cell.top + 76));
            // The address fills from top+86 down to 6 above the cell's bottom, below the name band
            // at top+6..top+76.
            t.Place(address, CRect(cell.left + 170, cell.top + 86, cell.right, cell.bottom - 6));
        }
    }});

    out.push_back({"Label", "Name", {"Name labels", "お名前ラベル", "Namensetiketten", "Etiquetas con nombre",
                                     "Étiquettes prénom"},
                   [](TemplateKit& t) {
        const std::string heart = t.ClipArt("Heart", "celebration\\Heart.bmp", Bgr(230, 90, 120));
        // White on the blue band the empty place shows, centred in it.
        const std::string name = t.UserName({Face::Round, 14, 1, kWhite, 1, false, 0, kNameBand, 1});
        for (const CRect& cell : Grid(CRect(16, 16, 1359, 1007), 3, 6, 24, 12)) {
            // The heart is centred vertically: for a cell 150 high, (150 - 90) / 2 puts it at
            // top+30.
            t.Place(heart, At(cell.left + 6, cell.top + (cell.bottom - cell.top - 90) / 2, 90, 90));
            // The name starts at left+104, 8 past the heart's right edge at left+96.
            t.Place(name, CRect(cell.left + 104, cell.top + 8, cell.right - 6, cell.bottom - 8));
        }
    }});

    out.push_back({"Label", "Return", {"Small return labels", "小さな差出人ラベル", "Kleine Absenderetiketten",
                                       "Etiquetas de remitente", "Petites étiquettes d'expéditeur"},
                   [](TemplateKit& t) {
        const std::string name = t.UserName({Face::Sans, 8, 1, kInk, 0});
        const std::string address = t.UserAddress({Face::Sans, 6, 0, kInk, 0});
        for (const CRect& cell : Grid(CRect(12, 12, 1363, 1011), 3, 8, 20, 8)) {
            // The name takes the top two fifths. A cell 120 high splits at top+48, and the address
            // starts 2 below that and runs to the bottom.
            const int split = cell.top + (cell.bottom - cell.top) * 2 / 5;
            t.Place(name, CRect(cell.left + 8, cell.top + 2, cell.right - 8, split));
            t.Place(address, CRect(cell.left + 8, split + 2, cell.right - 8, cell.bottom - 2));
        }
    }});

    out.push_back({"Label", "PhotoName", {"Photo and name", "写真と名前", "Foto und Name", "Foto y nombre",
                                          "Photo et prénom"},
                   [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "simple\\Round.bmp");
        const std::string name = t.UserName({Face::Round, 12, 1, Bgr(30, 90, 60), 0});
        for (const CRect& cell : Grid(CRect(16, 16, 1359, 1007), 2, 5, 40, 16)) {
            // side counts both edges, so a cell from top 0 to bottom 179 gives 180. The photo is
            // then 4:3, 240 wide, and the name starts 20 past it, at left+260.
            const int side = cell.bottom - cell.top + 1;
            t.Place(photo, At(cell.left, cell.top, side * 4 / 3, side));
            t.Place(name, CRect(cell.left + side * 4 / 3 + 20, cell.top + 10, cell.right, cell.bottom - 10));
        }
    }});

    out.push_back({"Label", "Homemade", {"Homemade jars", "手作りラベル", "Hausgemacht", "Hecho en casa", "Fait maison"},
                   [](TemplateKit& t) {
        const std::string title = t.Text("Title", {"Title", "見出し", "Titel", "Título", "Titre"},
                                         {"Homemade", "手作り", "Hausgemacht", "Hecho en casa", "Fait maison"},
                                         {Face::Script, 16, 0, Bgr(150, 40, 40), 1});
        const std::string what = t.Text("Contents", {"Contents", "中身", "Inhalt", "Contenido", "Contenu"},
                                        {"Strawberry jam", "いちごジャム", "Erdbeermarmelade", "Mermelada de fresa",
                                         "Confiture de fraises"},
                                        {Face::Serif, 10, 2, kInk, 1});
        const std::string laurel = t.ClipArt("Laurel", "ornaments\\Laurel.bmp", Bgr(90, 130, 60));
        for (const CRect& cell : Grid(CRect(20, 20, 1355, 1003), 3, 3, 30, 24)) {
            // The words inside the wreath.
            const CRect wreath = CentredIn(cell, 300, 300);
            t.Place(laurel, wreath);
            // Title and contents share the wreath's middle, inset 62 on each side. The title takes
            // top+92..162, and the contents sit just under it at top+168..214.
            t.Place(title, CRect(wreath.left + 62, wreath.top + 92, wreath.right - 62, wreath.top + 162));
            t.Place(what, CRect(wreath.left + 62, wreath.top + 168, wreath.right - 62, wreath.top + 214));
        }
    }});

    out.push_back({"Label", "Books", {"Book labels", "蔵書ラベル", "Exlibris", "Ex libris", "Ex-libris"},
                   [](TemplateKit& t) {
        const std::string owner = t.Text("Owner", {"Words", "ことば", "Text", "Texto", "Texte"},
                                         {"This book belongs to", "この本の持ち主", "Dieses Buch gehört", "Este libro es de",
                                          "Ce livre appartient à"},
                                         {Face::Elegant, 9, 2, Bgr(90, 70, 50), 1});
        const std::string name = t.UserName({Face::Elegant, 14, 1, Bgr(60, 40, 30), 1});
        const std::string corner = t.ClipArt("Corner", "ornaments\\Corner.bmp", Bgr(120, 90, 50));
        for (const CRect& cell : Grid(CRect(20, 20, 1355, 1003), 3, 2, 40, 40)) {
            // The corner is 120 square at the cell's top left, and the words start at top+150,
            // below it.
            t.Place(corner, At(cell.left, cell.top, 120, 120));
            t.Place(owner, CRect(cell.left + 20, cell.top + 150, cell.right - 20, cell.top + 230));
            t.Place(name, CRect(cell.left + 20, cell.top + 250, cell.right - 20, cell.top + 360));
        }
    }});

    out.push_back({"Label", "GiftTags", {"Gift tags", "ギフトタグ", "Geschenkanhänger", "Etiquetas de regalo",
                                         "Étiquettes cadeau"},
                   [](TemplateKit& t) {
        const std::string words = t.Text("Words", {"Words", "ことば", "Text", "Texto", "Texte"},
                                         {"For you", "プレゼント", "Für dich", "Para ti", "Pour toi"},
                                         {Face::Script, 16, 0, Bgr(180, 40, 60), 1});
        const std::string name = t.UserName({Face::Serif, 9, 2, kInk, 1});
        const std::string gift = t.ClipArt("Gift", "celebration\\Gift.bmp");
        for (const CRect& cell : Grid(CRect(16, 16, 1359, 1007), 4, 3, 24, 24)) {
            // The gift is centred across the cell: a cell 300 wide puts it at left+85, since (300
            // - 130) / 2 = 85.
            t.Place(gift, At(cell.left + (cell.right - cell.left - 130) / 2, cell.top + 10, 130, 130));
            t.Place(words, CRect(cell.left + 10, cell.top + 150, cell.right - 10, cell.top + 240));
            t.Place(name, CRect(cell.left + 10, cell.top + 250, cell.right - 10, cell.bottom - 10));
        }
    }});

    out.push_back({"Label", "Paws", {"Pet labels", "ペットのラベル", "Haustier-Etiketten", "Etiquetas de mascota",
                                     "Étiquettes animaux"},
                   [](TemplateKit& t) {
        const std::string photo = t.Photo('A', "simple\\Oval.bmp");
        const std::string paws = t.ClipArt("Paws", "animals\\Paws.bmp", Bgr(150, 100, 60));
        const std::string name = t.UserName({Face::Round, 10, 1, Bgr(110, 70, 40), 1});
        for (const CRect& cell : Grid(CRect(16, 16, 1359, 1007), 4, 2, 24, 24)) {
            // The photo's height is three quarters of its width. A cell 320 wide gives a photo 300
            // wide and 225 tall.
            t.Place(photo, CRect(cell.left + 10, cell.top + 10, cell.right - 10, cell.top + 10 + (cell.right - cell.left - 20) * 3 / 4));
            // Paws and name share a bottom band. The paws start 120 above the bottom, and the name
            // starts at left+120, just past the paws' right edge at left+110.
            t.Place(paws, At(cell.left + 10, cell.bottom - 120, 100, 100));
            t.Place(name, CRect(cell.left + 120, cell.bottom - 130, cell.right - 10, cell.bottom - 20));
        }
    }});
}

}  // namespace gen
