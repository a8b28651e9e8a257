/*
 * Runs a private CUPS scheduler for tests. The constructor builds a temporary server root with its
 * own config files and points the CUPS client environment at a Unix socket inside it. It then
 * starts cupsd in the foreground and polls that socket until the scheduler answers. Queue helpers
 * run lpadmin as child processes, which inherit that environment, and the job helpers ask the
 * scheduler through the CUPS API. A gtest global environment owns the one instance, which TheCups
 * creates on first use and which is torn down after the last test.
 */
#include "printing/tests/privatecups.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/testsupport/testsupport.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Opens the file, truncating it. If the file cannot be opened, the write fails silently.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

bool CanConnect(const std::string& socketPath)
{
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // addr is zeroed and at most one byte less than sun_path is copied, so the path is always
    // terminated. A longer path is cut short and the connect fails.
    socketPath.copy(addr.sun_path, sizeof addr.sun_path - 1);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

pid_t Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    // The argv pointers borrow from the args strings, so args must outlive the spawn. Standard
    // output goes to /dev/null, while standard error is left as is.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args)
{
    pid_t pid = Spawn(args);
    int status = 0;
    // Blocks until the child ends. It yields -1 when spawning or waiting fails or the child dies
    // by a signal, and otherwise the exit code.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PrivateCups::PrivateCups()
{
    char templ[] = "/tmp/kolaju-cups-XXXXXX";
    // If no folder can be made, m_folder stays empty, nothing is started, and the destructor has
    // no tree to remove.
    if (!mkdtemp(templ)) return;
    m_folder = templ;
    // When the tests run as root, cupsd runs the filters as "lp": the folders must be open to it.
    chmod(m_folder.c_str(), 0755);
    for (const char* sub : {"cache", "spool", "log", "state", "ppd", "out"}) mkdir((m_folder + "/" + sub).c_str(), 0755);
    // The mode given to mkdir is masked by the umask while chmod's is not, so tmp and out get
    // world-writable sticky modes through chmod.
    mkdir((m_folder + "/tmp").c_str(), 0);
    chmod((m_folder + "/tmp").c_str(), 01777);
    chmod((m_folder + "/out").c_str(), 01777);
    const std::string socketPath = m_folder + "/cups.sock";
    Write(m_folder + "/cupsd.conf",
          "LogLevel warn\nListen " + socketPath +
              "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nMaxJobs 100\nPreserveJobFiles No\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    Write(m_folder + "/cups-files.conf",
          "ServerRoot " + m_folder + "\nCacheDir " + m_folder + "/cache\nStateDir " + m_folder +
              "/state\nRequestRoot " + m_folder + "/spool\nTempDir " + m_folder + "/tmp\nAccessLog " + m_folder +
              "/log/access_log\nErrorLog " + m_folder + "/log/error_log\nPageLog " + m_folder +
              "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice Yes\nSandboxing Relaxed\n");
    m_socket = socketPath;
    // The client library and every lpadmin spawned later in this process talk to the private
    // socket instead of the machine's scheduler.
    setenv("CUPS_SERVER", socketPath.c_str(), 1);
    // Settings root saves lpoptions here, not in the machine's own CUPS folder.
    setenv("CUPS_SERVERROOT", m_folder.c_str(), 1);
    // These variables can name a default destination that would otherwise override the private
    // scheduler's default.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    Start();
}

bool PrivateCups::Start()
{
    // A later call returns the result of the first start without forking again, even when that
    // first start timed out while the child was still alive.
    if (m_pid > 0) return m_ready;
    m_ready = false;
    // The scheduler dies with the test program, even when the program crashes.
    const std::string conf = m_folder + "/cupsd.conf", files = m_folder + "/cups-files.conf";
    const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    // fork and exec are used instead of Spawn so the child can request SIGKILL on its parent's
    // death before exec. With -f the pid is the scheduler itself.
    m_pid = fork();
    if (m_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execvp("cupsd", const_cast<char* const*>(argv));
        // If exec fails, the child exits with 127, which the poll below sees as an early exit.
        _exit(127);
    }
    if (m_pid < 0) return false;
    // Polls for up to about 5 s, 200 times 25 ms. If the child has exited, the pid is cleared so a
    // later Start can fork again.
    for (int i = 0; i < 200 && !m_ready; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        m_ready = CanConnect(m_socket);
        if (!m_ready) std::this_thread::sleep_for(25ms);
    }
    return m_ready;
}

void PrivateCups::Stop()
{
    if (m_pid <= 0) return;
    // Asks politely first and polls for up to about 2 s, 100 times 20 ms. If the process still
    // answers kill(pid, 0), it is killed and reaped with a blocking wait.
    kill(m_pid, SIGTERM);
    int status;
    for (int i = 0; i < 100 && waitpid(m_pid, &status, WNOHANG) != m_pid; ++i) std::this_thread::sleep_for(20ms);
    if (kill(m_pid, 0) == 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
    }
    m_pid = -1;
    m_ready = false;
}

PrivateCups::~PrivateCups()
{
    Stop();
    // The scheduler is stopped before the tree is removed, so nothing is still writing into it.
    if (!m_folder.empty()) testsupport::RemoveTree(m_folder);
}

bool PrivateCups::AddQueue(const std::string& name, const std::string& ppd, const std::string& outputFile)
{
    return RunProgram({"lpadmin", "-p", name, "-E", "-v", "file://" + outputFile, "-P", ppd}) == 0;
}

bool PrivateCups::SetDefault(const std::string& name) { return RunProgram({"lpadmin", "-d", name}) == 0; }

bool PrivateCups::RemoveQueue(const std::string& name) { return RunProgram({"lpadmin", "-x", name}) == 0; }

bool PrivateCups::WaitForJobs(int timeoutMs)
{
    // Asks the scheduler every 50 ms, so a timeout of 1000 ms means at most 20 queries. It returns
    // true as soon as no active job is left.
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        cups_job_t* jobs = nullptr;
        int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(count, jobs);
        if (count == 0) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

int PrivateCups::CompletedJobs()
{
    cups_job_t* jobs = nullptr;
    int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_COMPLETED);
    int done = 0;
    // The completed filter can also return jobs that ended without completing, so only jobs whose
    // state is completed are counted.
    for (int i = 0; i < count; ++i) done += jobs[i].state == IPP_JSTATE_COMPLETED;
    cupsFreeJobs(count, jobs);
    return done;
}

namespace {

// Owns the scheduler for the test program and stops it after the last test.
class CupsEnvironment : public ::testing::Environment {
public:
    // Resetting runs the destructor, which stops the scheduler and removes its folder after all
    // tests.
    void TearDown() override { cups.reset(); }
    std::unique_ptr<PrivateCups> cups;
};

// Registered during static initialisation so it exists before any test calls TheCups. gtest takes
// ownership of it.
CupsEnvironment* g_environment = static_cast<CupsEnvironment*>(::testing::AddGlobalTestEnvironment(new CupsEnvironment));

}  // namespace

PrivateCups* TheCups()
{
    // The scheduler is made only on the first call and then reused. A null result lets a test skip
    // when it is not running, and this function never retries the start.
    if (!g_environment->cups) g_environment->cups = std::make_unique<PrivateCups>();
    return g_environment->cups->IsRunning() ? g_environment->cups.get() : nullptr;
}
