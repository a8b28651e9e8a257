/*
 * Turns the machine setting Printer\Device into a port device and a backend. It also derives the
 * ppdev device and base-address file of LPT2 and LPT3 from LPT1's device name.
 */
#include <cctype>

#include "platform/fsutil.h"
#include "platform/registry.h"
#include "portdriver/portbackend.h"
#include "portdriver/ppdevbackend.h"
#include "portdriver/simlink.h"

namespace portdriver {

PortDevice ReadPortDevice()
{
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    auto value = ReadRegistryString("Printer", "Device", nullptr, 4096);
    PortDevice device;
    if (!value || value->empty()) return device;
    // rfind at position 0 tests for the prefix: "ppdev:/dev/parport1" keeps kind Ppdev with path
    // "/dev/parport1".
    if (value->rfind("ppdev:", 0) == 0) {
        device.path = value->substr(6);
    } else if (value->rfind("sim:", 0) == 0) {
        device.kind = PortDevice::Kind::Sim;
        device.path = platform::ExpandUserPath(value->substr(4));
    } else {
        device.kind = PortDevice::Kind::Unknown;
        device.path = *value;
    }
    return device;
}

PortPaths PathsOfPort(const std::string& lpt1Device, int lpt)
{
    std::size_t digits = lpt1Device.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(lpt1Device[digits - 1]))) --digits;
    // More than three trailing digits count as no number, so stoi never sees more than three
    // digits.
    if (digits == lpt1Device.size() || lpt1Device.size() - digits > 3) {
        // No number to count from: only LPT1 is known.
        if (lpt != 1) return {};
        return {lpt1Device, ""};
    }
    // For "/dev/parport0" and lpt 3 the number is 2, giving "/dev/parport2" and
    // "/proc/sys/dev/parport/parport2/base-addr".
    int number = std::stoi(lpt1Device.substr(digits)) + lpt - 1;
    std::string n = std::to_string(number);
    return {lpt1Device.substr(0, digits) + n, "/proc/sys/dev/parport/parport" + n + "/base-addr"};
}

std::unique_ptr<PortBackend> MakePortBackend(const PortDevice& device, OsLayer& os)
{
    switch (device.kind) {
    case PortDevice::Kind::Sim:
        if (auto backend = MakeSimPortBackend(device.path)) return backend;
        break;
    case PortDevice::Kind::Ppdev:
        return std::make_unique<PpdevBackend>(os, device.path);
    case PortDevice::Kind::Unknown:
        break;
    }
    // An unknown setting, or a sim module that cannot be loaded, ends here: with an empty device
    // name every base reads 0 and every claim gives kClaimNoPort.
    return std::make_unique<PpdevBackend>(os, "");  // claims nothing
}

}  // namespace portdriver
