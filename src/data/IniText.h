#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>
#include <set>
#include <vector>

namespace veldan {

// The in-memory INI object behind the package's log files (Tiempos.txt, Secuencia.txt,
// Califica.txt). Loading reads "[section]" lines and "key=value" lines (blank lines, ";" comments
// and lines before the first section are skipped); section and key names compare without regard to
// case. Writing a value replaces it in place or appends the key to its section, and a new section
// goes last. Lines() gives sections in order of creation, each followed by one empty line.
class IniText {
public:
    IniText() = default;
    explicit IniText(const QByteArrayList& lines);

    bool SectionExists(const QByteArray& section) const;
    QByteArray ReadString(const QByteArray& section, const QByteArray& key, const QByteArray& fallback) const;
    void WriteString(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    QByteArrayList Lines() const;
    // The same as TextFromLines(Lines()). The text is kept from one call to the next and only the
    // sections written since are put in again: the event log gains one record per item change and
    // is stored whole every time.
    QByteArray Text() const;

private:
    struct Entry {
        QByteArray key;
        QByteArray value;
    };
    struct Section {
        QByteArray name;
        std::vector<Entry> entries;
    };
    Section* Find(const QByteArray& name);
    const Section* Find(const QByteArray& name) const;

    Section& Add(const QByteArray& name);
    static void AppendSection(QByteArray& text, const Section& section);

    std::vector<Section> sections_;
    // Upper-cased section name -> index in sections_: the event log grows to hundreds of
    // sections and every record looks up the lowest free number.
    QHash<QByteArray, std::size_t> index_;
    // The text as Text() last gave it: the first starts_.size() sections, section i from offset
    // starts_[i]; the sections in `rewrite_` were changed since.
    mutable QByteArray text_;
    mutable std::vector<qsizetype> starts_;
    mutable std::set<std::size_t> rewrite_;
};

}  // namespace veldan
