#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPolygon>

#include "items/ItemModel.h"

namespace veldan {

// Item type 3, labels dropped on image areas. A picture (`arch_imagen`) carries polygonal areas
// (`areas`, in document order); every area whose `visible` is "1" is also an option, offered
// with its title and picture, that the candidate drops on the area where it belongs. Areas that
// are not options only take drops.
//
// Options are numbered 1, 2, ... in document order of their areas; an option's own area is the
// area it was made from. (Authors list the option areas first, so option n is area n; a document
// that puts another area before an option still pairs each option with its own area.)
//
// Display mode `ocultar_etiquetas`: 0 or missing = arrow markers; 1 = picture markers with raised
// captions; 2 = picture markers only; 3 = arrow markers with captions and raised icons; any other
// value behaves like 1.
//
// Stored answer: `respuestas/opciones` with one `opcion` per option, "S|A": S "1" when the option
// lies on the picture on the area of zero-based index A, "0|-1" when it is in the option panel.
// A stored entry that is damaged (fields missing, area out of range) reads as in the panel.
// Grade: the share of options lying on their own area (0 when none does), three decimals;
// record OPCIONES with one OPCION per option (ID, TEXTO, ID_DESTINO, TEXTO_DESTINO, CALIFICA),
// where CALIFICA compares area ids while the count compares positions.
// Load fails (FormatError) on a key that does not convert and without `respuestas`.
class AreaLabelItemModel : public ItemModel {
public:
    static constexpr int kType = 3;
    int Type() const override { return kType; }

    struct Area {
        int id = 0;
        QByteArray title;
        bool isOption = false;    // `visible` is "1"
        QByteArray picture;       // `imagen`: the option picture in the panel
        QByteArray markerPicture; // `imagen2` when not blank, else `imagen`
        QPolygon polygon;         // in the picture's pixels
        QPoint centre;            // AreaCentre of the polygon
    };

    // What the display mode switches on.
    struct DisplaySwitches {
        bool hideCaptions = false;  // no captions in the panel, no raised captions
        bool arrowMarkers = false;  // markers are the 10 by 10 arrow, not the option picture
        bool icons = false;         // with arrow markers: the option picture raised as an icon
    };
    static DisplaySwitches SwitchesForMode(int mode);

    // Definition, as read by the last Load.
    const QByteArray& PictureName() const { return pictureName_; }
    const QByteArray& Instructions() const { return instructions_; }
    const QByteArray& OptionsTitle() const { return optionsTitle_; }
    int DisplayMode() const { return displayMode_; }
    DisplaySwitches Switches() const { return SwitchesForMode(displayMode_); }
    // Icons show only with arrow markers (mode 3).
    bool ShowsIcons() const { return Switches().icons && Switches().arrowMarkers; }

    int AreaCount() const { return int(areas_.size()); }
    const Area& AreaAtIndex(int index) const { return areas_.at(index); }
    const QList<QPolygon>& Polygons() const { return polygons_; }
    // The area under `point` (picture pixels), the later one where areas overlap; -1 for none.
    int AreaUnder(const QPoint& point) const;

    int OptionCount() const { return int(optionAreas_.size()); }
    // The zero-based index of option `option`'s own area (options count from 1).
    int OwnArea(int option) const { return optionAreas_.at(option - 1); }
    const Area& OptionArea(int option) const { return areas_.at(OwnArea(option)); }

    // Answer state. Placement: the zero-based area the option lies on, -1 in the panel.
    int Placement(int option) const { return placements_.at(option - 1); }
    bool IsPlaced(int option) const { return Placement(option) >= 0; }
    // The stored form of the option's state: "1|A" or "0|-1".
    QByteArray PlacementText(int option) const;
    // The option is dropped on area `area` (from the panel or from another area). Options or
    // areas out of range are ignored.
    void PlaceOnArea(int option, int area);
    // A drop at `point` of the picture: placed on the area under it; nothing changes when no
    // area is there. Returns whether the option was placed.
    bool DropAt(int option, const QPoint& point);
    // The option returns to the panel.
    void TakeBack(int option);
    // True when at least one option lies on the picture.
    bool IsAnswered() const override;

    QStringList AuthoringProblems() const override;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    bool RequiresAnswerElement() const override { return true; }
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    bool ValidOption(int option) const { return option >= 1 && option <= OptionCount(); }

    QByteArray pictureName_;
    QByteArray instructions_;
    QByteArray optionsTitle_;
    int displayMode_ = 0;
    QList<Area> areas_;
    QList<QPolygon> polygons_;
    QList<int> optionAreas_;
    QList<int> placements_;
};

}  // namespace veldan
