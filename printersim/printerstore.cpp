// The printer's folder: lock, state file and memory files.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

#include "platform/fsutil.h"
#include "printersim/factoryframes.h"
#include "printersim/printer.h"

namespace printersim {

namespace {

std::string StatePath(const std::string& folder) { return folder + "/state.txt"; }
std::string VideoPath(const std::string& folder) { return folder + "/video.raw"; }
// Slot files are numbered without padding, so slot 3 is "slot3.raw"; n is not range-checked here,
// and the callers pass 0 to kSlotCount - 1.
std::string SlotPath(const std::string& folder, int n) { return folder + "/slot" + std::to_string(n) + ".raw"; }

// Emulator state is not a user file: a plain replace by rename is enough, without the
// flush to disk that would slow every port session down.
bool WriteReplacing(const std::string& path, const void* data, std::size_t size)
{
    // The new content goes to a sibling named with ".new" appended, and the rename then replaces
    // the target in one step, so a reader sees either the whole old file or the whole new one.
    std::string temp = path + ".new";
    // The "e" in the mode is the glibc flag for close-on-exec, the same as the O_CLOEXEC used by
    // the other opens here.
    FILE* f = std::fopen(temp.c_str(), "wbe");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose is checked as well because buffered data is flushed there, so a full disk may first
    // show at that point; the file is closed even when fwrite already failed.
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    // On any failure the temporary file is removed and the old file stays as it was.
    if (!ok) std::remove(temp.c_str());
    return ok;
}

// The state file is rewritten at every release of the port, so in place: writing over it
// (and cutting what is left) costs no rename and makes the file system flush nothing. Only a
// program killed in the middle of these few hundred bytes could leave it half written; the
// folder's lock keeps every reader out meanwhile.
bool WriteInPlace(const std::string& path, const std::string& text)
{
    // There is no O_TRUNC: the file is cut only after the new text is written, so it is never
    // empty in between. The 0666 mode is reduced by the umask.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        // pwrite at the running offset resumes a short write where it stopped; a zero or negative
        // return ends the loop, and the check below then reports failure.
        ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, off_t(done));
        if (n <= 0) break;
        done += std::size_t(n);
    }
    // ftruncate drops the tail when the new text is shorter than the old. For example, with 400
    // old bytes and 390 new ones, 10 stale bytes would otherwise remain after the last line.
    bool ok = done == text.size() && ::ftruncate(fd, off_t(text.size())) == 0;
    // The descriptor is closed in every case, and a failing close also makes the write fail.
    return ::close(fd) == 0 && ok;
}

// Each byte becomes two lowercase digits, high nibble first: {0x1b, 0x05} gives "1b05". An empty
// vector gives an empty string, which Load turns back into an empty command.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) out += digits[b >> 4], out += digits[b & 15];
    return out;
}

std::vector<std::uint8_t> FromHex(const std::string& text)
{
    std::vector<std::uint8_t> out;
    // Reads two digits at a time and stops after 11 bytes; a trailing odd digit is ignored, and a
    // pair that strtoul cannot parse becomes 0.
    for (std::size_t i = 0; i + 1 < text.size() && out.size() < 11; i += 2)
        out.push_back(std::uint8_t(std::strtoul(text.substr(i, 2).c_str(), nullptr, 16)));
    return out;
}

// The lock is taken on a separate file named "lock" rather than on state.txt, so the state file
// can be rewritten while the lock is held. The returned descriptor is the lock, and closing it
// releases it.
int LockFolder(const std::string& folder, bool wait, OpenResult* result)
{
    // O_CREAT makes the lock file on first use. open fails only when the folder itself is
    // unusable, which is reported as Missing.
    int fd = ::open((folder + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (result) *result = OpenResult::Missing;
        return -1;
    }
    // flock is advisory and belongs to this open descriptor. With wait it blocks until the holder
    // closes its descriptor; with LOCK_NB it fails at once. Every flock failure is reported as
    // InUse.
    if (flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        ::close(fd);
        if (result) *result = OpenResult::InUse;
        return -1;
    }
    return fd;
}

}  // namespace

// Builds the printer in memory and writes it with Save while holding the lock, waiting for any
// other user to finish. When the local unique_ptr goes, the destructor's Release saves a second
// time and then drops the lock.
bool Printer::Create(const std::string& folder, const std::string& model, std::string* error)
{
    if (model != "QPX-R70" && model != "QPX-R80") {
        if (error) *error = "unknown model " + model + " (QPX-R70 or QPX-R80)";
        return false;
    }
    if (!platform::MakeFolders(folder)) {
        if (error) *error = "cannot create the folder " + folder;
        return false;
    }
    int fd = LockFolder(folder, true, nullptr);
    if (fd < 0) {
        if (error) *error = "cannot lock " + folder;
        return false;
    }
    std::unique_ptr<Printer> printer(new Printer);
    printer->m_folder = folder;
    printer->m_lockFd = fd;
    printer->m_model = model;
    // nAck, Select and nError high, Paper-end low: 0x58, the same default Load uses for the shown
    // and target status.
    printer->m_shown = printer->m_target = kStatusAck | kStatusSelect | kStatusError;
    // Removing an earlier video file leaves nothing memorised; Video() then yields an all-zero
    // frame.
    std::remove(VideoPath(folder).c_str());
    for (int n = 0; n < kSlotCount; ++n) {
        // Factory frames are padded with 0xFF (or cut) to the full slot, as Region does for a
        // missing slot file. Every slot is marked dirty, so Save writes all ten files.
        printer->m_slots[n] = FactoryFrameStream(n);
        printer->m_slots[n].resize(kSlotSize, 0xFF);
        printer->m_slotDirty[n] = true;
    }
    if (!printer->Save()) {
        if (error) *error = "cannot write the printer's files in " + folder;
        return false;
    }
    return true;
}

// Open is Reacquire on a new object: it takes the lock and reads state.txt. On any failure the
// object is dropped, and the caller gets null with the reason in result.
std::unique_ptr<Printer> Printer::Open(const std::string& folder, bool wait, OpenResult* result)
{
    std::unique_ptr<Printer> printer(new Printer);
    printer->m_folder = folder;
    OpenResult r = printer->Reacquire(wait);
    if (result) *result = r;
    if (r != OpenResult::Ok) return nullptr;
    return printer;
}

// A failed save during destruction is not reported; callers that need the result call Release or
// Save first.
Printer::~Printer() { Release(); }

bool Printer::Release()
{
    // Without the lock there is nothing to write back, so a second Release returns true without
    // saving.
    if (m_lockFd < 0) return true;
    bool ok = Save();
    ::close(m_lockFd);  // releases the lock
    m_lockFd = -1;
    return ok;
}

OpenResult Printer::Reacquire(bool wait)
{
    // A printer that already holds the lock succeeds at once, without rereading anything.
    if (m_lockFd >= 0) return OpenResult::Ok;
    // state.txt, not the lock file, decides whether a printer exists; LockFolder alone would
    // create a lock file in any existing folder.
    if (!platform::FileExists(StatePath(m_folder))) return OpenResult::Missing;
    OpenResult result = OpenResult::Ok;
    int fd = LockFolder(m_folder, wait, &result);
    if (fd < 0) return result;
    // The read is capped at 64 KB.
    auto text = platform::ReadWholeFile(StatePath(m_folder), 1 << 16);
    if (!text) {
        ::close(fd);
        return OpenResult::Missing;
    }
    m_lockFd = fd;
    // The whole-text comparison works because Save writes an incremented "saves=" line first: any
    // save by another program changes the text. An unchanged file means the state in memory,
    // including frames already loaded, is still current.
    if (*text != m_savedText) {
        // Another program has had the printer since: its state is the one that counts.
        ForgetMemory();
        Load(*text);
        m_savedText = std::move(*text);
    }
    return OpenResult::Ok;
}

void Printer::ForgetMemory()
{
    // Empty vectors mark frames that are not loaded; Video and Region read them again on the next
    // access.
    m_video.clear();
    m_videoDirty = false;
    for (int n = 0; n < kSlotCount; ++n) {
        m_slots[n].clear();
        m_slotDirty[n] = false;
    }
}

// Parses "key=value" lines. A missing or empty key takes the fallback given below rather than
// keeping the current value, so a partial file resets those fields; model is the one key that
// keeps its value when absent.
bool Printer::Load(const std::string& text)
{
    std::map<std::string, std::string> values;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        // A line without '=' is skipped, and a later line with the same key wins.
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    auto number = [&](const char* key, long long fallback) -> long long {
        auto it = values.find(key);
        return it == values.end() || it->second.empty() ? fallback : std::strtoll(it->second.c_str(), nullptr, 10);
    };
    auto flag = [&](const char* key) { return number(key, 0) != 0; };
    if (values.count("model")) m_model = values["model"];
    m_memorised = flag("memorised");
    m_screenMemory = flag("screen.memory");
    // Numbers are cast to the field types without range checks, so memory.count=300 becomes 44.
    m_memoryCount = std::uint8_t(number("memory.count", 0));
    m_faults.busy = flag("fault.busy");
    m_faults.printing = flag("fault.printing");
    m_faults.notReady = flag("fault.not-ready");
    m_faults.nothingMemorised = flag("fault.nothing-memorised");
    m_faults.liveShown = flag("fault.live-shown");
    m_faults.wrongModel = flag("fault.wrong-model");
    m_faults.zeroAddress = flag("fault.zero-address");
    m_faults.stopAfter = number("fault.stop-after", -1);
    m_faults.selectOnly = flag("fault.select-only");
    m_faults.portDenied = flag("fault.port-denied");
    m_saves = std::uint64_t(number("saves", 0));
    m_stopCounter = std::uint64_t(number("stop.counter", 0));
    m_control = std::uint8_t(number("line.control", kControlInit | kControlSelectIn));
    m_data = std::uint8_t(number("line.data", 0));
    // 0x58 is the idle status that Create sets.
    m_shown = std::uint8_t(number("line.shown", 0x58));
    m_target = std::uint8_t(number("line.target", 0x58));
    m_delay = int(number("line.delay", 0));
    m_busyReads = int(number("line.busy-reads", 0));
    m_readsSinceChange = int(number("line.reads-since-change", 0));
    m_dropToSelect = flag("line.drop-to-select");
    long long phase = number("phase", 0);
    // A phase number outside the enum's range falls back to Compat.
    m_phase = phase >= 0 && phase <= int(Phase::TerminatingAck) ? Phase(phase) : Phase::Compat;
    m_negotiationStrobed = flag("phase.strobed");
    m_extByte = std::uint8_t(number("phase.ext", 0));
    m_connected = flag("connected");
    // values[] inserts an empty entry when the key is absent, which gives an empty command.
    m_command = FromHex(values["command"]);
    m_writeAddress = std::uint32_t(number("write.address", 0));
    m_writeRemaining = std::uint32_t(number("write.remaining", 0));
    m_writeDiscard = flag("write.discard");
    m_replyAddress = std::uint32_t(number("reply.address", 0));
    m_replyCount = std::uint32_t(number("reply.count", 0));
    m_replyActive = flag("reply.active");
    m_blockLength = std::uint32_t(number("block.length", 0));
    m_blockPos = std::uint32_t(number("block.pos", 0));
    m_lowShown = flag("block.low-shown");
    m_counters.statusReads = std::uint64_t(number("count.status-reads", 0));
    m_counters.strobedBytes = std::uint64_t(number("count.strobed", 0));
    m_counters.writtenBytes = std::uint64_t(number("count.written", 0));
    m_counters.replyBytes = std::uint64_t(number("count.reply", 0));
    m_counters.negotiations = std::uint64_t(number("count.negotiations", 0));
    m_counters.refusedBytes = std::uint64_t(number("count.refused", 0));
    m_counters.protocolErrors = std::uint64_t(number("count.protocol-errors", 0));
    return true;
}

// Frames are written first, each through a temporary file and a rename, and state.txt last. A
// failed frame write is remembered but the state is still written. Dirty flags are cleared even
// when a write fails, so the next Save does not retry that file.
bool Printer::Save()
{
    std::ostringstream out;
    // The count of saves tells a printer that kept its state in memory whether the folder
    // still holds what it wrote.
    out << "saves=" << ++m_saves << "\nmodel=" << m_model << "\n"
        << "memorised=" << m_memorised << "\nscreen.memory=" << m_screenMemory
        << "\nmemory.count=" << int(m_memoryCount) << "\n"
        << "fault.busy=" << m_faults.busy << "\nfault.printing=" << m_faults.printing
        << "\nfault.not-ready=" << m_faults.notReady << "\nfault.nothing-memorised=" << m_faults.nothingMemorised
        << "\nfault.live-shown=" << m_faults.liveShown << "\nfault.wrong-model=" << m_faults.wrongModel
        << "\nfault.zero-address=" << m_faults.zeroAddress << "\nfault.stop-after=" << m_faults.stopAfter
        << "\nfault.select-only=" << m_faults.selectOnly << "\nfault.port-denied=" << m_faults.portDenied
        << "\nstop.counter=" << m_stopCounter << "\n"
        << "line.control=" << int(m_control) << "\nline.data=" << int(m_data) << "\nline.shown=" << int(m_shown)
        << "\nline.target=" << int(m_target) << "\nline.delay=" << m_delay << "\nline.busy-reads=" << m_busyReads
        << "\nline.reads-since-change=" << m_readsSinceChange << "\nline.drop-to-select=" << m_dropToSelect
        << "\nphase=" << int(m_phase) << "\nphase.ext=" << int(m_extByte) << "\nphase.strobed=" << m_negotiationStrobed << "\nconnected=" << m_connected
        << "\ncommand=" << Hex(m_command) << "\nwrite.address=" << m_writeAddress
        << "\nwrite.remaining=" << m_writeRemaining << "\nwrite.discard=" << m_writeDiscard
        << "\nreply.address=" << m_replyAddress << "\nreply.count=" << m_replyCount << "\nreply.active=" << m_replyActive
        << "\nblock.length=" << m_blockLength << "\nblock.pos=" << m_blockPos << "\nblock.low-shown=" << m_lowShown
        << "\ncount.status-reads=" << m_counters.statusReads << "\ncount.strobed=" << m_counters.strobedBytes
        << "\ncount.written=" << m_counters.writtenBytes << "\ncount.reply=" << m_counters.replyBytes
        << "\ncount.negotiations=" << m_counters.negotiations << "\ncount.refused=" << m_counters.refusedBytes
        << "\ncount.protocol-errors=" << m_counters.protocolErrors << "\n";
    std::string text = out.str();
    bool ok = true;
    if (m_videoDirty) {
        ok = WriteReplacing(VideoPath(m_folder), m_video.data(), m_video.size()) && ok;
        m_videoDirty = false;
    }
    for (int n = 0; n < kSlotCount; ++n) {
        if (!m_slotDirty[n]) continue;
        ok = WriteReplacing(SlotPath(m_folder, n), m_slots[n].data(), m_slots[n].size()) && ok;
        m_slotDirty[n] = false;
    }
    // When state.txt cannot be written, m_savedText keeps the older text although m_saves has
    // already advanced.
    if (!WriteInPlace(StatePath(m_folder), text)) return false;
    m_savedText = std::move(text);
    return ok;
}

// Loads the frame on first use. Only a file of exactly kVideoSize bytes is taken; a failed read or
// any other size gives an all-zero frame.
const std::vector<std::uint8_t>& Printer::Video()
{
    if (m_video.empty()) {
        auto bytes = platform::ReadWholeFile(VideoPath(m_folder), kVideoSize + 1);
        if (bytes && bytes->size() == kVideoSize)
            m_video.assign(bytes->begin(), bytes->end());
        else
            m_video.assign(kVideoSize, 0);
    }
    return m_video;
}

// Returns a copy of the slot, loading it on first use; an n outside 0 to 9 gives an empty vector.
std::vector<std::uint8_t> Printer::Slot(int n)
{
    if (n < 0 || n >= kSlotCount) return {};
    std::uint32_t offset = 0;
    return Region(kSlotBase + std::uint32_t(n) * kSlotSize, offset);
}

// Only the first kSlotSize bytes of the input are used. A shorter input overwrites the start of
// the slot and keeps the rest: a 40,000-byte stream leaves bytes 40,000 to 65,535 as they were.
void Printer::SetSlot(int n, const std::vector<std::uint8_t>& bytes)
{
    if (n < 0 || n >= kSlotCount) return;
    std::uint32_t offset = 0;
    std::vector<std::uint8_t>& slot = Region(kSlotBase + std::uint32_t(n) * kSlotSize, offset);
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), kSlotSize), slot.begin());
    m_slotDirty[n] = true;
}

// Maps a flat address to the vector that backs it and sets offset inside that vector. For example,
// 0x835004 - 0x820000 = 0x15004, and 0x15004 / 0x10000 = 1, so the address is slot 1 at offset
// 0x5004.
std::vector<std::uint8_t>& Printer::Region(std::uint32_t address, std::uint32_t& offset)
{
    // Unmapped addresses get one static vector shared by every Printer, emptied on each such
    // lookup, so callers have to check offset against the returned size.
    static std::vector<std::uint8_t> none;
    // The >= test comes before the subtraction so that an address below the base cannot wrap
    // around as an unsigned value.
    if (address >= kVideoAddress && address - kVideoAddress < kVideoSize) {
        Video();
        offset = address - kVideoAddress;
        return m_video;
    }
    if (address >= kSlotBase && address - kSlotBase < kSlotCount * kSlotSize) {
        int n = int((address - kSlotBase) / kSlotSize);
        std::vector<std::uint8_t>& slot = m_slots[n];
        // Slots load on first use like the video frame. A missing or wrongly sized file gives the
        // padded factory frame, which is not marked dirty and so is written back only once it
        // changes.
        if (slot.empty()) {
            auto bytes = platform::ReadWholeFile(SlotPath(m_folder, n), kSlotSize + 1);
            if (bytes && bytes->size() == kSlotSize) {
                slot.assign(bytes->begin(), bytes->end());
            } else {
                slot = FactoryFrameStream(n);
                slot.resize(kSlotSize, 0xFF);
            }
        }
        offset = (address - kSlotBase) % kSlotSize;
        return slot;
    }
    offset = 0;
    none.clear();
    return none;
}

}  // namespace printersim
