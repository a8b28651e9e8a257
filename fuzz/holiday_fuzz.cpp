// Fuzz entry point of the holiday-file reader: any bytes as Holiday.inf, read for a few
// months (the first two bytes choose the year and month).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/holidays.h"
#include "content/profilefile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CProfileFile file;
    file.SetContent(std::string_view(reinterpret_cast<const char*>(data), size));
    const int year = 1990 + (size > 0 ? data[0] % 120 : 10);
    const int month = 1 + (size > 1 ? data[1] % 12 : 0);
    for (int m : {month, 3, 9}) {
        HolidayFlags flags{};
        ReadHolidays(file, year, m, flags);
    }
    return 0;
}
