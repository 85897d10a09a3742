/*
 * Looks up settings in the lines of a scrambled INI file, which the constructor reads once.
 */
#include "data/ConfigurationFile.h"

#include <QFileInfo>

#include "data/TextScrambler.h"

namespace veldan {

ConfigurationFile::ConfigurationFile(const QString& path, quint16 key, ScramblerConstants constants) {
    if (QFileInfo::exists(path)) lines_ = ReadScrambledTextFile(path, key, constants);
}

QByteArray ConfigurationFile::ReadString(const QByteArray& section, const QByteArray& key,
                                  const QByteArray& defaultValue) const {
    const QByteArray header = '[' + section.toUpper() + ']';
    qsizetype i = 0;
    while (i < lines_.size() && lines_[i].compare(header, Qt::CaseInsensitive) != 0) ++i;
    if (i == lines_.size()) return defaultValue;

    const QByteArray wanted = key.toUpper();
    QByteArray value;
    for (++i; i < lines_.size(); ++i) {
        const QByteArray& line = lines_[i];
        const qsizetype eq = line.indexOf('=');
        const QByteArray name = eq >= 0 ? line.left(eq) : QByteArray();
        // The first match ends the search, even with an empty value. Nothing is trimmed: for key
        // "clave", "CLAVE=a=b" gives "a=b", but "CLAVE =a" is not found.
        if (eq >= 0 && name == wanted) {
            value = line.mid(eq + 1);
            break;
        }
        // The next header ends the section.
        if (name.isEmpty() && line.contains(']')) break;
    }
    return value.isEmpty() ? defaultValue : value;
}

}  // namespace veldan
