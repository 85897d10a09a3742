#include "base/BackgroundFileReplacer.h"

#include <system_error>
#include <utility>

#include "base/FileIo.h"

namespace veldan {

BackgroundFileReplacer::~BackgroundFileReplacer() { Join(); }

void BackgroundFileReplacer::Join() {
    if (worker_.joinable()) worker_.join();
    // Released here, on the owner's thread, once the worker is done with them.
    path_.clear();
    spare_.clear();
    bytes_.clear();
}

void BackgroundFileReplacer::Begin(const QString& path, const QString& spare, QByteArray bytes) {
    Join();
    failure_ = nullptr;
    // The worker only reads what this thread set before starting it, and never copies or
    // releases it: the bytes may share their buffer with the caller's, which this thread alone
    // may then change (a change copies it first) or release.
    path_ = path;
    spare_ = spare;
    bytes_ = std::move(bytes);
    const auto write = [this] {
        try {
            ReplaceFileThroughSpare(path_, spare_, bytes_);
        } catch (...) {
            failure_ = std::current_exception();
        }
    };
    try {
        worker_ = std::thread(write);
    } catch (const std::system_error&) {
        write();  // no thread to be had: the write is made here and now
    }
}

void BackgroundFileReplacer::Finish() {
    Join();
    if (const std::exception_ptr failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

}  // namespace veldan
