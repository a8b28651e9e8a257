// String identifiers of the content objects and their panels (resources/strings/content.*).
#pragma once

namespace sid {
inline constexpr unsigned kPanelTextPreference = 61481;
inline constexpr unsigned kPanelClipArtPreference = 61482;
inline constexpr unsigned kPanelCalendarPreference = 61483;
inline constexpr unsigned kCaptionCalendar = 61513;
inline constexpr unsigned kCaptionText = 61515;

// Calendar panel.
inline constexpr unsigned kCalendarMonthRange = 61447;  // "You can specify a number from 1 to 12."
inline constexpr unsigned kCalendarYearRange = 61448;   // "You can specify a %1 year or %2 years."
inline constexpr unsigned kCalendarGuide = 61462;
inline constexpr unsigned kGuideIfOkNext = 61494;
inline constexpr unsigned kCalendarPrevMonthTip = 2409;
inline constexpr unsigned kCalendarNextMonthTip = 2410;
inline constexpr unsigned kCalendarColorModeTip = 2411;
inline constexpr unsigned kCalendarMarkModeTip = 2412;
inline constexpr unsigned kCalendarDayStatus = 2602;
inline constexpr unsigned kCalendarCaption = 2608;  // "%1 / %2"

// Rendering a document to a picture file without windows.
inline constexpr unsigned kExportUnknownType = 3130;
inline constexpr unsigned kExportOpenFailed = 3131;
inline constexpr unsigned kExportNoSheet = 3132;
inline constexpr unsigned kExportWriteFailed = 3133;
inline constexpr unsigned kExportNoDisplay = 3134;
inline constexpr unsigned kExportSheetTooLarge = 3135;
}  // namespace sid
