// The driver module as a client loads it, on the emulated printer (which it loads as a module
// of its own).
#include <gmock/gmock.h>

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"
#include "portdriver/driverabi.h"
#include "printersim/printer.h"

using namespace portdriver;

namespace {

class DriverModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets a fresh printer in a temporary folder, and Printer\Device names that
        // folder with the sim: prefix.
        ASSERT_TRUE(printersim::Printer::Create(printer.Path(), "QPX-R70", nullptr));
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        ASSERT_TRUE(WriteRegistryString("Printer", "Device", "sim:" + printer.Path()));
        Load();
    }
    void TearDown() override { Unload(); }
    void Load()
    {
        // Loads the driver from the lib folder under the build's binary folder.
        m_handle = dlopen((testsupport::BinaryDir() + "/lib/" + kModuleFile).c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(m_handle) << dlerror();
        m_call = reinterpret_cast<DeviceIoControlFn>(dlsym(m_handle, kEntryPoint));
        ASSERT_TRUE(m_call);
        // A successful version call shows that the entry point answers.
        EXPECT_EQ(Call(kGetVersion, {}, 0), kResultSuccess);
    }
    void Unload()
    {
        if (!m_handle) return;
        // Unloading without a release first is how TheLastCloseGivesBackAForgottenClaim tests that
        // this close gives the claim back.
        EXPECT_EQ(Call(kCloseHandle, {}, 0), kResultClosed);
        dlclose(m_handle);
        m_handle = nullptr;
    }
    std::uint32_t Call(std::uint32_t code, std::vector<std::uint8_t> in, std::uint32_t outSize)
    {
        // out is resized and zeroed on every call, so it holds only this call's result.
        out.assign(outSize, 0);
        std::uint32_t returned = 0;
        return m_call(code, in.data(), std::uint32_t(in.size()), out.data(), outSize, &returned);
    }
    std::int32_t Claim()
    {
        // The input is LPT1's base 0x378, low byte first. The four output bytes are the handle,
        // little-endian.
        EXPECT_EQ(Call(kClaimPort, {0x78, 0x03}, 4), kResultSuccess);
        // out[3] is widened to unsigned before the 24-bit shift, so a top byte of 0x80 or more
        // cannot overflow int.
        return std::int32_t(out[0] | out[1] << 8 | out[2] << 16 | std::uint32_t(out[3]) << 24);
    }

    testsupport::ScopedSettings settings;
    testsupport::TempDir printer;
    std::vector<std::uint8_t> out;
    void* m_handle = nullptr;
    DeviceIoControlFn m_call = nullptr;
};

}  // namespace

TEST_F(DriverModule, ClaimsTheEmulatedPrinterOnLpt1)
{
    EXPECT_EQ(Call(kPortBases, {}, 6), kResultSuccess);
    // Example: the bases 0x378, 0x278 and 0 come back as six bytes, each low byte first.
    EXPECT_THAT(out, ::testing::ElementsAre(0x78, 0x03, 0x78, 0x02, 0, 0));
    std::int32_t handle = Claim();
    ASSERT_GT(handle, 0);
    // The claim keeps the printer folder locked, so a second open fails.
    EXPECT_FALSE(printersim::Printer::Open(printer.Path(), false));  // held while claimed
    EXPECT_EQ(Call(kReadStatus, {}, 1), kResultSuccess);
    EXPECT_EQ(out[0], 0xD8);  // idle: ready, nAck high, Select, nError high
    // Only the handle's low byte is sent, which holds for the small handles the emulated backend
    // gives.
    EXPECT_EQ(Call(kReleasePort, {std::uint8_t(handle), 0, 0, 0}, 4), kResultSuccess);
    EXPECT_EQ(out[0], 1);
    EXPECT_TRUE(printersim::Printer::Open(printer.Path(), false));
}

TEST_F(DriverModule, APrinterHeldByAnotherProgramGivesMinusTwo)
{
    auto other = printersim::Printer::Open(printer.Path(), false);
    ASSERT_TRUE(other);
    // A folder already held by another open makes the claim report kClaimInUse.
    EXPECT_EQ(Claim(), kClaimInUse);
    // Without a claim the call still succeeds, but the printer's control register keeps its idle
    // value 0x0C.
    EXPECT_EQ(Call(kWriteControl, {0x00}, 0), kResultSuccess);  // reaches no printer
    other.reset();
    auto p = printersim::Printer::Open(printer.Path(), false);
    EXPECT_EQ(p->ReadControl(), 0x0C);
}

TEST_F(DriverModule, TheLastCloseGivesBackAForgottenClaim)
{
    ASSERT_GT(Claim(), 0);
    // Unloads while the claim is still held.
    Unload();
    EXPECT_TRUE(printersim::Printer::Open(printer.Path(), false));
}

TEST_F(DriverModule, APortThatRefusesTheUserGivesMinusOne)
{
    {
        auto p = printersim::Printer::Open(printer.Path(), false);
        // The fault is stored when p goes out of scope, before the driver tries to claim.
        p->MutableFaults().portDenied = true;
    }
    EXPECT_EQ(Claim(), kClaimNoPort);
    // A refused claim must not leave the folder locked.
    EXPECT_TRUE(printersim::Printer::Open(printer.Path(), false));  // not left held
}

// The installed driver does not carry the emulated printer: it is in its own module, which
// the driver loads only for a sim: device.
TEST(DriverModuleFiles, TheEmulatorIsAModuleOfItsOwn)
{
    // Reads the module file as bytes and searches it for the text. An empty read fails the test.
    auto contains = [](const std::string& file, const std::string& text) {
        std::string bytes = testsupport::ReadFile(testsupport::BinaryDir() + "/lib/" + file);
        EXPECT_FALSE(bytes.empty()) << file;
        return bytes.find(text) != std::string::npos;
    };
    // The simulator's state file name appears only in the simulator module, not in the driver.
    EXPECT_FALSE(contains(kModuleFile, "state.txt"));
    EXPECT_TRUE(contains("libOrvoQPXsim.so", "state.txt"));
}

TEST_F(DriverModule, NoPrinterFolderMeansNoPort)
{
    Unload();
    {
        RegistryRootGuard root(Hive::LocalMachine, kProgramRoot);
        // A folder that does not exist, set before the driver is loaded again.
        WriteRegistryString("Printer", "Device", "sim:" + printer.Path() + "/none");
    }
    Load();
    EXPECT_EQ(Claim(), kClaimNoPort);
}

// A program started by its bare name (as the composition program starts its tools, or a shell
// finds them on PATH) still finds our modules beside it.
TEST(DriverModuleFiles, AProgramStartedByItsBareNameFindsTheModules)
{
    const std::string probe = testsupport::BinaryDir() + "/bin/portdriver_moduleprobe";
    // argv[0] is the bare name and the child starts in /. The probe therefore cannot find the
    // modules through the name it was started by or through the working directory.
    char name[] = "portdriver_moduleprobe";
    char* argv[] = {name, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, "/");
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, probe.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // An exit status of 0 from the probe means it found the modules.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
