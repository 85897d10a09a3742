#pragma once

#include <QtGlobal>

#include "data/container/SfsFileMap.h"

namespace veldan {
struct SfsVolume;
}

namespace veldan::sfs {

// The stored bytes of one file (its content as it lies in the data pages, compressed or not):
// random-access reads and writes through the file's page map. Writes update the directory item
// (size, last write time) and bump the volume's generation.
//
// Invariant: bytes 0 .. Size()-1 are defined; bytes of the last page past the size are not, so
// growing always writes the new bytes (zeros for a gap).
class SfsStoredFile {
public:
    // Loads the page map of directory item `item`. Throws FormatError on a damaged map.
    SfsStoredFile(SfsVolume& volume, int item);

    int ItemIndex() const { return item_; }
    qint64 Size() const;
    // Reads `size` bytes at `offset`; the range must lie within Size().
    void ReadAt(qint64 offset, char* out, qint64 size) const;
    void WriteAt(qint64 offset, const char* data, qint64 size);
    void Resize(qint64 size);

private:
    void WriteZeros(qint64 offset, qint64 size);
    void Touch(qint64 newSize);

    SfsVolume& volume_;
    int item_;
    SfsFileMap map_;
};

}  // namespace veldan::sfs
