#include "portdriver/systemport.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <linux/lp.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/time.h>
#include <vector>

#include "portdriver/rawdeviceid.h"
#include "printersim/printer.h"

namespace portdriver {

namespace {

int PortNumber(const std::string& name)
{
    if (name.size() != 4) return 0;
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.compare(0, 3, "lpt") != 0 || lower[3] < '1' || lower[3] > '3') return 0;
    return lower[3] - '0';
}

class LpSystemPort final : public SystemPort {
public:
    LpSystemPort(OsLayer& os, int fd, std::string parport) : m_os(os), m_fd(fd), m_parport(std::move(parport)) {}
    ~LpSystemPort() override { m_os.Close(m_fd); }

    bool SetWriteTimeout(unsigned milliseconds) override
    {
        timeval timeout{};
        timeout.tv_sec = time_t(milliseconds / 1000);
        timeout.tv_usec = suseconds_t(milliseconds % 1000) * 1000;
        return m_os.Ioctl(m_fd, LPSETTIMEOUT, &timeout) == 0;
    }
    long Read(std::uint8_t* buffer, std::size_t size) override { return m_os.Read(m_fd, buffer, size); }
    long Write(const std::uint8_t* data, std::size_t size) override { return m_os.Write(m_fd, data, size); }
    void Purge() override {}  // the lp device keeps no received bytes
    bool Reset() override { return m_os.Ioctl(m_fd, LPRESET, nullptr) == 0; }

    std::optional<std::string> DeviceId() override
    {
        int fd = m_os.Open(m_parport, O_RDWR);
        if (fd < 0) return std::nullopt;
        std::vector<std::uint8_t> raw(1024);
        long n = -1;
        if (m_os.Ioctl(fd, PPCLAIM, nullptr) == 0) {
            int mode = IEEE1284_MODE_NIBBLE | IEEE1284_DEVICEID;
            if (m_os.Ioctl(fd, PPNEGOT, &mode) == 0) n = m_os.Read(fd, raw.data(), raw.size());
            mode = IEEE1284_MODE_COMPAT;
            m_os.Ioctl(fd, PPNEGOT, &mode);
            m_os.Ioctl(fd, PPRELEASE, nullptr);
        }
        m_os.Close(fd);
        if (n <= 0) return std::nullopt;
        return ParseRawDeviceId(raw.data(), std::size_t(n));
    }

private:
    OsLayer& m_os;
    int m_fd;
    std::string m_parport;
};

class SimSystemPort final : public SystemPort {
public:
    explicit SimSystemPort(std::unique_ptr<printersim::Printer> printer) : m_printer(std::move(printer)) {}

    bool SetWriteTimeout(unsigned) override { return true; }
    long Read(std::uint8_t* buffer, std::size_t size) override
    {
        std::uint8_t record[10];
        m_printer->ReadStatusRecord(record);  // what the printer answers to a read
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
        auto raw = m_printer->RawDeviceId();
        return ParseRawDeviceId(raw.data(), raw.size());
    }

private:
    std::unique_ptr<printersim::Printer> m_printer;
};

}  // namespace

std::unique_ptr<SystemPort> OpenSystemPortDevice(const std::string& portName, const PortDevice& device, OsLayer& os)
{
    int lpt = PortNumber(portName);
    if (lpt == 0) return nullptr;
    switch (device.kind) {
    case PortDevice::Kind::Sim: {
        if (lpt != 1) return nullptr;
        auto printer = printersim::Printer::Open(device.path, false);
        if (!printer) return nullptr;
        return std::make_unique<SimSystemPort>(std::move(printer));
    }
    case PortDevice::Kind::Ppdev: {
        PortPaths paths = PathsOfPort(device.path, lpt);
        if (paths.lp.empty()) return nullptr;
        int fd = os.Open(paths.lp, O_RDWR);
        if (fd < 0) return nullptr;
        return std::make_unique<LpSystemPort>(os, fd, paths.parport);
    }
    case PortDevice::Kind::Unknown:
        break;
    }
    return nullptr;
}

std::unique_ptr<SystemPort> OpenSystemPortDevice(const std::string& portName)
{
    return OpenSystemPortDevice(portName, ReadPortDevice(), SystemOs());
}

}  // namespace portdriver
