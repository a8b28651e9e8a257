// The system calls the port backends make, behind an interface so that tests can stand in
// for the kernel's ppdev and lp drivers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace portdriver {

class OsLayer {
public:
    virtual ~OsLayer() = default;
    // As open(2), ioctl(2), read(2), write(2), close(2): -1 with errno set on failure.
    virtual int Open(const std::string& path, int flags) = 0;
    virtual int Close(int fd) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
    virtual long Read(int fd, void* buffer, std::size_t size) = 0;
    virtual long Write(int fd, const void* data, std::size_t size) = 0;
    virtual std::optional<std::string> ReadTextFile(const std::string& path) = 0;
};

OsLayer& SystemOs();

}  // namespace portdriver
