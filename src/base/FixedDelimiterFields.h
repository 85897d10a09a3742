#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace veldan {

// Splits one line into numbered fields (from 1) on `delimiter` and joins them back; the rule is
// SplitFields/JoinFields. Carries the item table ("|"), the ticket registry (",") and many lists
// inside item documents.
class FixedDelimiterFields {
public:
    FixedDelimiterFields() = default;

    QByteArray delimiter = ",";

    int Count() const { return count_; }

    void Parse(const QByteArray& text);
    // Field n, or an empty text when n is above the number of fields. n < 1 throws std::out_of_range.
    QByteArray Field(int n) const;
    // Replaces field n when it exists; otherwise nothing. Count is unchanged.
    void SetField(int n, const QByteArray& text);
    // As SetField, telling whether it replaced.
    bool ReplaceField(int n, const QByteArray& text);
    void AddField(const QByteArray& text);
    QByteArray Join() const;

private:
    QByteArrayList fields_;
    int count_ = 0;
};

}  // namespace veldan
