/*
 * Splits a text into a list of fields, reads or replaces them by number, and joins them back. Join
 * uses the delimiter as it stands then, so changing it after Parse changes the separator written.
 */
#include "base/FixedDelimiterFields.h"

#include <stdexcept>

#include "base/FieldSplitter.h"

namespace veldan {

namespace {
void CheckFieldNumber(int n) {
    if (n < 1) throw std::out_of_range("field number below 1");
}
}  // namespace

void FixedDelimiterFields::Parse(const QByteArray& text) {
    fields_ = SplitFields(text, delimiter);
    count_ = static_cast<int>(fields_.size());
}

QByteArray FixedDelimiterFields::Field(int n) const {
    CheckFieldNumber(n);
    // With three fields, Field(3) reads index 2 and Field(4) gives an empty text.
    return n <= fields_.size() ? fields_[n - 1] : QByteArray();
}

void FixedDelimiterFields::SetField(int n, const QByteArray& text) { ReplaceField(n, text); }

bool FixedDelimiterFields::ReplaceField(int n, const QByteArray& text) {
    CheckFieldNumber(n);
    if (n > fields_.size()) return false;
    fields_[n - 1] = text;
    return true;
}

void FixedDelimiterFields::AddField(const QByteArray& text) {
    fields_.append(text);
    ++count_;
}

QByteArray FixedDelimiterFields::Join() const { return JoinFields(fields_, delimiter); }

}  // namespace veldan
