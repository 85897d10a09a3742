// Commands on any container: ls, cat, extract, pack.
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "ToolContext.h"
#include "data/Errors.h"
#include "data/FileIo.h"
#include "data/NumberText.h"
#include "data/TextUtils.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SingleFileSystem.h"

namespace veldan::tool {

namespace {

// Opens a container file and refuses one that the key set cannot read.
std::unique_ptr<TSingleFileSystem> OpenContainerFile(const QString& path, const QByteArray& password) {
    auto container = std::make_unique<TSingleFileSystem>(password);
    try {
        container->LoadFromStream(ReadWholeFile(path));
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("%1: damaged container: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    if (!container->PasswordMatches())
        throw Error(QStringLiteral("%1: wrong password or damaged package").arg(path).toStdString());
    return container;
}

}  // namespace

int RunLs(const ToolContext& context) {
    if (context.args.size() != 1) throw UsageError("expected FILE");
    // Lists from the directory pages alone, without reading the whole file.
    bool passwordMatches = false;
    QList<SfsSearchRecord> records;
    try {
        records = TSingleFileSystem::ListFile(context.args[0], context.keys().containerPassword, &passwordMatches);
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("%1: damaged container: %2").arg(context.args[0], QString::fromUtf8(e.what())).toStdString());
    }
    if (!passwordMatches)
        throw Error(QStringLiteral("%1: wrong password or damaged package").arg(context.args[0]).toStdString());
    QByteArray out;
    for (const SfsSearchRecord& r : records)
        out += QByteArray::number(r.size).rightJustified(10) + "  " +
               r.lastWrite.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + "  " +
               DecodeCp1252(r.name).toUtf8() + '\n';
    Print(out);
    return 0;
}

int RunCat(const ToolContext& context) {
    if (context.args.size() != 2) throw UsageError("expected FILE and NAME");
    const auto container = OpenContainerFile(context.args[0], context.keys().containerPassword);
    const QByteArray name = EncodeCp1252(context.args[1]);
    if (!container->FileExists(name))
        throw Error(QStringLiteral("%1: no file named %2").arg(context.args[0], context.args[1]).toStdString());
    Print(container->ReadFile(name));
    return 0;
}

int RunExtract(const ToolContext& context) {
    if (context.args.size() != 2) throw UsageError("expected FILE and DIR");
    const auto container = OpenContainerFile(context.args[0], context.keys().containerPassword);
    if (!QDir().mkpath(context.args[1]))
        throw FileError(QStringLiteral("%1: cannot create the folder").arg(context.args[1]).toStdString());
    container->ExportFiles("*.*", context.args[1], /*keepExisting=*/false);
    return 0;
}

int RunPack(const ToolContext& context) {
    QStringList args = context.args;
    const QString modeText = TakeOption(args, "--mode", "0");
    const auto mode = ParseInt(modeText.toLatin1());
    if (!mode) throw UsageError("--mode needs a number");
    if (args.size() < 2) throw UsageError("expected OUT and at least one FILE");
    const QString out = args.takeFirst();
    TSingleFileSystem container(context.keys().containerPassword);
    for (const QString& path : args) {
        const QByteArray name = EncodeCp1252(QFileInfo(path).fileName());
        auto file = container.CreateFile(name, *mode);
        file->LoadFromStream(ReadWholeFile(path));
    }
    WriteFileAtomically(out, container.SaveToBytes());
    return 0;
}

}  // namespace veldan::tool
