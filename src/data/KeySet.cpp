/*
 * Reads the key file into a KeySet through a table that maps "section/name" to a setter for one
 * field. The table is also the list of required entries: each must occur exactly once, so a new
 * row makes that entry mandatory in every key file. Format errors leave through Fail, which names
 * the file and, when known, the line.
 */
#include "data/KeySet.h"

#include <QFile>
#include <QMap>
#include <functional>

#include "base/Errors.h"

namespace veldan {

namespace {

[[noreturn]] void Fail(const QString& fileName, int line, const QString& what) {
    const QString where = line > 0 ? QStringLiteral("%1:%2: ").arg(fileName).arg(line)
                                   : QStringLiteral("%1: ").arg(fileName);
    throw FormatError((where + what).toStdString());
}

quint16 Parse16(const QByteArray& value, const QString& fileName, int line) {
    bool ok = false;
    const uint n = value.trimmed().toUInt(&ok, 10);
    // 65535 passes and 65536 is refused, as is empty text. Without the range check the cast would
    // silently drop the high bits.
    if (!ok || n > 0xFFFF) Fail(fileName, line, QStringLiteral("expected a number from 0 to 65535"));
    return static_cast<quint16>(n);
}

}  // namespace

KeySet ParseKeyFile(const QByteArray& text, const QString& fileName) {
    KeySet keys;
    using Setter = std::function<void(const QByteArray&, int)>;
    // The setters hold references to `keys` and `fileName`, so they must not outlive this call.
    const auto number = [&](quint16& target) {
        return Setter([&target, &fileName](const QByteArray& v, int line) { target = Parse16(v, fileName, line); });
    };
    const auto bytes = [](QByteArray& target) {
        return Setter([&target](const QByteArray& v, int) { target = v; });
    };
    const QMap<QByteArray, Setter> setters = {
        {"container/password", bytes(keys.containerPassword)},
        {"scrambler/string_multiplier", number(keys.stringScrambler.multiplier)},
        {"scrambler/string_addend", number(keys.stringScrambler.addend)},
        {"scrambler/file_multiplier", number(keys.fileScrambler.multiplier)},
        {"scrambler/file_addend", number(keys.fileScrambler.addend)},
        {"scrambler/config_key", number(keys.configKey)},
        {"tickets/file_key", number(keys.ticketFileKey)},
        {"media/key", bytes(keys.mediaKey)},
        {"seal/section", bytes(keys.sealSection)},
        {"seal/value", bytes(keys.sealValue)},
    };

    QMap<QByteArray, int> seen;
    QByteArray section;
    int lineNumber = 0;
    for (QByteArray line : text.split('\n')) {
        ++lineNumber;
        // Byte values run to the end of the line, so a CR left here would become part of a
        // password or key.
        if (line.endsWith('\r')) line.chop(1);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(';') || trimmed.startsWith('#')) continue;
        if (trimmed.startsWith('[')) {
            if (!trimmed.endsWith(']')) Fail(fileName, lineNumber, QStringLiteral("malformed section line"));
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        // The untrimmed line is split, at its first "=", because spaces and further "=" signs
        // belong to a byte value. Numbers are trimmed later in Parse16.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) Fail(fileName, lineNumber, QStringLiteral("expected name=value"));
        // An entry before any section gets a name starting with "/", which the table lacks, so it
        // is reported as unknown.
        const QByteArray name = section + '/' + line.left(eq).trimmed();
        const auto setter = setters.find(name);
        if (setter == setters.end())
            Fail(fileName, lineNumber, QStringLiteral("unknown entry %1").arg(QString::fromLatin1(name)));
        if (seen.contains(name))
            Fail(fileName, lineNumber, QStringLiteral("%1 given twice").arg(QString::fromLatin1(name)));
        seen.insert(name, lineNumber);
        (*setter)(line.mid(eq + 1), lineNumber);
    }
    for (auto it = setters.keyBegin(); it != setters.keyEnd(); ++it) {
        // Only presence counts here: an entry with an empty byte value has been seen. The first
        // missing name in the map's sorted order is reported.
        if (!seen.contains(*it)) Fail(fileName, 0, QStringLiteral("missing entry %1").arg(QString::fromLatin1(*it)));
    }
    // This runs after the check for missing entries, so `seen` is sure to hold the password's
    // line.
    if (keys.containerPassword.size() > 32)
        Fail(fileName, seen.value("container/password"), QStringLiteral("the container password has more than 32 characters"));
    return keys;
}

KeySet LoadKeyFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("%1: cannot read the key file: %2").arg(path, file.errorString()).toStdString());
    return ParseKeyFile(file.readAll(), path);
}

}  // namespace veldan
