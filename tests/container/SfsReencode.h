#pragma once

#include <QByteArray>

namespace veldan::sfstest {

// A serialized container as a writer that enciphers everything afresh would store it: every page
// read (its checksum checked, deciphered) and written again from its plain bytes. A container
// whose pages were kept from earlier saves must come out byte for byte the same. Throws on a page
// that does not read.
QByteArray FullyReencoded(const QByteArray& serialized, const QByteArray& password);

}  // namespace veldan::sfstest
