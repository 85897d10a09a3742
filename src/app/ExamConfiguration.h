#pragma once

#include <QByteArray>
#include <QString>

#include "base/Errors.h"
#include "data/KeySet.h"

namespace veldan {

// What the client reads from the installation's scrambled configuration file.
struct ExamConfiguration {
    QByteArray institution;
    QByteArray title;
    QByteArray ticketCaption, nameCaption, programmeCaption;
    QByteArray instructions;  // every "#" already turned into a carriage return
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
