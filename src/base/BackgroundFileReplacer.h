#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <thread>

namespace veldan {

// Replaces a file through its spare (ReplaceFileThroughSpare) on a worker thread, so that the
// caller can go on with work of its own while the disk flushes, and then waits for the outcome.
// One write at a time: beginning a write while another still runs waits for the earlier one
// first. A write's outcome is what Finish reports; a later write supersedes an earlier one whose
// outcome nobody collected (the file then holds the later bytes, or that write's failure is
// reported). The destructor waits for a running write. The object itself is used from one thread.
class BackgroundFileReplacer {
public:
    BackgroundFileReplacer() = default;
    ~BackgroundFileReplacer();
    BackgroundFileReplacer(const BackgroundFileReplacer&) = delete;
    BackgroundFileReplacer& operator=(const BackgroundFileReplacer&) = delete;

    // Starts replacing `path` with `bytes` (kept until the write is over).
    void Begin(const QString& path, const QString& spare, QByteArray bytes);
    // Waits for the write begun last and throws what it threw (FileWriteError); returns at once
    // when no write is pending. The outcome is reported once.
    void Finish();

private:
    void Join();

    QString path_, spare_;
    QByteArray bytes_;
    std::thread worker_;
    std::exception_ptr failure_;  // written by the worker, read after the join
};

}  // namespace veldan
