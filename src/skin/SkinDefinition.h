#pragma once

#include <QRect>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace veldan {

// Font style bits of a skin text (the ESTILO lists "B", "I" and "S").
enum SkinFontStyle : quint8 { kSkinBold = 1, kSkinItalic = 2, kSkinStrikeOut = 4 };

// Kind of a hot area: a plain button, or one of the two toggle kinds.
enum class HotAreaKind { Plain = -1, Radio = 0, Check = 1 };

// One named rectangle of a skin that acts as a button, with the texts of its own section.
struct SkinHotArea {
    QString id;
    int x = 0, y = 0, w = 0, h = 0;
    bool toggle = false;            // an eight-field entry
    bool on = false;                // current toggle state
    HotAreaKind kind = HotAreaKind::Plain;
    int group = 0;
    QString text;                  // TEXTO
    int maxWidth = 0;               // ANCHO_MAX
    QString text2;                 // TEXTO2
    QString font = QStringLiteral("ARIAL");
    quint8 size = 10;               // points at 96 pixels per inch
    quint8 style = 0;               // SkinFontStyle bits
    quint32 upColor = 65535;       // COLOR_ARR: normal look
    quint32 downColor = 65535;       // COLOR_ABJ: pressed or on
    quint32 hoverColor = 65535;        // COLOR_ON: hover
    QString hint;

    QRect Rect() const { return QRect(x, y, w, h); }
    // Left <= px < left + w and top <= py < top + h.
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// The title section of a skin.
struct SkinTitle {
    bool moveWithRegion = true;
    QRect moveRegion;               // left, top, right and bottom as read; empty when not given
    bool hasMoveRegion = false;
    int x = 0, y = 0;
    QString font = QStringLiteral("ARIAL");
    int size = 10;
    quint32 color = 16777215;
    quint8 style = 0;
    QString text;

    // MoveRegion with its right and bottom edges included (a press test).
    bool InMoveRegion(int px, int py) const
    {
        return hasMoveRegion && px >= moveRegion.left() && px <= moveRegion.right()
               && py >= moveRegion.top() && py <= moveRegion.bottom();
    }
};

// Everything a skin file says, with every default applied and picture names already joined to
// the picture folder (unless they name built-in pictures).
struct SkinDefinition {
    QString maskPicture;
    QString normalPicture;          // MouseUpBitmap
    QString pressedPicture;         // MouseDownBitmap
    QString hoverPicture;           // MouseOnBitmap
    bool fromResource = false;      // LoadFromResource=TRUE: names of built-in pictures
    bool hoverDrawing = true;       // off when the hover and pressed names are the same
    SkinTitle title;
    std::vector<SkinHotArea> areas; // entry order
};

}  // namespace veldan
