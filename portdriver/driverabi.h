// The driver module's interface: one entry point taking the request codes and buffer layouts
// of the parallel-port driver. All multi-byte values in the buffers are little-endian.
//
//   code  input                 output                          bytes-returned
//   0     -                     -                               (open; result 0)
//   -1    -                     -                               (close; result 1)
//   1     N (2 bytes)           the received bytes (N)          stored - 1, or 0 after a time-out
//   2     the byte (1)          -                               send with a strobe pulse
//   3     -                     status register (1)
//   4     the byte (1)          -                               data register, no strobe
//   5     -                     LPT1..LPT3 base addresses (6)
//   6     port base (2)         claim handle, -1 or -2 (4)      claim, standard mode
//   7     claim handle (4)      release result (4)
//   8     the byte (1)          -                               control register, bit 5 cleared
//   9     -                     control register (1)
//   10 and above: result 50 (not supported).
// A buffer smaller than its layout gives result 87 and does nothing.
#pragma once

#include <cstdint>

namespace portdriver {

inline constexpr const char* kModuleFile = "libOrvoQPX.so";
inline constexpr const char* kEntryPoint = "DeviceIoControl";

using DeviceIoControlFn = std::uint32_t (*)(std::uint32_t code, const void* in, std::uint32_t inSize, void* out,
                                            std::uint32_t outSize, std::uint32_t* returned);

enum Code : std::uint32_t {
    kGetVersion = 0,
    kReceiveBlock = 1,
    kSendByte = 2,
    kReadStatus = 3,
    kWriteData = 4,
    kPortBases = 5,
    kClaimPort = 6,
    kReleasePort = 7,
    kWriteControl = 8,
    kReadControl = 9,
    kCloseHandle = 0xFFFFFFFFu,
};

inline constexpr std::uint32_t kResultSuccess = 0;
inline constexpr std::uint32_t kResultClosed = 1;
inline constexpr std::uint32_t kErrorNotSupported = 50;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;

inline constexpr std::int32_t kClaimNoPort = -1;
inline constexpr std::int32_t kClaimInUse = -2;

// Status reads a handshake edge may take before it counts as a time-out.
inline constexpr int kPollLimit = 5000;

}  // namespace portdriver
