/*
 * Runs Run on a std::thread and lets other threads ask it to stop and wait for its end. One mutex
 * and condition variable serve both directions. Stop raises the stop flag and notifies, which
 * wakes WaitForStop inside Run. The thread's end stores the exit code, clears m_running and
 * notifies, which wakes Stop.
 */
#include "sources/thread.h"

#include <chrono>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

CThread::~CThread() { Stop(INFINITE); }

bool CThread::Start(unsigned)
{
    if (m_running.load()) return false;
    if (m_thread.joinable()) m_thread.join();  // the previous pass ended by itself
    m_stopRequested.store(false);
    m_exitCode.store(STILL_ACTIVE);
    // Set before the thread exists: set afterwards, a thread that ended at once would have cleared
    // it first and left it true for good.
    m_running.store(true);
    try {
        m_thread = std::thread(&CThread::ThreadMain, this);
    } catch (const std::system_error&) {
        m_running.store(false);
        return false;
    }
    return true;
}

void CThread::ThreadMain()
{
    m_tid.store(pid_t(syscall(SYS_gettid)));
    ApplyPriority();
    std::uint32_t code = Run();
    // Taken so that Stop cannot miss this notify between testing its predicate and starting to
    // wait.
    std::lock_guard guard(m_mutex);
    m_exitCode.store(code);
    m_running.store(false);
    m_tid.store(0);
    m_changed.notify_all();
}

std::uint32_t CThread::Stop(std::uint32_t timeoutMs)
{
    if (!m_thread.joinable()) return m_exitCode.load();
    {
        std::unique_lock lock(m_mutex);
        m_stopRequested.store(true, std::memory_order_release);
        m_changed.notify_all();
        if (timeoutMs == INFINITE) {
            m_changed.wait(lock, [&] { return !m_running.load(); });
        } else if (timeoutMs != 0) {
            m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return !m_running.load(); });
        }
    }
    // After a timeout the thread stays joinable for the next Stop, Start or the destructor.
    if (!m_running.load()) m_thread.join();
    return m_exitCode.load();
}

bool CThread::WaitForStop(std::uint32_t timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return IsStopRequested(); });
}

void CThread::SetPriority(int priority)
{
    m_priority.store(priority);
    if (m_running.load()) ApplyPriority();
}

void CThread::ApplyPriority()
{
    pid_t tid = m_tid.load();
    if (tid == 0) return;
    // Idle priority: the thread only runs when nothing else wants the processor.
    sched_param param {};
    // Both policies take a static priority of 0, hence the zeroed param.
    int policy = m_priority.load() <= THREAD_PRIORITY_IDLE ? SCHED_IDLE : SCHED_OTHER;
    sched_setscheduler(tid, policy, &param);
}
