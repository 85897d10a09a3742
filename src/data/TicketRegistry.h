#pragma once

#include <QByteArray>
#include <QString>

#include "data/KeySet.h"
#include "base/PerTextDelimiterFields.h"

namespace veldan {

// The ticket registry: a scrambled text file of records
//   ticket,name,programme code,programme number,dd/mm/yyyy,0
// The first record whose ticket equals the one asked for (letter case counts) wins.
class TicketRegistry {
public:
    TicketRegistry(quint16 fileKey, ScramblerConstants constants) : fileKey_(fileKey), constants_(constants) {}

    QByteArray delimiter = ",";
    // True: files are read and written scrambled; false: plain text lines.
    bool scrambled = true;

    enum class Lookup {
        Found,          // the record's fields are available through TicketField
        NotFound,       // no record has the ticket (or the file does not exist)
        DamagedRecord,  // the ticket's first record is not a sound registry record
    };
    // Looks the ticket up. Throws FileError when the file exists but cannot be read and
    // FormatError when its text is not a registry (a line that is not text, or lines of which
    // none is a record: a damaged file or a wrong key). One damaged record concerns its own
    // ticket only.
    Lookup FindTicket(const QByteArray& ticket, const QString& path);
    QByteArray TicketField(int n) const { return record_.Field(n); }
    // Appends the record and rewrites the file atomically. False for a record that is not a sound
    // registry record, for a file that does not read as a registry, and on any error (a scrambled
    // registry must already exist).
    bool RegisterTicket(const QByteArray& record, const QString& path);

private:
    // The file's lines; FileError when it cannot be read, FormatError when it is not a registry.
    QByteArrayList ReadLines(const QString& path) const;

    quint16 fileKey_;
    ScramblerConstants constants_;
    PerTextDelimiterFields record_;
};

}  // namespace veldan
