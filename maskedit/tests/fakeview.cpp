/*
 * Builds the fake view's helpers: a gradient test picture whose bytes give away each pixel's
 * coordinates, and readers of a 1-bit mask that print it as text or count its transparent bits.
 * The FakeMaskView constructor gives its picture object such a picture, and GetPictureSize reports
 * that picture's size. Send and Key wrap a point or key in a ToolMessage and hand it to the tool.
 */
#include "maskedit/tests/fakeview.h"

#include "imaging/bitmaps.h"

BitmapPtr GradientPicture(int width, int height)
{
    BitmapPtr b = CreateDIB(width, height);
    for (int y = 0; y < height; ++y) {
        // Pixels are 3 bytes each in blue, green, red order, so pixel (x, y) reads back as RGB(x,
        // y, 128); the casts wrap, e.g. x = 300 gives red 44.
        std::uint8_t* row = b->RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            row[x * 3] = 128;                   // blue
            row[x * 3 + 1] = std::uint8_t(y);   // green
            row[x * 3 + 2] = std::uint8_t(x);   // red
        }
    }
    return b;
}

int MaskBit(const CBitmap& mask, int x, int y) { return GetBit(mask.RowFromTop(y), x); }

std::string MaskText(const CBitmap& mask)
{
    std::string s;
    for (int y = 0; y < mask.Height(); ++y) {
        // Each row ends with a newline, so a 4 x 3 mask gives 15 characters.
        for (int x = 0; x < mask.Width(); ++x) s += MaskBit(mask, x, y) ? '.' : '#';
        s += '\n';
    }
    return s;
}

int TransparentCount(const CBitmap& mask)
{
    int n = 0;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) n += !MaskBit(mask, x, y);
    return n;
}

FakeMaskView::FakeMaskView(int width, int height)
{
    // A zero or negative size sets no picture, so GetPicture stays null; the tests use (0, 0) for
    // "no picture".
    if (width > 0 && height > 0) obj.SetPicture(GradientPicture(width, height));
}

CSize FakeMaskView::GetPictureSize() const
{
    const CBitmap* p = obj.GetPicture();
    return p ? CSize{p->Width(), p->Height()} : CSize{};
}

bool FakeMaskView::Send(CTool& tool, ToolMsgKind kind, CPoint p)
{
    ToolMessage m;
    m.kind = kind;
    m.point = p;
    // Only the kind and point are set; the key fields keep their defaults.
    return tool.OnWndMsg(m);
}

bool FakeMaskView::Key(CTool& tool, int key, unsigned mods)
{
    ToolMessage m;
    m.kind = ToolMsgKind::KeyDown;
    m.key = key;
    m.modifiers = mods;
    // Keys take the pre-translate path, not OnWndMsg.
    return tool.PreTranslateMessage(m);
}
