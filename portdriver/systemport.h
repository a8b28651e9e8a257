// The system's own parallel-port device ("LPT1" .. "LPT3"), through which the printer takes
// commands and bulk data, and gives its status record and device ID. Chosen by the machine
// setting Printer\Device like the driver's registers: the kernel's ppdev driver
// (/dev/parportN), or the emulated printer. Open means claimed: the port is not shared while a
// handle is open.
//
// On ppdev every operation keeps its time-out however the printer behaves: the device is
// opened non-blocking (a blocking read of a printer with nothing to say never returns, and
// ppdev resets the PPSETTIME value at every read and write), and reads and writes are retried
// until they are done or their time has run out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "portdriver/oslayer.h"
#include "portdriver/portbackend.h"

namespace portdriver {

// Why a port could not be opened.
enum class PortProblem { None, NoPort, PermissionDenied, InUse };
struct PortOpenError {
    PortProblem problem = PortProblem::None;
    std::string device;  // the device file (or the emulated printer's folder)
};

// Time-outs in milliseconds: the longest pause between two bytes of a read once it has begun,
// the whole read, and the whole write.
struct PortTimeouts {
    unsigned readInterval = 200;
    unsigned readTotal = 5000;
    unsigned writeTotal = 5000;
};

class SystemPort {
public:
    virtual ~SystemPort() = default;
    virtual void SetTimeouts(const PortTimeouts& timeouts) = 0;
    // One read (in the printer's reverse mode) or one write; the bytes moved, or -1 when the
    // port failed before any byte moved. A read or write that runs out of time gives what moved.
    virtual long Read(std::uint8_t* buffer, std::size_t size) = 0;
    virtual long Write(const std::uint8_t* data, std::size_t size) = 0;
    // Drops what the port has received and not been read.
    virtual void Purge() = 0;
    // Resets the printer's interface (the port's release when it is stuck).
    virtual bool Reset() = 0;
    // The printer's IEEE 1284 device ID text (nullopt when none could be read).
    virtual std::optional<std::string> DeviceId() = 0;
};

// Opens "LPT1", "LPT2" or "LPT3" (any case); null when it cannot be opened, with the reason.
std::unique_ptr<SystemPort> OpenSystemPortDevice(const std::string& portName, PortOpenError* error = nullptr);
std::unique_ptr<SystemPort> OpenSystemPortDevice(const std::string& portName, const PortDevice& device, OsLayer& os,
                                                 PortOpenError* error = nullptr);

}  // namespace portdriver
