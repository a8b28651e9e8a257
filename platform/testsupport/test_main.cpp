// Test entry point: a private home folder for the whole test program, then GoogleTest.
#include <cstdlib>
#include <gmock/gmock.h>
#include <string>
#include <unistd.h>

#include "platform/testsupport/testsupport.h"

int main(int argc, char** argv)
{
    testsupport::TempDir home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("KOLAJU_MACHINE_REG", (home / "machine.reg").c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // CTest passes only the first variable of a test's environment list through
    // gtest_discover_tests, so the project folders are also known here (tests live in <build>/bin).
    if (!std::getenv("KOLAJU_SOURCE_DIR")) setenv("KOLAJU_SOURCE_DIR", KOLAJU_TEST_SOURCE_DIR, 1);
    if (!std::getenv("KOLAJU_BINARY_DIR")) {
        char exe[4096];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::string path(exe, n > 0 ? std::size_t(n) : 0);
        path = path.substr(0, path.rfind('/'));  // <build>/bin
        setenv("KOLAJU_BINARY_DIR", path.substr(0, path.rfind('/')).c_str(), 1);
    }
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
