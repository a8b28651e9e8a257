/*
 * Runs PPCLAIM on a detached worker thread and waits for it with a time limit. The Attempt is
 * shared by caller and worker, so it outlives whichever of them finishes first. Its abandoned
 * flag, set under the mutex, decides which side cleans up. g_pending stays set from the start of a
 * claim until the claim is settled: by the caller when the worker answers in time, otherwise by
 * the worker itself.
 */
#include "portdriver/ppdevclaim.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <sys/ioctl.h>
#include <linux/ppdev.h>
#include <thread>

namespace portdriver {

namespace {

std::atomic<bool> g_pending{false};

struct Attempt {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;  // the caller gave up waiting: the worker cleans up
    int result = 0, error = 0;
};

}  // namespace

bool PpdevClaimPending() { return g_pending.load(); }

ClaimResult ClaimPpdevPort(OsLayer& os, int& fd, int* error)
{
    if (g_pending.load()) {  // an earlier claim still waits for the port
        os.Close(fd);
        fd = -1;
        return ClaimResult::InUse;
    }
    auto attempt = std::make_shared<Attempt>();
    const int claimed = fd;
    g_pending = true;
    std::thread([&os, attempt, claimed] {
        int result = os.Ioctl(claimed, PPCLAIM, nullptr);
        // errno is read in the worker, where the ioctl set it, because each thread has its own
        // errno.
        int error = result == 0 ? 0 : errno;
        std::unique_lock lock(attempt->mutex);
        attempt->finished = true;
        attempt->result = result;
        attempt->error = error;
        if (!attempt->abandoned) {
            attempt->done.notify_one();  // the caller takes it from here
            return;
        }
        lock.unlock();
        if (result == 0) os.Ioctl(claimed, PPRELEASE, nullptr);
        os.Close(claimed);
        g_pending = false;
    }).detach();

    std::unique_lock lock(attempt->mutex);
    if (!attempt->done.wait_for(lock, std::chrono::milliseconds(os.ClaimLimitMilliseconds()),
                                [&] { return attempt->finished; })) {
        // The worker sees this flag once PPCLAIM returns, then releases and closes the descriptor
        // itself.
        attempt->abandoned = true;
        fd = -1;
        return ClaimResult::InUse;
    }
    g_pending = false;
    if (attempt->result == 0) return ClaimResult::Claimed;
    if (error) *error = attempt->error;
    return ClaimResult::Failed;
}

}  // namespace portdriver
