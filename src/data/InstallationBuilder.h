#pragma once

#include <QString>
#include <vector>

#include "base/Errors.h"
#include "data/KeySet.h"
#include "base/SafeFileName.h"

namespace veldan {

// One problem of an authoring folder, with the file (relative to the folder) and line at fault
// (0 when it concerns the whole file).
struct BuildProblem {
    QString file;
    int line = 0;
    QString message;
    QString ToString() const;
};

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
//   programmes.txt      code,name,number a line (UTF-8)        -> Veldan2.dat
//   media/              item pictures and texts, enciphered     -> Veldan3.dat
//   packages/<number>/  Reactivos.cfg, the item documents (Windows-1252 XML) and optionally the
//                       five side files                         -> Veldan<number + 3>.dat
//   SKINS/              copied as it is
//
// Everything is validated first and every problem reported at once; nothing is written then.
class InstallationBuilder {
public:
    explicit InstallationBuilder(KeySet keys) : keys_(std::move(keys)) {}

    std::vector<BuildProblem> Validate(const QString& sourceDir) const;
    // Validates, then writes the installation into outDir (created when missing). Throws BuildError
    // with every problem, or FileError when writing fails.
    void Build(const QString& sourceDir, const QString& outDir) const;

    // The ten skin files an installation must have.
    static const QStringList& RequiredSkinFiles();

private:
    KeySet keys_;
};

}  // namespace veldan
