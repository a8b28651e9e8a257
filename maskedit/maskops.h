// Transparency mask operations of the mask editor and its fixed pictures.
//
// A mask is a monochrome bitmap of the picture's size: bit 1 (white) keeps a pixel, bit 0
// (black) makes it transparent; a picture without mask is wholly shown. The selection is a
// region in picture pixels. The editor's own pictures (the brushes, the eraser shapes and the
// crop handles) are drawn here by code, by their resource numbers.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"

// Fill kinds of the selection commands.
inline constexpr int kFillOpaque = 0;       // the selection becomes white on the mask
inline constexpr int kFillTransparent = 1;  // the selection becomes black on the mask

// A mask of the size, all 1 (white, wholly shown) or all 0 (black, wholly transparent).
BitmapPtr CreateMask(int width, int height, bool white);
// Paints the region on the mask: black for kFillTransparent, white for kFillOpaque.
bool FillMaskRegion(CBitmap& mask, const CRgn& region, int kind);
// The picture rectangle minus the selection.
CRgn InvertSelection(const CRgn& selection, int width, int height);
// Each rectangle scaled by num / den (those that become empty are dropped), then moved.
CRgn ScaleRegion(const CRgn& region, int num, int den, CPoint offset);

// Draws the picture into the context at (0, 0), then, with a mask, shows the transparent area
// as a blue checkerboard through the brush: opaque pixels stay as they are; a transparent
// pixel becomes pure blue where the brush bit is 0 and keeps only its blue where it is 1.
// Works within the context's clip box.
void DrawMaskedPicture(CDC& dc, const CBitmap& picture, const CBitmap* mask, const CBrush& transparentBrush);

// The zoom list of the mask editor, largest first.
struct MaskZoom {
    unsigned command;
    int num;
    int den;
};
const std::array<MaskZoom, 7>& MaskZoomList();
// The next larger (in) or smaller entry than num : den; nothing at the end of the list.
std::optional<MaskZoom> NextMaskZoom(int num, int den, bool in);
// The entry of a preset command (32780..32787 without 32784), or nothing.
std::optional<MaskZoom> MaskZoomOf(unsigned command);

// Pictures by resource number: 212 (one-pixel checkerboard, 8 x 8), 150 (diagonal stripes,
// 8 x 8), the eraser shapes 206 (1 x 1), 208 (4 x 4), 209 (8 x 8) and 210 (16 x 16 disc).
// All monochrome; null for other numbers.
BitmapPtr LoadMaskBitmap(int id);
// The transparent-area brush (212; a white diagonal-cross hatch when it cannot be made) and
// the outline brush (150 with its pattern moved right by phase pixels; the stock grey when it
// cannot be made).
CBrush TransparentAreaBrush();
CBrush OutlineBrush(int phase);

// The eraser size list of the transparency panel, by item index.
struct EraserSize {
    const char* text;  // what the list shows
    int size;          // the brush's width and height
    int resource;      // its shape
};
const std::array<EraserSize, 4>& EraserSizes();

// Crop frame handle pictures (201..208), 10 x 10, drawn in 32 bits; null for other numbers.
BitmapPtr LoadHandleBitmap(int id);

// Settings. The shapes folder: machine setting Transparent\MaskFolder (default the installed
// mask shapes, written back when missing); a relative value is taken from the program's
// folder, "~/" from the home folder.
std::string ReadMaskFolder();
// The eraser size index (user setting Settings\EraserPattern, default 2, written back when
// missing; values outside 0..3 read as 2).
int ReadEraserPattern();
void WriteEraserPattern(int index);
