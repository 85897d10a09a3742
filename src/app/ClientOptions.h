#pragma once

#include <QString>
#include <QStringList>

namespace veldan {

// The client's command line (for administrators; the candidate never types it):
//   veldan [--install DIR] [--kiosk] [--zoom fit|FACTOR]
// Without --install the installation is the folder of the program file, as on a machine where
// the installation was copied next to the client.
struct ClientOptions {
    QString installFolder;  // empty: the program's own folder
    bool kiosk = false;
    double zoom = 0;  // 0: fit the screen; otherwise a fixed factor (1: the design's size)
};

// Parses `arguments` (the program name first). Returns false and fills `message` for --help,
// --version and wrong use; `exitCode` is then 0 for help and version, 2 for wrong use.
bool ParseClientOptions(const QStringList& arguments, ClientOptions& options, QString& message, int& exitCode);

}  // namespace veldan
