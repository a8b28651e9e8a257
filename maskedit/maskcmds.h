// The mask editor's undoable commands: filling the selection on the mask (CCmdMask), changing
// the selection (CCmdRegion) and a free-hand stroke of the eraser (CCmdEditMask). They file
// themselves into the document's history like every other command.
#pragma once

#include <memory>

#include "app/undo.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/region.h"

class CImageObj;
class IMaskView;

// Makes the region transparent (kFillTransparent) or opaque (kFillOpaque) on the picture's
// mask. A picture without mask first gets one: all white for transparent, all black for
// opaque, so that only the region stays visible. Undo puts the mask back as it was, or takes
// it away when there was none.
class CCmdMask : public CCmd {
public:
    CCmdMask(CImageObj* obj, const CRgn& region, int kind, CCmdHistory* history = nullptr);

    bool Do() override;
    bool Undo() override;

private:
    CImageObj* m_pObj;
    CRgn m_region;
    int m_kind;
    BitmapPtr m_before;  // null: the picture had no mask
};

// Combines the view's selection with an operand (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY
// replaces it). Undo puts the selection back.
class CCmdRegion : public CCmd {
public:
    CCmdRegion(IMaskView* view, int mode, CCmdHistory* history = nullptr);

    // The operand of the next Do.
    void SetRegion(const CRgn& operand) { m_operand = operand; }
    // A fresh command with the same view and mode (the tools keep one as a prototype).
    std::unique_ptr<CCmdRegion> Clone() const;

    bool Do() override;
    bool Undo() override;

private:
    IMaskView* m_pView;
    CRgn m_operand;
    int m_mode;
    CRgn m_before;
};

// One eraser stroke. The first paint of the stroke captures the mask (CaptureMask): the mask
// as it was is kept, and a picture without mask gets an all-white one. Do files the stroke
// with the mask after it; Redo puts that back; Undo restores the mask before it.
class CCmdEditMask : public CCmd {
public:
    explicit CCmdEditMask(CImageObj* obj, CCmdHistory* history = nullptr);

    std::unique_ptr<CCmdEditMask> Clone() const;
    // The mask to paint on (captured at the first call); null without picture or memory.
    CBitmap* CaptureMask();
    bool IsCaptured() const { return m_captured; }

    bool Do() override;
    bool Undo() override;

private:
    CImageObj* m_pObj;
    bool m_captured = false;
    BitmapPtr m_before;  // null: there was no mask
    BitmapPtr m_after;
};
