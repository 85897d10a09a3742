#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace veldan {

// The two constants of a 16-bit running-key scrambler: key := (key + byte) * multiplier + addend.
struct ScramblerConstants {
    quint16 multiplier = 0;
    quint16 addend = 0;
};

// Every secret of an installation: the container password, the scrambler constants and keys,
// the media key and the authenticity seal of the configuration file. Library code receives the
// values it needs as parameters; only the client's composition root and the data tool hold a
// whole KeySet. Never log or print one.
struct KeySet {
    QByteArray containerPassword;
    ScramblerConstants stringScrambler;
    ScramblerConstants fileScrambler;
    quint16 configKey = 0;
    quint16 ticketFileKey = 0;
    QByteArray mediaKey;
    QByteArray sealSection;
    QByteArray sealValue;
};

// Reads a key file (INI):
//   [container] password   [scrambler] string_multiplier string_addend file_multiplier
//   file_addend config_key   [tickets] file_key   [media] key   [seal] section value
// Numbers are decimal and must fit 16 bits. Lines starting with ";" or "#" are comments.
// Throws FormatError naming the file and line for an unknown or malformed entry, and for any
// entry that is missing; FileError when the file cannot be read.
KeySet ParseKeyFile(const QByteArray& text, const QString& fileName);
KeySet LoadKeyFile(const QString& path);

}  // namespace veldan
