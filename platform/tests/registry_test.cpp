#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/regfile.h"
#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"

using testsupport::ReadFile;
using testsupport::ScopedSettings;
using testsupport::WriteFile;

TEST(Registry, DefaultsAreWrittenBackAndReadAgain)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 0), 0u);
    EXPECT_EQ(ReadRegistryString("Settings", "LastUserFolder", ".").value(), ".");
    std::vector<std::uint8_t> colours(64, 0xAB);
    EXPECT_EQ(ReadRegistryBinary("Attrib", "CustColors", &colours, 64).value(), colours);

    std::string text = ReadFile(settings.UserHive());
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\SOFTWARE\\Orvo Corporation\\Kolaju\\2.0\\Settings]"), std::string::npos);
    EXPECT_NE(text.find("\"StartDlg\"=dword:00000000"), std::string::npos);
    EXPECT_NE(text.find("\"LastUserFolder\"=\".\""), std::string::npos);

    // Stored values win over later defaults.
    EXPECT_EQ(ReadRegistryDword("Settings", "StartDlg", 7), 0u);
    EXPECT_EQ(ReadRegistryString("Settings", "LastUserFolder", "/x").value(), ".");
}

TEST(Registry, MissingWithoutDefaultIsReportedAndNotWritten)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::LocalMachine, kProgramRoot);
    EXPECT_FALSE(ReadRegistryString("Template", "BaseDir1", nullptr));
    EXPECT_FALSE(ReadRegistryBinary("View", "MainWindow", nullptr, 44));
    EXPECT_FALSE(testsupport::ReadFile(settings.MachineHive()).find("BaseDir1") != std::string::npos);
}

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

TEST(Registry, WrongTypeIsReplacedByTheDefault)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Settings", "EraserPattern", "big");
    EXPECT_EQ(ReadRegistryDword("Settings", "EraserPattern", 2), 2u);
    EXPECT_EQ(ReadRegistryDword("Settings", "EraserPattern", 5), 2u);
}

TEST(Registry, StringsAreCutAtTheBufferWithoutSplittingACharacter)
{
    ScopedSettings settings;
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    WriteRegistryString("Attrib", "name", "山田太郎");  // 3 bytes per character
    EXPECT_EQ(ReadRegistryString("Attrib", "name", nullptr, 8).value(), "山田");
    EXPECT_EQ(ReadRegistryString("Attrib", "name", nullptr, 7).value(), "山田");
    EXPECT_EQ(ReadRegistryString("Attrib", "name", nullptr, 6).value(), "山");
}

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
    EXPECT_NE(ReadFile(settings.MachineHive()).find("ThumbCache\\1.0]\n\"Limit\"=dword:000004d2"), std::string::npos);
    EXPECT_NE(ReadFile(settings.UserHive()).find("\"StartDlg\"=dword:00000001"), std::string::npos);
}

TEST(Registry, CorruptFileIsMovedAsideNotOverwritten)
{
    ScopedSettings settings;
    WriteFile(settings.MachineHive(), "this is not a settings file\n");
    SetRegistryRoot(Hive::LocalMachine, kProgramRoot);
    EXPECT_EQ(ReadRegistryString("Transparent", "MaskFolder", "/masks").value(), "/masks");
    EXPECT_EQ(ReadFile(settings.MachineHive() + ".corrupt"), "this is not a settings file\n");
    EXPECT_EQ(ReadRegistryString("Transparent", "MaskFolder", nullptr).value(), "/masks");
}

TEST(Registry, UnwritableHiveStillGivesDefaults)
{
    if (geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    ScopedSettings settings;
    std::string folder = settings.Dir() / "ro";
    mkdir(folder.c_str(), 0555);
    setenv("KOLAJU_MACHINE_REG", (folder + "/machine.reg").c_str(), 1);
    SetRegistryRoot(Hive::LocalMachine, kCacheRoot);
    EXPECT_EQ(ReadRegistryDword("", "Limit", 16777216), 16777216u);
    EXPECT_FALSE(WriteRegistryDword("", "Limit", 1));
}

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
    constexpr int kProcesses = 6, kWrites = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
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
    SetRegistryRoot(Hive::CurrentUser, kProgramRoot);
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_EQ(ReadRegistryDword("Proc" + std::to_string(p), "V" + std::to_string(i), 0xFFFFFFFF),
                      std::uint32_t(p * 1000 + i));
}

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
    EXPECT_EQ(key->Find("")->text, "default");
    EXPECT_EQ(key->Find("Bytes")->bytes, (std::vector<std::uint8_t>{1, 2, 3, 0xff}));
}

TEST(RegFile, RejectsBrokenFiles)
{
    for (const char* text : {"", "REGEDIT5\n", "REGEDIT4\n\"a\"=\"b\"\n", "REGEDIT4\n[K]\n\"a\"=dword:xyz\n",
                             "REGEDIT4\n[K]\n\"a\"=\"unterminated\n", "REGEDIT4\n[K\n", "REGEDIT4\n[K]\n\"a\"=hex:1\n"})
        EXPECT_FALSE(platform::RegDocument::Parse(text)) << text;
}

TEST(Registry, InstalledProgramsFindTheMachineSettingsOfTheirPrefix)
{
    EXPECT_EQ(platform::InstalledMachineHivePath("/usr/bin"), "/etc/kolaju/machine.reg");
    EXPECT_EQ(platform::InstalledMachineHivePath("/usr/local/bin"), "/usr/local/bin/../etc/kolaju/machine.reg");
    EXPECT_EQ(platform::InstalledMachineHivePath("/tmp/root/usr/bin"), "/tmp/root/usr/bin/../etc/kolaju/machine.reg");
}
