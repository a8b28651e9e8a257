// Memory commands (read and write a range of printer memory) and connection commands.
#include <algorithm>

#include "printerlink/printerlink.h"

namespace {

// Writes the bytes through WriteToPort, which opens and closes the port around them. When written
// is given, it receives the byte count even when the write fails.
bool SendCommand(const std::string& portName, std::initializer_list<std::uint8_t> bytes,
                 std::uint32_t* written = nullptr)
{
    std::uint32_t count = 0;
    // A write that reports success but moves no byte still counts as failure. This is how a busy
    // printer makes the reset and connect commands fail.
    bool ok = WriteToPort(portName, bytes.begin(), std::uint32_t(bytes.size()), &count) && count != 0;
    if (written) *written = count;
    return ok;
}

}  // namespace

// Byte 2 stays 'W' here, and readers overwrite it with 'R'. Address and count go big-endian into
// bytes 3 to 6 and 7 to 10, so 0x01BFFF00 becomes 01 BF FF 00.
std::array<std::uint8_t, kMemoryCommandSize> BuildMemoryCommand(std::uint32_t address, std::uint32_t count)
{
    std::array<std::uint8_t, kMemoryCommandSize> command{0x1B, '!', 'W'};
    for (int i = 0; i < 4; ++i) {
        command[3 + i] = std::uint8_t(address >> (24 - 8 * i));
        command[7 + i] = std::uint8_t(count >> (24 - 8 * i));
    }
    return command;
}

int ReadPrinterMemory(std::uint32_t address, std::uint8_t* buffer, std::uint32_t total, std::uint32_t chunk,
                      TransferProgress progress, TransferContext* context)
{
    // Stopped before anything moved: a cancel all the same, not a failure to report.
    if (progress && !progress(0, total, 0, std::min(total, chunk), context)) return -1;
    // After that first callback, a zero total or a zero chunk returns 0 (failure) without touching
    // the port.
    if (total == 0 || chunk == 0) return 0;
    std::uint32_t offset = 0, remaining = total;
    while (true) {
        // Each chunk gets its own command at address + offset. For example, 40000 bytes in chunks
        // of 16384 go as 16384, 16384 and 7232.
        std::uint32_t n = std::min(remaining, chunk);
        auto command = BuildMemoryCommand(address + offset, n);
        command[2] = 'R';
        std::uint32_t sent = 0;
        SendBytes(command.data(), std::uint32_t(command.size()), &sent);
        std::uint32_t received = 0;
        bool ok = ReceiveBytes(buffer + offset, n, &received);
        if (context) context->lastResult = ok ? 1 : 0;
        // Offsets advance by what arrived, not by n, so after a short chunk the next command
        // starts at the first missing byte.
        offset += received;
        remaining -= received;
        // Only this stop ends the reverse channel and closes the driver; the stop before the loop
        // returns before anything was sent.
        if (progress && !progress(offset, total, received, n, context)) {
            EndReverseTransfer();
            return -1;
        }
        if (!ok || received == 0 || remaining == 0) return ok ? 1 : 0;
    }
}

bool WritePrinterMemory(const std::string& portName, std::uint32_t address, const std::uint8_t* data,
                        std::uint32_t count, std::uint32_t chunk, TransferProgress progress, TransferContext* context,
                        std::uint32_t* sent)
{
    *sent = 0;
    auto command = BuildMemoryCommand(address, count);
    SystemPortHandle port = OpenSystemPort(portName);
    if (!port) return false;
    std::uint32_t written = 0;
    // Data after a command the printer did not take whole would be read as commands.
    bool ok = WriteSystemPort(*port, command.data(), std::uint32_t(command.size()), &written) &&
              written == command.size();
    std::uint32_t remaining = ok ? count : 0;
    while (remaining > 0) {
        // 5000 bytes in chunks of 2048 go out as 2048, 2048 and 904.
        std::uint32_t asked = std::min(remaining, chunk);
        // Writing from data + *sent means a short write is continued from its first unsent byte.
        ok = WriteSystemPort(*port, data + *sent, asked, &written);
        *sent += written;
        remaining -= written;
        // A stop keeps ok from the last write, so the call still returns true and only *sent shows
        // how far it got.
        if (progress && !progress(*sent, count, written, asked, context)) break;
        if (!ok || written == 0) break;
    }
    // Reached on every path once the port has opened; the close purges the port and pauses 100 ms.
    CloseSystemPort(std::move(port));
    return ok;
}

bool SendResetCommand(const std::string& portName, std::uint32_t* written)
{
    return SendCommand(portName, {0x1B, 'R'}, written);
}
bool SendConnectCommand(const std::string& portName) { return SendCommand(portName, {0x1B, 'T', 'C', 'N', 'T'}); }
bool SendDisconnectCommand(const std::string& portName) { return SendCommand(portName, {0x1B, 'T', 'D', 'C', 'T'}); }

bool EndReverseTransfer()
{
    // The driver is closed even when the termination fails, and only the termination's result is
    // returned.
    bool ok = TerminateReverseMode();
    ClosePortDriver();
    return ok;
}
