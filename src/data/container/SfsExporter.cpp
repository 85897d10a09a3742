#include "data/container/SfsExporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <vector>

#include "base/Errors.h"
#include "base/SafeFileName.h"
#include "base/TextUtils.h"
#include "data/container/DiskFileWriter.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SfsNames.h"
#include "data/container/SfsOpenFile.h"
#include "data/container/SfsVolume.h"
#include "data/container/SingleFileSystem.h"

namespace veldan {

using namespace sfs;

namespace {
std::string Quoted(const QString& text) { return "'" + text.toStdString() + "'"; }

bool AttributesQualify(quint32 itemAttributes, quint32 wanted) {
    const quint32 excluded = ~wanted & (kSfsAttrHidden | kSfsAttrSystem | 0x08u);
    return (itemAttributes & excluded) == 0;
}
}  // namespace

QList<SfsExporter::Target> SfsExporter::Collect(const QByteArray& wildcard, bool includeSubFolders,
                                                quint32 attributes) const {
    const SfsDirectory& dir = *volume_->directory;
    const int count = dir.ItemCount();
    // Children per folder item; index `count` stands for the root.
    std::vector<std::vector<int>> children(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        const DirItem& item = dir.Item(i);
        if (!SfsDirectory::IsLive(item)) continue;
        if (item.parent == -1) {
            children[std::size_t(count)].push_back(i);
        } else if (item.parent >= 0 && item.parent < count && item.parent != i) {
            children[std::size_t(item.parent)].push_back(i);
        }
    }
    QList<Target> targets;
    // Breadth-first from the root: every item has one parent, so each is reached at most once and
    // a forged parent cycle is never entered from the root.
    struct Pending {
        int folder;
        QList<QByteArray> path;
    };
    std::vector<Pending> queue{{count, {}}};
    for (std::size_t at = 0; at < queue.size(); ++at) {
        const Pending current = queue[at];
        for (int child : children[std::size_t(current.folder)]) {
            const DirItem& item = dir.Item(child);
            QList<QByteArray> path = current.path;
            path.append(SfsDirectory::NameOf(item));
            if (item.attributes & kSfsAttrDirectory) {
                if (includeSubFolders) queue.push_back({child, path});
            } else if (AttributesQualify(item.attributes, attributes) &&
                       WildcardMatch(wildcard, SfsDirectory::NameOf(item))) {
                targets.append({child, path});
            }
        }
    }
    return targets;
}

void SfsExporter::Export(const QByteArray& wildcard, const QString& folder, bool keepExisting,
                         bool includeSubFolders, quint32 attributes) {
    const QList<Target> targets = Collect(wildcard, includeSubFolders, attributes);
    QSet<QByteArray> paths;
    for (const Target& target : targets) {
        QByteArray folded;
        for (const QByteArray& part : target.path) {
            // Each name becomes a path on disk: the strict rule of disk names, not the container's.
            if (!veldan::IsSafeFileName(part)) {
                throw FormatError("container file name '" + EscapedName(part).toStdString() +
                                  "' is not a safe file name; nothing was exported");
            }
            folded += FoldedName(part) + '/';
        }
        // Names are one name whatever their letter case: a second file of a name would replace
        // the first on disk, or be dropped for it.
        if (paths.contains(folded)) {
            throw FormatError("two files named '" + EscapedName(target.path.last()).toStdString() +
                              "' in the container; nothing was exported");
        }
        paths.insert(folded);
    }
    if (!targets.isEmpty()) MakeFolders(folder);
    for (const Target& target : targets) WriteOne(target, folder, keepExisting);
}

void SfsExporter::WriteOne(const Target& target, const QString& folder, bool keepExisting) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    for (qsizetype i = 0; i + 1 < target.path.size(); ++i) path += QLatin1Char('/') + DecodeCp1252(target.path[i]);
    if (target.path.size() > 1) MakeFolders(path);
    const QString parent = path;
    path += QLatin1Char('/') + DecodeCp1252(target.path.last());

    const QFileInfo existing(path);
    const bool replacing = existing.exists() || existing.isSymLink();
    if (replacing) {
        if (keepExisting) return;
        if (existing.isDir() && !existing.isSymLink()) {
            throw FileError("Error in SingleFileSystem.ExportFiles - file " + Quoted(path) + " cannot be overwritten.");
        }
    }
    // Written whole under a temporary name and renamed into place: a failure (a full disk, a
    // file that does not decompress) leaves the old file or none, never a partial one.
    const QString temporary = parent + QStringLiteral("/.%1.export").arg(target.item);
    QFile::remove(temporary);
    SfsOpenFile source(volume_, target.item, false);
    const qint64 size = source.Size();
    const DirItem& item = volume_->directory->Item(target.item);
    {
        DiskFileWriter file(temporary, path);
        // Files go through in pieces: an export holds one piece (and, for a compressed file, one
        // block), never a whole file.
        constexpr qint64 kPiece = 1 << 20;
        for (qint64 at = 0; at < size; at += kPiece) {
            const qint64 take = std::min(kPiece, size - at);
            if (buffer_.size() < take) buffer_.resize(qsizetype(take));
            source.ReadAt(at, buffer_.data(), take);
            file.Write(buffer_.constData(), take);
        }
        file.Commit(/*durable=*/false, FileTimeToDateTime(item.lastWrite));
    }
    if (item.attributes & kSfsAttrReadOnly) {
        QFile::setPermissions(temporary, QFile::permissions(temporary) & ~(QFile::WriteOwner | QFile::WriteUser |
                                                                           QFile::WriteGroup | QFile::WriteOther));
    }
    try {
        RenameOver(temporary, path);
    } catch (const FileError&) {
        QFile::remove(temporary);
        throw FileError("Error in SingleFileSystem.ExportFiles - file " + Quoted(path) + " cannot be overwritten.");
    }
}

}  // namespace veldan
