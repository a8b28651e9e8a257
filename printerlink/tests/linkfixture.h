// A test fixture with the emulated printer on LPT1: fresh settings pointing Printer\Device at a
// new printer, a clock whose waits pass at once, and the messages the link library shows. At
// the end it checks that the link kept to the printer's handshakes: no byte strobed while the
// printer was busy, no handshake step taken before its answer was read.
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/testsupport/testsupport.h"
#include "printerlink/linkhooks.h"
#include "printerlink/printerlink.h"
#include "printersim/printer.h"

// Milliseconds pass only when asked for: each tick-count read is one millisecond later.
class FakeClock final : public LinkClock {
public:
    std::uint64_t TickCount() override { return now++; }
    void Sleep(std::uint32_t milliseconds) override { now += milliseconds; }
    void PauseMicroseconds(std::uint32_t microseconds) override
    {
        micro += microseconds;
        now += micro / 1000;
        micro %= 1000;
    }
    std::uint64_t now = 1000;
    std::uint32_t micro = 0;
};

class RecordedMessages final : public LinkMessages {
public:
    void ShowError(const std::string& caption, const std::string& text) override { shown.emplace_back(caption, text); }
    std::vector<std::pair<std::string, std::string>> shown;
};

class EmulatedPrinterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The printer's state, opened while no program holds it.
    std::unique_ptr<printersim::Printer> Printer();
    // Applies a change to the printer's state and writes it back.
    template <typename Edit>
    void Change(Edit change)
    {
        auto printer = Printer();
        ASSERT_TRUE(printer);
        change(*printer);
    }
    std::string PrinterFolder() const { return m_folder.Path() + "/printer"; }

    FakeClock clock;
    RecordedMessages messages;
    bool checkHandshakes = true;

private:
    testsupport::ScopedSettings m_settings;
    testsupport::TempDir m_folder;
    LinkClock* m_oldClock = nullptr;
    LinkMessages* m_oldMessages = nullptr;
};
