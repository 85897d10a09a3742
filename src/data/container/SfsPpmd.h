#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace veldan::sfs {

// PPMd variant G blocks (compression modes 3, 4 and 6). A block is a 4-byte little-endian
// information word followed by the range-coded data:
//   bits 0-3    model order - 1
//   bits 4-11   model memory in MB - 1
//   bits 12-15  6, the variant (G counted from A)
// The data end with the coder's end mark, so that a decoder that does not know the plain size
// stops at the right place too.

struct PpmdParameters {
    int order = 0;
    int megabytes = 0;
};

// Order and memory of modes 3 (5, 25 MB), 4 (13, 50 MB) and 6 (3, 10 MB); throws Error otherwise.
PpmdParameters PpmdParametersForMode(int mode);

quint32 PpmdInfoWord(const PpmdParameters& parameters);

// Throws Error for a word that is not variant G or names an order the coder does not have
// (below 2); the other bits are taken as they stand.
PpmdParameters PpmdParametersFromWord(quint32 word);

QByteArray PpmdCompress(const PpmdParameters& parameters, const char* plain, qsizetype size);

// Decodes at most `plainSize` bytes with the order and memory that the block's word announces,
// never using more model memory than that; fewer when the data's end mark comes first. Throws
// Error for a block too short for its word, a word it cannot take, or data that drive the
// model into an impossible state.
QByteArray PpmdDecompress(const QByteArray& block, quint32 plainSize);

}  // namespace veldan::sfs
