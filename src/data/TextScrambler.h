#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include "data/KeySet.h"

namespace veldan {

// The 16-bit running-key XOR scheme of the program's small text files and scrambled literals.
// Byte by byte: out := in XOR (key >> 8), then key := (key + scrambled byte) * multiplier + addend
// (mod 65536). The key always follows the scrambled byte, so unscrambling and scrambling are two
// different functions. This hides texts from casual reading; it is not a cipher.

// The string scrambler: the plain text of a scrambled literal.
QByteArray Unscramble(const QByteArray& scrambled, quint16 key, ScramblerConstants constants);
// Its inverse, used by the tools that prepare scrambled literals and files.
QByteArray Scramble(const QByteArray& plain, quint16 key, ScramblerConstants constants);

// scrambled text file. On disk: the lines joined by CR LF (none after the last), every byte
// scrambled with one running key from `key`. Reading drops every CR, ends a line at every LF and
// keeps no empty last line.
QByteArrayList UnscrambleLines(const QByteArray& fileBytes, quint16 key, ScramblerConstants constants);
QByteArray ScrambleLines(const QByteArrayList& lines, quint16 key, ScramblerConstants constants);

// Reads a scrambled text file. Throws FileError when it is missing or unreadable.
QByteArrayList ReadScrambledTextFile(const QString& path, quint16 key, ScramblerConstants constants);
// Creates or replaces the file. The replacement is atomic: a crash leaves the old or the new file.
// Throws FileError on failure.
void WriteScrambledTextFile(const QString& path, quint16 key, ScramblerConstants constants,
                            const QByteArrayList& lines);

}  // namespace veldan
