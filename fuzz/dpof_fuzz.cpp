// Print-order reader: any bytes read as an order file, every record and picture path looked
// at, and the records written back.
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "sources/dpof.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CDpofFile in;
    in.OpenBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    CDpofFile out;
    bool writing = out.Open("/dev/null", "w");
    while (auto record = in.ReadRecord()) {
        (void)record->GetImagePath();
        for (const CDpofLine& line : record->GetLines()) {
            // A read line parses to the same entry again.
            CDpofLine again(line.GetText(), line.IsLegacy());
            if (!again.IsValid() || again.GetValue() != line.GetValue()) __builtin_trap();
        }
        record->SetLine("PRT", "QTY", "001", false);
        if (writing) out.WriteRecord(*record);
    }
    return 0;
}
