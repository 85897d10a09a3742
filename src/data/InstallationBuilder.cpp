/*
 * Turns an authoring folder into an installation in three stages: read and check, write everything
 * into a staging folder, then move the result to its destination. Validate and Build share Read,
 * so both see the same problems, and Build throws before it creates any folder if there is one.
 * The scrambled lists, the containers and the copied skins all pass through
 * InstallationWriter::Write.
 */
#include "data/InstallationBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/FileIo.h"
#include "base/TextUtils.h"
#include "data/MediaCipher.h"
#include "data/ScrambledFileChecks.h"
#include "data/TextScrambler.h"
#include "data/container/DiskFileWriter.h"
#include "data/container/SingleFileSystem.h"

namespace veldan {

namespace {

constexpr int kPageSize = 4096;

QString JoinProblems(const std::vector<BuildProblem>& problems) {
    QStringList lines;
    for (const BuildProblem& p : problems) lines.append(p.ToString());
    return lines.join('\n');
}

// The installation as it is written: into `staging`, while messages name the file in `out`.
class InstallationWriter {
public:
    InstallationWriter(const QString& staging, const QString& out) : staging_(staging), out_(out) {}

    void Write(const QString& relative, const QByteArray& bytes) const {
        const QString path = QDir(staging_).filePath(relative);
        MakeFolders(QFileInfo(path).absolutePath());
        DiskFileWriter file(path, QDir(out_).filePath(relative));
        file.Write(bytes);
        file.Commit(/*durable=*/true);
    }

    void WriteContainer(const QString& relative, const QByteArray& password,
                        const std::vector<AuthoringFolder::NamedBytes>& files) const {
        // The container is put together in memory and reaches the disk as one block of bytes
        // through Write.
        SingleFileSystem container(password, kPageSize);
        for (const auto& [name, content] : files) container.WriteFile(name, content);
        Write(relative, container.SaveToBytes());
    }

    void CopyTree(const QString& from, const QString& toRelative) const {
        QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // The path below `from` is kept: "a/b.png" under it becomes "a/b.png" under
            // toRelative.
            Write(QDir(toRelative).filePath(QDir(from).relativeFilePath(source)), ReadWholeFile(source));
        }
    }

private:
    QString staging_;
    QString out_;
};

// Moves every file of `staging` to the same place under `out`, replacing what is there.
void MoveInto(const QString& staging, const QString& out) {
    // Files that exist only in `out` stay there, since only the files found in staging are moved.
    QDirIterator it(staging, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(out).filePath(QDir(staging).relativeFilePath(source));
        MakeFolders(QFileInfo(target).absolutePath());
        RenameOver(source, target);
    }
}

}  // namespace

// The base class is initialised before problems_, so the message is joined while `problems` still
// holds its contents, before the move.
BuildError::BuildError(std::vector<BuildProblem> problems)
    : Error(JoinProblems(problems).toStdString()), problems_(std::move(problems)) {}

AuthoringFolder InstallationBuilder::Read(const QString& sourceDir) const {
    AuthoringFolder source = ReadAuthoringFolder(sourceDir, checks_);
    // The configuration as the client will read it, seal included, must pass the client's check.
    if (!source.config.isEmpty()) {
        // The check runs on a sealed copy. source.config itself stays without the seal, which
        // Build adds again when it writes the file.
        if (const auto problem = ConfigurationProblem(SealedConfiguration(source.config), keys_.sealSection))
            source.problems.push_back({QStringLiteral("config.ini"), 0, *problem});
    }
    return source;
}

QByteArrayList InstallationBuilder::SealedConfiguration(QByteArrayList config) const {
    // The parameter is a copy, so the caller's lines do not change. The seal goes last, as a
    // section of its own with the name in upper case.
    config.append('[' + keys_.sealSection.toUpper() + ']');
    config.append("SELLO=" + keys_.sealValue);
    return config;
}

std::vector<BuildProblem> InstallationBuilder::Validate(const QString& sourceDir) const {
    return Read(sourceDir).problems;
}

void InstallationBuilder::Build(const QString& sourceDir, const QString& outDir) const {
    AuthoringFolder source = Read(sourceDir);
    if (!source.problems.empty()) throw BuildError(std::move(source.problems));

    // Absolute from here on: relative paths would be read against the wrong folder when copying.
    const QString out = QDir(outDir).absolutePath();
    const QString parent = QFileInfo(out).absolutePath();
    MakeFolders(parent);
    // Staging lies in the parent of the target so that the final renames stay within one folder
    // tree instead of crossing from a system temporary folder. For "/srv/exam" it is
    // "/srv/.exam.building-" plus six random characters. If a later step throws, the destructor
    // removes it with its contents.
    QTemporaryDir staging(QDir(parent).filePath(QStringLiteral(".%1.building-XXXXXX").arg(QFileInfo(out).fileName())));
    if (!staging.isValid())
        throw FileError(QStringLiteral("Cannot write into \"%1\": %2").arg(parent, staging.errorString()).toStdString());
    // Made private, but it becomes the installation, which every user of the machine reads.
    QFile::setPermissions(staging.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const InstallationWriter writer(staging.path(), out);

    writer.Write("Veldan0.dat", ScrambleLines(SealedConfiguration(source.config), keys_.configKey, keys_.fileScrambler));
    // Tickets and programmes share ticketFileKey; the configuration above uses configKey. All
    // three use the fileScrambler constants.
    writer.Write("Veldan1.dat", ScrambleLines(source.tickets, keys_.ticketFileKey, keys_.fileScrambler));
    writer.Write("Veldan2.dat", ScrambleLines(source.programmes, keys_.ticketFileKey, keys_.fileScrambler));

    std::vector<AuthoringFolder::NamedBytes> media;
    // Only the file name is stored, without its folder, in Windows-1252. The content is enciphered
    // before it goes into the container.
    for (const QString& path : source.mediaFiles)
        media.emplace_back(EncodeCp1252(QFileInfo(path).fileName()), EncipherMedia(ReadWholeFile(path), keys_.mediaKey));
    writer.WriteContainer("Veldan3.dat", keys_.containerPassword, media);
    // Releases the enciphered media before the package containers are built in memory.
    media.clear();

    for (const AuthoringFolder::Package& package : source.packages)
        writer.WriteContainer(QStringLiteral("Veldan%1.dat").arg(package.number + 3), keys_.containerPassword,
                              package.files);
    writer.CopyTree(QDir(source.root).filePath("SKINS"), "SKINS");

    if (!QFileInfo::exists(out)) {
        // A new installation appears whole, in one rename.
        RenameOver(staging.path(), out);
        // The folder now lives under its final name, so the destructor has nothing left to remove
        // at the staging path.
        staging.setAutoRemove(false);
        return;
    }
    // Auto-removal stays on here and clears the folders left in staging once their files have
    // moved.
    MoveInto(staging.path(), out);
}

}  // namespace veldan
