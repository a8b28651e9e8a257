// Numbers of the content panels: control identifiers (which double as the numbers of their
// tooltip strings) and the strings the panels show (resources/strings/contentpanels.*).
// Texts of a panel's own labels are numbered template x 100 + n.
#pragma once

namespace ids {

// Text panel (template 139).
inline constexpr int kIdTextInput = 2500;
inline constexpr int kIdFontBox = 2501;
inline constexpr int kIdStyleBox = 2502;
inline constexpr int kIdSizeBox = 2503;
inline constexpr int kIdAlignLeft = 2504;
inline constexpr int kIdAlignCenter = 2505;
inline constexpr int kIdAlignRight = 2506;
inline constexpr int kIdVertical = 2507;
inline constexpr int kIdTextColorButton = 2508;
inline constexpr int kIdTextColorSwatch = 2509;
inline constexpr int kIdRuledLine = 1012;
inline constexpr int kIdSnapToBaseline = 1013;

// Clip-art panel (template 140).
inline constexpr int kIdClipArtColorButton = 2600;
inline constexpr int kIdClipArtSwatch = 2601;
inline constexpr int kIdClipArtGroups = 2602;
inline constexpr int kIdThumbnailMarker = 1004;

// Calendar panel (template 141).
inline constexpr int kIdCalendarPreview = 2400;
inline constexpr int kIdStartYear = 2401;
inline constexpr int kIdStartYearSpin = 2402;
inline constexpr int kIdStartMonth = 2403;
inline constexpr int kIdStartMonthSpin = 2404;
inline constexpr int kIdMondayFirst = 2405;
inline constexpr int kIdSundayRed = 2406;
inline constexpr int kIdSaturdayBlue = 2407;
inline constexpr int kIdMonthCaption = 2408;
inline constexpr int kIdPrevMonth = 2409;
inline constexpr int kIdNextMonth = 2410;
inline constexpr int kIdColorMode = 2411;
inline constexpr int kIdMarkMode = 2412;
inline constexpr int kIdMarkFrame = 2413;
inline constexpr int kIdMarkScrollLeft = 2414;
inline constexpr int kIdMarkScrollRight = 2415;
inline constexpr int kIdCalendarColorButton = 2416;
inline constexpr int kIdCalendarSwatch = 2417;
inline constexpr int kIdHolidayCountry = 2418;
inline constexpr int kIdHolidayRegion = 2419;

}  // namespace ids

namespace sid {

inline constexpr unsigned kDefaultFace = 61449;          // horizontal default face
inline constexpr unsigned kDefaultVerticalFace = 61450;  // vertical default face
inline constexpr unsigned kStyleRoman = 61451;           // 61451..61454: the four styles
inline constexpr unsigned kClipArtGuide = 61460;         // "$UChoose a greeting"
inline constexpr unsigned kClipArtChosen = 61461;        // "If OK, press [Next]"
inline constexpr unsigned kTextGuide = 61465;            // "$UType the desired text"
inline constexpr unsigned kTextCommitted = 61507;        // "If OK, press [Next]"
inline constexpr unsigned kClipArtStatus = 2601;         // "Click color setting button ..."

// Text panel labels (template 139).
inline constexpr unsigned kTextInputLabel = 13901;
inline constexpr unsigned kTextFontLabel = 13902;
inline constexpr unsigned kTextStyleLabel = 13903;
inline constexpr unsigned kTextSizeLabel = 13904;
inline constexpr unsigned kTextVertical = 13905;
inline constexpr unsigned kTextChangeColor = 13906;
inline constexpr unsigned kTextRuledLine = 13907;
inline constexpr unsigned kTextSnapToBaseline = 13908;
inline constexpr unsigned kTextAlignLabel = 13909;
inline constexpr unsigned kTextColorLabel = 13910;
inline constexpr unsigned kTextTooLong = 13911;   // even the smallest size does not fit
inline constexpr unsigned kTextShrunk = 13912;    // made smaller to fit (%1 points)

// Clip-art panel labels (template 140).
inline constexpr unsigned kClipArtGroupLabel = 14001;
inline constexpr unsigned kClipArtColorLabel = 14002;
inline constexpr unsigned kClipArtChangeColor = 14003;

// Calendar panel labels (template 141).
inline constexpr unsigned kCalendarStartGroup = 14101;
inline constexpr unsigned kCalendarYearLabel = 14102;
inline constexpr unsigned kCalendarMonthLabel = 14103;
inline constexpr unsigned kCalendarMondayFirst = 14104;
inline constexpr unsigned kCalendarSundayRed = 14105;
inline constexpr unsigned kCalendarSaturdayBlue = 14106;
inline constexpr unsigned kCalendarMarkGroup = 14107;
inline constexpr unsigned kCalendarColorMode = 14108;
inline constexpr unsigned kCalendarMarkMode = 14109;
inline constexpr unsigned kCalendarChangeColor = 14110;
inline constexpr unsigned kCalendarHolidayGroup = 14111;
inline constexpr unsigned kCalendarCountryLabel = 14112;
inline constexpr unsigned kCalendarRegionLabel = 14113;

}  // namespace sid
