/*
 * Splits a text on a delimiter given with it and keeps both, so Join can use the same delimiter
 * later. ReplaceField changes the fields but not the kept source text.
 */
#include "base/PerTextDelimiterFields.h"

#include <stdexcept>

#include "base/FieldSplitter.h"

namespace veldan {

bool PerTextDelimiterFields::Parse(const QByteArray& text, const QByteArray& delimiter) {
    // Cleared before the empty check, so a failed parse leaves no fields of the earlier text
    // behind.
    fields_.clear();
    count_ = 0;
    if (text.isEmpty()) return false;
    delimiter_ = delimiter;
    fields_ = SplitFields(text, delimiter);
    count_ = static_cast<int>(fields_.size());
    source_ = text;
    return true;
}

QByteArray PerTextDelimiterFields::Field(int n) const {
    if (n < 1) throw std::out_of_range("field number below 1");
    return n <= fields_.size() ? fields_[n - 1] : QByteArray();
}

bool PerTextDelimiterFields::ReplaceField(int n, const QByteArray& text) {
    if (n < 1) throw std::out_of_range("field number below 1");
    if (n > fields_.size()) return false;
    fields_[n - 1] = text;
    return true;
}

QByteArray PerTextDelimiterFields::Join() const { return JoinFields(fields_, delimiter_); }

}  // namespace veldan
