// Commands on any container: ls, cat, extract, pack.
#include <QFileInfo>
#include <QHash>
#include <cstdio>

#include "ToolContext.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "data/container/DiskFileWriter.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SfsNames.h"
#include "data/container/SingleFileSystem.h"

namespace veldan::tool {

namespace {
// The most that RunCat asks for in one Read: 1 << 20 is 1,048,576 bytes.
constexpr qint64 kPiece = 1 << 20;
}  // namespace

int RunLs(const ToolContext& context) {
    if (context.args.size() != 1) throw UsageError("expected FILE");
    // Read as used: listing reads the header and the directory pages, not the files' content.
    const auto container = SingleFileSystem::OpenFileForReading(context.args[0], context.keys().containerPassword);
    // The listing is gathered whole before it is printed, so an error halfway through leaves no
    // partial list on stdout.
    QByteArray out;
    for (const SfsSearchRecord& r : container->List())
        out += QByteArray::number(r.size).rightJustified(10) + "  " +
               r.lastWrite.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + "  " +
               sfs::EscapedName(r.name).toUtf8() + '\n';
    Print(out);
    return 0;
}

// The name is looked up as Windows-1252 bytes, so the argument is encoded first. The check for
// existence comes before OpenFile so that a missing name gets a message with both the container's
// path and the name.
int RunCat(const ToolContext& context) {
    if (context.args.size() != 2) throw UsageError("expected FILE and NAME");
    const QString& path = context.args[0];
    const auto container = SingleFileSystem::OpenFileForReading(path, context.keys().containerPassword);
    const QByteArray name = EncodeCp1252(context.args[1]);
    if (!container->FileExists(name))
        throw Error(QStringLiteral("%1: no file named '%2'").arg(path, sfs::EscapedName(name)).toStdString());
    try {
        // In pieces: printing a large file holds one piece of it, not the whole.
        const auto file = container->OpenFile(name, 0);
        for (QByteArray piece = file->Read(kPiece); !piece.isEmpty(); piece = file->Read(kPiece)) Print(piece);
    } catch (const Error& e) {
        // The path is put in front of the cause. Pieces read before the failure have already gone
        // to stdout, so a non-zero exit status can follow partial output.
        throw Error(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    return 0;
}

int RunExtract(const ToolContext& context) {
    if (context.args.size() != 2) throw UsageError("expected FILE and DIR");
    const QString& path = context.args[0];
    const QString& folder = context.args[1];
    const auto container = SingleFileSystem::OpenFileForReading(path, context.keys().containerPassword);
    try {
        container->ExportFiles("*.*", folder, /*keepExisting=*/false);
    } catch (const FileError&) {
        throw;  // names the disk file and the cause
    } catch (const Error& e) {
        throw Error(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    return 0;
}

// Builds the container in memory and touches OUT only in the last step. A refused name, a clash of
// names or an input that cannot be read therefore throws while an existing OUT is still as it was.
int RunPack(const ToolContext& context) {
    QStringList args = context.args;
    // Taken out before the arguments are counted: what remains must be OUT followed by the input
    // files, wherever --mode stood.
    const QString modeText = TakeOption(args, "--mode", "0");
    const auto mode = ParseInt(modeText.toLatin1());
    if (!mode) throw UsageError("--mode needs a number");
    if (args.size() < 2) throw UsageError("expected OUT and at least one FILE");
    const QString out = args.takeFirst();
    SingleFileSystem container(context.keys().containerPassword);
    QHash<QByteArray, QString> packed;  // folded name -> the file it came from
    for (const QString& path : args) {
        const QString fileName = QFileInfo(path).fileName();
        const QByteArray name = EncodeCp1252(fileName);
        // The round trip catches characters that Windows-1252 lacks: a Cyrillic name does not come
        // back equal to itself and is refused, not stored under an altered name.
        if (DecodeCp1252(name) != fileName || !sfs::IsSafeFileName(name))
            throw Error(QStringLiteral("%1: '%2' cannot be a file name in a container").arg(path, fileName).toStdString());
        // Only the last part of the path becomes the name, so a/x.xml and b/x.xml clash just as
        // x.xml and X.XML do. The map keeps the first path so that the message can name both.
        const QByteArray folded = sfs::FoldedName(name);
        // The container ignores letter case: a second file of a name would replace the first.
        if (packed.contains(folded))
            throw Error(QStringLiteral("%1 and %2 would both be '%3' in the container")
                            .arg(packed.value(folded), path, fileName)
                            .toStdString());
        packed.insert(folded, path);
        container.CreateFile(name, *mode)->LoadFromStream(ReadWholeFile(path));
    }
    ReplaceFile(out, container.SaveToBytes());
    return 0;
}

}  // namespace veldan::tool
