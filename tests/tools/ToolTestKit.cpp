/*
 * Runs the data tool as a child process and prepares what it works on: an authoring folder, a key
 * file, and containers changed by a few bytes. Put() writes the input files, and Tool() hands back
 * the exit status with both output streams. The three container helpers change a copy and give
 * back an empty array when their marker is absent. Two of them then call Reseal(), so that a
 * reader gets past the page checksum and meets the changed value itself.
 */
#include "ToolTestKit.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <cstring>

#include "../items/ChoiceFixture.h"
#include "base/FileIo.h"
#include "data/InstallationBuilder.h"

namespace veldan::tooltest {

namespace {
constexpr qsizetype kOuter = 280;
constexpr qsizetype kPage = 4096;

// Recomputes the XOR-dword checksum of the page holding byte `at` of a plain container.
void Reseal(QByteArray& container, qsizetype at) {
    // Page n begins at 280 + n · 4096. For `at` = 5000 the page is (5000 − 280) / 4096 = 1, which
    // begins at byte 4376.
    const qsizetype page = (at - kOuter) / kPage;
    char* base = container.data() + kOuter + page * kPage;
    const quint8 type = quint8(base[8]);
    // The sum starts after the 32 header bytes, which hold the checksum itself, and covers 3584
    // bytes in a page of type 1 and 4064 in the others.
    const qsizetype used = type == 1 ? 7 * 512 : kPage - 32;
    quint32 sum = 0;
    for (qsizetype i = 0; i + 4 <= used; i += 4) {
        quint32 word;
        std::memcpy(&word, base + 32 + i, 4);
        sum ^= word;
    }
    std::memcpy(base + 4, &sum, 4);
}
}  // namespace

ToolRun Tool(const QStringList& args, const RunOptions& options) {
    QProcess p;
    if (!options.workingFolder.isEmpty()) p.setWorkingDirectory(options.workingFolder);
    if (options.fileSizeLimitKb > 0) {
        // The program path follows the script text, so bash takes it as $0 and the arguments as
        // $@, each kept whole. exec replaces bash, which makes the exit status the tool's own.
        p.start("/bin/bash", QStringList{"-c", QStringLiteral("ulimit -f %1; exec \"$0\" \"$@\"").arg(options.fileSizeLimitKb),
                                         VELDAN_TOOL} + args);
    } else {
        p.start(VELDAN_TOOL, args);
    }
    p.waitForFinished(120000);
    // -1 marks a tool ended by a crash or a signal.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

void Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    WriteFileAtomically(path, bytes);
}

QString MakeSource(const QTemporaryDir& dir) {
    const QString src = dir.filePath("src");
    Put(src + "/config.ini",
        "[CONFIGURACION]\nINSTITUCION=Instituto Demo\n[INTERFACE]\nTITULO=<b>Examen</b>\nFICHA=Ficha:\n"
        "NOMBRE=Nombre:\nCARRERA=Carrera:\nINSTRUCCIONES=Escribe tu ficha.#Pulsa Buscar.\n");
    Put(src + "/programmes.txt", "ING,Ingeniería,1\nMED,Medicina,2\n");
    Put(src + "/tickets.txt", "A001,ANA LÓPEZ,ING,1,01/12/2026,0\n");
    Put(src + "/packages/1/Reactivos.cfg", "R1.xml|1|a|S|1|0\nR2.xml|1|b|N|0|0\n");
    Put(src + "/packages/1/R1.xml", veldan::test::ChoiceDocument({}, "<respuestas></respuestas>", {},
                                                                 "  <p>\xE1</p>\r\n"));
    Put(src + "/packages/1/R2.xml", veldan::test::ChoiceDocument());
    Put(src + "/packages/2/Reactivos.cfg", "M1.xml|1|a|N|0|0\n");
    Put(src + "/packages/2/M1.xml", veldan::test::ChoiceDocument());
    Put(src + "/media/fondo.png", "not really a picture");
    for (const QString& skin : InstallationBuilder::RequiredSkinFiles()) {
        const QByteArray base = QFileInfo(skin).completeBaseName().toLatin1();
        Put(src + "/SKINS/" + skin, "[BITMAPINFO]\r\nMaskBitmap=" + base + "_m.png\r\nMouseUpBitmap=" + base +
                                        "_n.png\r\n[HOTAREAINFO]\r\nCount=1\r\n1=BOTON,0,0,10,10\r\n");
        Put(src + "/SKINS/" + base + "_m.png", "mask");
        Put(src + "/SKINS/" + base + "_n.png", "normal");
    }
    Put(src + "/SKINS/Guia/Diapositiva1.jpg", "jpg");
    return src;
}

QString PlainKeyFile(const QTemporaryDir& dir) {
    QByteArray keys = ReadWholeFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys"));
    // Searching with the line break in front matches only a line that begins with the key; + 1
    // then steps over that break.
    const qsizetype at = keys.indexOf("\npassword=") + 1;
    keys.replace(at, keys.indexOf('\n', at) - at, "password=");
    const QString path = dir.filePath("plain.keys");
    Put(path, keys);
    return path;
}

QByteArray FlipByteAt(QByteArray container, const QByteArray& marker) {
    const qsizetype at = container.indexOf(marker);
    if (at < 0) return {};
    // Flipping one bit is sure to change the byte: 'a' (0x61) becomes 'A' (0x41).
    container[at] = char(container[at] ^ 0x20);
    return container;
}

QByteArray SetBlockCount(QByteArray container, quint32 count) {
    const qsizetype at = container.indexOf("QZCS");
    if (at < 0) return {};
    // The count lies 12 bytes after the marker. Only the marker's page is resealed, so both must
    // be in the same page.
    std::memcpy(container.data() + at + 12, &count, 4);
    Reseal(container, at);
    return container;
}

QByteArray ReplaceName(QByteArray container, const QByteArray& from, const QByteArray& to) {
    const qsizetype at = container.indexOf(from);
    if (at < 0 || from.size() != to.size()) return {};
    container.replace(at, to.size(), to);
    Reseal(container, at);
    return container;
}

QStringList FilesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QDir(folder).relativeFilePath(it.next()));
    // The iterator promises no order; sorting lets callers compare lists.
    files.sort();
    return files;
}

}  // namespace veldan::tooltest
