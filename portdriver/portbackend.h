// Register access to the parallel ports, as the driver needs it. A backend claims one of
// LPT1..LPT3 at a time for the driver; register reads and writes act on the claimed port,
// and do nothing (reads give 0) while no port is claimed, as the kernel allows no access to
// a port that is not claimed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "portdriver/oslayer.h"

namespace portdriver {

class PortBackend {
public:
    virtual ~PortBackend() = default;
    // The base addresses of LPT1, LPT2 and LPT3 (0 where there is no port).
    virtual std::array<std::uint16_t, 3> PortBases() = 0;
    // Claims port lpt (1 to 3): a handle (> 0), kClaimNoPort or kClaimInUse.
    virtual std::int32_t Claim(int lpt) = 0;
    // Releases a claim; non-zero when the handle was a claim.
    virtual std::uint32_t Release(std::int32_t handle) = 0;
    // Puts the claimed port into standard (compatible) mode.
    virtual void SetStandardMode() = 0;
    virtual std::uint8_t ReadStatus() = 0;
    virtual std::uint8_t ReadControl() = 0;
    virtual void WriteControl(std::uint8_t value) = 0;
    virtual void WriteData(std::uint8_t value) = 0;
};

// The machine setting Printer\Device: "ppdev:/dev/parportN" (the device of LPT1; LPT2 and
// LPT3 are the next two) or "sim:<folder>" (the emulated printer on LPT1). Missing, it is
// the first parallel port.
struct PortDevice {
    enum class Kind { Ppdev, Sim, Unknown } kind = Kind::Ppdev;
    std::string path = "/dev/parport0";
};
PortDevice ReadPortDevice();

// The ppdev device of LPT1..3 for a ppdev setting (the setting's trailing number counts up:
// "/dev/parport0", "/dev/parport1", ...) and the file that gives the port's base address.
struct PortPaths {
    std::string parport, baseFile;
};
PortPaths PathsOfPort(const std::string& lpt1Device, int lpt);

// The backend of a device. The emulated printer's comes from its own module, which is loaded
// only when a sim: device is configured; when it cannot be loaded the backend claims nothing.
std::unique_ptr<PortBackend> MakePortBackend(const PortDevice& device, OsLayer& os);

}  // namespace portdriver
