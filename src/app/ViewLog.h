#pragma once

#include <QByteArray>

namespace veldan {

// One panel's view log for the current item: entries separated by ";" — "VER" on opening,
// "TIEMPO_VISTO=<s>;OCULTAR" on closing (s in exam seconds of 999 ms), and words for pages or
// slides seen in between.
class ViewLog {
public:
    void Add(const QByteArray& entry) {
        if (!text_.isEmpty()) text_ += ';';
        text_ += entry;
    }
    void Opened(quint32 tick) {
        openedAt_ = tick;
        Add("VER");
    }
    // A panel that was opened without the candidate asking (the guide at start-up): its viewing
    // time counts from `tick`, without an entry.
    void NoteShown(quint32 tick) { openedAt_ = tick; }
    void Closed(quint32 tick) { Add("TIEMPO_VISTO=" + QByteArray::number((tick - openedAt_) / 999) + ";OCULTAR"); }
    const QByteArray& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    QByteArray text_;
    quint32 openedAt_ = 0;
};

}  // namespace veldan
