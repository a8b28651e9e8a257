// What the mask editing view tells the other windows of its document, through the document: a
// tool started (DocChangeKind::ToolActive) or ended (ToolEnded), or the selection changed
// (Selection). The transparency panel follows them.
#pragma once

#include "app/docobserver.h"

class CRgn;
class CTool;

struct MaskChange : DocChange {
    MaskChange(DocChangeKind kind, const CTool* tool, const CRgn* selection = nullptr)
        : DocChange(kind), tool(tool), selection(selection)
    {
    }

    const CTool* tool;       // ToolActive, ToolEnded
    const CRgn* selection;   // Selection
};
