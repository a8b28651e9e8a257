// String identifiers of the content objects and their panels (resources/strings/content.*).
#pragma once

namespace sid {
// Passed by the panel lists; kPanelClipArtPreference is the one CClipArtObj::GetPanels builds its
// single panel with.
inline constexpr unsigned kPanelTextPreference = 61481;
inline constexpr unsigned kPanelClipArtPreference = 61482;
inline constexpr unsigned kPanelCalendarPreference = 61483;
inline constexpr unsigned kCaptionCalendar = 61513;
inline constexpr unsigned kCaptionText = 61515;

// Calendar panel.
inline constexpr unsigned kCalendarMonthRange = 61447;  // "You can specify a number from 1 to 12."
// Its text takes two arguments, the lowest and the highest year.
inline constexpr unsigned kCalendarYearRange = 61448;   // "Choose a year from %1 to %2."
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
// Its text takes the document path; the export appends the last message captured while opening.
inline constexpr unsigned kExportOpenFailed = 3131;
inline constexpr unsigned kExportNoSheet = 3132;
// Its text takes the output path.
inline constexpr unsigned kExportWriteFailed = 3133;
// Loaded without arguments when no GUI application can be had.
inline constexpr unsigned kExportNoDisplay = 3134;
// Its text takes the document path, then the sheet's inclusive width and height.
inline constexpr unsigned kExportSheetTooLarge = 3135;
inline constexpr unsigned kExportBadResolution = 3136;
// Countries and regions of the holiday tables.
inline constexpr unsigned kCountryJapan = 3150;
inline constexpr unsigned kCountryGermany = 3151;
inline constexpr unsigned kCountryFrance = 3152;
inline constexpr unsigned kCountrySpain = 3153;
inline constexpr unsigned kCountryUnitedStates = 3154;
inline constexpr unsigned kCountryUnitedKingdom = 3155;
// These are the nameId values of the region table; kRegionNationwide names each country's own
// table.
inline constexpr unsigned kRegionEnglandAndWales = 3156;
inline constexpr unsigned kRegionScotland = 3157;
inline constexpr unsigned kRegionNorthernIreland = 3158;
inline constexpr unsigned kRegionNationwide = 3159;
inline constexpr unsigned kRegionBadenWuerttemberg = 3160;
inline constexpr unsigned kRegionBavaria = 3161;
inline constexpr unsigned kRegionBerlin = 3162;
inline constexpr unsigned kRegionBrandenburg = 3163;
inline constexpr unsigned kRegionBremen = 3164;
inline constexpr unsigned kRegionHamburg = 3165;
inline constexpr unsigned kRegionHesse = 3166;
inline constexpr unsigned kRegionMecklenburgVorpommern = 3167;
inline constexpr unsigned kRegionLowerSaxony = 3168;
inline constexpr unsigned kRegionNorthRhineWestphalia = 3169;
inline constexpr unsigned kRegionRhinelandPalatinate = 3170;
inline constexpr unsigned kRegionSaarland = 3171;
inline constexpr unsigned kRegionSaxony = 3172;
inline constexpr unsigned kRegionSaxonyAnhalt = 3173;
inline constexpr unsigned kRegionSchleswigHolstein = 3174;
inline constexpr unsigned kRegionThuringia = 3175;
}  // namespace sid
