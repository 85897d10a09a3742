/*
 * Holds INI data as a vector of sections in order of creation, found through an index of
 * upper-cased names, and renders it to text incrementally. WriteString marks a section that the
 * kept text already holds, and the next Text() call first replaces the marked sections and then
 * appends the new ones. Text() is const but updates that kept state, so concurrent calls on one
 * object need a lock outside.
 */
#include "data/IniText.h"

namespace veldan {

namespace {
bool SameName(const QByteArray& a, const QByteArray& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

IniText::IniText(const QByteArrayList& lines) {
    Section* current = nullptr;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            const QByteArray name = line.mid(1, line.size() - 2).trimmed();
            // A repeated header continues the section already there, so entries of both blocks end
            // up together under the first spelling of the name.
            current = Find(name);
            if (!current) current = &Add(name);
            continue;
        }
        if (!current) continue;
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c". A line without "="
        // becomes a key with an empty value and is written back as "key=".
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = eq >= 0 ? line.left(eq) : line;
        const QByteArray value = eq >= 0 ? line.mid(eq + 1) : QByteArray();
        current->entries.push_back({key, value});
    }
}

IniText::Section& IniText::Add(const QByteArray& name) {
    // The size before the insertion is the index the new section will get, so this line must
    // precede push_back.
    index_.insert(name.toUpper(), sections_.size());
    sections_.push_back({name, {}});
    return sections_.back();
}

IniText::Section* IniText::Find(const QByteArray& name) {
    const auto it = index_.constFind(name.toUpper());
    return it == index_.constEnd() ? nullptr : &sections_[*it];
}

const IniText::Section* IniText::Find(const QByteArray& name) const {
    return const_cast<IniText*>(this)->Find(name);
}

bool IniText::SectionExists(const QByteArray& section) const { return Find(section) != nullptr; }

QByteArray IniText::ReadString(const QByteArray& section, const QByteArray& key, const QByteArray& fallback) const {
    if (const Section* s = Find(section))
        for (const Entry& e : s->entries)
            if (SameName(e.key, key)) return e.value;
    return fallback;
}

void IniText::WriteString(const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    Section* s = Find(section);
    if (!s) s = &Add(section);
    const auto at = std::size_t(s - sections_.data());
    // A section at or past starts_.size() is not in text_ yet, and Text() will append it whole, so
    // it needs no mark.
    if (at < starts_.size()) rewrite_.insert(at);
    for (Entry& e : s->entries) {
        if (SameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
    s->entries.push_back({key, value});
}

QByteArrayList IniText::Lines() const {
    QByteArrayList lines;
    for (const Section& s : sections_) {
        lines.append('[' + s.name + ']');
        for (const Entry& e : s.entries) lines.append(e.key + '=' + e.value);
        lines.append(QByteArray());
    }
    return lines;
}

void IniText::AppendSection(QByteArray& text, const Section& section) {
    text.append('[').append(section.name).append("]\r\n");
    for (const Entry& e : section.entries) text.append(e.key).append('=').append(e.value).append("\r\n");
    text.append("\r\n");
}

QByteArray IniText::Text() const {
    // Sections changed in place: their text is replaced and the ones after them move.
    for (const std::size_t i : rewrite_) {
        // The set runs in ascending order and each change shifts the later offsets, so starts_[i]
        // is right when its turn comes. If section 0 grows from 20 to 25 bytes, starts_[1] moves
        // from 20 to 25.
        const qsizetype begin = starts_[i];
        const qsizetype end = i + 1 < starts_.size() ? starts_[i + 1] : text_.size();
        QByteArray section;
        AppendSection(section, sections_[i]);
        text_.replace(begin, end - begin, section);
        const qsizetype moved = section.size() - (end - begin);
        if (moved != 0)
            for (std::size_t k = i + 1; k < starts_.size(); ++k) starts_[k] += moved;
    }
    rewrite_.clear();
    // Sections added since go last.
    if (starts_.empty()) {
        qsizetype size = 0;
        for (const Section& section : sections_) {
            // The 6 covers two brackets and two CR LF pairs, the 3 an "=" and one CR LF. Section
            // "A" holding "k=v" takes 7 + 5 = 12 bytes.
            size += section.name.size() + 6;
            for (const Entry& e : section.entries) size += e.key.size() + e.value.size() + 3;
        }
        text_.reserve(size);
    }
    for (std::size_t i = starts_.size(); i < sections_.size(); ++i) {
        starts_.push_back(text_.size());
        AppendSection(text_, sections_[i]);
    }
    return text_;
}

}  // namespace veldan
