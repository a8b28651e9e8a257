/*
 * Carries out the frame printer operations on top of the link library. A read asks for the slot's
 * memory in chunks, keeps only the whole run-length packets of each reply, and asks again from the
 * first byte it did not keep, until a full picture's worth has been expanded. The kept bytes
 * become the slot's cache file, while a write sends a cache file whole. ConnectForFrames must
 * succeed before reads and writes, and DisconnectFrames ends the session.
 */
#include "frametool/frametransfer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "frametool/framecodec.h"
#include "platform/atomicfile.h"
#include "platform/fsutil.h"
#include "platform/registry.h"
#include "printerlink/linkhooks.h"

namespace {

// The read limit equals the distance between two slot addresses, kFrameSlotStride.
constexpr std::uint32_t kSlotReadLimit = 65536;
constexpr std::uint32_t kSlotReadChunk = 4096;
constexpr std::uint32_t kSlotWriteChunk = 2048;

}  // namespace

void CountFramePackets(const std::uint8_t* reply, std::uint32_t length, std::uint32_t expandedBefore,
                       std::uint32_t& counted, std::uint32_t& expanded)
{
    counted = expanded = 0;
    while (counted < length && expandedBefore + expanded < kFramePictureSize) {
        const std::uint8_t control = reply[counted];
        const std::uint32_t n = control & 0x7F;
        // Example: a 6-byte reply 0x83 'A' 'B' 'C' 5 'A' has a literal that needs 4 bytes and is
        // counted (4 bytes, 3 expanded); the repeat of 5 needs 6 bytes from offset 4, and 4 + 6 >
        // 6, so counting stops at 4.
        const std::uint32_t needed = (control & 0x80) ? n + 1 : std::max<std::uint32_t>(n + 1, 2);
        if (counted + needed > length) break;
        // A repeat takes up only its control and value bytes, however long its count.
        counted += (control & 0x80) ? n + 1 : 2;
        expanded += n;
    }
}

void ConfigureFrameLink()
{
    LinkSettings settings;
    settings.stringModule = "frametool";
    settings.captionId = 103;
    settings.firstTextId = 110;
    settings.writeTimeout = 5000;
    ConfigureLink(settings);
}

bool ConnectForFrames(const std::string& port, std::string& portName)
{
    portName.clear();
    std::uint8_t record[10] = {};
    std::uint32_t read = 0;
    // A full ten-byte status with a nonzero first byte means busy; a failed or short status read
    // is not a refusal.
    if (ReadPrinterStatus(port, record, &read) && read == sizeof record && record[0] != 0) return false;  // busy
    std::uint32_t written = 0;
    // A failed reset releases the system port, but the connection attempt goes on.
    if (!SendResetCommand(port, &written) || written != 2) ReleaseSystemPort(port);
    LinkClock& clock = CurrentLinkClock();
    bool found = false;
    // Each attempt sleeps a second first, so identification is awaited for up to about 15 seconds.
    for (int attempt = 0; attempt < 15 && !found; ++attempt) {
        clock.Sleep(1000);
        found = IsPrinterModel(port, "Orvo", "QPX-R70");
    }
    if (!found) return false;
    clock.Sleep(100);
    if (!SendConnectCommand(port)) return false;
    // Keeps at most 256 characters of the port.
    portName = port.substr(0, 256);
    return true;
}

bool DisconnectFrames(const std::string& portName)
{
    // Fails only when both the disconnect command and the port release fail; the reverse transfer
    // is ended after either success.
    if (!SendDisconnectCommand(portName) && !ReleaseSystemPort(portName)) return false;
    EndReverseTransfer();
    return true;
}

int ReadFrameStream(std::uint32_t address, std::uint8_t* buffer, std::uint32_t limit, std::uint32_t chunk,
                    TransferProgress progress, TransferContext* context, std::uint32_t* kept)
{
    *kept = 0;
    // Stopped before anything moved: a cancel all the same, not a failure to report.
    if (progress && !progress(0, kFramePictureSize, 0, std::min(limit, chunk), context)) return -1;
    std::uint32_t expanded = 0, remaining = limit;
    bool ok = false;
    while (expanded < kFramePictureSize && remaining > 0 && chunk > 0) {
        // remaining always equals limit - kept, so kept + n never passes limit and the buffer
        // needs limit bytes.
        const std::uint32_t n = std::min(remaining, chunk);
        // Each request starts at the first byte not kept, so a packet cut off by the previous
        // reply is asked for whole.
        auto command = BuildMemoryCommand(address + *kept, n);
        command[2] = 'R';
        std::uint32_t sent = 0;
        SendBytes(command.data(), std::uint32_t(command.size()), &sent);
        std::uint32_t received = 0;
        ok = ReceiveBytes(buffer + *kept, n, &received);
        std::uint32_t counted = 0, grown = 0;
        CountFramePackets(buffer + *kept, received, expanded, counted, grown);
        expanded += grown;
        *kept += counted;
        remaining -= counted;
        if (progress && !progress(expanded, kFramePictureSize, counted, n, context)) {
            EndReverseTransfer();
            return -1;
        }
        // Stops on a failed receive or on a reply without one whole packet, which would otherwise
        // repeat the same request.
        if (!ok || counted == 0) break;
    }
    // The result follows the last receive only.
    return ok ? 1 : 0;
}

int ReadFrameSlot(int slot, const std::string& path, TransferProgress progress, TransferContext* context)
{
    std::vector<std::uint8_t> buffer(kSlotReadLimit + 1);
    std::uint32_t kept = 0;
    int result =
        ReadFrameStream(FrameSlotAddress(slot), buffer.data(), kSlotReadLimit, kSlotReadChunk, progress, context, &kept);
    if (result == -1) return -1;  // the user stopped it: nothing to explain
    // Only a successful read that kept bytes goes to the cache file; every other outcome that is
    // not a cancel is reported and returns 0.
    if (result == 1 && kept > 0 && platform::MakeFolders(FrameCacheFolder()) &&
        platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(buffer.data()), kept)))
        return 1;
    ShowCommunicationError();
    return 0;
}

bool WriteFrameSlot(const std::string& portName, int slot, const std::string& path, TransferProgress progress,
                    TransferContext* context)
{
    auto stream = platform::ReadWholeFile(path, kMaxFrameStream);
    // A missing, unreadable or empty file is not sent.
    if (!stream || stream->empty()) return false;
    std::uint32_t sent = 0;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(stream->data());
    bool ok = WritePrinterMemory(portName, FrameSlotAddress(slot), bytes, std::uint32_t(stream->size()), kSlotWriteChunk,
                                 progress, context, &sent);
    // A partial send counts as a failure even when the link reports success.
    return ok && sent == stream->size();
}

std::string FrameCacheFolder()
{
    RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
    // Stored as "~/..." when it lies in the home folder, so that the machine setting suits
    // every user.
    std::string fallback = platform::XdgCacheHome() + "/kolaju/frames";
    const std::string home = platform::HomeFolder() + "/";
    // Example: with home /home/u and cache /home/u/.cache/x, the default becomes ~/.cache/x; a
    // cache outside home stays absolute.
    if (fallback.rfind(home, 0) == 0) fallback = "~/" + fallback.substr(home.size());
    auto folder = ReadRegistryString("Cache", "QPXFrame", fallback.c_str(), 4096);
    // An empty registry value falls back like a missing one, and the ~ is expanded in either case;
    // trailing slashes are then trimmed, but a path of just / is kept.
    std::string path = platform::ExpandUserPath(folder && !folder->empty() ? *folder : fallback);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string FrameCacheFile(int slot)
{
    char name[16];
    // Slot numbers are zero-padded to two digits, and the folder is looked up again on every call.
    std::snprintf(name, sizeof name, "QPXFRM%02d.RLE", slot);
    return FrameCacheFolder() + "/" + name;
}
