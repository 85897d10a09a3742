/*
 * Parses the whole INI text once, in the constructor, into a hash of sections that each hold a
 * hash of keys. Names are decoded and lower-cased on the way in and lower-cased again on lookup,
 * which is what makes case irrelevant. The typed readers all go through Find, and values stay raw
 * bytes until one of them converts them.
 */
#include "skin/SkinIniFile.h"

#include "base/FileIo.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"

namespace veldan {

SkinIniFile::SkinIniFile(const QByteArray& text)
{
    QByteArray body = text;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // Points into sections_, and stays usable because sections_ gains entries only at a header
    // line, where the pointer is replaced.
    QHash<QString, QByteArray>* section = nullptr;
    for (const QByteArray& rawLine : body.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            // Without a closing bracket the length is -1, which takes the rest of the line as the
            // name.
            const QString name = DecodeCp1252(line.mid(1, close < 0 ? -1 : close - 1).trimmed()).toLower();
            // A repeated section adds nothing: the first one answers every read.
            section = sections_.contains(name) ? nullptr : &sections_[name];
            continue;
        }
        // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c". Lines with no
        // name before it are skipped.
        const qsizetype equals = line.indexOf('=');
        if (section == nullptr || equals <= 0)
            continue;
        const QString key = DecodeCp1252(line.left(equals).trimmed()).toLower();
        if (!section->contains(key))
            section->insert(key, line.mid(equals + 1).trimmed());
    }
}

SkinIniFile SkinIniFile::FromFile(const QString& path)
{
    return SkinIniFile(ReadWholeFile(path));
}

bool SkinIniFile::SectionExists(const QString& section) const
{
    return sections_.contains(section.toLower());
}

const QByteArray* SkinIniFile::Find(const QString& section, const QString& key) const
{
    const auto s = sections_.constFind(section.toLower());
    if (s == sections_.constEnd())
        return nullptr;
    const auto k = s->constFind(key.toLower());
    // An empty value still occupies its key: after "a=" a later "a=5" is ignored and the default
    // is returned.
    if (k == s->constEnd() || k->isEmpty())
        return nullptr;
    return &*k;
}

QString SkinIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QByteArray* value = Find(section, key);
    return value ? DecodeCp1252(*value) : defaultValue;
}

int SkinIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    const QByteArray* value = Find(section, key);
    return value ? ParseIntOr(*value, defaultValue) : defaultValue;
}

bool SkinIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

}  // namespace veldan
