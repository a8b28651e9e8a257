/*
 * Claims and releases the emulated printer for the driver. A claim opens the printer folder and
 * keeps it open until the release with the matching handle.
 */
#include "portdriver/simbackend.h"

#include "portdriver/driverabi.h"

namespace portdriver {

std::int32_t SimBackend::Claim(int lpt)
{
    if (lpt != 1) return kClaimNoPort;
    printersim::OpenResult result;
    auto printer = printersim::Printer::Open(m_folder, false, &result);
    if (!printer) return result == printersim::OpenResult::InUse ? kClaimInUse : kClaimNoPort;
    m_printer = std::move(printer);
    m_handle = m_nextHandle++;
    return m_handle;
}

std::uint32_t SimBackend::Release(std::int32_t handle)
{
    // A handle that is stale or unknown releases nothing and gives 0.
    if (!m_printer || handle != m_handle) return 0;
    m_printer.reset();  // writes the printer's state back and unlocks it
    m_handle = 0;
    return 1;
}

}  // namespace portdriver
