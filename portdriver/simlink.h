// The emulated printer lives in a module of its own, libOrvoQPXsim.so, loaded (once, and kept)
// only when the machine setting Printer\Device names a sim: device. These are its two entry
// points, as the module exports them and as the driver and the system port reach them.
#pragma once

#include <memory>
#include <string>

#include "portdriver/portbackend.h"
#include "portdriver/systemport.h"

namespace portdriver {

inline constexpr const char* kSimModuleFile = "libOrvoQPXsim.so";
inline constexpr const char* kSimBackendEntry = "QpxSimCreatePortBackend";
inline constexpr const char* kSimSystemPortEntry = "QpxSimOpenSystemPort";

// Register access to the printer in folder, for the driver; null when there is none.
using SimBackendFn = PortBackend* (*)(const char* folder);
// The printer's side of the system port; null with *problem set (a PortProblem) when it cannot
// be opened.
using SimSystemPortFn = SystemPort* (*)(const char* folder, int* problem);

std::unique_ptr<PortBackend> MakeSimPortBackend(const std::string& folder);
std::unique_ptr<SystemPort> OpenSimSystemPort(const std::string& folder, PortOpenError* error);

// Loads one of our modules: beside the file holding this code, in the library folder next to
// a program's folder (installed or the build tree), or from the system's library path. The
// module stays loaded. Null when it cannot be found.
void* LoadKolajuModule(const char* fileName);

}  // namespace portdriver
