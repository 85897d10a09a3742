#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace veldan {

// The one splitting and joining rule shared by FixedDelimiterFields and PerTextDelimiterFields.
//
// Split: fields are cut at every delimiter; an empty field counts (also before a first
// delimiter), a delimiter at the very end adds no empty field after it, and a field that begins
// with "#" is dropped so the fields after it move up. An empty text gives no fields; an empty
// delimiter is never found, so the whole text is one field.
//
// Join: empty fields before the first non-empty one add nothing; after it every field is
// preceded by the delimiter, so later empty fields give consecutive delimiters.
QByteArrayList SplitFields(const QByteArray& text, const QByteArray& delimiter);
QByteArray JoinFields(const QByteArrayList& fields, const QByteArray& delimiter);

}  // namespace veldan
