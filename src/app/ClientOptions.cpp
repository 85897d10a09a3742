#include "app/ClientOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace veldan {

bool ParseClientOptions(const QStringList& arguments, ClientOptions& options, QString& message, int& exitCode) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Veldan: the exam client. One candidate takes one exam."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version."));
    const QCommandLineOption install(QStringLiteral("install"),
                                     QStringLiteral("The installation folder (Veldan0.dat, SKINS, ...); by default "
                                                    "the folder of the program file."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption kiosk(QStringLiteral("kiosk"),
                                   QStringLiteral("Locked exam session: stay full screen and on top, refuse to close "
                                                  "except through the finish window, log focus losses."));
    parser.addOptions({help, version, install, kiosk});
    if (!parser.parse(arguments)) {
        message = parser.errorText() + QStringLiteral("\n\n") + parser.helpText();
        exitCode = 2;
        return false;
    }
    if (parser.isSet(help)) {
        message = parser.helpText();
        exitCode = 0;
        return false;
    }
    if (parser.isSet(version)) {
        message = QStringLiteral("veldan " VELDAN_VERSION "\n");
        exitCode = 0;
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        message = QStringLiteral("unexpected argument: %1\n\n%2").arg(parser.positionalArguments().first(), parser.helpText());
        exitCode = 2;
        return false;
    }
    if (parser.isSet(install)) {
        const QFileInfo folder(parser.value(install));
        if (!folder.isDir()) {
            message = QStringLiteral("--install: %1 is not a folder\n").arg(parser.value(install));
            exitCode = 2;
            return false;
        }
        options.installFolder = folder.absoluteFilePath();
    }
    options.kiosk = parser.isSet(kiosk);
    return true;
}

}  // namespace veldan
