#pragma once

// What the data tool's tests share: running the tool, an authoring folder, plain containers to
// damage byte by byte.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace veldan::tooltest {

struct ToolRun {
    int status;
    QByteArray out, err;
};

struct RunOptions {
    QString workingFolder;  // the test's own by default
    int fileSizeLimitKb = 0;  // ulimit -f: a disk that fills up after this many KB per file
};

ToolRun Tool(const QStringList& args, const RunOptions& options = {});

void Put(const QString& path, const QByteArray& bytes);

// A small but complete authoring folder under `dir`/src: two programmes, three items, one
// media file, ten skins with their pictures. Returns its path.
QString MakeSource(const QTemporaryDir& dir);

// A key file like the build's own but with an empty container password: the tool then writes
// and reads unenciphered containers, whose members the tests can find and damage by their bytes.
QString PlainKeyFile(const QTemporaryDir& dir);

// Damage to a plain container. Each keeps the page checksums right unless it says otherwise.
QByteArray FlipByteAt(QByteArray container, const QByteArray& marker);  // page checksum then fails
QByteArray SetBlockCount(QByteArray container, quint32 count);           // of the first compressed file
QByteArray ReplaceName(QByteArray container, const QByteArray& from, const QByteArray& to);  // same length

// The files of a folder, recursively, relative to it (hidden ones included).
QStringList FilesUnder(const QString& folder);

}  // namespace veldan::tooltest
