// Register access to the emulated printer: it sits on LPT1 (base 0x378; LPT2 at 0x278 has
// nothing connected); a claim holds the printer folder's lock until it is released.
#pragma once

#include "portdriver/portbackend.h"
#include "printersim/printer.h"

namespace portdriver {

class SimBackend final : public PortBackend {
public:
    explicit SimBackend(std::string folder) : m_folder(std::move(folder)) {}

    std::array<std::uint16_t, 3> PortBases() override { return {0x378, 0x278, 0}; }
    std::int32_t Claim(int lpt) override;
    std::uint32_t Release(std::int32_t handle) override;
    void SetStandardMode() override {}
    std::uint8_t ReadStatus() override { return m_printer ? m_printer->ReadStatus() : 0; }
    std::uint8_t ReadControl() override { return m_printer ? m_printer->ReadControl() : 0; }
    void WriteControl(std::uint8_t value) override
    {
        if (m_printer) m_printer->WriteControl(value);
    }
    void WriteData(std::uint8_t value) override
    {
        if (m_printer) m_printer->WriteData(value);
    }

private:
    std::string m_folder;
    std::unique_ptr<printersim::Printer> m_printer;
    std::int32_t m_handle = 0;
    std::int32_t m_nextHandle = 1;
};

}  // namespace portdriver
