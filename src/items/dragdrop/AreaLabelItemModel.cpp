/*
 * Holds the areas of a label item and the area each option is placed on, and turns the placements
 * into a stored answer and a grade. ReadDefinition builds the lists and must come before
 * RestoreAnswer, which fills entries that already exist. optionAreas_ gives the index of each
 * option's own area, and placements_, in the same order, the index of its present area or -1.
 * Evaluate compares the two.
 */
#include "items/dragdrop/AreaLabelItemModel.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/FieldSplitter.h"
#include "base/NumberText.h"
#include "items/XmlUtils.h"
#include "items/dragdrop/AreaHitTest.h"

namespace veldan {

AreaLabelItemModel::DisplaySwitches AreaLabelItemModel::SwitchesForMode(int mode) {
    switch (mode) {
        case 0: return {false, true, false};
        case 2: return {true, false, true};
        case 3: return {true, true, true};
        default: return {false, false, true};  // 1, and every other value behaves like it
    }
}

// ReadDefinition appends to the area lists without clearing them, so they have to be emptied
// before another document is read.
void AreaLabelItemModel::ResetState() {
    pictureName_.clear();
    instructions_.clear();
    optionsTitle_.clear();
    displayMode_ = 0;
    areas_.clear();
    polygons_.clear();
    optionAreas_.clear();
    placements_.clear();
}

void AreaLabelItemModel::ReadDefinition(const pugi::xml_document& document) {
    pictureName_ = ReadText("arch_imagen", document);
    instructions_ = ReadText("instrucciones", document);
    optionsTitle_ = ReadText("titulo_elementos", document);
    displayMode_ = ReadInt("ocultar_etiquetas", document);

    for (pugi::xml_node child : FindChild("areas", document.document_element()).children()) {
        if (child.type() != pugi::node_element) continue;
        Area area;
        area.title = ReadText("titulo", child);
        area.isOption = ReadText("visible", child) == "1";
        area.picture = ReadText("imagen", child);
        const QByteArray marker = ReadText("imagen2", child);
        // A blank marker name falls back to the option's own picture.
        area.markerPicture = marker.trimmed().isEmpty() ? area.picture : marker;
        area.id = ReadInt("id", child);
        // A polygon that cannot be parsed throws, which ends the reading of the whole definition.
        area.polygon = ParseAreaPolygon(ReadText("poly", child));
        area.centre = AreaCentre(area.polygon);
        // The size before the append is the index this area is about to get. If the first and
        // third of three areas are options, the list becomes 0, 2, so option 2 belongs to area 2.
        // Areas that are not options can still receive drops.
        if (area.isOption) optionAreas_.append(int(areas_.size()));
        polygons_.append(area.polygon);
        areas_.append(area);
    }
    placements_ = QList<int>(optionAreas_.size(), -1);
}

void AreaLabelItemModel::RestoreAnswer(pugi::xml_node respuestas) {
    const pugi::xml_node stored = FindChild("opciones", respuestas);
    if (!stored) return;
    int option = 0;
    for (pugi::xml_node entry : stored.children()) {
        if (entry.type() != pugi::node_element) continue;
        // Entries are matched to options by position. Surplus entries are ignored, and options
        // without an entry keep the -1 from ReadDefinition.
        if (++option > OptionCount()) break;
        const QByteArrayList fields = SplitFields(ElementValue(entry), "|");
        const bool onPicture = !fields.isEmpty() && !fields.at(0).isEmpty() && fields.at(0) != "0";
        const int area = fields.size() >= 2 ? ParseIntOr(fields.at(1).trimmed(), -1) : -1;
        // With 5 areas, "1|2" places the option on area 2, while "0|-1" and "1|9" leave it
        // unplaced.
        placements_[option - 1] = onPicture && area >= 0 && area < AreaCount() ? area : -1;
    }
}

int AreaLabelItemModel::AreaUnder(const QPoint& point) const { return AreaAt(polygons_, point); }

QByteArray AreaLabelItemModel::PlacementText(int option) const {
    return IsPlaced(option) ? "1|" + QByteArray::number(Placement(option)) : QByteArray("0|-1");
}

// Other options are not checked, so several may share an area. Placing an option again simply
// overwrites its earlier area.
void AreaLabelItemModel::PlaceOnArea(int option, int area) {
    if (!ValidOption(option) || area < 0 || area >= AreaCount()) return;
    placements_[option - 1] = area;
}

// On a miss this returns false and the option keeps the placement it had.
bool AreaLabelItemModel::DropAt(int option, const QPoint& point) {
    if (!ValidOption(option)) return false;
    const int area = AreaUnder(point);
    if (area < 0) return false;
    PlaceOnArea(option, area);
    return true;
}

void AreaLabelItemModel::TakeBack(int option) {
    if (ValidOption(option)) placements_[option - 1] = -1;
}

// A single placed option is enough, whether or not it is on the right area.
bool AreaLabelItemModel::IsAnswered() const {
    return HasDocument() && std::any_of(placements_.begin(), placements_.end(), [](int area) { return area >= 0; });
}

GradeSummary AreaLabelItemModel::Evaluate() {
    GradeSummary summary;
    summary.total = OptionCount();
    for (int option = 1; option <= OptionCount(); ++option)
        if (Placement(option) == OwnArea(option)) ++summary.correct;
    // Three of four correct give 0.75. Testing for correct answers first also keeps an item
    // without options from dividing by zero.
    summary.score = summary.correct > 0 ? double(summary.correct) / summary.total : 0.0;
    summary.scoreText = FixedScoreText(summary.score);
    return summary;
}

void AreaLabelItemModel::WriteGradeDetails(pugi::xml_node record) {
    pugi::xml_node options = record.append_child("OPCIONES");
    for (int option = 1; option <= OptionCount(); ++option) {
        const Area& own = OptionArea(option);
        pugi::xml_node entry = options.append_child("OPCION");
        AppendTextElement(entry, "ID", QByteArray::number(own.id));
        AppendCdataElement(entry, "TEXTO", own.title);
        if (IsPlaced(option)) {
            const Area& target = areas_.at(Placement(option));
            AppendTextElement(entry, "ID_DESTINO", QByteArray::number(target.id));
            AppendCdataElement(entry, "TEXTO_DESTINO", target.title);
            AppendTextElement(entry, "CALIFICA", target.id == own.id ? "1" : "0");
        } else {
            // An unplaced option still gets its destination elements, empty, so every record has
            // the same structure.
            AppendTextElement(entry, "ID_DESTINO", {});
            AppendCdataElement(entry, "TEXTO_DESTINO", {});
            AppendTextElement(entry, "CALIFICA", "0");
        }
    }
}

void AreaLabelItemModel::WriteAnswerElements(pugi::xml_node respuestas) {
    pugi::xml_node stored = respuestas.append_child("opciones");
    // Unplaced options are written as well, since RestoreAnswer goes by position and a gap would
    // shift the later ones.
    for (int option = 1; option <= OptionCount(); ++option)
        AppendTextElement(stored, "opcion", PlacementText(option));
}

QStringList AreaLabelItemModel::AuthoringProblems() const {
    QStringList problems;
    if (!HasDocument()) return problems;
    if (OptionCount() == 0) problems << QStringLiteral("No area has visible 1, so there is no label to place.");
    for (int index = 0; index < AreaCount(); ++index) {
        // This is the same limit as in AreaContains, which rejects every point for two vertices or
        // fewer.
        if (areas_.at(index).polygon.size() < 3)
            problems << QStringLiteral("Area %1 (id %2) has fewer than three points: nothing can be dropped on it.")
                            .arg(index + 1)
                            .arg(areas_.at(index).id);
    }
    try {
        // The column count matters only when there are options, as in the form's layout. A value
        // that cannot be read becomes a line in the list, not an exception for the caller.
        if (OptionCount() > 0 && ReadInt("pantalla/pnlOpciones/columnas", Document()) < 1)
            problems << QStringLiteral("pantalla/pnlOpciones/columnas must be at least 1.");
    } catch (const Error&) {
        problems << QStringLiteral("pantalla/pnlOpciones/columnas is not an integer.");
    }
    return problems;
}

}  // namespace veldan
