#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include "data/KeySet.h"

namespace veldan {

// Read-only INI reader over a scrambled text file (the configuration file). Deliberately strict:
// section lines are compared whole and without regard to case, key names exactly against the
// upper-case key, values run to the end of the line; an empty value reads as the default.
class ConfigurationFile {
public:
    // Reads the file when it exists; a missing file gives a reader whose reads return defaults.
    // Errors while reading an existing file reach the caller as FileError.
    ConfigurationFile(const QString& path, quint16 key, ScramblerConstants constants);
    explicit ConfigurationFile(QByteArrayList lines) : lines_(std::move(lines)) {}

    QByteArray ReadString(const QByteArray& section, const QByteArray& key, const QByteArray& defaultValue) const;
    const QByteArrayList& Lines() const { return lines_; }

private:
    QByteArrayList lines_;
};

}  // namespace veldan
