// Test entry point: a private home folder for the whole test program, then GoogleTest.
#include <cstdlib>
#include <gmock/gmock.h>
#include <string>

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
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
