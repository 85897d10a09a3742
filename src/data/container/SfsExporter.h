#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace veldan {

struct SfsVolume;

// Writes container files to a disk folder (SingleFileSystem::ExportFiles). Collects every
// matching file first, descending into the container's folders when asked, and checks every
// name before writing anything: a name that is no safe disk file name (base/SafeFileName.h) or
// that two files share stops the export with a FormatError. Files are written to folder/<path> directly; the process's current folder
// is never changed. Each written file gets the item's last write time, and loses its write
// permission when the item is read-only.
class SfsExporter {
public:
    explicit SfsExporter(std::shared_ptr<SfsVolume> volume) : volume_(std::move(volume)) {}

    void Export(const QByteArray& wildcard, const QString& folder, bool keepExisting, bool includeSubFolders,
                quint32 attributes);

private:
    struct Target {
        int item = -1;
        QList<QByteArray> path;  // folder names inside the container, then the file name
    };
    QList<Target> Collect(const QByteArray& wildcard, bool includeSubFolders, quint32 attributes) const;
    void WriteOne(const Target& target, const QString& folder, bool keepExisting);

    std::shared_ptr<SfsVolume> volume_;
    QByteArray buffer_;  // reused from file to file: no fresh pages to fault in for each one
};

}  // namespace veldan
