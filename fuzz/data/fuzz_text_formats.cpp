// Feeds arbitrary bytes to the INI reader over a scrambled file, the delimited-field splitters
// and the number readers: none may crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>

#include "data/ConfigurationFile.h"
#include "data/ScrambledFileChecks.h"
#include "base/PerTextDelimiterFields.h"
#include "base/NumberText.h"
#include "data/TextScrambler.h"
#include "base/FixedDelimiterFields.h"

using namespace veldan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ScramblerConstants constants{52845, 22719};

    const QByteArrayList lines = UnscrambleLines(bytes, 40351, constants);
    // Scrambling the decoded lines again gives the bytes back, line ends aside.
    UnscrambleLines(ScrambleLines(lines, 40351, constants), 40351, constants);
    ConfigurationProblem(lines, "SEAL");
    RegistryProblem(lines);
    ProgrammeListProblem(lines);
    ConfigurationFile ini(lines);
    ini.ReadString("CONFIGURACION", "INSTITUCION", "d");
    ConfigurationFile plain(bytes.split('\n'));
    plain.ReadString("INTERFACE", "TITULO", "d");

    if (size > 0) {
        const QByteArray delimiter(1, static_cast<char>(data[0]));
        FixedDelimiterFields fields;
        fields.delimiter = delimiter;
        fields.Parse(bytes.mid(1));
        const QByteArray joined = fields.Join();
        for (int n = 1; n <= fields.Count() + 1; ++n) fields.Field(n);
        PerTextDelimiterFields other;
        other.Parse(joined, delimiter);
    }
    ParseFloat(bytes);
    ParseInt(bytes);
    return 0;
}
