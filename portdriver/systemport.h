// The system's own parallel-port device ("LPT1" .. "LPT3"), through which the printer takes
// commands and bulk data, and gives its status record and device ID. Chosen by the machine
// setting Printer\Device like the driver's registers: the kernel's lp device (/dev/lpN, with
// the device ID read in IEEE 1284 nibble mode through ppdev), or the emulated printer.
// Open means held: the port is not shared while a handle is open.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "portdriver/oslayer.h"
#include "portdriver/portbackend.h"

namespace portdriver {

class SystemPort {
public:
    virtual ~SystemPort() = default;
    // The port's write time-out, where it has one; false when it cannot be set.
    virtual bool SetWriteTimeout(unsigned milliseconds) = 0;
    // One read or write; the bytes moved, or -1.
    virtual long Read(std::uint8_t* buffer, std::size_t size) = 0;
    virtual long Write(const std::uint8_t* data, std::size_t size) = 0;
    // Drops what the port has received and not been read.
    virtual void Purge() = 0;
    // Resets the device (the port's release when it is stuck).
    virtual bool Reset() = 0;
    // The printer's IEEE 1284 device ID text (nullopt when none could be read).
    virtual std::optional<std::string> DeviceId() = 0;
};

// Opens "LPT1", "LPT2" or "LPT3" (any case); null when it cannot be opened.
std::unique_ptr<SystemPort> OpenSystemPortDevice(const std::string& portName);
std::unique_ptr<SystemPort> OpenSystemPortDevice(const std::string& portName, const PortDevice& device, OsLayer& os);

}  // namespace portdriver
