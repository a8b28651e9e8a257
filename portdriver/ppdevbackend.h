// Register access through the kernel's ppdev driver: a claim is the port's /dev/parportN opened
// and claimed with PPCLAIM (ppdevclaim.h: never exclusively, and never waiting for ever); the
// registers are PPRSTATUS, PPRCONTROL, PPWCONTROL and PPWDATA; the base addresses come from
// /proc/sys/dev/parport/parportN/base-addr. A port held by another driver beyond the claim's
// time limit gives kClaimInUse; a missing port, or one the user may not open, kClaimNoPort.
#pragma once

#include <map>

#include "portdriver/portbackend.h"

namespace portdriver {

class PpdevBackend final : public PortBackend {
public:
    PpdevBackend(OsLayer& os, std::string lpt1Device);
    ~PpdevBackend() override;

    std::array<std::uint16_t, 3> PortBases() override;
    std::int32_t Claim(int lpt) override;
    std::uint32_t Release(std::int32_t handle) override;
    void SetStandardMode() override;
    std::uint8_t ReadStatus() override;
    std::uint8_t ReadControl() override;
    void WriteControl(std::uint8_t value) override;
    void WriteData(std::uint8_t value) override;

private:
    std::uint8_t ReadRegister(unsigned long request);
    void WriteRegister(unsigned long request, std::uint8_t value);

    OsLayer& m_os;
    std::string m_lpt1Device;
    std::map<std::int32_t, int> m_claims;  // handle -> file descriptor
    std::int32_t m_nextHandle = 1;
    int m_current = -1;                    // descriptor of the latest claim
};

}  // namespace portdriver
