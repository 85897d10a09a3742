#include "base/BackgroundFileReplacer.h"

#include <system_error>
#include <utility>

namespace veldan {

namespace {

// How long a worker woken by Prepare stays awake for the write: longer than an item change takes
// to get its bytes ready.
constexpr std::chrono::milliseconds kStandby{10};

std::mutex holdMutex;
std::function<void()> holdForTests;

void HoldIfTestsAsk() {
    std::function<void()> hold;
    {
        const std::lock_guard<std::mutex> lock(holdMutex);
        hold = holdForTests;
    }
    if (hold) hold();
}

}  // namespace

void BackgroundFileReplacer::SetHoldForTests(std::function<void()> hold) {
    const std::lock_guard<std::mutex> lock(holdMutex);
    holdForTests = std::move(hold);
}

BackgroundFileReplacer::~BackgroundFileReplacer() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;  // a write handed over is still completed first
    }
    wake_.notify_one();
    worker_.join();
}

void BackgroundFileReplacer::WaitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return !running_; });
}

void BackgroundFileReplacer::Complete() {
    std::exception_ptr failure;
    try {
        replacement_->Complete();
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
            // Awake already when the write is handed over: a few milliseconds of polling at most,
            // once per announced write.
            standby_ = false;
            lock.unlock();
            const auto until = std::chrono::steady_clock::now() + kStandby;
            while (!handedOver_ && !stopping_ && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            lock.lock();
            continue;
        }
        standby_ = false;
        if (!handedOver_) return;
        handedOver_ = false;
        lock.unlock();
        HoldIfTestsAsk();
        Complete();
        ended_.notify_all();
        lock.lock();
    }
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

void BackgroundFileReplacer::Prepare() {
    if (!StartWorker()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        standby_ = true;
    }
    wake_.notify_one();
}

void BackgroundFileReplacer::Begin(const QString& path, const QString& spare, const QByteArray& bytes) {
    WaitUntilIdle();
    // No write runs, so the replacement is this thread's until the lock below hands it over.
    replacement_.emplace(path, spare);
    std::exception_ptr failure;
    try {
        replacement_->Write(bytes);
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure_ = failure;
        running_ = !failure;
    }
    if (failure) return;
    if (!StartWorker()) {
        Complete();  // no thread to be had: the write is completed here and now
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
    replacement_.reset();
    std::exception_ptr failure;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure = std::exchange(failure_, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

}  // namespace veldan
