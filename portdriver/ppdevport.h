// The system port on the kernel's ppdev driver: the port's /dev/parportN opened non-blocking
// and claimed (ppdevclaim.h). Writes go out in compatibility mode; the status record is read in
// nibble mode and the device ID in nibble mode with the device-ID flag, each negotiated for
// the read and left again after it. Every read and write keeps to its time-out.
#pragma once

#include <memory>

#include "portdriver/systemport.h"

namespace portdriver {

std::unique_ptr<SystemPort> OpenPpdevSystemPort(const std::string& device, OsLayer& os, PortOpenError* error);

}  // namespace portdriver
