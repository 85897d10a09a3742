#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace veldan::sfs {

// The codecs of the compressed block stream, by compression mode:
//   1, 2, 5  zlib stream (RFC 1950) at levels 1, 5, 9; blocks of 512 KB, 1 MB, 1.5 MB
//   7, 8, 9  bzip2 with 200, 600, 900 KB blocks;        blocks of 512 KB, 1 MB, 1.5 MB
//   3, 4, 6  PPMd variant G at orders 5, 13, 3 with 25, 50, 10 MB; blocks of 1 MB, 1.5 MB, 512 KB
// Modes 0 and above 9 are no block codec and are refused.

// Throws Error when the mode cannot be written.
void CheckWritableMode(int mode);

QByteArray CompressBlock(int mode, const char* plain, qsizetype size);

// Decompresses one block, refusing with the format's texts a block whose plain size or CRC-16
// differs from its header or that does not decompress. Never produces more than `plainSize`
// bytes, whatever the compressed bytes claim.
QByteArray DecompressBlock(int mode, const QByteArray& compressed, quint32 plainSize, quint16 crc);

}  // namespace veldan::sfs
