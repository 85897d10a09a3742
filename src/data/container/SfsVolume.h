#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

#include "data/container/SfsCipher.h"
#include "data/container/SfsDirectory.h"
#include "data/container/SfsPageFile.h"
#include "data/container/SfsSpaceManager.h"

namespace veldan {

// Everything one container holds, shared by the container object and its open file streams.
// `generation` counts changes of any file's content or of the directory, so that an open stream
// can tell that its cached page list or block index may be stale.
struct SfsVolume {
    QByteArray password;
    std::unique_ptr<sfs::SfsPageFile> pages;
    std::unique_ptr<sfs::SfsCipher> cipher;  // null when the container is not enciphered
    std::unique_ptr<sfs::SfsSpaceManager> space;
    std::unique_ptr<sfs::SfsDirectory> directory;
    bool passwordMatches = true;
    bool recordAccess = true;  // opening a file writes its last access time
    bool keepWrittenPages = false;  // see SingleFileSystem::SetKeepWrittenPages
    quint64 generation = 0;

    bool Enciphered() const { return cipher != nullptr; }
};

}  // namespace veldan
