#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include "base/Errors.h"
#include "data/AuthoringFolder.h"
#include "data/KeySet.h"

namespace veldan {

// What the client reads from the installation's scrambled configuration file.
struct ExamConfiguration {
    QByteArray institution;
    QByteArray title;
    QByteArray ticketCaption, nameCaption, programmeCaption;
    QByteArray instructions;  // every "#" already turned into a carriage return
    QByteArrayList lines;     // the whole file, for the values read once the candidate is known

    // Longest limit or extra time the client takes: what an installation may give.
    static constexpr int kMaxMinutes = kMaxExamMinutes;
    // The programme's time limit in minutes ([TIEMPO_LIMITE] <programme number>=<minutes>) and the
    // ticket's extra minutes ([TIEMPO_EXTRA] <ticket>=<minutes>); 0 when there is none or the value
    // is not a whole number from 1 to kMaxMinutes.
    int TimeLimitMinutes(const QByteArray& programmeNumber) const;
    int ExtraMinutes(const QByteArray& ticket) const;
};

// Why the configuration could not be used; the exam window tells the candidate which.
class ConfigurationError : public Error {
public:
    enum class Cause {
        Missing,      // there is no Veldan0.dat
        Unreadable,   // it is there but cannot be read
        Damaged,      // its text is not a configuration (damaged, or written with other keys)
        ForeignSeal,  // a sound configuration that carries another installation's seal
        UnsafeName,   // the institution cannot name a folder
    };
    ConfigurationError(Cause cause, const std::string& what) : Error(what), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// Reads <installFolder>/Veldan0.dat. Throws ConfigurationError. An empty institution is allowed
// (the work folder is then the VELDAN folder itself); any other must be a safe file name.
ExamConfiguration ReadConfiguration(const QString& installFolder, const KeySet& keys);

}  // namespace veldan
