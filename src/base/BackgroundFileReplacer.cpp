#include "base/BackgroundFileReplacer.h"

#include <system_error>
#include <utility>

#include "base/FileIo.h"

namespace veldan {

BackgroundFileReplacer::~BackgroundFileReplacer() { Join(); }

void BackgroundFileReplacer::Join() {
    if (worker_.joinable()) worker_.join();
}

void BackgroundFileReplacer::Begin(const QString& path, const QString& spare, QByteArray bytes) {
    Join();
    failure_ = nullptr;
    auto write = [this, path, spare, bytes = std::move(bytes)] {
        try {
            ReplaceFileThroughSpare(path, spare, bytes);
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
