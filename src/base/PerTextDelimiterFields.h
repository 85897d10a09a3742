#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace veldan {

// The plain-object twin of FixedDelimiterFields: the delimiter comes with each text to split and is
// remembered for Join. Parsing an empty text fails and keeps the delimiter and source of the
// previous successful parse.
class PerTextDelimiterFields {
public:
    bool Parse(const QByteArray& text, const QByteArray& delimiter);
    int Count() const { return count_; }
    QByteArray Field(int n) const;
    bool ReplaceField(int n, const QByteArray& text);
    QByteArray Join() const;
    const QByteArray& Source() const { return source_; }
    const QByteArray& Delimiter() const { return delimiter_; }

private:
    int count_ = 0;
    QByteArray delimiter_;
    QByteArrayList fields_;
    QByteArray source_;
};

}  // namespace veldan
