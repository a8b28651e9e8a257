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
#include <vector>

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

// How the editor shows what is transparent, as the user chose it (Settings\MaskLook: 0 the
// checkerboard, 1 the tint).
enum class MaskLook { Checkerboard, Tint };
inline constexpr std::uint8_t kCheckerLight = 255, kCheckerDark = 204;
inline constexpr COLORREF kMaskTint = 0x00FF00FF;  // magenta, rare in photographs
inline constexpr int kCheckerPixels = 8;
// Draws the picture into a 32-bit context at (0, 0), within its clip box; with a mask the
// transparent area shows the same at every zoom: the checkerboard replaces the transparent pixels with grey and white squares of `square` picture pixels (the
// editor passes CheckerSquare of its zoom); the tint blends them half with kMaskTint.
void DrawMaskedPicture(CDC& dc, const CBitmap& picture, const CBitmap* mask, MaskLook look, int square);
// Picture pixels of a checkerboard square that shows about kCheckerPixels wide at num : den.
int CheckerSquare(int num, int den);
MaskLook ReadMaskLook();
void WriteMaskLook(MaskLook look);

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
// 8 x 8), the eraser shapes 206 (1 x 1), 208 (4 x 4), 209 (8 x 8), 210 (16 x 16 disc) and the
// large discs kEraser32 and kEraser64. All monochrome; null for other numbers.
inline constexpr int kEraser32 = 213, kEraser64 = 214;
BitmapPtr LoadMaskBitmap(int id);
// The outline brush (150 with its pattern moved right by phase pixels; the stock grey when it
// cannot be made).
CBrush OutlineBrush(int phase);

// The eraser size list of the transparency panel, by item index.
struct EraserSize {
    const char* text;  // what the list shows
    int size;          // the brush's width and height
    int resource;      // its shape
};
inline constexpr std::size_t kEraserSizeCount = 6;
const std::array<EraserSize, kEraserSizeCount>& EraserSizes();
// The indices of EraserSizes from the largest brush to the smallest, as the panel lists them.
std::vector<int> EraserSizeOrder();

// Crop frame handle pictures (201..208), 10 x 10, drawn in 32 bits; null for other numbers.
BitmapPtr LoadHandleBitmap(int id);

// Settings. The shapes folder: machine setting Transparent\MaskFolder (default the installed
// mask shapes, written back when missing); a relative value is taken from the program's
// folder, "~/" from the home folder.
std::string ReadMaskFolder();
// The eraser size index (user setting Settings\EraserPattern, default 2, written back when
// missing; values that are no index of EraserSizes read as 2).
int ReadEraserPattern();
void WriteEraserPattern(int index);
