// Cut-out shapes of the mask editor: one-bit pictures, the shape black on white.
#include "contentpack/gen/content.h"
#include "contentpack/gen/names.h"
#include "contentpack/gen/paint.h"
#include "contentpack/gen/shapes.h"

namespace gen {
namespace {

void Shape(const std::string& path, int w, int h, const QPainterPath& shape)
{
    SaveMono(Render(w, h, 2, Qt::white, [&](QPainter& p, const QRectF&) { p.drawPath(shape); }), path);
}

}  // namespace

void WriteMasks(const std::string& folder)
{
    const QRectF square(4, 4, 248, 248);
    QPainterPath circle, oval, rounded;
    circle.addEllipse(square);
    oval.addEllipse(QRectF(4, 4, 312, 216));
    rounded.addRoundedRect(QRectF(4, 4, 312, 232), 40, 40);
    Shape(folder + "/Heart.bmp", 256, 256, HeartPath(square.adjusted(4, 8, -4, 0)));
    Shape(folder + "/Star.bmp", 256, 256, StarPath(square));
    Shape(folder + "/Circle.bmp", 256, 256, circle);
    Shape(folder + "/Oval.bmp", 320, 224, oval);
    Shape(folder + "/RoundedRectangle.bmp", 320, 240, rounded);
    Shape(folder + "/Diamond.bmp", 256, 256, PolygonPath(square, 4));
    Shape(folder + "/Hexagon.bmp", 256, 256, PolygonPath(square, 6, 30));
    Shape(folder + "/Flower.bmp", 256, 256, FlowerPath(square, 6, 1.3));
    Shape(folder + "/Cloud.bmp", 320, 224, CloudPath(QRectF(4, 4, 312, 216)));
    Shape(folder + "/Clover.bmp", 256, 256, FlowerPath(square, 4, 1.05));
    WriteNames(folder, {
        {".", {"Cut-out shapes", "型抜きの形", "Ausschnittformen", "Formas de recorte", "Formes de découpe"}},
        {"Heart", {"Heart", "ハート", "Herz", "Corazón", "Cœur"}},
        {"Star", {"Star", "星", "Stern", "Estrella", "Étoile"}},
        {"Circle", {"Circle", "円", "Kreis", "Círculo", "Cercle"}},
        {"Oval", {"Oval", "だ円", "Oval", "Óvalo", "Ovale"}},
        {"RoundedRectangle", {"Rounded", "角丸", "Abgerundet", "Redondeado", "Arrondi"}},
        {"Diamond", {"Diamond", "ひし形", "Raute", "Rombo", "Losange"}},
        {"Hexagon", {"Hexagon", "六角形", "Sechseck", "Hexágono", "Hexagone"}},
        {"Flower", {"Flower", "花", "Blume", "Flor", "Fleur"}},
        {"Cloud", {"Cloud", "雲", "Wolke", "Nube", "Nuage"}},
        {"Clover", {"Clover", "クローバー", "Kleeblatt", "Trébol", "Trèfle"}},
    });
}

}  // namespace gen
