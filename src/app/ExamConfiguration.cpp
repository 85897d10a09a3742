/*
 * Turns the installation's scrambled configuration file into an ExamConfiguration and answers the
 * per-candidate time questions from it. ReadConfiguration runs its checks from the outside in: the
 * file exists, it unscrambles, its text is sound, its seal fits, and its institution can name a
 * folder. The first check that fails decides the Cause thrown. The captions are copied out at
 * once, while the minutes are looked up later in the kept lines.
 */
#include "app/ExamConfiguration.h"

#include <QDir>
#include <QFileInfo>

#include "base/NumberText.h"
#include "base/SafeFileName.h"
#include "base/TextUtils.h"
#include "data/ConfigurationFile.h"
#include "data/ScrambledFileChecks.h"
#include "data/TextScrambler.h"

namespace veldan {

ExamConfiguration ReadConfiguration(const QString& installFolder, const KeySet& keys) {
    using Cause = ConfigurationError::Cause;
    const QString path = QDir(installFolder).filePath("Veldan0.dat");
    // A folder of this name also counts as missing, since isFile() is false for it.
    if (!QFileInfo(path).isFile()) throw ConfigurationError(Cause::Missing, "the configuration file is missing");
    QByteArrayList lines;
    try {
        lines = ReadScrambledTextFile(path, keys.configKey, keys.fileScrambler);
    } catch (const std::exception& e) {
        throw ConfigurationError(Cause::Unreadable, e.what());
    }
    // The text is checked before the seal, so a file unscrambled with the wrong keys is reported
    // as Damaged, not as ForeignSeal.
    if (const auto problem = ConfigurationProblem(lines))
        throw ConfigurationError(Cause::Damaged, problem->toStdString());
    const ConfigurationFile ini(std::move(lines));
    if (ini.ReadString(keys.sealSection, "SELLO", "A") != keys.sealValue)
        throw ConfigurationError(Cause::ForeignSeal, "the configuration file does not carry this installation's seal");
    ExamConfiguration config;
    config.institution = ini.ReadString("CONFIGURACION", "INSTITUCION", {});
    // The institution names the work folder under VELDAN: it must not lead anywhere else.
    if (!config.institution.isEmpty() && !IsSafeFileName(config.institution))
        throw ConfigurationError(Cause::UnsafeName, "the institution is not a safe folder name");
    config.title = ini.ReadString("INTERFACE", "TITULO", {});
    config.ticketCaption = ini.ReadString("INTERFACE", "FICHA", {});
    config.nameCaption = ini.ReadString("INTERFACE", "NOMBRE", {});
    config.programmeCaption = ini.ReadString("INTERFACE", "CARRERA", {});
    config.instructions = ReplaceAll(ini.ReadString("INTERFACE", "INSTRUCCIONES", {}), "#", "\r");
    config.lines = ini.Lines();
    return config;
}

namespace {

int MinutesValue(const QByteArrayList& lines, const QByteArray& section, const QByteArray& key) {
    if (key.isEmpty()) return 0;
    // The lines are parsed anew on each call. The value is trimmed but the key only upper-cased,
    // so TimeLimitMinutes trims its number itself.
    const int minutes = ParseIntOr(ConfigurationFile(lines).ReadString(section, key.toUpper(), {}).trimmed(), 0);
    return minutes >= 1 && minutes <= ExamConfiguration::kMaxMinutes ? minutes : 0;
}

}  // namespace

int ExamConfiguration::TimeLimitMinutes(const QByteArray& programmeNumber) const {
    return MinutesValue(lines, "TIEMPO_LIMITE", programmeNumber.trimmed());
}

int ExamConfiguration::ExtraMinutes(const QByteArray& ticket) const {
    return MinutesValue(lines, "TIEMPO_EXTRA", ticket);
}

}  // namespace veldan
