#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include "data/KeySet.h"

namespace veldan {

// The programme list: a scrambled text file of lines "code,name,number"; text after a third ","
// is ignored. Programmes are numbered from 0 in file order (the drop-down index).
class ProgrammeList {
public:
    ProgrammeList(quint16 fileKey, ScramblerConstants constants) : fileKey_(fileKey), constants_(constants) {}

    // Throws FileError when the file is missing or unreadable and FormatError when its text is not
    // a programme list (a damaged file or a wrong key); the list is then unchanged.
    void LoadProgrammes(const QString& path);

    int Count() const { return static_cast<int>(codes_.size()); }
    QByteArray ProgrammeCode(int i) const { return codes_.value(i); }
    QByteArray ProgrammeName(int i) const { return names_.value(i); }
    QByteArray ProgrammeNumber(int i) const { return numbers_.value(i); }
    const QByteArrayList& Names() const { return names_; }
    const QByteArrayList& Codes() const { return codes_; }

private:
    quint16 fileKey_;
    ScramblerConstants constants_;
    QByteArrayList lines_;
    QByteArrayList codes_;
    QByteArrayList names_;
    QByteArrayList numbers_;
};

}  // namespace veldan
