// A stand-in for the kernel's ppdev and lp drivers: parallel ports as registers, claims and
// an IEEE 1284 device ID, with a log of every request.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "portdriver/oslayer.h"

struct FakePort {
    bool claimedElsewhere = false;
    bool claimed = false;
    std::uint8_t status = 0xD8, control = 0x0C, data = 0;
    int mode = -1;                      // last PPNEGOT mode
    std::vector<std::uint8_t> deviceId;  // what a device-ID read returns
    std::vector<std::uint8_t> written;  // plain writes (lp)
    int resets = 0;
};

class FakeOs final : public portdriver::OsLayer {
public:
    std::map<std::string, FakePort> ports;  // by device path
    std::map<std::string, std::string> files;
    std::vector<std::string> log;           // "open /dev/parport0", "PPCLAIM", "PPWCONTROL 1c", ...
    int openFds() const { return int(m_fds.size()); }

    int Open(const std::string& path, int flags) override;
    int Close(int fd) override;
    int Ioctl(int fd, unsigned long request, void* arg) override;
    long Read(int fd, void* buffer, std::size_t size) override;
    long Write(int fd, const void* data, std::size_t size) override;
    std::optional<std::string> ReadTextFile(const std::string& path) override;

private:
    std::map<int, std::string> m_fds;
    int m_next = 3;
};
