#include "base/BackgroundFileReplacer.h"

#include <system_error>
#include <utility>

#include "base/FileIo.h"

namespace veldan {

namespace {

// How long a worker woken by Prepare stays awake for the write: longer than an item change takes
// to get its bytes ready.
constexpr std::chrono::milliseconds kStandby{10};

}  // namespace

BackgroundFileReplacer::~BackgroundFileReplacer() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;  // a write handed over is still made first
    }
    wake_.notify_one();
    worker_.join();
}

bool BackgroundFileReplacer::StartWorker() {
    if (worker_.joinable()) return true;
    try {
        worker_ = std::thread(&BackgroundFileReplacer::Serve, this);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void BackgroundFileReplacer::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return !running_; });
}

void BackgroundFileReplacer::Write() {
    std::exception_ptr failure;
    try {
        ReplaceFileThroughSpare(path_, spare_, bytes_);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    failure_ = failure;
    running_ = false;
}

void BackgroundFileReplacer::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return handedOver_ || standby_ || stopping_; });
        if (standby_ && !handedOver_ && !stopping_) {
            // Awake when the write is handed over: a few milliseconds of polling at most, once
            // per announced write.
            standby_ = false;
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + kStandby;
            while (!handedOver_ && !stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            lock.lock();
            continue;
        }
        standby_ = false;
        if (!handedOver_) return;  // stopping, and nothing left to write
        handedOver_ = false;
        lock.unlock();
        Write();
        ended_.notify_all();
        lock.lock();
    }
}

void BackgroundFileReplacer::Prepare() {
    if (!StartWorker()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        standby_ = true;
    }
    wake_.notify_one();
}

void BackgroundFileReplacer::Begin(const QString& path, const QString& spare, QByteArray bytes) {
    WaitUntilIdle();
    // No write runs: what the worker reads is this thread's to set (the lock below hands it over).
    path_ = path;
    spare_ = spare;
    bytes_ = std::move(bytes);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure_ = nullptr;
        running_ = true;
    }
    if (!StartWorker()) {
        Write();  // no thread to be had: the write is made here and now
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        handedOver_ = true;
    }
    wake_.notify_one();
}

bool BackgroundFileReplacer::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, timeout, [this] { return !running_; });
}

void BackgroundFileReplacer::Finish() {
    WaitUntilIdle();
    // Released here, on the owner's thread, once the worker is done with them.
    path_.clear();
    spare_.clear();
    bytes_.clear();
    std::exception_ptr failure;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure = std::exchange(failure_, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace veldan
