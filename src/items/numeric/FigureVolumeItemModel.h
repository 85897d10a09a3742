#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <array>

#include "items/ItemModel.h"
#include "items/numeric/NumericEntry.h"

namespace veldan {

// Item type 15, volume of a dimensioned figure: a picture with dimension lines and labels; the
// candidate types the volume computed from the labelled dimensions.
//
// Keys: `Variable_H1`, `Variable_H2`, `Variable_H3`, `Variable_A1`, `Variable_A2`, `Variable_A3`
// (the dimension labels), `Variable_D` (the units caption), put in for "#H1" ... "#D" in this
// order in `Base`, `Pregunta` and `Respuesta`; `Base` and `Pregunta` lose their empty paragraphs
// first and their paragraph tags after; `Error` (optional number, the tolerance, 0 when empty),
// `Volumen` (number, the key), `arch_imagen` (the figure), `Decimales` (the box's decimals),
// `Coordenadas` (48 integers separated by ",": 12 groups of four; group k = 1..6 places label k
// at its first two numbers, group k + 6 is the line of label k from its first two numbers to its
// last two).
// Box: decimal, `Decimales` decimals, zero-hiding on, no length limit, the exit rule.
// Scoring: right (1) when the box's shown text is not empty and its value lies within `Error`
// of `Volumen`, ends included; else 0.
// Stored answer: `respuestas/Valores` with one `valor`, the box's typed text, trimmed.
// Grade record: TOTAL 1, CORRECTAS and CALIFICACION "1"/"0", RESPUESTAS/RESPUESTA with H1, H2,
// H3, A1, A2, A3 (the label texts), VALOR_CORRECTO, VALOR_ERROR, RESPUESTA (the shown text),
// CALIFICA.
class FigureVolumeItemModel : public ItemModel {
public:
    static constexpr int kType = 15;
    static constexpr int kLabelCount = 6;
    static constexpr int kCoordinateCount = 48;

    // A dimension label on the figure ("H1" ... "A3") and its line ("LH1" ... "LA3"). H lines
    // carry an arrow head at both ends, A lines at their end only.
    struct Dimension {
        QByteArray name;
        QByteArray text;
        QPoint labelTopLeft;
        QByteArray lineName;
        QPoint lineFrom;
        QPoint lineTo;
        bool arrowAtStart = false;
    };

    FigureVolumeItemModel();
    int Type() const override { return kType; }

    const QByteArray& BaseText() const { return base_; }
    const QByteArray& QuestionText() const { return question_; }
    const QByteArray& AnswerCaption() const { return caption_; }
    const QByteArray& UnitsCaption() const { return units_; }
    const QByteArray& FigurePicture() const { return picture_; }
    double Volume() const { return volume_; }
    double Tolerance() const { return tolerance_; }
    // The labels with a text, in the order H1, H2, H3, A1, A2, A3.
    const QList<Dimension>& Dimensions() const { return dimensions_; }

    NumericEntry& AnswerBox() { return box_; }
    const NumericEntry& AnswerBox() const { return box_; }
    bool IsAnswered() const override;
    QStringList AuthoringProblems() const override;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    QByteArray Substituted(const QByteArray& text) const;
    void ReadDimensions(const QByteArray& coordinates);
    bool IsCorrect() const;

    std::array<QByteArray, kLabelCount> labels_;
    QByteArray units_;
    QByteArray caption_;
    QByteArray base_;
    QByteArray question_;
    QByteArray picture_;
    double tolerance_ = 0.0;
    double volume_ = 0.0;
    QList<Dimension> dimensions_;
    NumericEntry box_;
};

}  // namespace veldan
