#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <chrono>

#include "base/MemoryStream.h"

namespace veldan {

// Enciphered media of the temporary item folder. Every media file is enciphered whole with a byte
// Vigenère scheme: byte i is stored as (plain + key[i mod keylength]) mod 256. No header, no
// padding: the enciphered file has the plain file's length. An empty key leaves bytes as they are.
QByteArray EncipherMedia(QByteArray plain, const QByteArray& key);
QByteArray DecipherMedia(QByteArray enciphered, const QByteArray& key);

// The process-wide media key. The composition root installs it once from the embedded key set;
// the loaders below use it whenever they are asked to decipher.
void PrepareMediaKey(const QByteArray& mediaKey);
const QByteArray& MediaKey();

// Reads the whole file and deciphers it when `enciphered`. Throws FileError when the file is
// missing or unreadable (item forms check that a file exists before loading it).
QByteArray LoadMediaBytes(const QString& path, bool enciphered);

// Picture by signature: "BM" a bitmap, the 8-byte PNG signature a PNG, 255 216 a JPEG. Anything
// else, or bytes that do not decode, leave `target` unchanged and return false. Throws FileError
// when the file is missing or unreadable.
//
// Both picture loaders keep what they decode and give it out again (shared, copied on write)
// while the file holds the same bytes and the media key is the same. A file is not read again
// while its status (device, inode, size, modification and status change times) is unchanged
// and its last status change lies a few seconds before it was last read; a younger file is read
// and compared byte by byte, so a rewrite within the clock's granularity is never missed.
bool LoadPictureFile(QImage& target, const QString& path, bool enciphered);

// How long before a read a file's status must have last changed for its status alone to vouch
// for its bytes later (3 seconds unless changed; tests shorten it rather than wait).
void SetPictureSettleTime(std::chrono::milliseconds age);

// Any picture format Qt reads (GIF included). Throws FormatError when the bytes do not decode,
// FileError when the file is missing or unreadable.
QImage LoadGdiPictureFile(const QString& path, bool enciphered);

// The file's text as lines (CR, LF or CR LF end a line; a zero byte ends the text), each followed
// by CR LF.
QByteArray LoadTextFile(const QString& path, bool enciphered);

// Fills `stream` with the file's (deciphered) bytes, positioned at 0.
void LoadStreamFile(MemoryStream& stream, const QString& path, bool enciphered);

}  // namespace veldan
