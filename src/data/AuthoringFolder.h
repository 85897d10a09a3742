#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace veldan {

// One problem of an authoring folder, with the file (relative to the folder) and line at fault
// (0 when it concerns the whole file).
struct BuildProblem {
    QString file;
    int line = 0;
    QString message;
    QString ToString() const;
};

// Checks of an authoring folder that need the layers above the data layer (the item models, the
// skin reader). The data tool supplies them; without them everything else is still checked.
struct AuthoringChecks {
    // The problems of one item document of `itemType` loaded through the model of its type (a
    // type without a model, a document that does not load or could not be answered), one
    // sentence each. `mediaFolder` holds the media the document names.
    std::function<QStringList(int itemType, const QByteArray& document, const QString& mediaFolder)> itemDocument;
    // The problems of one skin file: why it does not read, each picture it names that is missing.
    // `skinsFolder` is the SKINS folder the installation copies.
    std::function<QStringList(const QString& skinFile, const QString& skinsFolder)> skinFile;
};

// An authoring folder read whole and checked: what an installation is built from, and every
// problem found in it (reading goes on past problems, so that all are reported at once).
struct AuthoringFolder {
    using NamedBytes = std::pair<QByteArray, QByteArray>;  // container file name, content
    struct Package {
        int number = 0;
        std::vector<NamedBytes> files;  // Reactivos.cfg, the item documents, the five side files
    };

    QString root;                       // absolute
    std::vector<BuildProblem> problems;
    // Windows-1252, section and key names in upper case; ends with [TIEMPO_LIMITE] (programme
    // number=minutes, from the fourth field of programmes.txt) and [TIEMPO_EXTRA] (ticket=minutes,
    // from extra_minutes.txt) when the folder gives any.
    QByteArrayList config;
    QByteArrayList tickets;
    QByteArrayList programmes;
    std::vector<Package> packages;
    QStringList mediaFiles;             // absolute paths, by name
};

// The longest time limit or extra time an installation may give, in minutes: a day.
inline constexpr int kMaxExamMinutes = 1440;

// The most items a package may hold: the navigation grid has 180 buttons.
inline constexpr int kMaxPackageItems = 180;

// The ten skin files an installation must have.
const QStringList& RequiredSkinFiles();

// Reads and checks the authoring folder at `root` (see InstallationBuilder for its layout).
AuthoringFolder ReadAuthoringFolder(const QString& root, const AuthoringChecks& checks);

}  // namespace veldan
