#pragma once

#include <QByteArray>
#include <QString>

#include "data/KeySet.h"

namespace veldan {

// What the client reads from the installation's scrambled configuration file.
struct ExamConfiguration {
    QByteArray institution;
    QByteArray title;
    QByteArray ticketCaption, nameCaption, programmeCaption;
    QByteArray instructions;  // every "#" already turned into a carriage return
};

// Reads <installFolder>/Veldan0.dat. Throws Error when the file is missing or unreadable, or when
// its seal is not the one of `keys` (the caller shows "Error: No se encuentra archivo de datos.").
ExamConfiguration ReadConfiguration(const QString& installFolder, const KeySet& keys);

}  // namespace veldan
