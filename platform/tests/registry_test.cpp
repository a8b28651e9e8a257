/*
 * Exercises the settings store that keeps registry-style keys in text hive files. A read with a
 * default writes the default back, and names match without regard to case. Corrupt or oversized
 * hives are moved aside, and unreadable or unwritable ones are reported through the notice
 * handler. The root is set per thread, and concurrent processes lose no writes. Each test first
 * makes a ScopedSettings so both hives are fresh files, and calls SetRegistryRoot before any read
 * or write; the RegFile tests drive the parser and serializer directly.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/hivestore.h"
#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"

using platform::HiveNotice;
using platform::HiveStore;
using testsupport::ReadFile;
using testsupport::ScopedSettings;
using testsupport::WriteFile;

namespace {

// Collects the settings notices while it lives.
class NoticeLog {
public:
    // The lambda captures this, and the destructor sets the handler back to nullptr so it never
    // points at a destroyed log; the mutex guards m_notices because a notice may arrive on a
    // thread other than the test's.
    NoticeLog()
    {
        HiveStore::SetNoticeHandler([this](const HiveNotice& n) {
            std::lock_guard guard(m_mutex);
            m_notices.push_back(n);
        });
    }
    ~NoticeLog() { HiveStore::SetNoticeHandler(nullptr); }
    // Copies out the notices whose path equals path exactly, in arrival order; tests pass the hive
    // paths from ScopedSettings so the strings match.
    std::vector<HiveNotice> About(const std::string& path)
    {
        std::lock_guard guard(m_mutex);
        std::vector<HiveNotice> out;
        for (const HiveNotice& n : m_notices)
            if (n.path == path) out.push_back(n);
        return out;
    }

private:
    std::mutex m_mutex;
    std::vector<HiveNotice> m_notices;
};

// lstat does not follow a symlink, and a failed lstat gives 0, so a missing file reads as kind 0.
mode_t KindOf(const std::string& path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Makes the two folder levels above the user hive; config must come first because mkdir does not
// create parents.
void MakeUserFolder(const ScopedSettings& settings)
{
    mkdir((settings.Dir() / "config").c_str(), 0700);
    mkdir((settings.Dir() / "config/kolaju").c_str(), 0700);
}

}  // namespace

// A read of a missing value with a default stores that default in the user hive, so the file text
// then holds the full key section and the value lines.
TEST(Registry, DefaultsAreWrittenBackAndReadAgain)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 0), 0u);
    EXPECT_EQ(ReadRegistryString("Settings", "LastUserFolder", ".").value(), ".");
    // The binary default is given by pointer with its length 64; with nothing stored, the read
    // hands back these same 64 bytes.
    std::vector<std::uint8_t> colours(64, 0xAB);
    EXPECT_EQ(ReadRegistryBinary("Attrib", "CustColors", &colours, 64).value(), colours);

    std::string text = ReadFile(settings.UserHive());
    // The section header is the full path: hive root, the program's key and the subkey, with each
    // backslash doubled in the C++ literal.
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\SOFTWARE\\Orvo Corporation\\Kolaju\\2.0\\Settings]"), std::string::npos);
    EXPECT_NE(text.find("\"StartDlg\"=dword:00000000"), std::string::npos);
    EXPECT_NE(text.find("\"LastUserFolder\"=\".\""), std::string::npos);

    // Stored values win over later defaults.
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 7), 0u);
    EXPECT_EQ(ReadRegistryString("Settings", "LastUserFolder", "/x").value(), ".");
}

// With a null default, a missing value yields an empty optional and nothing is stored.
TEST(Registry, MissingWithoutDefaultIsReportedAndNotWritten)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::LocalMachine, kProgramRoot);
    EXPECT_FALSE(ReadRegistryString("Template", "BaseDir1", nullptr));
    EXPECT_FALSE(ReadRegistryBinary("View", "MainWindow", nullptr, 44));
    // ReadFile gives an empty string if the machine hive was never created, which also satisfies
    // this check.
    EXPECT_FALSE(testsupport::ReadFile(settings.MachineHive()).find("BaseDir1") != std::string::npos);
}

// Key paths and value names are looked up without regard to case, while enumeration returns the
// name as first written; EnumRegistryValue gives the value's type as an int, and 0 past the last
// index.
TEST(Registry, NamesCompareWithoutCaseAndKeepTheirCase)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::LocalMachine, kProgramRoot);
    ASSERT_TRUE(WriteRegistryString("Frames\\Mappings", "Flowers", "Flower frames"));
    EXPECT_EQ(ReadRegistryString("FRAMES\\mappings", "FLOWERS", nullptr).value(), "Flower frames");
    std::string name;
    EXPECT_EQ(EnumRegistryValue("frames\\Mappings", 0, name), int(platform::RegType::String));
    EXPECT_EQ(name, "Flowers");
    EXPECT_EQ(EnumRegistryValue("frames\\Mappings", 1, name), 0);
}

// The value was stored as a string, so the dword read replaces it with the default 2; the second
// read with default 5 then finds that stored 2.
TEST(Registry, WrongTypeIsReplacedByTheDefault)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Settings", "EraserPattern", "big");
    EXPECT_EQ(ReadRegistryDword("Settings", "EraserPattern", 2), 2u);
    EXPECT_EQ(ReadRegistryDword("Settings", "EraserPattern", 5), 2u);
}

// With 3-byte characters, limits 8 and 7 both give two characters and 6 gives only one, so the
// usable length is below the limit; no limit may yield part of a character.
TEST(Registry, StringsAreCutAtTheBufferWithoutSplittingACharacter)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Attrib", "name", "山田太郎");  // 3 bytes per character
    EXPECT_EQ(ReadRegistryString("Attrib", "name", nullptr, 8).value(), "山田");
    EXPECT_EQ(ReadRegistryString("Attrib", "name", nullptr, 7).value(), "山田");
    EXPECT_EQ(ReadRegistryString("Attrib", "name", nullptr, 6).value(), "山");
}

// Backslashes, quotes and a newline in a string, and 100 bytes of the pattern i*7 (wrapping past
// 255), must survive writing, the hive text and reading back; the Parse check shows the written
// hive is still a valid document.
TEST(Registry, SpecialCharactersAndBinaryRoundTrip)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    std::string odd = "C:\\Dir \"quoted\"\nsecond line";
    WriteRegistryString("Settings", "Odd", odd);
    std::vector<std::uint8_t> bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = std::uint8_t(i * 7);
    WriteRegistryBinary("View", "MainWindow", bytes.data(), bytes.size());
    auto doc = platform::RegDocument::Parse(ReadFile(settings.UserHive()));
    ASSERT_TRUE(doc);
    EXPECT_EQ(ReadRegistryString("Settings", "Odd", nullptr, 1000).value(), odd);
    EXPECT_EQ(ReadRegistryBinary("View", "MainWindow", nullptr, 100).value(), bytes);
    EXPECT_FALSE(ReadRegistryBinary("View", "MainWindow", nullptr, 44)) << "longer than the buffer";
}

// The other thread's root affects only its own writes. Its empty subkey puts Limit directly under
// the cache root's section, and this thread's earlier root still sends StartDlg to the user hive.
TEST(Registry, RootIsPerThread)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    std::thread other([] {
        SetRegistryRoot(Hive::LocalMachine, kCacheRoot);
        WriteRegistryDword("", "Limit", 1234);
    });
    other.join();
    WriteRegistryDword("Settings", "StartDlg", 1);
    // 1234 is 0x4D2, written as eight lower-case hex digits.
    EXPECT_NE(ReadFile(settings.MachineHive()).find("ThumbCache\\1.0]\n\"Limit\"=dword:000004d2"), std::string::npos);
    EXPECT_NE(ReadFile(settings.UserHive()).find("\"StartDlg\"=dword:00000001"), std::string::npos);
}

// A hive that does not parse is renamed with the .corrupt suffix and the read returns the default.
// The second read, with no default, shows that the default was stored in a new hive.
TEST(Registry, CorruptFileIsMovedAsideNotOverwritten)
{
    ScopedSettings settings;
    WriteFile(settings.MachineHive(), "this is not a settings file\n");
    SetRegistryRoot(Hive::LocalMachine, kProgramRoot);
    EXPECT_EQ(ReadRegistryString("Transparent", "MaskFolder", "/masks").value(), "/masks");
    EXPECT_EQ(ReadFile(settings.MachineHive() + ".corrupt"), "this is not a settings file\n");
    EXPECT_EQ(ReadRegistryString("Transparent", "MaskFolder", nullptr).value(), "/masks");
}

// Every file that was not a settings file is kept, each under its own name.
TEST(Registry, EveryCorruptFileIsKept)
{
    ScopedSettings settings;
    const std::string& hive = settings.UserHive();
    NoticeLog log;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    MakeUserFolder(settings);
    // Each pass writes a broken hive, then a write must move it aside and succeed. The copies are
    // named .corrupt, .corrupt.1 and .corrupt.2 so no earlier one is overwritten, and each move
    // raises one notice.
    for (const char* text : {"first broken file\n", "second broken file\n", "third broken file\n"}) {
        WriteFile(hive, text);
        EXPECT_TRUE(WriteRegistryDword("Settings", "StartDlg", 1));
    }
    EXPECT_EQ(ReadFile(hive + ".corrupt"), "first broken file\n");
    EXPECT_EQ(ReadFile(hive + ".corrupt.1"), "second broken file\n");
    EXPECT_EQ(ReadFile(hive + ".corrupt.2"), "third broken file\n");
    // notices[1] belongs to the second move and names the aside file it made.
    const auto notices = log.About(hive);
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[1].kind, HiveNotice::Kind::MovedAside);
    EXPECT_EQ(notices[1].aside, hive + ".corrupt.1");
}

// A file too large to be read is moved aside whole before anything replaces it.
TEST(Registry, OversizedFileIsMovedAsideNotReplaced)
{
    ScopedSettings settings;
    const std::string& hive = settings.UserHive();
    MakeUserFolder(settings);
    WriteFile(hive, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Big]\n\"Kept\"=\"yes\"\n");
    // The limit plus one: truncate extends the small valid hive with zero bytes. The whole file,
    // at this exact size, must then sit at .corrupt, and the new hive holds only the default just
    // read.
    const off_t size = off_t(HiveStore::kMaxFileBytes) + 1;
    ASSERT_EQ(truncate(hive.c_str(), size), 0);  // sparse: costs no disk
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 0), 0u);
    struct stat st {};
    ASSERT_EQ(stat((hive + ".corrupt").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, size);
    EXPECT_NE(ReadFile(hive).find("\"StartDlg\"=dword:00000000"), std::string::npos);
}

// A FIFO or a folder where the settings file belongs: nothing waits, nothing replaces it, and
// the user hears once that settings cannot be saved.
TEST(Registry, UnreadableHiveIsNeverReplaced)
{
    // One pass with a FIFO and one with a folder at the hive path; each pass makes its own
    // ScopedSettings and NoticeLog, so notices are counted per pass.
    for (bool fifo : {true, false}) {
        ScopedSettings settings;
        const std::string& hive = settings.UserHive();
        NoticeLog log;
        MakeUserFolder(settings);
        if (fifo) mkfifo(hive.c_str(), 0600);
        else mkdir(hive.c_str(), 0700);
        // The hive path is also the FIFO that ReturnsWithoutWaitingOn opens to free a call stuck
        // on it.
        EXPECT_TRUE(testsupport::ReturnsWithoutWaitingOn(hive, [] {
            SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
            EXPECT_EQ(ReadRegistryString("Settings", "LastUserFolder", ".").value(), ".");
            EXPECT_FALSE(WriteRegistryDword("Settings", "StartDlg", 1));
            // The session keeps what it could not save.
            EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 0), 1u);
        }));
        // lstat confirms that the FIFO or folder is still in place. Only one CannotSave notice is
        // expected, even though two reads and a write each touched the hive.
        EXPECT_EQ(KindOf(hive), fifo ? S_IFIFO : S_IFDIR);
        EXPECT_EQ(KindOf(hive + ".corrupt"), 0u) << "nothing moved aside";
        const auto notices = log.About(hive);
        ASSERT_EQ(notices.size(), 1u) << (fifo ? "fifo" : "folder");
        EXPECT_EQ(notices[0].kind, HiveNotice::Kind::CannotSave);
    }
}

// A settings folder that cannot be made (a file stands in its place): the write fails, the
// value lives on for the session and the user is told once.
TEST(Registry, UnwritableUserHiveIsReportedOnce)
{
    ScopedSettings settings;
    NoticeLog log;
    // A plain file named config blocks the folders of the user hive, so both writes fail. Reads
    // still return the written values for the session, and a single notice covers both failures.
    WriteFile(settings.Dir() / "config", "not a folder");
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    EXPECT_FALSE(WriteRegistryString("Settings", "LastUserFolder", "/photos"));
    EXPECT_FALSE(WriteRegistryDword("Settings", "StartDlg", 1));
    EXPECT_EQ(ReadRegistryString("Settings", "LastUserFolder", nullptr).value(), "/photos");
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 0), 1u);
    EXPECT_EQ(log.About(settings.UserHive()).size(), 1u);
    // The machine's settings may be read-only on purpose: no message for them.
    const std::string machine = settings.Dir() / "config/machine.reg";
    // The machine hive is placed under the blocked config as well, so its write fails the same
    // way; ScopedSettings' destructor restores this variable afterwards.
    setenv("KOLAJU_MACHINE_REG", machine.c_str(), 1);
    SetRegistryRoot(Hive::LocalMachine, kCacheRoot);
    EXPECT_FALSE(WriteRegistryDword("", "Limit", 1));
    EXPECT_TRUE(log.About(machine).empty());
}

TEST(Registry, UnwritableHiveStillGivesDefaults)
{
    if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    ScopedSettings settings;
    std::string folder = settings.Dir() / "ro";
    // Mode 0555 lets the folder be read but not written: the read must still return the default
    // 16777216 and the write must fail.
    mkdir(folder.c_str(), 0555);
    setenv("KOLAJU_MACHINE_REG", (folder + "/machine.reg").c_str(), 1);
    SetRegistryRoot(Hive::LocalMachine, kCacheRoot);
    EXPECT_EQ(ReadRegistryDword("", "Limit", 16777216), 16777216u);
    EXPECT_FALSE(WriteRegistryDword("", "Limit", 1));
}

// The classes root with key .KJU returns nothing on read and refuses writes, even with empty key
// and value names.
TEST(Registry, ClassesRootHoldsNothing)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::ClassesRoot, ".KJU");
    EXPECT_FALSE(ReadRegistryString("", "", nullptr));
    EXPECT_FALSE(WriteRegistryString("", "", "Kolaju.Document"));
}

// Several processes write different values into the same hive at the same time.
TEST(Registry, ConcurrentWritersLoseNothing)
{
    ScopedSettings settings;
    // Each child writes 40 dwords under its own key with value p*1000+i, so child 2's value V4 is
    // 2004, and exits 0 only if every write succeeded.
    constexpr int kProcesses = 6, kWrites = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // _exit ends the child without running exit handlers or flushing the stdio buffers it
        // copied from the parent.
        if (pid == 0) {
            SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
            bool ok = true;
            for (int i = 0; i < kWrites; ++i)
                ok &= WriteRegistryDword("Proc" + std::to_string(p), "V" + std::to_string(i), std::uint32_t(p * 1000 + i));
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The parent sets its root only after every child has ended. It reads all 240 values with
    // default 0xFFFFFFFF, which no written value equals, so any lost write fails.
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(ReadRegistryDword("Proc" + std::to_string(p), "V" + std::to_string(i), 0xFFFFFFFF),
                      std::uint32_t(p * 1000 + i));
}

// Input uses the version-5 header, CRLF line ends, a comment line, @ for the unnamed value and a
// hex list continued after a trailing backslash; lookups with a lower-case path and name must
// still find the values.
TEST(RegFile, ParsesWhatOtherToolsWrite)
{
    const char* text =
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; a comment\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvo Corporation\\Kolaju\\2.0\\Template]\r\n"
        "\"BaseDir1\"=\"/usr/share/kolaju/Template\"\r\n"
        "@=\"default\"\r\n"
        "\"Bytes\"=hex:01,02,\\\r\n"
        "  03,ff\r\n";
    auto doc = platform::RegDocument::Parse(text);
    ASSERT_TRUE(doc);
    const auto* key = doc->FindKey("hkey_local_machine\\software\\orvo corporation\\kolaju\\2.0\\template");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->Find("basedir1")->text, "/usr/share/kolaju/Template");
    // The @ entry is found under the empty name.
    EXPECT_EQ(key->Find("")->text, "default");
    EXPECT_EQ(key->Find("Bytes")->bytes, (std::vector<std::uint8_t>{1, 2, 3, 0xff}));
}

// Names are found without regard to case, keep the case they were first written with, and
// keys and values keep their first place when they come again.
TEST(RegFile, RepeatedNamesKeepTheirFirstPlaceAndCase)
{
    // Key A comes again in lower case and merges into the first section. ONE sets One to 11 (0x0b)
    // but keeps its first-written name and place, and Three is appended after Two.
    auto doc = platform::RegDocument::Parse(
        "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"One\"=dword:00000001\n\"Two\"=\"2\"\n"
        "[HKEY_CURRENT_USER\\B]\n\"x\"=\"b\"\n"
        "[hkey_current_user\\a]\n\"ONE\"=dword:0000000b\n\"Three\"=hex:03\n");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->Keys().size(), 2u);
    const platform::RegKey& a = doc->Keys()[0];
    EXPECT_EQ(a.Path(), "HKEY_CURRENT_USER\\A");
    ASSERT_EQ(a.Values().size(), 3u);
    EXPECT_EQ(a.Values()[0].name, "One");
    EXPECT_EQ(a.Values()[0].dword, 11u);
    EXPECT_EQ(a.Values()[2].name, "Three");
    // Setting X on key B, which holds x, replaces that value's type and data but keeps the name x.
    // Serialize writes the REGEDIT4 header, a blank line before each key, and keys in first-seen
    // order.
    doc->Key("HKEY_CURRENT_USER\\b").Set(platform::RegValue::Dword("X", 5));
    EXPECT_EQ(doc->Serialize(),
              "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"One\"=dword:0000000b\n\"Two\"=\"2\"\n\"Three\"=hex:03\n"
              "\n[HKEY_CURRENT_USER\\B]\n\"x\"=dword:00000005\n");

    // Many keys and values: every one is found again.
    std::string text = "REGEDIT4\n";
    // 50 keys of 400 values each, sampled every 7th key and every 13th value, check that lookups
    // stay correct in a large document.
    for (int k = 0; k < 50; ++k) {
        text += "[HKEY_CURRENT_USER\\Key" + std::to_string(k) + "]\n";
        for (int v = 0; v < 400; ++v)
            text += "\"Value" + std::to_string(v) + "\"=\"" + std::to_string(k) + "." + std::to_string(v) + "\"\n";
    }
    auto big = platform::RegDocument::Parse(text);
    ASSERT_TRUE(big);
    for (int k = 0; k < 50; k += 7) {
        const auto* key = big->FindKey("hkey_current_user\\KEY" + std::to_string(k));
        ASSERT_TRUE(key);
        EXPECT_EQ(key->Values().size(), 400u);
        for (int v = 0; v < 400; v += 13) {
            const auto* value = key->Find("VALUE" + std::to_string(v));
            ASSERT_TRUE(value);
            EXPECT_EQ(value->text, std::to_string(k) + "." + std::to_string(v));
        }
    }
}

// Refused in turn: empty text, an unknown header, a value before any key, a bad dword, an
// unterminated string, an unclosed key bracket and a single hex digit.
TEST(RegFile, RejectsBrokenFiles)
{
    for (const char* text : {"", "REGEDIT5\n", "REGEDIT4\n\"a\"=\"b\"\n", "REGEDIT4\n[K]\n\"a\"=dword:xyz\n",
                             "REGEDIT4\n[K]\n\"a\"=\"unterminated\n", "REGEDIT4\n[K\n", "REGEDIT4\n[K]\n\"a\"=hex:1\n"})
        EXPECT_FALSE(platform::RegDocument::Parse(text)) << text;
}

// Under /usr/bin the machine hive is looked up in /etc; any other bin folder gets ../etc joined to
// it, left unnormalized.
TEST(Registry, InstalledProgramsFindTheMachineSettingsOfTheirPrefix)
{
    EXPECT_EQ(platform::InstalledMachineHivePath("/usr/bin"), "/etc/kolaju/machine.reg");
    EXPECT_EQ(platform::InstalledMachineHivePath("/usr/local/bin"), "/usr/local/bin/../etc/kolaju/machine.reg");
    EXPECT_EQ(platform::InstalledMachineHivePath("/tmp/root/usr/bin"), "/tmp/root/usr/bin/../etc/kolaju/machine.reg");
}
