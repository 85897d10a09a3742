#pragma once

#include <QByteArrayList>
#include <optional>

#include "data/IniText.h"
#include "base/TextLines.h"

namespace veldan {

// A side file of the package held as its lines until the first change, then as an INI object.
// Every change goes to the INI object (the file is rewritten as that object's text), so a log
// that grows to hundreds of records is parsed once per run instead of once per record.
class IniList {
public:
    void Assign(QByteArrayList lines) {
        raw_ = std::move(lines);
        ini_.reset();
    }
    IniText& Edit() {
        if (!ini_) ini_.emplace(raw_);
        return *ini_;
    }
    QByteArrayList Lines() const { return ini_ ? ini_->Lines() : raw_; }
    // The file's text, lines ended by CR LF.
    QByteArray Text() const { return ini_ ? ini_->Text() : TextFromLines(raw_); }

private:
    QByteArrayList raw_;
    std::optional<IniText> ini_;
};

}  // namespace veldan
