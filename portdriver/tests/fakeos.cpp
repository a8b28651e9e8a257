#include "fakeos.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/ioctl.h>
#include <linux/lp.h>
#include <linux/parport.h>
#include <linux/ppdev.h>

namespace {

std::string Hex(unsigned v)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02x", v);
    return text;
}

}  // namespace

int FakeOs::Open(const std::string& path, int)
{
    log.push_back("open " + path);
    if (!ports.count(path)) {
        errno = ENOENT;
        return -1;
    }
    m_fds[m_next] = path;
    return m_next++;
}

int FakeOs::Close(int fd)
{
    log.push_back("close");
    return m_fds.erase(fd) ? 0 : -1;
}

int FakeOs::Ioctl(int fd, unsigned long request, void* arg)
{
    auto it = m_fds.find(fd);
    if (it == m_fds.end()) {
        errno = EBADF;
        return -1;
    }
    FakePort& port = ports[it->second];
    auto byte = [&] { return *static_cast<unsigned char*>(arg); };
    switch (request) {
    case PPEXCL:
        log.push_back("PPEXCL");
        return 0;
    case PPCLAIM:
        log.push_back("PPCLAIM");
        if (port.claimedElsewhere) {
            errno = EBUSY;
            return -1;
        }
        port.claimed = true;
        return 0;
    case PPRELEASE:
        log.push_back("PPRELEASE");
        port.claimed = false;
        return 0;
    case PPDATADIR:
        log.push_back("PPDATADIR " + std::to_string(*static_cast<int*>(arg)));
        return 0;
    case PPNEGOT:
        port.mode = *static_cast<int*>(arg);
        log.push_back("PPNEGOT " + std::to_string(port.mode));
        return 0;
    case PPRSTATUS:
        *static_cast<unsigned char*>(arg) = port.status;
        return 0;
    case PPRCONTROL:
        log.push_back("PPRCONTROL");
        *static_cast<unsigned char*>(arg) = port.control;
        return 0;
    case PPWCONTROL:
        port.control = byte();
        log.push_back("PPWCONTROL " + Hex(port.control));
        return 0;
    case PPWDATA:
        port.data = byte();
        log.push_back("PPWDATA " + Hex(port.data));
        return 0;
    case LPRESET:
        ++port.resets;
        return 0;
    default:
        if (request == LPSETTIMEOUT) return 0;
        errno = ENOTTY;
        return -1;
    }
}

long FakeOs::Read(int fd, void* buffer, std::size_t size)
{
    auto it = m_fds.find(fd);
    if (it == m_fds.end()) return -1;
    FakePort& port = ports[it->second];
    if (port.mode != (IEEE1284_MODE_NIBBLE | IEEE1284_DEVICEID)) return 0;
    std::size_t n = std::min(size, port.deviceId.size());
    if (n) std::memcpy(buffer, port.deviceId.data(), n);
    return long(n);
}

long FakeOs::Write(int fd, const void* data, std::size_t size)
{
    auto it = m_fds.find(fd);
    if (it == m_fds.end()) return -1;
    auto p = static_cast<const std::uint8_t*>(data);
    ports[it->second].written.insert(ports[it->second].written.end(), p, p + size);
    return long(size);
}

std::optional<std::string> FakeOs::ReadTextFile(const std::string& path)
{
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}
