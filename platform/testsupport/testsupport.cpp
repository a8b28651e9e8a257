/*
 * Implements the shared test helpers: temporary folders made by mkdtemp and removed depth-first,
 * and a settings scope that points XDG_CONFIG_HOME and the machine hive variable into such a
 * folder, then restores them. Also here are whole-file read and write, and a guard that runs a
 * call on a worker thread and frees it when it blocks on a FIFO.
 */
#include "platform/testsupport/testsupport.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {
// nftw stops the walk as soon as this returns nonzero, so the first entry that cannot be removed
// ends the removal.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Env gives an empty string for an unset variable, so a variable that was set but empty is unset
// on restore.
void SetOrUnset(const char* name, const std::string& value)
{
    if (value.empty()) unsetenv(name);
    else setenv(name, value.c_str(), 1);
}
}  // namespace

TempDir::TempDir()
{
    std::string base = Env("TMPDIR").empty() ? "/tmp" : Env("TMPDIR");
    std::string templ = base + "/kolaju-test-XXXXXX";
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    m_path = templ;
}

TempDir::~TempDir() { RemoveTree(m_path); }

// FTW_DEPTH visits a folder's contents before the folder so remove() finds it empty, and FTW_PHYS
// removes symlinks themselves rather than their targets; 16 caps the descriptors nftw keeps open.
void RemoveTree(const std::string& path) { nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// m_dir is declared first, so it exists before m_machine and m_user are built from it, and the old
// values are read before the body overwrites them.
ScopedSettings::ScopedSettings()
    : m_machine(m_dir / "machine.reg"), m_user(m_dir / "config/kolaju/user.reg"),
      m_oldConfig(Env("XDG_CONFIG_HOME")), m_oldMachine(Env("KOLAJU_MACHINE_REG"))
{
    setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
    setenv("KOLAJU_MACHINE_REG", m_machine.c_str(), 1);
}

ScopedSettings::~ScopedSettings()
{
    SetOrUnset("XDG_CONFIG_HOME", m_oldConfig);
    SetOrUnset("KOLAJU_MACHINE_REG", m_oldMachine);
}

void WriteFile(const std::string& path, std::string_view data)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(data.data(), std::streamsize(data.size()));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool ReturnsWithoutWaitingOn(const std::string& fifoPath, const std::function<void()>& call)
{
    std::promise<void> done;
    std::future<void> returned = done.get_future();
    std::thread worker([&] {
        call();
        done.set_value();
    });
    // inTime reflects only this first five-second wait; the loop below merely frees the worker so
    // that join cannot hang.
    bool inTime = returned.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // A reader and a writer that come and go end a wait in open() on either side, give end
    // of file to read() and take what write() sends.
    while (returned.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        int reader = ::open(fifoPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int writer = ::open(fifoPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        returned.wait_for(std::chrono::milliseconds(50));
        if (writer >= 0) ::close(writer);
        if (reader >= 0) ::close(reader);
    }
    // The join must come before returning because the worker refers to call and done by reference.
    worker.join();
    return inTime;
}

std::string SourceDir() { return Env("KOLAJU_SOURCE_DIR"); }
std::string BinaryDir() { return Env("KOLAJU_BINARY_DIR"); }

}  // namespace testsupport
