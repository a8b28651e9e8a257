// The printer link library: everything the frame program and the capture library know about
// the printer's wire protocol, as plain functions over two paths.
//
// - The system port ("LPT1"): commands and bulk data to the printer, the printer's 10-byte
//   status record and its IEEE 1284 device ID.
// - The driver module libOrvoQPX.so: anything the printer sends back in bulk. The command
//   asking for it is clocked out byte by byte with the strobe; the reply comes over the
//   reverse channel after a mode negotiation, one length-prefixed block per driver request.
//
// Every driver operation is bracketed: open the driver, claim the port, act, release, close.
// The driver module is loaded once, at the first operation, and stays loaded. The library
// keeps one state per process and is called from the user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "portdriver/systemport.h"

// Context handed to the transfer progress callback. ReadPrinterMemory stores each chunk's
// result in lastResult.
struct TransferContext {
    void* dialog = nullptr;
    int lastResult = 0;
    int blockCount = 1;
    int blockNumber = 1;
};

// (bytes done, bytes in all, bytes moved by the last step, bytes asked for in the last step,
// context); a return of 0 asks the transfer to stop. The first call has done = moved = 0.
using TransferProgress = int (*)(std::uint32_t done, std::uint32_t total, std::uint32_t moved, std::uint32_t asked,
                                 TransferContext* context);

// Driver path.
bool OpenPortDriver();
bool ClosePortDriver();
std::uint8_t ReadPortStatus();
std::uint8_t ReadPortControl();
bool WritePortControl(std::uint8_t value);
bool WritePortData(std::uint8_t value);
bool WriteStrobedByte(std::uint8_t value);
bool WaitPrinterReady(std::uint32_t milliseconds);
bool NegotiateReverseMode(std::uint8_t request);
bool TerminateReverseMode();
bool ReceiveBlock(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* received);
bool ReceiveChunk(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* received);
bool ReceiveBytes(std::uint8_t* buffer, std::uint32_t count, std::uint32_t* received);
bool SendBytes(const std::uint8_t* bytes, std::uint32_t count, std::uint32_t* sent);

// System-port path. A null handle is an invalid one.
using SystemPortHandle = std::unique_ptr<portdriver::SystemPort>;
SystemPortHandle OpenSystemPort(const std::string& portName);
bool CloseSystemPort(SystemPortHandle handle);
bool ReadSystemPort(portdriver::SystemPort& port, std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read);
bool WriteSystemPort(portdriver::SystemPort& port, const std::uint8_t* bytes, std::uint32_t count,
                     std::uint32_t* written);
bool WriteToPort(const std::string& portName, const std::uint8_t* bytes, std::uint32_t count, std::uint32_t* written);
bool ReadPrinterStatus(const std::string& portName, std::uint8_t record[10], std::uint32_t* read);
bool ReleaseSystemPort(const std::string& portName);
bool QueryDeviceId(const std::string& portName, std::string& id);
// The value of key in an IEEE 1284 device ID, copied with its terminating NUL into output.
bool GetDeviceIdField(const char* id, const char* key, char* output, std::size_t outputSize);
bool IsPrinterModel(const std::string& portName, const char* manufacturer, const char* model);

// Memory and connection commands.
inline constexpr std::size_t kMemoryCommandSize = 11;
std::array<std::uint8_t, kMemoryCommandSize> BuildMemoryCommand(std::uint32_t address, std::uint32_t count);
// 1 success, 0 failure, -1 stopped by the callback (the reverse channel ended, driver closed),
// also when it stops the transfer before it begins.
int ReadPrinterMemory(std::uint32_t address, std::uint8_t* buffer, std::uint32_t total, std::uint32_t chunk,
                      TransferProgress progress, TransferContext* context);
bool WritePrinterMemory(const std::string& portName, std::uint32_t address, const std::uint8_t* data,
                        std::uint32_t count, std::uint32_t chunk, TransferProgress progress, TransferContext* context,
                        std::uint32_t* sent);
// written (optional) receives the bytes written.
bool SendResetCommand(const std::string& portName, std::uint32_t* written = nullptr);
bool SendConnectCommand(const std::string& portName);
bool SendDisconnectCommand(const std::string& portName);
bool EndReverseTransfer();
void ShowCommunicationError();

// Why the last port could not be opened or claimed (None after a port opened).
const portdriver::PortOpenError& LastPortProblem();
void NotePortProblem(const portdriver::PortOpenError& problem);

// For tests: whether the driver is open, and the claim handle held (0: none).
bool IsPortDriverOpen();
std::int32_t PortClaimHandle();
