// A small worker-thread class: Start runs Run on a new thread, Stop asks it to end (Run polls
// IsStopRequested) and waits. A thread that has finished by itself is joined by the next Start,
// Stop or the destructor; Stop's wait and the thread's end share only the state below, so a
// thread ending on its own never frees anything Stop waits on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

inline constexpr std::uint32_t STILL_ACTIVE = 259;
inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr std::uint32_t INFINITE = 0xFFFFFFFF;

class CThread {
public:
    CThread() = default;
    virtual ~CThread();  // derived classes call Stop(INFINITE) in theirs, before their fields go
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    bool Start(unsigned flags = 0);
    // Asks the thread to end and waits up to timeoutMs (0: no wait, INFINITE: until it ends);
    // the exit code (STILL_ACTIVE while it still runs).
    std::uint32_t Stop(std::uint32_t timeoutMs = INFINITE);
    void SetPriority(int priority);
    int GetPriority() const { return m_priority; }
    bool IsRunning() const { return m_running.load(); }
    std::uint32_t GetExitCode() const { return m_exitCode.load(); }

protected:
    virtual std::uint32_t Run() = 0;
    bool IsStopRequested() const { return m_stopRequested.load(std::memory_order_acquire); }
    // Waits until a stop is requested or the time passes; true when stopped.
    bool WaitForStop(std::uint32_t timeoutMs);

private:
    void ThreadMain();
    void ApplyPriority();

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;  // stop requested, or the thread ended
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<std::uint32_t> m_exitCode{0};
    std::atomic<int> m_priority{THREAD_PRIORITY_NORMAL};
    std::atomic<pid_t> m_tid{0};
};
