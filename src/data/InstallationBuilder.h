#pragma once

#include <QString>
#include <vector>

#include "base/Errors.h"
#include "data/AuthoringFolder.h"
#include "data/KeySet.h"

namespace veldan {

class BuildError : public Error {
public:
    explicit BuildError(std::vector<BuildProblem> problems);
    const std::vector<BuildProblem>& Problems() const { return problems_; }

private:
    std::vector<BuildProblem> problems_;
};

// Turns an authoring folder of plain files into a complete installation folder:
//
//   config.ini          [CONFIGURACION] INSTITUCION; [INTERFACE] TITULO FICHA NOMBRE CARRERA
//                       INSTRUCCIONES (UTF-8 text)            -> Veldan0.dat, with the seal added
//   tickets.txt         optional pre-registered tickets, one record a line (UTF-8)
//                       ticket,name,programme code,programme number,dd/mm/yyyy,0 -> Veldan1.dat
//   extra_minutes.txt   optional extra time: ticket,minutes a line -> [TIEMPO_EXTRA] of Veldan0.dat
//   programmes.txt      code,name,number a line (UTF-8)        -> Veldan2.dat; an optional fourth
//                       field is the programme's time limit in minutes -> [TIEMPO_LIMITE] of
//                       Veldan0.dat (Veldan2.dat keeps the first three fields)
//   media/              item pictures and texts, enciphered     -> Veldan3.dat
//   packages/<number>/  Reactivos.cfg (at most 180 items), the item documents (Windows-1252 XML)
//                       and optionally the five side files     -> Veldan<number + 3>.dat
//   SKINS/              copied as it is
//
// Everything is read and checked first (ReadAuthoringFolder, with the checks given) and every
// problem reported at once; nothing is written then. The installation is written into a new
// folder beside OUT and only then moved into place, file by file when OUT exists: a failure
// (a full disk, a folder that cannot be written) leaves OUT as it was.
class InstallationBuilder {
public:
    explicit InstallationBuilder(KeySet keys, AuthoringChecks checks = {})
        : keys_(std::move(keys)), checks_(std::move(checks)) {}

    std::vector<BuildProblem> Validate(const QString& sourceDir) const;
    // Validates, then writes the installation into outDir (created when missing). Relative
    // paths are taken from the current folder. Throws BuildError with every problem, or
    // FileError naming the file that could not be written and why.
    void Build(const QString& sourceDir, const QString& outDir) const;

    // The ten skin files an installation must have.
    static const QStringList& RequiredSkinFiles() { return veldan::RequiredSkinFiles(); }

private:
    AuthoringFolder Read(const QString& sourceDir) const;
    QByteArrayList SealedConfiguration(QByteArrayList config) const;

    KeySet keys_;
    AuthoringChecks checks_;
};

}  // namespace veldan
