#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "base/FileIo.h"

namespace veldan {

// Replaces a file through its spare (SpareFileReplacement) and lets the caller go on with work
// of its own while the disk flushes, then waits for the outcome. Begin writes the bytes into the
// spare on the caller's thread, which starts them on their way to disk; a worker thread waits for
// the flush and swaps the spare in. One write at a time: beginning a write while another still
// runs waits for the earlier one first. A write's outcome is what Finish reports; a later write
// supersedes an earlier one whose outcome nobody collected (the file then holds the later bytes,
// or that write's failure is reported). The destructor waits for a running write. The object
// itself is used from one thread.
//
// The worker is started with the first write and then waits for the next one: a thread started
// anew for every write is often not scheduled until its busy starter pauses. Even a waiting
// worker may find its processor asleep, and waking it can take as long as the write (seen on
// virtual machines), so a caller that knows a write is coming says so first (Prepare), and the
// disk is already writing when the worker starts.
class BackgroundFileReplacer {
public:
    BackgroundFileReplacer() = default;
    ~BackgroundFileReplacer();
    BackgroundFileReplacer(const BackgroundFileReplacer&) = delete;
    BackgroundFileReplacer& operator=(const BackgroundFileReplacer&) = delete;

    // A write will begin shortly: the worker wakes now and stays awake for it a little while.
    void Prepare();
    // Starts replacing `path` with `bytes` (not needed once this returns).
    void Begin(const QString& path, const QString& spare, const QByteArray& bytes);
    // Waits at most `timeout` for the write begun last to end; true when none runs any more (its
    // outcome is still Finish's to report).
    bool WaitFor(std::chrono::milliseconds timeout);
    // Waits for the write begun last and throws what it threw (FileWriteError); returns at once
    // when no write is pending. The outcome is reported once.
    void Finish();

    // Called on the worker before each write is flushed and swapped in: tests stand for a slow
    // disk with it. Empty by default.
    static void SetHoldForTests(std::function<void()> hold);

private:
    bool StartWorker();  // false when no thread can be had
    void WaitUntilIdle();
    void Complete();
    void Serve();  // the worker's loop

    // Set by the owner while no write runs; only the worker touches it while one runs.
    std::optional<SpareFileReplacement> replacement_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, ended_;
    // Changed under mutex_ (the two atomics are also watched without it by a worker kept awake):
    std::atomic<bool> handedOver_{false};  // a write waits for the worker to take it
    std::atomic<bool> stopping_{false};
    bool standby_ = false;  // a write is announced
    bool running_ = false;  // a write is handed over or under way
    std::exception_ptr failure_;  // the outcome of the last write
};

}  // namespace veldan
