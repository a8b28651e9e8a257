/*
 * Opens a system port by name. "LPT1" to "LPT3" becomes a port number, and the configured device
 * kind decides whether the emulated printer or a ppdev node is opened.
 */
#include "portdriver/systemport.h"

#include <algorithm>

#include "portdriver/ppdevport.h"
#include "portdriver/simlink.h"

namespace portdriver {

namespace {

int PortNumber(const std::string& name)
{
    // Example: "Lpt2" is lowered to "lpt2" and gives 2. "LPT4" gives 0, and "LPT10" fails the size
    // check.
    if (name.size() != 4) return 0;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.compare(0, 3, "lpt") != 0 || lower[3] < '1' || lower[3] > '3') return 0;
    return lower[3] - '0';
}

}  // namespace

std::unique_ptr<SystemPort> OpenSystemPortDevice(const std::string& portName, const PortDevice& device, OsLayer& os,
                                                 PortOpenError* error)
{
    // The error starts as NoPort, so every path that opens nothing reports NoPort unless an open
    // call sets a reason of its own. A successful open clears the error at the end.
    if (error) *error = {PortProblem::NoPort, device.path};
    int lpt = PortNumber(portName);
    if (lpt == 0) return nullptr;
    std::unique_ptr<SystemPort> port;
    switch (device.kind) {
    case PortDevice::Kind::Sim:
        if (lpt == 1) port = OpenSimSystemPort(device.path, error);  // nothing on LPT2 and LPT3
        break;
    case PortDevice::Kind::Ppdev: {
        PortPaths paths = PathsOfPort(device.path, lpt);
        // A port number with no parport node in the configured device gives no port.
        if (!paths.parport.empty()) port = OpenPpdevSystemPort(paths.parport, os, error);
        break;
    }
    case PortDevice::Kind::Unknown:
        break;
    }
    if (port && error) *error = {};
    return port;
}

std::unique_ptr<SystemPort> OpenSystemPortDevice(const std::string& portName, PortOpenError* error)
{
    // Uses the configured device and the system's OS layer.
    return OpenSystemPortDevice(portName, ReadPortDevice(), SystemOs(), error);
}

}  // namespace portdriver
