#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace veldan {

// Read-only reader of a plain (not scrambled) skin INI text.
// Section and key names are compared without regard to case; blanks around names and values are
// dropped; lines starting with ";" are comments. When a section or a key appears twice, the first
// one counts. Values are bytes in Windows-1252; ReadString decodes them for display and names.
// A missing key, or a key whose value is empty, reads as the caller's default.
class SkinIniFile {
public:
    SkinIniFile() = default;
    explicit SkinIniFile(const QByteArray& text);

    // Reads the file. Throws FileError when it cannot be read.
    static SkinIniFile FromFile(const QString& path);

    bool SectionExists(const QString& section) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal or "$" and hexadecimal digits; anything else reads as the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer value: 0 is false, any other number true; anything else reads as the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

private:
    const QByteArray* Find(const QString& section, const QString& key) const;

    QHash<QString, QHash<QString, QByteArray>> sections_;  // lower-case names
};

}  // namespace veldan
