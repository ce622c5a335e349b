// tcMutex: recursion, distinct ids and the owner field.
#include "base/tcMutex.h"

#include <gtest/gtest.h>

#include <thread>

TEST(tcMutex, RecursiveWithOwnerAndDistinctIds)
{
    tcMutex a, b;
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(a.owner(), 0);
    a.lock();
    // A second lock by the same thread does not block: the mutex is recursive.
    a.lock();
    EXPECT_EQ(a.owner(), tcMutex::current_thread_id());
    bool other_got_it = true;
    // try_lock from another thread must fail while this thread holds the lock.
    std::thread t([&] { other_got_it = a.try_lock(); });
    t.join();
    EXPECT_FALSE(other_got_it);
    a.unlock();
    // One unlock of two leaves the lock held; the owner is cleared only by the matching second
    // unlock.
    EXPECT_EQ(a.owner(), tcMutex::current_thread_id());
    a.unlock();
    EXPECT_EQ(a.owner(), 0);
}
