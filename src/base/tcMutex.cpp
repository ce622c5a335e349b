// tcMutex: process-wide id counter and owner bookkeeping around a recursive mutex.
#include "tcMutex.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace {
// Ids start at 1, and each constructed mutex takes the next one across all threads.
std::atomic<int> g_next_mutex_id{1};
}

tcMutex::tcMutex() : m_id(g_next_mutex_id.fetch_add(1))
{}

int tcMutex::current_thread_id()
{
    // thread_local caches the kernel thread id, so the system call runs once per thread.
    thread_local int tid = static_cast<int>(::syscall(SYS_gettid));
    return tid;
}

void tcMutex::lock()
{
    m_mutex.lock();
    if (m_depth++ == 0)
        m_owner.store(current_thread_id(), std::memory_order_relaxed);
}

bool tcMutex::try_lock()
{
    if (!m_mutex.try_lock())
        return false;
    if (m_depth++ == 0)
        m_owner.store(current_thread_id(), std::memory_order_relaxed);
    return true;
}

void tcMutex::unlock()
{
    // The owner is cleared while the lock is still held, so it cannot overwrite the owner set by
    // the next thread.
    if (--m_depth == 0)
        m_owner.store(0, std::memory_order_relaxed);
    m_mutex.unlock();
}
