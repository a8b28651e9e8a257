// Numbers of the windows: commands, control identifiers and the string identifiers the windows
// use. Commands and controls keep the numbers of the design; string identifiers of texts that
// belong to one dialog are numbered dialog × 100 + n.
#pragma once

#include "app/ids.h"

namespace ids {

// Commands of the main window beyond those the document and the application know.
inline constexpr unsigned kCmdFileMru1 = 57616;  // recent files 57616..57619
inline constexpr unsigned kCmdFileMruLast = 57619;
inline constexpr unsigned kCmdEditCopy = 57634;
inline constexpr unsigned kCmdEditCut = 57635;
inline constexpr unsigned kCmdEditPaste = 57637;
inline constexpr unsigned kCmdAbout = 57664;
inline constexpr unsigned kCmdContextHelp = 57669;
inline constexpr unsigned kCmdNextPane = 57680;
inline constexpr unsigned kCmdPrevPane = 57681;
inline constexpr unsigned kCmdViewToolbar = 59392;
inline constexpr unsigned kCmdViewStatusBar = 59393;
inline constexpr unsigned kCmdViewGuideBar = 32796;
inline constexpr unsigned kCmdHelpTopics = 32799;
inline constexpr unsigned kCmdCacheSettings = 32807;
inline constexpr unsigned kCmdNormalView = 32776;
inline constexpr unsigned kCmdMaskView = 32777;
inline constexpr unsigned kCmdSmallWindow = 32831;
inline constexpr unsigned kCmdZoom400 = 32780;
inline constexpr unsigned kCmdZoom200 = 32781;
inline constexpr unsigned kCmdZoom150 = 32782;
inline constexpr unsigned kCmdZoom100 = 32783;
inline constexpr unsigned kCmdZoom75 = 32784;
inline constexpr unsigned kCmdZoom66 = 32785;
inline constexpr unsigned kCmdZoom50 = 32786;
inline constexpr unsigned kCmdZoom25 = 32787;
inline constexpr unsigned kCmdZoomIn = 32827;
inline constexpr unsigned kCmdZoomOut = 32832;
inline constexpr unsigned kCmdZoomFit = 32838;

// Guide bar (template 130) and its strip.
inline constexpr int kIdGuideBar = 59492;
inline constexpr int kIdStatusBar = 59393;
inline constexpr int kIdToolBar = 59392;
inline constexpr int kIdNext = 1009;
inline constexpr int kIdBack = 1010;
inline constexpr int kIdFirst = 1011;
inline constexpr int kIdScrollLeft = 1075;
inline constexpr int kIdScrollRight = 1076;
inline constexpr int kIdStripFrame = 1071;
inline constexpr int kIdStepStrip = 108;

// Splitter and panes.
inline constexpr int kIdSplitter = 59648;
inline constexpr int kIdPaneFirst = 59648;  // pane of row r, column c: first + 16 r + c
inline constexpr int kParkingOffset = 290;

// Control pane.
inline constexpr int kIdTabs = 110;
inline constexpr int kIdGuideLine = 32806;
inline constexpr int kIdStatic = 65535;

// Start dialog (template 133).
inline constexpr int kIdStartCheck = 2010;

// New frame group dialog (template 202).
inline constexpr int kIdGroupName = 1006;
inline constexpr int kIdGroupMessage = 1098;

// The stand-in panel.
inline constexpr int kIdStandInCaption = 9901;

// Thumbnail windows.
inline constexpr int kIdThumbnails = 112;
inline constexpr int kIdCategoryBox = 1033;

}  // namespace ids

namespace sid {
inline constexpr unsigned kCliExportUsage = 3120;  // the --export line of the usage text
inline constexpr unsigned kIdleMessage = 57345;       // "Ready"
inline constexpr unsigned kNothingToUndo = 13330;     // the status text of Undo and Redo when disabled
inline constexpr unsigned kNothingToRedo = 13331;
inline constexpr unsigned kPanelMissing = 61492;      // command not supported
inline constexpr unsigned kNoImage = 61516;           // "No picture chosen yet"
inline constexpr unsigned kGuideTemplate = 61463;     // "$UChoose the desired print type"
inline constexpr unsigned kGroupInput = 61488;
inline constexpr unsigned kGroupExists = 61489;
inline constexpr unsigned kGroupBadChar = 61490;
inline constexpr unsigned kGroupOk = 61491;

// About box (dialog 100).
inline constexpr unsigned kAboutTitle = 10000;
inline constexpr unsigned kAboutDescription = 10001;
inline constexpr unsigned kAboutLegal = 10002;

// Menu 128: menu titles and item texts; common buttons.
inline constexpr unsigned kMenuFile = 12801;
inline constexpr unsigned kMenuEdit = 12802;
inline constexpr unsigned kMenuView = 12803;
inline constexpr unsigned kMenuZoom = 12804;
inline constexpr unsigned kMenuTools = 12805;
inline constexpr unsigned kMenuHelp = 12806;
inline constexpr unsigned kMenuRecentNone = 12807;
inline constexpr unsigned kItemBase = 12810;  // + the item's index in the menu table
inline constexpr unsigned kButtonOk = 12890;
inline constexpr unsigned kButtonCancel = 12891;
inline constexpr unsigned kButtonYes = 12892;
inline constexpr unsigned kButtonNo = 12893;
inline constexpr unsigned kHelpTitle = 12894;
inline constexpr unsigned kHelpText = 12895;

// Start dialog (template 133).
inline constexpr unsigned kStartTitle = 13300;
inline constexpr unsigned kStartButtons = 13300;  // + result - 2000 for the buttons 2001..2011
inline constexpr unsigned kStartGroupPrint = 13320;
inline constexpr unsigned kStartGroupOptions = 13321;
inline constexpr unsigned kToolMissing = 13322;
inline constexpr unsigned kStartOpenDocument = 13323;
inline constexpr unsigned kStartRecentGroup = 13324;

// Frame saving dialog (template 146).
inline constexpr unsigned kSaveFrameTitle = 14600;
inline constexpr unsigned kSaveFrameGroup = 14601;
inline constexpr unsigned kSaveFrameName = 14602;
inline constexpr unsigned kSaveFrameNewGroup = 14603;
inline constexpr unsigned kSaveFrameThumbs = 14604;
inline constexpr unsigned kMyFramesGroup = 14605;  // the first group of the user's own frames

// The stand-in panel.
inline constexpr unsigned kStandInNote = 99001;
inline constexpr unsigned kStandInCaption = 99002;

// New frame group dialog (template 202).
inline constexpr unsigned kNewGroupTitle = 20200;
inline constexpr unsigned kNewGroupLabel = 20201;
}  // namespace sid
