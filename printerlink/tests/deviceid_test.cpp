/*
 * Checks GetDeviceIdField against a table of ID strings and against null arguments, then checks
 * IsPrinterModel and QueryDeviceId against the emulated printer on LPT1. Each table case starts
 * from an output buffer holding other text, and the buffer is compared only when the field was
 * found.
 */
#include <gmock/gmock.h>

#include "printerlink/tests/linkfixture.h"

TEST(GetDeviceIdField, Cases)
{
    const std::string id = "MFG:Orvo;MDL:QPX-R70;CMD:QPX;CLS:PRINTER;";
    struct Case {
        const char* name;
        const char* id;
        const char* key;
        std::size_t size;
        const char* expected;  // null: not found
    } const cases[] = {
        {"manufacturer", id.c_str(), "MFG", 256, "Orvo"},
        {"model", id.c_str(), "MDL", 256, "QPX-R70"},
        {"last field", id.c_str(), "CLS", 256, "PRINTER"},
        {"value without a closing semicolon", "MFG:Orvo;MDL:QPX-R70", "MDL", 256, "QPX-R70"},
        {"key case matters", id.c_str(), "mfg", 256, nullptr},
        {"missing key", id.c_str(), "DES", 256, nullptr},
        {"key inside another value comes first", "MFG:Orvo;DES:xMDL=abc;MDL:QPX-R70;", "MDL", 256, "abc"},
        {"value as long as the output allows", id.c_str(), "MDL", 8, "QPX-R70"},
        {"value longer than the output", id.c_str(), "MDL", 7, nullptr},
        {"empty value", "MFG:;MDL:QPX-R70;", "MFG", 256, nullptr},
        {"key at the very end", "MFG:Orvo;MDL", "MDL", 256, nullptr},
        {"nothing after the key", "MFG:Orvo;MDL:", "MDL", 256, nullptr},
        {"ID of one character", "M", "M", 256, nullptr},
        {"key as long as the ID", "MFG", "MFG", 256, nullptr},
    };
    for (const Case& c : cases) {
        // The buffer is always 256 bytes, and c.size only tells GetDeviceIdField how much of it to
        // use, so the size cases test the limit without overrunning.
        char output[256] = "unchanged";
        bool found = GetDeviceIdField(c.id, c.key, output, c.size);
        EXPECT_EQ(found, c.expected != nullptr) << c.name;
        if (found && c.expected) {
            EXPECT_STREQ(output, c.expected) << c.name;
        }
    }
    char output[16];
    EXPECT_FALSE(GetDeviceIdField(nullptr, "MFG", output, 16));
    EXPECT_FALSE(GetDeviceIdField(id.c_str(), nullptr, output, 16));
    EXPECT_FALSE(GetDeviceIdField(id.c_str(), "MFG", nullptr, 16));
}

using PrinterModel = EmulatedPrinterTest;

TEST_F(PrinterModel, MatchesManufacturerAndModelExactly)
{
    EXPECT_TRUE(IsPrinterModel("LPT1", "Orvo", "QPX-R70"));
    // Matching is exact: a lower-case manufacturer or another model fails, and LPT2 already fails
    // at the device ID query.
    EXPECT_FALSE(IsPrinterModel("LPT1", "orvo", "QPX-R70"));
    EXPECT_FALSE(IsPrinterModel("LPT1", "Orvo", "QPX-R80"));
    EXPECT_FALSE(IsPrinterModel("LPT2", "Orvo", "QPX-R70"));  // nothing on LPT2
    // With this fault the printer reports QPX-R50, so the query still succeeds but the model check
    // fails.
    Change([](printersim::Printer& p) { p.MutableFaults().wrongModel = true; });
    EXPECT_FALSE(IsPrinterModel("LPT1", "Orvo", "QPX-R70"));
    std::string id;
    EXPECT_TRUE(QueryDeviceId("LPT1", id));
    EXPECT_THAT(id, ::testing::StartsWith("MFG:Orvo;MDL:QPX-R50;"));
}

TEST_F(PrinterModel, APortHeldElsewhereCannotBeOpened)
{
    // Holding the printer's state keeps the port busy. The failed status read still resets read
    // from 99 to 0.
    auto held = Printer();
    std::string id;
    EXPECT_FALSE(QueryDeviceId("LPT1", id));
    std::uint8_t record[10];
    std::uint32_t read = 99;
    EXPECT_FALSE(ReadPrinterStatus("LPT1", record, &read));
    EXPECT_EQ(read, 0u);
}
