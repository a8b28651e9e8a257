/*
 * Holds the tables of countries and regions with known holidays and the lookups on them, along
 * with locale parsing from the environment. Lookups scan kRegions in order, so a country's default
 * is whichever of its entries comes first. UserHolidayRegion and StoredHolidayRegion combine the
 * user setting, the locale and the "JP" fallback into the region a calendar uses.
 */
#include "content/holidayregions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/usersettings.h"
#include "content/contentids.h"
#include "content/monthlycalendar.h"
#include "platform/textcodec.h"

namespace {

constexpr HolidayCountry kCountries[] = {
    {"JP", sid::kCountryJapan},         {"DE", sid::kCountryGermany},      {"FR", sid::kCountryFrance},
    {"ES", sid::kCountrySpain},         {"US", sid::kCountryUnitedStates}, {"GB", sid::kCountryUnitedKingdom},
};

// Order matters: DefaultRegionOf returns the first entry of a country. GB has no nationwide entry,
// so "GB-EAW" is its default.
constexpr HolidayRegion kRegions[] = {
    {"JP", "JP", sid::kRegionNationwide},
    {"DE", "DE", sid::kRegionNationwide},
    {"DE-BW", "DE", sid::kRegionBadenWuerttemberg},
    {"DE-BY", "DE", sid::kRegionBavaria},
    {"DE-BE", "DE", sid::kRegionBerlin},
    {"DE-BB", "DE", sid::kRegionBrandenburg},
    {"DE-HB", "DE", sid::kRegionBremen},
    {"DE-HH", "DE", sid::kRegionHamburg},
    {"DE-HE", "DE", sid::kRegionHesse},
    {"DE-MV", "DE", sid::kRegionMecklenburgVorpommern},
    {"DE-NI", "DE", sid::kRegionLowerSaxony},
    {"DE-NW", "DE", sid::kRegionNorthRhineWestphalia},
    {"DE-RP", "DE", sid::kRegionRhinelandPalatinate},
    {"DE-SL", "DE", sid::kRegionSaarland},
    {"DE-SN", "DE", sid::kRegionSaxony},
    {"DE-ST", "DE", sid::kRegionSaxonyAnhalt},
    {"DE-SH", "DE", sid::kRegionSchleswigHolstein},
    {"DE-TH", "DE", sid::kRegionThuringia},
    {"FR", "FR", sid::kRegionNationwide},
    {"ES", "ES", sid::kRegionNationwide},
    {"US", "US", sid::kRegionNationwide},
    {"GB-EAW", "GB", sid::kRegionEnglandAndWales},
    {"GB-SCT", "GB", sid::kRegionScotland},
    {"GB-NIR", "GB", sid::kRegionNorthernIreland},
};

// The country of a locale name "language_TERRITORY.codeset@modifier"; a name without a
// territory counts for the language's own country.
std::string CountryOfLocale(std::string_view name)
{
    // "de_DE.UTF-8" is cut to "de_DE" and gives "DE". The territory is not upper-cased, so "de_de"
    // gives "de", which the known-country check rejects.
    name = name.substr(0, name.find_first_of(".@"));
    const std::size_t bar = name.find('_');
    std::string country;
    if (bar != std::string_view::npos) {
        country = std::string(name.substr(bar + 1));
    } else {
        // Only these four bare languages map to a country; "en" alone gives none.
        for (auto [language, own] : {std::pair{"ja", "JP"}, {"de", "DE"}, {"fr", "FR"}, {"es", "ES"}})
            if (name == language) country = own;
    }
    return DefaultRegionOf(country) ? country : std::string();
}

}  // namespace

std::span<const HolidayCountry> HolidayCountries() { return kCountries; }
std::span<const HolidayRegion> HolidayRegions() { return kRegions; }

const HolidayRegion* FindHolidayRegion(std::string_view code)
{
    // Matching is exact and case-sensitive; the first hit wins.
    for (const HolidayRegion& r : kRegions)
        if (code == r.code) return &r;
    return nullptr;
}

const HolidayRegion* DefaultRegionOf(std::string_view country)
{
    for (const HolidayRegion& r : kRegions)
        if (country == r.country) return &r;
    return nullptr;
}

std::string HolidayFileName(std::string_view code)
{
    if (code == kJapanHolidays) return "Holiday.inf";
    // Any other known code gives "Holiday-<code>.inf"; "auto" and unknown codes give an empty
    // name.
    return FindHolidayRegion(code) ? "Holiday-" + std::string(code) + ".inf" : std::string();
}

std::string LocaleHolidayCountry()
{
    // The first variable that is set decides, as for the C library.
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return CountryOfLocale(v);
    return {};
}

bool LocaleWeekStartsMonday()
{
    const std::string country = LocaleHolidayCountry();
    return country == "DE" || country == "FR" || country == "ES" || country == "GB";
}

std::string UserHolidayRegion()
{
    // The setting counts only when it is exactly a known code.
    if (const std::string chosen = HolidayRegionSetting(); FindHolidayRegion(chosen)) return chosen;
    if (const HolidayRegion* r = DefaultRegionOf(LocaleHolidayCountry())) return r->code;
    return std::string(kJapanHolidays);
}

std::string StoredHolidayRegion(const std::optional<std::string>& stored, std::uint32_t& style)
{
    // With no stored value the style is left untouched.
    if (!stored) return std::string(kJapanHolidays);
    // Any other value is kept as it is, even an unknown code. HolidayFileName then gives no file,
    // and the calendar reads no holidays.
    if (*stored != kAutoHolidays) return std::string(platform::Utf8Prefix(*stored, CMonthlyCalendar::kMaxRegionBytes));
    // Only the Monday bit changes; every other style bit is kept.
    style = LocaleWeekStartsMonday() ? style | CMonthlyCalendar::kMondayFirst : style & ~CMonthlyCalendar::kMondayFirst;
    return UserHolidayRegion();
}
