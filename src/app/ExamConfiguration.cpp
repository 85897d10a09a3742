#include "app/ExamConfiguration.h"

#include <QDir>
#include <QFileInfo>

#include "base/Errors.h"
#include "data/ConfigurationFile.h"
#include "base/TextUtils.h"

namespace veldan {

ExamConfiguration ReadConfiguration(const QString& installFolder, const KeySet& keys) {
    const QString path = QDir(installFolder).filePath("Veldan0.dat");
    if (!QFileInfo(path).isFile()) throw Error("the configuration file is missing");
    const ConfigurationFile ini(path, keys.configKey, keys.fileScrambler);
    if (ini.ReadString(keys.sealSection, "SELLO", "A") != keys.sealValue)
        throw Error("the configuration file does not carry this installation's seal");
    ExamConfiguration config;
    config.institution = ini.ReadString("CONFIGURACION", "INSTITUCION", {});
    config.title = ini.ReadString("INTERFACE", "TITULO", {});
    config.ticketCaption = ini.ReadString("INTERFACE", "FICHA", {});
    config.nameCaption = ini.ReadString("INTERFACE", "NOMBRE", {});
    config.programmeCaption = ini.ReadString("INTERFACE", "CARRERA", {});
    config.instructions = ReplaceAll(ini.ReadString("INTERFACE", "INSTRUCCIONES", {}), "#", "\r");
    return config;
}

}  // namespace veldan
