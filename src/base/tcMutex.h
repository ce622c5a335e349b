// tcMutex: the recursive lock of the parameter sets, with a diagnostic id and owner thread.
#pragma once

#include <atomic>
#include <mutex>

class tcMutex
{
public:
    tcMutex();
    tcMutex(const tcMutex&) = delete;
    tcMutex& operator=(const tcMutex&) = delete;

    void lock();
    void unlock();
    bool try_lock();

    int id() const { return m_id; }
    // Id of the thread holding the lock, 0 when free; for diagnostics ("owner: %d") only.
    int owner() const { return m_owner.load(std::memory_order_relaxed); }

    static int current_thread_id();

private:
    std::recursive_mutex m_mutex;
    int m_id;
    std::atomic<int> m_owner{0};
    int m_depth = 0;
};

// Scoped holder, usable with any lockable.
using tcMutexLocker = std::lock_guard<tcMutex>;
