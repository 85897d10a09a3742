#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

namespace veldan {

// The pictures that item texts draw with <IMG SRC="name">, stored under the file name that the
// document gives (Windows-1252 bytes, compared exactly). An HtmlLabel given a store draws its
// pictures from it and from nowhere else.
class PictureStore {
public:
    void Clear() { pictures_.clear(); }
    bool Contains(const QByteArray& name) const { return pictures_.contains(name); }
    // Adds or replaces the picture `name`. A null image is not stored.
    void Add(const QByteArray& name, const QImage& picture);
    // The picture `name`, or a null image.
    QImage Find(const QByteArray& name) const { return pictures_.value(name); }
    // The picture whose name, decoded for display, equals `source` (an <IMG SRC> value as the
    // rich-text engine hands it over); a null image when none does.
    QImage FindBySource(const QString& source) const;
    qsizetype Count() const { return pictures_.size(); }

private:
    QHash<QByteArray, QImage> pictures_;
};

}  // namespace veldan
