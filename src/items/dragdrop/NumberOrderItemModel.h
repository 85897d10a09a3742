#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

#include "items/dragdrop/SlotBoardModel.h"

namespace veldan {

// Item type 14, ordering numbers into boxes. The N numbers of `LISTA` (whole numbers, decimals,
// fractions a/b) start in the start area (box 0, the last number in slot 1); boxes 1 to N each
// take one number. A number dropped on an empty box or on the start area moves there (the boxes'
// slots stay packed: taking a number out closes the gap); dropped on a box that holds a number,
// it swaps with it when it comes from another box, and snaps back when it comes from the start
// area. Right only when box k holds the k-th number in order of value: score 1 or 0, written
// "1" or "0".
//
// Geometry (design coordinates): the start area at `pnlInicio` x, y, Ancho x Largo; box k in the
// grid of `pnlFinal`, `pnlCajas` Ancho x Largo; numbers of `pnlElementos` Ancho x Largo, slot s
// of a box in its grid (`Columnas`, `EspaciadoAncho` of `pnlInicio` or `pnlCajas`) 5 below the
// box's top. Slots past the columns go on in further rows, `EspaciadoLargo` apart, instead of
// being drawn over the first ones.
//
// Stored answer: `Categorias` with one `categoria` record per box, "0, ,1,slots..." for the start
// area and "k, ,1,slots..." for box k, and `Elementos` with "k,k,number,0" per number (k from 1).
// A slot holds an element number (the number's zero-based position in LISTA).
class NumberOrderItemModel : public SlotBoardModel {
public:
    static constexpr int kType = 14;

    // The slot grid of a box kind.
    struct SlotGrid {
        int columns = 1;
        int gapAcross = 0;
        int gapDown = 0;
    };

    int Type() const override { return kType; }

    // Definition, as read by the last Load.
    const QByteArray& Instructions() const { return instructions_; }  // `base`, empty paragraphs removed
    const QByteArray& List() const { return list_; }                  // `LISTA` as written
    int NumberCount() const { return int(numbers_.size()); }
    const QByteArray& NumberText(int element) const { return numbers_.at(element); }
    // The value of a number text: a/b is a divided by b, anything else its decimal value ("."),
    // none when it is not a number (b 0 included).
    static std::optional<double> NumberValue(const QByteArray& text);

    // Answer state.
    // The box whose slots hold the element (the last one when damaged records held it twice).
    int PlaceOf(int element) const;
    const QList<int>& Slots(int box) const { return slots_.at(box); }
    // A number put into a box.
    bool IsAnswered() const override;
    // The numbers in order of value; numbers of equal value stand in the order in which the
    // candidate's boxes hold them (then in LISTA order), so either order of equal values is right.
    // Throws FormatError when a number of LISTA is not a number.
    QList<QByteArray> ExpectedOrder() const;
    // The text of the first number in each box 1..N, " " for an empty box.
    QList<QByteArray> Answer() const;

    // Geometry and drops (SlotBoardModel). Targets are whole boxes: slot 0.
    int BoxCount() const override { return NumberCount() + 1; }
    bool HasBox(int box) const override { return box >= 0 && box < BoxCount(); }
    QRect BoxRect(int box) const override;
    QSize ElementSize() const override { return elementSize_; }
    QList<BoardPiece> Pieces() const override;
    std::optional<BoardTarget> DropTargetAt(const BoardPiece& piece, QPoint point) const override;
    bool Drop(const BoardPiece& piece, const BoardTarget& target) override;
    QRect TargetRect(const BoardTarget& target) const override { return BoxRect(target.box); }

    // The first box (from 0) hit by the five-point test of `point`; -1 when none.
    int BoxAt(QPoint point) const;
    QRect SlotRect(int box, int slot) const;

    QStringList AuthoringProblems() const override;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    bool RequiresAnswerElement() const override { return true; }
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;
    QList<BoardTarget> CandidateTargets(const BoardPiece& piece) const override;

private:
    void ReadLayout(const pugi::xml_document& document);
    static QByteArray Identity(int box);
    bool IsCurrent(const BoardPiece& piece) const;
    bool Accepts(const BoardPiece& piece, const BoardTarget& target) const;

    QByteArray instructions_;
    QByteArray list_;
    QList<QByteArray> numbers_;

    SlotGrid startGrid_;
    SlotGrid boxGrid_;
    QSize elementSize_;
    QList<QRect> boxRects_;

    QList<QList<int>> slots_;  // per box, packed
};

}  // namespace veldan
