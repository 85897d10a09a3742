/*
 * Splits a text into fields numbered from 1, changes or appends fields, and joins them again;
 * count_ is kept in step with the list by both parsing and appending.
 */
#include "data/StringData.h"

#include <stdexcept>

#include "data/FieldSplitter.h"

namespace veldan {

namespace {
void CheckFieldNumber(int n) {
    if (n < 1) throw std::out_of_range("field number below 1");
}
}  // namespace

void TStringData::Parse(const QByteArray& text) {
    fields_ = SplitFields(text, Delimitador);
    count_ = static_cast<int>(fields_.size());
}

QByteArray TStringData::Field(int n) const {
    CheckFieldNumber(n);
    // Past the end the answer is empty, the same as for a field stored empty.
    return n <= fields_.size() ? fields_[n - 1] : QByteArray();
}

void TStringData::SetField(int n, const QByteArray& text) { ReplaceField(n, text); }

bool TStringData::ReplaceField(int n, const QByteArray& text) {
    CheckFieldNumber(n);
    if (n > fields_.size()) return false;
    fields_[n - 1] = text;
    return true;
}

void TStringData::AddField(const QByteArray& text) {
    fields_.append(text);
    ++count_;
}

QByteArray TStringData::Join() const { return JoinFields(fields_, Delimitador); }

}  // namespace veldan
