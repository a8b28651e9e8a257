// A mask view without window for the tool and command tests: a picture object with a
// picture of a given size, the selection, a settable zoom, scroll position and origin, and a
// record of what the tools asked of the window.
#pragma once

#include <string>
#include <vector>

#include "imaging/imageobj.h"
#include "app/undo.h"
#include "maskedit/maskview.h"
#include "maskedit/tool.h"

// A cut-out picture whose picture the test sets.
class TestPicture : public CPaintObj {
public:
    using CPaintObj::CPaintObj;
    void SetPicture(BitmapPtr picture) { m_picture = std::move(picture); }
};

// A picture of the size whose pixel (x, y) is RGB(x, y, 128) (values wrap at 256).
BitmapPtr GradientPicture(int width, int height);
// Mask bit at (x, y): 1 shown, 0 transparent.
int MaskBit(const CBitmap& mask, int x, int y);
// The mask as rows of '#' (0) and '.' (1), for readable comparisons.
std::string MaskText(const CBitmap& mask);
// Number of 0 bits.
int TransparentCount(const CBitmap& mask);

class FakeMaskView : public IMaskView {
public:
    FakeMaskView(int width, int height);

    const CRgn& GetSelection() const override { return selection; }
    void SetSelection(const CRgn& s) override
    {
        selection = s;
        ++selectionChanges;
    }
    void GetZoom(int& n, int& d) const override { n = num, d = den; }
    CPoint GetScrollPosition() const override { return scroll; }
    CPoint GetOrigin() const override { return origin; }
    CRect GetClientRect() const override { return client; }
    CSize GetPictureSize() const override;
    CImageObj* GetPaintObj() const override { return const_cast<TestPicture*>(&obj); }
    CCmdHistory* GetHistory() const override { return const_cast<CCmdHistory*>(&history); }
    void InvalidateBuffer(const CRect* r) override { bufferInvalid.push_back(r ? *r : CRect(0, 0, -1, -1)); }
    void InvalidateWindow(const CRect*) override { ++windowInvalid; }
    void SetCapture(bool c) override { captured = c; }
    void SetCursor(ToolCursor c) override { cursor = c; }
    void SetStatusText(unsigned id) override { status.push_back(id); }
    void Beep() override { ++beeps; }
    bool TranslateAccelerator(int key, unsigned mods) override
    {
        translated.emplace_back(key, mods);
        return true;
    }

    // Sends a mouse or key message to a tool.
    static bool Send(CTool& tool, ToolMsgKind kind, CPoint p);
    static bool Key(CTool& tool, int key, unsigned mods = 0);

    CCmdHistory history{8};  // the tests count on eight steps
    TestPicture obj{nullptr};
    CRgn selection;
    int num = 1, den = 1;
    CPoint scroll, origin;
    CRect client{0, 0, 400, 300};
    int selectionChanges = 0;
    std::vector<CRect> bufferInvalid;
    int windowInvalid = 0;
    bool captured = false;
    ToolCursor cursor = ToolCursor::Arrow;
    std::vector<unsigned> status;
    int beeps = 0;
    std::vector<std::pair<int, unsigned>> translated;
};
