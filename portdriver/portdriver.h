// The parallel-port driver: register-level access to one port, the port claim with its
// standard-mode set-up, and the block receiver, which takes a length-prefixed block from the
// printer one byte per nAutoFd/nAck cycle without returning to the caller between bytes.
// Time-outs are counted in status reads (kPollLimit per handshake edge), not in clock time.
#pragma once

#include <cstdint>
#include <memory>

#include "portdriver/portbackend.h"

namespace portdriver {

class PortDriver {
public:
    explicit PortDriver(std::unique_ptr<PortBackend> backend) : m_backend(std::move(backend)) {}

    // One request (codes in driverabi.h); the result, 0 for success.
    std::uint32_t Control(std::uint32_t code, const void* in, std::uint32_t inSize, void* out, std::uint32_t outSize,
                          std::uint32_t* returned);

    std::uint16_t PortBase() const { return m_base; }
    bool ErrorFlag() const { return m_error; }

private:
    std::uint8_t ReceiveByte();
    std::uint8_t WaitAck(bool high);
    void ReceiveBlock(std::uint16_t count, std::uint8_t* out, std::uint32_t* returned);
    void SendByte(std::uint8_t value);
    std::int32_t ClaimPort(std::uint16_t base);

    std::unique_ptr<PortBackend> m_backend;
    std::uint16_t m_base = 0;
    bool m_error = false;
};

}  // namespace portdriver
