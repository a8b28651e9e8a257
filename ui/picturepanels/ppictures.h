// The pictures of the picture panels, drawn here: the icons of the move, zoom, turn, mirror
// and default buttons, the folder and capture buttons, the "Frame" and "Image" pictures and
// the auto fine print picture. Each is drawn for 1x and 2x screens.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QSize>

namespace ppictures {

// The icon of a picture number (ppids::kIcon*, kBitmap*); a null icon for others.
QIcon Icon(int id);
// Its own size: 16 x 16, the capture icon 21 x 21, the bitmaps 24 x 16.
QSize IconSize(int id);
// The cursors over the preview (139) and while dragging (140).
QCursor Cursor(int id);

}  // namespace ppictures
