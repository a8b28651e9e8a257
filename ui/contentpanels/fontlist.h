// The faces of the text panel's font box.
//
// The screen's font families are, on Linux: the installed families; the standard Japanese
// Windows faces ("ＭＳ Ｐゴシック", "ＭＳ 明朝", ...) that the drawing layer maps to installed IPA
// fonts, so that templates keep their face names; and the default faces (strings 61449 and
// 61450, "Arial" and "@MS PGothic" in English), which fontconfig substitutes. A face is also
// offered in its vertical form, "@" and the name, when it writes Japanese.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every face of the screen, horizontal names and "@" forms, sorted.
std::vector<std::string> ScreenFontFaces();

// The items of the font box: the faces beginning with "@" for vertical text, the others for
// horizontal text, in the order given.
std::vector<std::string> FontBoxFaces(const std::vector<std::string>& screenFaces, bool vertical);

// The item to select for the object's face: its vertical ("@" put in front) or horizontal
// (leading "@" taken off) form when listed, else the default face, else the first item; -1 for
// an empty list.
int FindFontBoxFace(const std::vector<std::string>& items, std::string_view objectFace, bool vertical,
                    std::string_view defaultFace);
