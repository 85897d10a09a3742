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

    // True when a record for the ticket exists; its fields are then available through TicketField.
    // A missing file gives false; an unreadable one throws FileError.
    bool FindTicket(const QByteArray& ticket, const QString& path);
    QByteArray TicketField(int n) const { return record_.Field(n); }
    // Appends the record and rewrites the file atomically. False for an empty record or on any
    // error (a scrambled registry must already exist).
    bool RegisterTicket(const QByteArray& record, const QString& path);

private:
    quint16 fileKey_;
    ScramblerConstants constants_;
    PerTextDelimiterFields record_;
};

}  // namespace veldan
