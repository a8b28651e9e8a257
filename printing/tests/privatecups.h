// A private CUPS scheduler for one test program: its own configuration, spool and socket in
// a temporary folder, run in the foreground as a child process and stopped when the program
// ends. CUPS_SERVER points at it (and nothing else) for the whole program, as libcups reads
// it once. Queues print to files through the file: device.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool IsRunning() const { return m_pid > 0 && m_ready; }
    const std::string& Folder() const { return m_folder; }

    // A queue printing into outputFile with the given printer description.
    bool AddQueue(const std::string& name, const std::string& ppd, const std::string& outputFile);
    // Stops the scheduler (its queues stay in its configuration) and starts it again.
    void Stop();
    bool Start();
    bool SetDefault(const std::string& name);
    bool RemoveQueue(const std::string& name);
    // Waits until no job is pending or printing; false after the time-out.
    bool WaitForJobs(int timeoutMs = 30000);
    int CompletedJobs();

private:
    std::string m_folder;
    std::string m_socket;
    pid_t m_pid = -1;
    bool m_ready = false;
};

// The process's private scheduler, started on first use (null when cupsd cannot run here).
PrivateCups* TheCups();

// Runs a program with arguments and waits; its exit status, or -1.
int RunProgram(const std::vector<std::string>& args);
