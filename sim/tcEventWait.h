// Waiting for something the unit or the link does, for tests and benchmarks run against the stand-in
// unit: the condition is looked at every millisecond while the caller's Qt events (queued calls from the
// receive thread) keep running, until it holds or a generous deadline passes.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <thread>

template <typename Pred>
bool wait_for_event(Pred pred, int timeout_ms = 10000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
