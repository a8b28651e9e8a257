// libOrvoQPX.so: the driver module. A client loads it with dlopen for each operation, sends
// code 0 (open), its requests and code -1 (close), and closes it again. The driver's state
// lives from the first open to the last close, as a loaded driver does: the port backend is
// chosen from the machine setting Printer\Device at the first open, and a claim a client
// forgot to release is given back at the last close.
#include <memory>
#include <mutex>

#include "portdriver/driverabi.h"
#include "portdriver/portdriver.h"

namespace {

std::mutex g_mutex;
std::unique_ptr<portdriver::PortDriver> g_driver;
int g_handles = 0;

}  // namespace

extern "C" __attribute__((visibility("default"))) std::uint32_t DeviceIoControl(std::uint32_t code, const void* in,
                                                                                std::uint32_t inSize, void* out,
                                                                                std::uint32_t outSize,
                                                                                std::uint32_t* returned)
{
    std::lock_guard guard(g_mutex);
    if (!g_driver) {
        auto backend = portdriver::MakePortBackend(portdriver::ReadPortDevice(), portdriver::SystemOs());
        g_driver = std::make_unique<portdriver::PortDriver>(std::move(backend));
    }
    std::uint32_t result = g_driver->Control(code, in, inSize, out, outSize, returned);
    if (code == portdriver::kGetVersion) ++g_handles;
    if (code == portdriver::kCloseHandle && --g_handles <= 0) {
        g_handles = 0;
        g_driver.reset();
    }
    return result;
}
