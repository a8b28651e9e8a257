// Helpers shared by the tests. Every test program starts in its own temporary home folder:
// HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_DATA_HOME and KOLAJU_MACHINE_REG point into it,
// so no test reads or writes the user's real settings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace testsupport {

// A fresh temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(std::string_view name) const { return m_path + "/" + std::string(name); }

private:
    std::string m_path;
};

// Points the hives at fresh files in a new temporary folder for the lifetime of the object
// and restores the previous environment afterwards.
class ScopedSettings {
public:
    ScopedSettings();
    ~ScopedSettings();
    const std::string& MachineHive() const { return m_machine; }
    const std::string& UserHive() const { return m_user; }
    const TempDir& Dir() const { return m_dir; }

private:
    TempDir m_dir;
    std::string m_machine, m_user;
    std::string m_oldConfig, m_oldMachine;
};

void WriteFile(const std::string& path, std::string_view data);
std::string ReadFile(const std::string& path);
void RemoveTree(const std::string& path);

// Runs call on another thread; true when it returns within a few seconds. Otherwise it is
// taken to wait on the FIFO at fifoPath: the FIFO is opened for reading and writing and closed
// again to release it, and the result is false (the test fails instead of hanging).
bool ReturnsWithoutWaitingOn(const std::string& fifoPath, const std::function<void()>& call);

// Source and build folders of the project (for fixtures and tools).
std::string SourceDir();
std::string BinaryDir();

}  // namespace testsupport
