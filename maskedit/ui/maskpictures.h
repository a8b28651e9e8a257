// The pictures of the mask editor's windows, drawn here for any device pixel ratio: the
// transparency panel's button pictures, the eraser size list and the tool cursors.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <vector>

#include "maskedit/maskops.h"
#include "maskedit/maskview.h"

// Button pictures by resource number (24 x 24): 185 scissors, 186 eraser, 131 and 132 zoom
// in and out, 133, 134, 135, 137 frame left, right, up, down, 192, 189, 190, 191 frame
// wider, narrower, taller, shorter, 200 decide, 199 invert, 198 crop (transparent),
// 197 remain (opaque), 139 and 138 turn clockwise and counter-clockwise, 193 mirror.
// A null icon for other numbers.
QIcon MaskIcon(int id);
QPixmap MaskPixmap(int id, qreal dpr = 1);

// The pictures of the two ways transparent parts show (the checkerboard, the tint), 24 x 24.
QIcon LookIcon(MaskLook look);

// The eraser size list's pictures (bitmap 205: cells 48 wide), in the list's order.
std::vector<QPixmap> EraserSizePictures(qreal dpr = 1);

// The tools' cursors (the eraser 204 and scissor 203 are drawn here).
QCursor MaskCursor(ToolCursor cursor);
