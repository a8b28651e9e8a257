// The system-port path: the port device is opened and closed around each command, status
// read and memory write.
#include <cstring>

#include "printerlink/linkhooks.h"
#include "printerlink/printerlink.h"

namespace {

// Holds the outcome of the most recent device open, overwritten by every attempt including a
// successful one; LastPortProblem hands it out for the error texts.
portdriver::PortOpenError g_lastProblem;

// Opens the port device and notes why when it cannot.
SystemPortHandle OpenPortDevice(const std::string& portName)
{
    portdriver::PortOpenError error;
    SystemPortHandle port = portdriver::OpenSystemPortDevice(portName, &error);
    // Noted even on success, so a good open resets the problem to None, as the driver-path test
    // expects once the port is free again.
    NotePortProblem(error);
    return port;
}

}  // namespace

const portdriver::PortOpenError& LastPortProblem() { return g_lastProblem; }
void NotePortProblem(const portdriver::PortOpenError& problem) { g_lastProblem = problem; }

SystemPortHandle OpenSystemPort(const std::string& portName)
{
    SystemPortHandle port = OpenPortDevice(portName);
    if (port) {
        portdriver::PortTimeouts timeouts;  // 200 ms between bytes, 5000 ms for a whole read
        // Only the total write time-out comes from the link settings; the read time-outs keep
        // their defaults.
        timeouts.writeTotal = CurrentLinkSettings().writeTimeout;
        port->SetTimeouts(timeouts);
    }
    return port;
}

bool CloseSystemPort(SystemPortHandle handle)
{
    if (!handle) return false;
    handle->Purge();
    handle.reset();
    // The pause goes through the link clock, so a test's fake clock just moves 100 ms forward;
    // every close of the system port costs this pause.
    CurrentLinkClock().Sleep(100);
    return true;
}

bool ReadSystemPort(portdriver::SystemPort& port, std::uint8_t* buffer, std::uint32_t count, std::uint32_t* read)
{
    // A negative result is failure with zero bytes reported, while reading zero bytes still counts
    // as success.
    long n = port.Read(buffer, count);
    *read = n > 0 ? std::uint32_t(n) : 0;
    return n >= 0;
}

bool WriteSystemPort(portdriver::SystemPort& port, const std::uint8_t* bytes, std::uint32_t count,
                     std::uint32_t* written)
{
    long n = port.Write(bytes, count);
    *written = n > 0 ? std::uint32_t(n) : 0;
    return n >= 0;
}

bool WriteToPort(const std::string& portName, const std::uint8_t* bytes, std::uint32_t count, std::uint32_t* written)
{
    *written = 0;
    SystemPortHandle port = OpenSystemPort(portName);
    if (!port) return false;
    bool ok = WriteSystemPort(*port, bytes, count, written);
    // The port is closed whatever the write did, and the result is true only when both the write
    // and the close succeed.
    return CloseSystemPort(std::move(port)) && ok;
}

bool ReadPrinterStatus(const std::string& portName, std::uint8_t record[10], std::uint32_t* read)
{
    *read = 0;
    SystemPortHandle port = OpenSystemPort(portName);
    if (!port) return false;
    // A short read still returns true, and *read tells how much of the 10-byte record arrived.
    bool ok = ReadSystemPort(*port, record, 10, read);
    CloseSystemPort(std::move(port));
    return ok;
}

bool ReleaseSystemPort(const std::string& portName)
{
    SystemPortHandle port = OpenSystemPort(portName);
    if (!port) return false;
    // Against the emulated printer, this reset ends the connection that the connect command set
    // up.
    bool ok = port->Reset();
    CloseSystemPort(std::move(port));
    return ok;
}

bool QueryDeviceId(const std::string& portName, std::string& id)
{
    id.clear();
    // The handle is released when it goes out of scope, without the purge and pause of
    // CloseSystemPort.
    SystemPortHandle port = OpenPortDevice(portName);  // with the port's own time-outs
    if (!port) return false;
    if (auto text = port->DeviceId()) id = *text;
    // An empty device ID counts as failure.
    return !id.empty();
}

bool GetDeviceIdField(const char* id, const char* key, char* output, std::size_t outputSize)
{
    if (!id || !key || !output) return false;
    std::size_t idLength = std::strlen(id), keyLength = std::strlen(key);
    // The ID must have at least two characters and must be longer than the key.
    if (idLength <= 1 || keyLength >= idLength) return false;
    std::size_t at = 0;
    while (at < idLength - keyLength && std::memcmp(id + at, key, keyLength) != 0) ++at;
    if (at >= idLength - keyLength) return false;
    // Skips exactly one character after the key, whatever it is, so "xMDL=abc" yields "abc".
    const char* rest = id + at + keyLength + 1;  // past the colon
    std::size_t restLength = std::strlen(rest);
    // Fails when nothing follows the key, as in "MFG:Orvo;MDL:", or when more than 256 characters
    // follow it.
    if (restLength == 0 || restLength > 256) return false;
    // The value runs to the next semicolon or to the end of the ID. "QPX-R70" has 7 characters, so
    // an output of 8 holds it and an output of 7 does not.
    std::size_t valueLength = std::strcspn(rest, ";");
    // An empty value is no value; the output keeps room for the terminating NUL.
    if (valueLength == 0 || valueLength >= outputSize) return false;
    std::memcpy(output, rest, valueLength);
    output[valueLength] = '\0';
    return true;
}

bool IsPrinterModel(const std::string& portName, const char* manufacturer, const char* model)
{
    std::string id;
    if (!QueryDeviceId(portName, id)) return false;
    char value[256];
    // Both fields must match byte for byte, case included, and the 256-byte buffer limits each
    // field to 255 characters.
    if (!GetDeviceIdField(id.c_str(), "MFG", value, sizeof value) || std::strcmp(value, manufacturer) != 0)
        return false;
    return GetDeviceIdField(id.c_str(), "MDL", value, sizeof value) && std::strcmp(value, model) == 0;
}
