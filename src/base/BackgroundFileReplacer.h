#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace veldan {

// Replaces a file through its spare (ReplaceFileThroughSpare) on a worker thread, so that the
// caller can go on with work of its own while the disk flushes, and then waits for the outcome.
// One write at a time: beginning a write while another still runs waits for the earlier one
// first. A write's outcome is what Finish reports; a later write supersedes an earlier one whose
// outcome nobody collected (the file then holds the later bytes, or that write's failure is
// reported). The destructor waits for a running write. The object itself is used from one thread.
//
// The worker is started once and waits for the next write: a thread started anew for every write
// is often not scheduled until its busy starter pauses, which takes the overlap away. For the same
// reason a caller that knows a write is coming says so first (Prepare): a worker woken only when
// the bytes are ready may find its processor asleep, and waking it can take as long as the write.
class BackgroundFileReplacer {
public:
    BackgroundFileReplacer() = default;
    ~BackgroundFileReplacer();
    BackgroundFileReplacer(const BackgroundFileReplacer&) = delete;
    BackgroundFileReplacer& operator=(const BackgroundFileReplacer&) = delete;

    // A write will begin shortly: the worker wakes now and stays awake for it a little while.
    void Prepare();
    // Starts replacing `path` with `bytes` (kept until the write is over).
    void Begin(const QString& path, const QString& spare, QByteArray bytes);
    // Waits at most `timeout` for the write begun last to end; true when none runs any more (its
    // outcome is still Finish's to report).
    bool WaitFor(std::chrono::milliseconds timeout);
    // Waits for the write begun last and throws what it threw (FileWriteError); returns at once
    // when no write is pending. The outcome is reported once.
    void Finish();

private:
    bool StartWorker();  // false when no thread can be had
    void WaitUntilIdle();
    void Write();
    void Serve();  // the worker's loop

    // Set by the owner while no write runs; the worker only reads them during a write and never
    // copies or releases them: the bytes may share their buffer with the caller's, which the
    // owner alone may then change (a change copies it first) or release.
    QString path_, spare_;
    QByteArray bytes_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, ended_;
    // Changed under mutex_; the atomics are also watched without it by a worker kept awake.
    std::atomic<bool> handedOver_{false};  // a write waits for the worker to take it
    std::atomic<bool> stopping_{false};
    bool standby_ = false;  // a write is announced
    bool running_ = false;  // a write is handed over or under way
    std::exception_ptr failure_;  // the outcome of the last write
};

}  // namespace veldan
