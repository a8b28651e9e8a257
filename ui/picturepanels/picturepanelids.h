// Numbers of the picture panels: dialog templates, control identifiers (which double as the
// identifiers of their tooltip strings), pictures and string identifiers. Texts of one panel
// that have no number of their own are numbered template x 100 + n.
#pragma once

namespace ppids {

// Dialog templates.
inline constexpr unsigned kSelectTemplate = 134;
inline constexpr unsigned kCorrectTemplate = 137;
inline constexpr unsigned kSealTemplate = 143;

// Select panel.
inline constexpr int kIdFolderBox = 1003;
inline constexpr int kIdThumbMarker = 1004;
inline constexpr int kIdBrowse = 1014;
inline constexpr int kIdCapture = 1015;

// Adjustment panel.
inline constexpr int kIdCorrectArea = 2200;
inline constexpr int kIdMoveLeft = 2201;
inline constexpr int kIdMoveRight = 2202;
inline constexpr int kIdMoveUp = 2203;
inline constexpr int kIdMoveDown = 2204;
inline constexpr int kIdRed = 2205;
inline constexpr int kIdGreen = 2206;
inline constexpr int kIdBlue = 2207;
inline constexpr int kIdBrightness = 2208;
inline constexpr int kIdSharpness = 2209;
inline constexpr int kIdRedValue = 2210;
inline constexpr int kIdGreenValue = 2211;
inline constexpr int kIdBlueValue = 2212;
inline constexpr int kIdReduce = 2213;
inline constexpr int kIdEnlarge = 2214;
inline constexpr int kIdTurnRight = 2215;
inline constexpr int kIdTurnLeft = 2216;
inline constexpr int kIdMirror = 2217;
inline constexpr int kIdDefault = 2218;
inline constexpr int kIdFill = 2219;  // the picture filling the place (cover, centred)
inline constexpr int kIdCorrectNoImage = 2225;
inline constexpr int kIdAutoFine = 1113;
inline constexpr int kIdAutoFineOn = 1115;
inline constexpr int kIdAutoFineOff = 1116;

// Frame panel.
inline constexpr int kIdSealArea = 2300;
inline constexpr int kIdSealLeft = 2301;
inline constexpr int kIdSealRight = 2302;
inline constexpr int kIdSealUp = 2303;
inline constexpr int kIdSealDown = 2304;
inline constexpr int kIdSealReduce = 2305;
inline constexpr int kIdSealEnlarge = 2306;
inline constexpr int kIdSealTurnRight = 2307;
inline constexpr int kIdSealTurnLeft = 2308;
inline constexpr int kIdSealMirror = 2309;
inline constexpr int kIdSealDefault = 2310;
inline constexpr int kIdTargetFrame = 2311;
inline constexpr int kIdTargetImage = 2312;
inline constexpr int kIdSealNoImage = 2313;
inline constexpr int kIdGroupBox = 2314;
inline constexpr int kIdFrameMarker = 1016;
inline constexpr int kIdThumbnails = 112;

// Pictures (icons, bitmaps and cursors of the panels).
inline constexpr int kIconDown = 131;
inline constexpr int kIconUp = 132;
inline constexpr int kIconEnlarge = 133;
inline constexpr int kIconReduce = 134;
inline constexpr int kIconLeft = 135;
inline constexpr int kIconCapture = 136;
inline constexpr int kIconRight = 137;
inline constexpr int kIconTurnLeft = 138;
inline constexpr int kIconTurnRight = 139;
inline constexpr int kBitmapImage = 142;
inline constexpr int kBitmapFrame = 152;
inline constexpr int kIconMirror = 179;
inline constexpr int kIconDefault = 182;
inline constexpr int kIconBrowse = 219;
inline constexpr int kBitmapAutoFine = 231;
inline constexpr int kCursorHover = 139;
inline constexpr int kCursorDrag = 140;

// The commit timer of the adjustment and frame panels.
inline constexpr int kCommitTimer = 1;
inline constexpr int kCommitDelay = 800;
// Repeat buttons: first repeat after 300 ms, then at every timer tick.
inline constexpr unsigned kRepeatFirst = 300;
inline constexpr unsigned kRepeatNext = 0;

}  // namespace ppids

namespace ppsid {
inline constexpr unsigned kGuideChooseImage = 61456;   // "$UChoose an image"
inline constexpr unsigned kGuideChosen = 61457;        // "If OK, press [Next]"
inline constexpr unsigned kGuideAdjust = 61458;        // "Adjust position and quality, press [Next]."
inline constexpr unsigned kGuideChooseFrame = 61459;   // "$UChoose an frame"
inline constexpr unsigned kGuideFrameChosen = 61466;   // "$UAdjust the size and position"
inline constexpr unsigned kGuideAdjusted = 61467;      // "After adjustment, press [Next]"
inline constexpr unsigned kGuideOpenFirst = 61511;     // "First, choose [Open] to choose an image."
inline constexpr unsigned kCaptureSaveTitle = 61486;   // "Save the imported picture"
inline constexpr unsigned kCaptureFilters = 61484;     // bitmap and JPEG file types
inline constexpr unsigned kAskReplacePicture = 61493;  // "The active image vanished if ..."
inline constexpr unsigned kCannotOpenImage = 61508;
inline constexpr unsigned kCannotOpenFolder = 61509;
inline constexpr unsigned kStatusCorrectHover = 2604;
inline constexpr unsigned kStatusCorrectLeave = 2605;
inline constexpr unsigned kStatusSealHover = 2606;
inline constexpr unsigned kStatusSealLeave = 2607;
inline constexpr unsigned kCannotSaveCapture = 2613;
inline constexpr unsigned kChooseFolder = 2614;

// Labels of the panels.
inline constexpr unsigned kSelectFolderLabel = 13401;
inline constexpr unsigned kCorrectRed = 13701;
inline constexpr unsigned kCorrectGreen = 13702;
inline constexpr unsigned kCorrectBlue = 13703;
inline constexpr unsigned kCorrectBright = 13704;
inline constexpr unsigned kCorrectDark = 13705;
inline constexpr unsigned kCorrectSharpness = 13706;
inline constexpr unsigned kCorrectAutoFine = 13707;
inline constexpr unsigned kCorrectOn = 13708;
inline constexpr unsigned kCorrectOff = 13709;
inline constexpr unsigned kCorrectPosition = 13710;
inline constexpr unsigned kCorrectQuality = 13711;
inline constexpr unsigned kNoImage = 13712;            // "No image" (2225 and 2313)
inline constexpr unsigned kSealGroupLabel = 14301;
inline constexpr unsigned kSealFrame = 14302;          // caption of 2311
inline constexpr unsigned kSealImage = 14303;          // caption of 2312
inline constexpr unsigned kSealAdjust = 14304;
}  // namespace ppsid
