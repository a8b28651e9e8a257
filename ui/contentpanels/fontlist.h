// The faces of the text panel's font box.
//
// The screen's faces are the installed families, each once (no second foundry, no family that
// is only a style of another, such as "DejaVu Sans Condensed"), without symbol and formula
// faces, and the default faces (strings 61449 and 61450). A face is also offered in its vertical
// form, "@" and the name, when it writes Japanese. The faces that write the program's language
// come first. A document's face that the drawing layer maps to an installed family (the
// Japanese Windows faces "ＭＳ 明朝", ...) is offered while the document uses it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every face of the screen, horizontal names and "@" forms: the program's language's first, then
// by name.
std::vector<std::string> ScreenFontFaces();

// The items of the font box: the faces beginning with "@" for vertical text, the others for
// horizontal text, in the order given.
std::vector<std::string> FontBoxFaces(const std::vector<std::string>& screenFaces, bool vertical);

// The items with the object's face in front when it is not listed but the drawing layer maps it
// to an installed family, so that opening the panel does not change the document.
std::vector<std::string> WithDocumentFace(std::vector<std::string> items, std::string_view objectFace, bool vertical);

// The item to select for the object's face: its vertical ("@" put in front) or horizontal
// (leading "@" taken off) form when listed, else the default face, else the first item; -1 for
// an empty list.
int FindFontBoxFace(const std::vector<std::string>& items, std::string_view objectFace, bool vertical,
                    std::string_view defaultFace);
