#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <optional>

namespace veldan {

// What the decoded lines of the scrambled text files must look like. These files carry no
// checksum: a damaged file, a file of another kind or a wrong key shows only in the decoded text
// (control characters, lines without their fields). Every check is a pure function over decoded
// lines and returns a plain English description of the first problem (with its 1-based line
// number where there is one), or nothing when the text is sound. Callers that face a candidate
// show their own Spanish message naming the file.

// One line of text: no control character (below 32, or 127) and no byte that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<QString> TextLineProblem(const QByteArray& line);

// One ticket registry record: six fields split on "," the way the registry reads them (a field
// that begins with "#" is dropped): ticket, name, programme code, programme number, registration
// date "dd/mm/yyyy", "0"; the ticket is not empty. The other fields are not judged here: the
// programme number matters only for a first start, and a record the client can still use must
// not lock its candidate out.
std::optional<QString> RegistryRecordProblem(const QByteArray& line);
// Every line of a ticket registry is text and a sound record. No line at all is a sound, empty
// registry.
std::optional<QString> RegistryProblem(const QByteArrayList& lines);

// One programme list line: at least three fields "code,name,number" (text after a third "," is
// ignored), a code and a name that are not empty, and a number that is an integer from 1.
std::optional<QString> ProgrammeLineProblem(const QByteArray& line);
// Every line of a programme list is text and a sound programme line, and there is at least one.
std::optional<QString> ProgrammeListProblem(const QByteArrayList& lines);

// A configuration: every line is text and is blank, a ";" comment, a section "[NAME]" or a
// "KEY=value" line inside a section; the sections CONFIGURACION and INTERFACE are there (compared without regard
// to case), and so is `sealSection` when it is not empty.
std::optional<QString> ConfigurationProblem(const QByteArrayList& lines, const QByteArray& sealSection = {});

}  // namespace veldan
