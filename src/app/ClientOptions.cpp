/*
 * Turns the argument list into ClientOptions, or into a message and exit code for the caller to
 * act on. The toolkit's own switches are filtered out first, because the parser would reject them
 * as unknown. Help and version are answered next, then stray arguments and the option values are
 * checked. Fields go straight into the caller's struct as each check passes, so after a false
 * return it may be partly filled.
 */
#include "app/ClientOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace veldan {
namespace {

// The toolkit's own options (-platform xcb, -display :1, ...): the toolkit takes them from the
// command line itself, so they are passed over here. The second list takes a value.
const QStringList kToolkitFlags = {"reverse", "nograb", "dograb", "sync", "widgetcount"};
const QStringList kToolkitOptionsWithValue = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                              "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                              "display", "geometry", "style", "stylesheet"};

// Index 0 is kept whatever it looks like, since the parser takes the first element as the program
// name.
QStringList WithoutToolkitOptions(const QStringList& arguments) {
    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString name = argument;
        if (i == 0 || !name.startsWith(QLatin1Char('-'))) {
            kept << argument;
            continue;
        }
        // One dash or two are treated alike: "-platform" and "--platform" both become "platform"
        // for the lookups below.
        name.remove(0, name.startsWith(QStringLiteral("--")) ? 2 : 1);
        if (name.startsWith(QStringLiteral("qmljsdebugger=")) || kToolkitFlags.contains(name)) continue;
        if (kToolkitOptionsWithValue.contains(name)) {
            // When the option is the last argument this steps past the end and the loop stops
            // without reading anything.
            ++i;  // and its value
            continue;
        }
        kept << argument;
    }
    return kept;
}

}  // namespace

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
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  QStringLiteral("Size of the exam: 'fit' (the default) fills the screen as far as the "
                                                 "800x600 design's proportions allow; a number from 0.5 to 4 fixes the "
                                                 "factor (1: the design's size)."),
                                  QStringLiteral("fit|FACTOR"), QStringLiteral("fit"));
    parser.addOptions({help, version, install, kiosk, zoom});
    // parse() hands errors back, where process() would print them and end the program itself.
    if (!parser.parse(WithoutToolkitOptions(arguments))) {
        message = parser.errorText() + QStringLiteral("\n\n") + parser.helpText();
        exitCode = 2;
        return false;
    }
    // Help wins over the version and over stray arguments, but an unknown option has already
    // failed above.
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
        // Stored as an absolute path, so a later change of working directory does not move it.
        options.installFolder = folder.absoluteFilePath();
    }
    options.kiosk = parser.isSet(kiosk);
    // Without --zoom this is the declared default "fit", which leaves options.zoom as the caller
    // set it.
    const QString zoomText = parser.value(zoom);
    if (zoomText != QStringLiteral("fit")) {
        bool ok = false;
        const double factor = zoomText.toDouble(&ok);
        if (!ok || !(factor >= 0.5 && factor <= 4.0)) {
            message = QStringLiteral("--zoom: expected 'fit' or a number from 0.5 to 4, not '%1'\n").arg(zoomText);
            exitCode = 2;
            return false;
        }
        options.zoom = factor;
    }
    return true;
}

}  // namespace veldan
