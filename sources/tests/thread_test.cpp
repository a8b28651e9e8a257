// The worker-thread class: start, cooperative stop, ending by itself, restarting.
#include <atomic>
#include <gmock/gmock.h>

#include "sources/thread.h"

namespace {
class CCounting : public CThread {
public:
    ~CCounting() override { Stop(INFINITE); }
    std::atomic<int> passes{0};
    std::atomic<bool> forever{false};

protected:
    std::uint32_t Run() override
    {
        ++passes;
        while (forever && !IsStopRequested()) WaitForStop(1000);
        return IsStopRequested() ? 7 : 0;
    }
};
}  // namespace

TEST(Thread, StopsCooperatively)
{
    CCounting t;
    t.forever = true;
    t.SetPriority(THREAD_PRIORITY_IDLE);
    ASSERT_TRUE(t.Start());
    EXPECT_FALSE(t.Start());  // already running
    EXPECT_EQ(t.Stop(INFINITE), 7u);
    EXPECT_FALSE(t.IsRunning());
    EXPECT_EQ(t.Stop(INFINITE), 7u);  // nothing runs: the exit code again
}

TEST(Thread, EndsByItselfAndStartsAgain)
{
    CCounting t;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(t.Start() || t.IsRunning());
        if (i % 2) t.Stop(INFINITE);  // sometimes racing the thread's own end
        while (t.IsRunning()) std::this_thread::yield();
        EXPECT_EQ(t.GetExitCode() == 0 || t.GetExitCode() == 7, true);
    }
    EXPECT_GE(t.passes.load(), 25);
}

TEST(Thread, StopWithoutWaiting)
{
    CCounting t;
    t.forever = true;
    ASSERT_TRUE(t.Start());
    t.forever = false;
    std::uint32_t code = t.Stop(0);
    EXPECT_TRUE(code == STILL_ACTIVE || code == 7u);
    // The destructor waits for the end.
}
