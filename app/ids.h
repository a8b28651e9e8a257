// Numbers shared by the document, its views and the user interface: command identifiers,
// document kinds and the string identifiers the document uses. (The views' update hints are
// DocChangeKind, app/docobserver.h.)
#pragma once

namespace ids {

// Document kinds chosen in the start dialog.
inline constexpr int kKindSeal = 2001;
inline constexpr int kKindCalendar = 2002;
inline constexpr int kKindCard = 2003;
inline constexpr int kKindDivided = 2004;
inline constexpr int kKindImagePrint = 2005;
inline constexpr int kKindFrameMaking = 2006;
inline constexpr int kKindCaptureTool = 2007;
inline constexpr int kKindFrameTool = 2008;
inline constexpr int kKindExit = 2009;
inline constexpr int kKindCancel = 2010;
inline constexpr int kKindLabel = 2011;
inline constexpr int kKindShowAgain = 2012;
// The start dialog's ways to an existing document: the open dialog, or one of the recent files.
inline constexpr int kKindOpenDocument = 2013;
inline constexpr int kKindOpenRecent = 2014;

// Step moves.
inline constexpr int kMoveNext = 1002;
inline constexpr int kMoveBack = 1001;
inline constexpr int kMoveFirst = 32790;
inline constexpr int kMoveTo = 104;
inline constexpr int kMoveReturn = 114;

// Commands.
inline constexpr unsigned kCmdActivateStep = 106;
inline constexpr unsigned kCmdNextStep = 1002;
inline constexpr unsigned kCmdPrevStep = 1001;
inline constexpr unsigned kCmdFirstStep = 32790;
inline constexpr unsigned kCmdRefresh = 32773;
inline constexpr unsigned kCmdToggleStartDialog = 32802;
inline constexpr unsigned kCmdCaptureTool = 32804;
inline constexpr unsigned kCmdFrameTool = 32805;
inline constexpr unsigned kCmdPrintOrderTool = 32841;
inline constexpr unsigned kCmdCardTransferTool = 32842;
inline constexpr unsigned kCmdExportImage = 32837;
inline constexpr unsigned kCmdFileNew = 57600;
inline constexpr unsigned kCmdFileOpen = 57601;
inline constexpr unsigned kCmdFileClose = 57602;
inline constexpr unsigned kCmdFileSave = 57603;
inline constexpr unsigned kCmdFileSaveAs = 57604;
inline constexpr unsigned kCmdPrintSetup = 57606;
inline constexpr unsigned kCmdPrint = 57607;
inline constexpr unsigned kCmdPrintDirect = 57608;
inline constexpr unsigned kCmdUndo = 57643;
inline constexpr unsigned kCmdRedo = 57644;
inline constexpr unsigned kCmdAppExit = 57665;

// Alternative pane of the frame-making picture's panels (the mask editing view).
inline constexpr int kPaneMaskView = 59903;
inline constexpr int kPaneNormal = -1;

}  // namespace ids

// String identifiers used by the application and document.
namespace sid {
inline constexpr unsigned kAppVersion = 133;             // "Version %1": the build's version
inline constexpr unsigned kDocTemplate = 128;            // document template strings
inline constexpr unsigned kAppTitle = 57344;             // "Kolaju"
inline constexpr unsigned kOpenTitle = 61440;            // open dialog title
inline constexpr unsigned kSaveAsTitle = 61441;          // save dialog title when replacing
inline constexpr unsigned kUntitled = 61443;
inline constexpr unsigned kSaveCopyTitle = 61444;        // save dialog title otherwise
inline constexpr unsigned kAllFilesFilter = 61442;       // "All Files (*.*)"
inline constexpr unsigned kGuideAppTitle = 61455;
inline constexpr unsigned kFrameExists = 61469;
inline constexpr unsigned kFrameExistsTitle = 61470;
inline constexpr unsigned kStepTemplate = 61471;
inline constexpr unsigned kStepSelect = 61472;
inline constexpr unsigned kStepTransparent = 61473;
inline constexpr unsigned kStepPrint = 61474;
inline constexpr unsigned kStepSave = 61475;
inline constexpr unsigned kPanelTemplate = 61476;
inline constexpr unsigned kExportFilters = 61484;
inline constexpr unsigned kExportTitle = 61485;
inline constexpr unsigned kExportMoreFilters = 3140;  // PNG and PDF, after 61484
inline constexpr unsigned kExportResolutionLabel = 3141;
inline constexpr unsigned kExportResolutionSheet = 3142;  // then the screen's, 300 and 600 dpi
inline constexpr unsigned kCannotMakeFolder = 61487;
inline constexpr unsigned kImageFilter = 61501;
inline constexpr unsigned kCannotSaveFrame = 61510;
inline constexpr unsigned kFrameSaved = 61540;  // the saved frame's path
inline constexpr unsigned kChooseImage = 61524;
inline constexpr unsigned kFailedToOpen = 61697;
inline constexpr unsigned kFailedToSave = 61698;
inline constexpr unsigned kAskToSave = 61699;
inline constexpr unsigned kTemplateProtected = 3116;   // a save target inside a template folder

// Texts of the program run without windows (command line, summaries).
inline constexpr unsigned kCliUsage = 3100;
inline constexpr unsigned kCliVersion = 3101;
inline constexpr unsigned kCliNoWindow = 3102;
inline constexpr unsigned kCliBadArguments = 3104;
inline constexpr unsigned kCliOpenFailed = 3105;
inline constexpr unsigned kCliSummaryDocument = 3106;
inline constexpr unsigned kCliSummarySheet = 3107;
inline constexpr unsigned kCliSummaryPlaces = 3108;
inline constexpr unsigned kCliSummaryObjects = 3109;
inline constexpr unsigned kCliSummarySteps = 3110;
inline constexpr unsigned kCliSummaryNone = 3111;
inline constexpr unsigned kCliSummaryDone = 3113;
inline constexpr unsigned kCliNewDocument = 3114;
inline constexpr unsigned kPrintUnavailable = 3115;

// Problems of the settings store.
inline constexpr unsigned kSettingsMovedAside = 3190;  // %1 the file, %2 where it was kept
inline constexpr unsigned kSettingsNotSaved = 3191;    // %1 the file
inline constexpr unsigned kPictureFilesLost = 3192;    // %1 the files, a line each
}  // namespace sid
