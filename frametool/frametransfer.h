// The frame program's printer operations, built on the link library: the connection and
// disconnection sequences, reading a slot's frame stream into its cache file and sending a
// cache file into a slot.
#pragma once

#include <cstdint>
#include <string>

#include "printerlink/printerlink.h"

inline constexpr int kFrameSlots = 10;
inline constexpr std::uint32_t kFrameSlotBase = 0x820000;
inline constexpr std::uint32_t kFrameSlotStride = 0x10000;

// The link library's settings for this program: its string table (communication error 110 to
// 112, caption 103) and a system-port write time-out of 5000 ms.
void ConfigureFrameLink();

// Address of slot n.
constexpr std::uint32_t FrameSlotAddress(int slot) { return std::uint32_t(slot + 130) * kFrameSlotStride; }

// Connects: refuses a printer that reports itself busy, resets it, waits (up to 15 times a
// second) until it identifies itself as an Orvo QPX-R70, and sends the connect command. On
// success portName holds the port.
bool ConnectForFrames(const std::string& port, std::string& portName);
bool DisconnectFrames(const std::string& portName);

// Reads a frame stream in whole packets: a packet cut off at the end of a reply is asked for
// again, progress counts expanded bytes (of 88,576). 1, 0 or -1 (stopped); kept receives the
// stream bytes read.
int ReadFrameStream(std::uint32_t address, std::uint8_t* buffer, std::uint32_t limit, std::uint32_t chunk,
                    TransferProgress progress, TransferContext* context, std::uint32_t* kept);
// The whole packets at the start of a reply of length bytes: their stream bytes (counted) and
// what they expand to (expanded), stopping once expandedBefore + expanded completes a picture.
// A literal needs all its bytes; a repeat needs its count + 1 bytes from its control byte on,
// and at least its value byte.
void CountFramePackets(const std::uint8_t* reply, std::uint32_t length, std::uint32_t expandedBefore,
                       std::uint32_t& counted, std::uint32_t& expanded);
// Reads slot n into its cache file. -1 when the progress callback stopped it; 0 on failure,
// which has been reported through the link library's messages.
int ReadFrameSlot(int slot, const std::string& path, TransferProgress progress, TransferContext* context);
// Sends a cache file (1 to 65,535 bytes) into slot n; true when all of it was sent.
bool WriteFrameSlot(const std::string& portName, int slot, const std::string& path, TransferProgress progress,
                    TransferContext* context);

// The frame cache folder (machine setting Cache\QPXFrame; when missing the user's cache
// folder, $XDG_CACHE_HOME/kolaju/frames) and the cache file of a slot. The folder is created
// on first use.
std::string FrameCacheFolder();
std::string FrameCacheFile(int slot);
