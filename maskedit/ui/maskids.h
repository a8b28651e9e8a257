// Numbers of the mask editor's windows: commands, controls, hints and strings.
#pragma once

#include "maskedit/tool.h"

namespace maskids {

// Commands of the mask editing view.
inline constexpr unsigned kCmdCrop = 32791;     // selection transparent
inline constexpr unsigned kCmdScissor = 32792;
inline constexpr unsigned kCmdRemain = 32793;   // selection opaque
inline constexpr unsigned kCmdPattern = 32794;
inline constexpr unsigned kCmdEraser = 32825;
inline constexpr unsigned kCmdEndTool = 32834;
inline constexpr unsigned kCmdInvert = 32836;
inline constexpr unsigned kCmdDecide = 32840;
inline constexpr unsigned kCmdZoomIn = 32827;
inline constexpr unsigned kCmdZoomOut = 32832;
inline constexpr unsigned kCmdUndo = 57643;
// How transparent parts show: a checkerboard, or the picture tinted.
inline constexpr unsigned kCmdLookChecker = 32850;
inline constexpr unsigned kCmdLookTint = 32851;

// Buttons of the transparency panel that act on the picture.
inline constexpr unsigned kCmdTurnRight = 32829;  // 90 degrees clockwise
inline constexpr unsigned kCmdTurnLeft = 32830;   // 270
inline constexpr unsigned kCmdMirror = 32835;
inline constexpr int kIdZoomIn = 1099;
inline constexpr int kIdZoomOut = 1100;
inline constexpr int kIdEraserSize = 1097;
inline constexpr int kIdShapes = 112;
inline constexpr unsigned kTemplateTransparent = 145;

inline constexpr int kOutlineTimer = 109;
inline constexpr int kOutlineInterval = 300;  // ms, at the start
inline constexpr int kPaneMaskView = 59903;

// Guide sentences of the transparency panel.
inline constexpr unsigned kGuideChooseTool = 61495;
inline constexpr unsigned kGuideIfOk = 61496;
inline constexpr unsigned kGuideSelection = 61497;
inline constexpr unsigned kGuideScissor = 61498;
inline constexpr unsigned kGuideCrop = 61499;
inline constexpr unsigned kGuideEraser = 61500;
// The eraser's guide that tells of both buttons (the right one restores).
inline constexpr unsigned kGuideEraserBoth = 14507;

// Texts of the transparency panel (template 145).
inline constexpr unsigned kTextTools = 14501;
inline constexpr unsigned kTextCropFrame = 14502;
inline constexpr unsigned kTextSelection = 14503;
inline constexpr unsigned kTextImage = 14504;
inline constexpr unsigned kTextShapes = 14505;
inline constexpr unsigned kTextNoShapes = 14506;
inline constexpr unsigned kTextEraserTip = 14508;
inline constexpr unsigned kTextLookChecker = 14510;
inline constexpr unsigned kTextLookTint = 14511;
// Their tooltips.
inline constexpr unsigned kTextLookCheckerTip = 14512;
inline constexpr unsigned kTextLookTintTip = 14513;

}  // namespace maskids
