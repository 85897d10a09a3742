#pragma once

#include <QByteArray>
#include <QList>
#include <QPolygon>

#include "items/ItemModel.h"
#include "items/numeric/NumericEntry.h"

namespace veldan {

// Item type 19, a fraction by marked areas. A picture (`arch_imagen`) is divided into polygonal
// areas (`areas`, in document order; each with `id`, `poly` and `seleccionada`, "1" for an area
// that starts marked). By `tipo`:
//   "1"  the fraction `valor_a`/`valor_b` is given; the candidate marks areas until the marked
//        share of all areas equals it (equivalent fractions count: 2 of 4 areas is one half).
//   "2"  the areas are shown as the document marks them and locked; the candidate types the
//        numerator of the shaded share over the fixed denominator `valor_b`.
//   other: areas can be marked and the numerator is typed; the typed fraction is graded.
//
// Reading follows the order of the item's layout, and a key that does not convert ends it where
// it happens without failing the Load: the item keeps what was read up to there (so a broken
// area leaves the areas before it). StoppedAt() says where; AuthoringProblems() reports it.
//
// Marks are one per area and always "1" or "0". Clicking toggles the clicked area.
// The numerator box holds whole numbers and hides an untyped zero, but a zero the candidate
// typed stays visible, is stored and graded as the number typed (a typed 0 answers "0/4").
//
// Stored answer, in `respuestas`: `Valor_A` (the numerator box's shown text), `Valor_B` (the
// denominator box's shown text) and `seleccion` with one `seleccion` child per area ("1"/"0").
// A stored answer is restored when `seleccion` is there; stored marks beyond the last area are
// ignored and areas without a stored mark keep their starting mark.
//
// Grade (TOTAL 1, CORRECTAS and CALIFICACION "1" or "0"):
//   "1": correct when valor_a/valor_b and marked/areas, each rounded to 3 decimals, are equal.
//        With valor_a or valor_b not an integer, valor_b 0 or no areas no marking can be right,
//        and the grade is 0 (the answer is still stored).
//   others: correct when the candidate typed a number, the denominator box shows a value above
//        0, and valor_a/valor_b and numerator/denominator, each as fixed text with 3 decimals,
//        are the same text.
// Record RESPUESTAS/RESPUESTA: TIPO, VALOR_A, VALOR_B, RESPUESTA_A, RESPUESTA_B (in "1" the
// marked count and the number of areas, else the texts of the two boxes), CALIFICA.
class AreaFractionItemModel : public ItemModel {
public:
    static constexpr int kType = 19;
    int Type() const override { return kType; }

    // The length limit of the numerator box (a sign and eight digits).
    static constexpr int kNumeratorLength = 9;

    enum class Mode { MarkAreas, TypeNumerator, MarkAndType };

    // The steps of reading, in the order in which the item is laid out.
    enum class Step {
        Text,         // pantalla/pnlTexto and `base`
        Values,       // tipo, valor_a, valor_b
        Picture,      // pantalla/pnlImagen x, y, w, h and arch_imagen
        Colours,      // pantalla/pnlImagen ColorMouseSobre, ColorMouseClick, ColorMarcada
        Areas,        // `areas`
        AnswerPanel,  // pantalla/pnlRespuesta and its box keys
        Done,
    };

    // Definition, as read by the last Load.
    Mode GetMode() const { return mode_; }
    const QByteArray& ModeText() const { return modeText_; }
    const QByteArray& Base() const { return base_; }
    const QByteArray& NumeratorKey() const { return valorA_; }
    const QByteArray& DenominatorKey() const { return valorB_; }
    const QByteArray& PictureName() const { return pictureName_; }
    // The step whose key did not convert (reading ended there), Done for a whole document.
    Step StoppedAt() const { return stoppedAt_; }
    bool Completed(Step step) const { return step < stoppedAt_; }

    int AreaCount() const { return int(areas_.size()); }
    const QList<QPolygon>& Polygons() const { return polygons_; }
    int AreaId(int area) const { return areas_.at(area).id; }
    bool StartsMarked(int area) const { return areas_.at(area).startsMarked; }

    // Answer state.
    bool AreasLocked() const { return mode_ == Mode::TypeNumerator; }
    bool NumeratorTyped() const { return mode_ != Mode::MarkAreas; }
    bool IsMarked(int area) const { return area >= 0 && area < AreaCount() && marks_.at(area); }
    int MarkedCount() const;
    // Toggles the mark of `area`; ignored while the areas are locked or for no area.
    void ToggleArea(int area);
    // The two fraction boxes; the form binds its numeric boxes to them.
    NumericEntry& Numerator() { return numerator_; }
    const NumericEntry& Numerator() const { return numerator_; }
    NumericEntry& Denominator() { return denominator_; }
    const NumericEntry& Denominator() const { return denominator_; }

    // Marks that differ from the document's, or a typed numerator where one is typed.
    bool IsAnswered() const override;
    bool IsCorrect() const;

    QStringList AuthoringProblems() const override;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    struct Area {
        int id = 0;
        QPolygon polygon;
        bool startsMarked = false;
    };

    void ReadSteps(const pugi::xml_document& document);
    QByteArray NumeratorText() const { return numerator_.Settled().ShownText(); }
    QByteArray DenominatorText() const { return denominator_.Settled().ShownText(); }
    bool MarkedShareIsRight() const;
    bool TypedFractionIsRight() const;

    Mode mode_ = Mode::MarkAndType;
    QByteArray modeText_;
    QByteArray base_;
    QByteArray valorA_;
    QByteArray valorB_;
    QByteArray pictureName_;
    Step stoppedAt_ = Step::Done;
    QByteArray stopReason_;
    QList<Area> areas_;
    QList<QPolygon> polygons_;
    QList<bool> marks_;
    NumericEntry numerator_;
    NumericEntry denominator_;
};

}  // namespace veldan
