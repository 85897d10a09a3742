// Commands on any container: ls, cat, extract, pack.
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "ToolContext.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "data/container/SfsFileStream.h"
#include "data/container/SingleFileSystem.h"

namespace veldan::tool {

namespace {

// Runs `load` on the container file at `path`: an unreadable file passes on as it is, any other
// failure is reported as a damaged container, and a key set that does not open it is refused.
template <typename Load>
auto LoadReadable(const QString& path, Load load) {
    bool passwordMatches = false;
    decltype(load(passwordMatches)) loaded;
    try {
        loaded = load(passwordMatches);
    } catch (const FileError&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("%1: damaged container: %2").arg(path, QString::fromUtf8(e.what())).toStdString());
    }
    if (!passwordMatches)
        throw Error(QStringLiteral("%1: wrong password or damaged package").arg(path).toStdString());
    return loaded;
}

std::unique_ptr<SingleFileSystem> OpenContainerFile(const QString& path, const QByteArray& password) {
    return LoadReadable(path, [&](bool& passwordMatches) {
        auto container = std::make_unique<SingleFileSystem>(password);
        container->LoadFromStream(ReadWholeFile(path));
        passwordMatches = container->PasswordMatches();
        return container;
    });
}

}  // namespace

int RunLs(const ToolContext& context) {
    if (context.args.size() != 1) throw UsageError("expected FILE");
    // Lists from the directory pages alone, without reading the whole file.
    const QString& path = context.args[0];
    const QByteArray password = context.keys().containerPassword;
    const QList<SfsSearchRecord> records = LoadReadable(
        path, [&](bool& passwordMatches) { return SingleFileSystem::ListFile(path, password, &passwordMatches); });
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
    SingleFileSystem container(context.keys().containerPassword);
    for (const QString& path : args) {
        const QByteArray name = EncodeCp1252(QFileInfo(path).fileName());
        auto file = container.CreateFile(name, *mode);
        file->LoadFromStream(ReadWholeFile(path));
    }
    WriteFileAtomically(out, container.SaveToBytes());
    return 0;
}

}  // namespace veldan::tool
