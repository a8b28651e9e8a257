// libOrvoQPXsim.so: the emulated printer as the port it sits on, for the driver (register
// access) and for the system port (plain writes, status record, device ID, reset). The driver
// module and the link library load it only when Printer\Device names a sim: device.
//
// A claim or an open system port holds the printer's folder lock. Between two of them the
// printer's state stays in memory in this module; it is written back once at each release and
// read again only when another program has changed the folder since.
#include <map>
#include <memory>
#include <mutex>

#include "portdriver/driverabi.h"
#include "portdriver/portbackend.h"
#include "portdriver/rawdeviceid.h"
#include "portdriver/systemport.h"
#include "printersim/printer.h"

namespace {

using namespace printersim;
using portdriver::PortProblem;

std::mutex g_mutex;
std::map<std::string, std::unique_ptr<Printer>> g_printers;  // by folder

// Takes the printer in folder for this process, or tells why it cannot.
Printer* AcquirePrinter(const std::string& folder, PortProblem* problem)
{
    std::lock_guard guard(g_mutex);
    std::unique_ptr<Printer>& slot = g_printers[folder];
    OpenResult result = OpenResult::Ok;
    if (!slot) {
        slot = Printer::Open(folder, false, &result);
    } else if (slot->Held()) {
        result = OpenResult::InUse;  // another handle of this process has it
    } else {
        result = slot->Reacquire(false);
    }
    if (result == OpenResult::Ok && slot->GetFaults().portDenied) {
        slot->Release();
        *problem = PortProblem::PermissionDenied;
        return nullptr;
    }
    if (result != OpenResult::Ok) {
        if (result == OpenResult::Missing) g_printers.erase(folder);
        *problem = result == OpenResult::InUse ? PortProblem::InUse : PortProblem::NoPort;
        return nullptr;
    }
    return slot.get();
}

void ReleasePrinter(Printer* printer)
{
    std::lock_guard guard(g_mutex);
    printer->Release();
}

// The printer on LPT1 (base 0x378; LPT2 at 0x278 has nothing connected).
class SimBackend final : public portdriver::PortBackend {
public:
    explicit SimBackend(std::string folder) : m_folder(std::move(folder)) {}
    ~SimBackend() override
    {
        if (m_printer) ReleasePrinter(m_printer);
    }

    std::array<std::uint16_t, 3> PortBases() override { return {0x378, 0x278, 0}; }
    std::int32_t Claim(int lpt) override
    {
        if (lpt != 1) return portdriver::kClaimNoPort;
        if (m_printer) return portdriver::kClaimInUse;  // claimed already through this driver
        PortProblem problem = PortProblem::None;
        m_printer = AcquirePrinter(m_folder, &problem);
        if (!m_printer) return problem == PortProblem::InUse ? portdriver::kClaimInUse : portdriver::kClaimNoPort;
        m_handle = m_nextHandle++;
        return m_handle;
    }
    std::uint32_t Release(std::int32_t handle) override
    {
        if (!m_printer || handle != m_handle) return 0;
        ReleasePrinter(m_printer);
        m_printer = nullptr;
        m_handle = 0;
        return 1;
    }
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
    Printer* m_printer = nullptr;
    std::int32_t m_handle = 0;
    std::int32_t m_nextHandle = 1;
};

class SimSystemPort final : public portdriver::SystemPort {
public:
    explicit SimSystemPort(Printer* printer) : m_printer(printer) {}
    ~SimSystemPort() override { ReleasePrinter(m_printer); }

    void SetTimeouts(const portdriver::PortTimeouts&) override {}
    long Read(std::uint8_t* buffer, std::size_t size) override
    {
        std::uint8_t record[10];
        if (!m_printer->ReadStatusRecord(record)) return -1;  // no reverse mode to be had
        std::size_t n = std::min(size, sizeof record);
        std::copy_n(record, n, buffer);
        return long(n);
    }
    long Write(const std::uint8_t* data, std::size_t size) override { return long(m_printer->WriteBytes(data, size)); }
    void Purge() override {}
    bool Reset() override
    {
        m_printer->ResetDevice();
        return true;
    }
    std::optional<std::string> DeviceId() override
    {
        if (m_printer->CurrentPhase() != Phase::Compat) return std::nullopt;
        auto raw = m_printer->RawDeviceId();
        return portdriver::ParseRawDeviceId(raw.data(), raw.size());
    }

private:
    Printer* m_printer;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) portdriver::PortBackend* QpxSimCreatePortBackend(const char* folder)
{
    return folder ? new SimBackend(folder) : nullptr;
}

extern "C" __attribute__((visibility("default"))) portdriver::SystemPort* QpxSimOpenSystemPort(const char* folder,
                                                                                             int* problem)
{
    PortProblem why = PortProblem::NoPort;
    Printer* printer = folder ? AcquirePrinter(folder, &why) : nullptr;
    if (!printer) {
        if (problem) *problem = int(why);
        return nullptr;
    }
    return new SimSystemPort(printer);
}
