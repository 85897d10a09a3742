#pragma once

#include <QByteArray>
#include <QList>

#include "items/dragdrop/SlotBoardModel.h"

namespace veldan {

// Item type 5, sorting elements into categories. The categories of `categorias` each own their
// elements; every element starts in the start area (box 0) and the candidate drags it into a free
// slot of a category box (box k for the k-th category, shown only when its `visible` is "1") or
// back into the start area. Hidden categories own distractors, which are right when they are left
// in the start area. Score: the share of elements in their own category, 3 decimals.
//
// Geometry (design coordinates): the start area at `pnlInicio` x, y, Ancho x Largo; the visible
// categories in the grid of `pnlGruposCategorias`, each `pnlCategoria` Ancho x Largo; slots of
// `pnlElementos` Ancho x Largo in the slot grid of `pnlInicio` (start area) or `pnlCategoria`.
// A box grows by Largo + 5 until the lowest element it holds fits; boxes never shrink.
//
// Drop rules: the box hit by the five-point test of the drop point; not the element's own box; a
// slot that holds the drop point and lies wholly inside the box (in the start area one of slots 1
// to N, N the number of elements); a free slot. Anything else snaps back.
//
// Stored answer: `Categorias` with one `categoria` record per box ("0|caption|1|slots..." for the
// start area, "id|nombre|visible|slots..." for a category, a slot holding an element number or
// "-1" when free) and `Elementos` with one `elemento` record per element ("category id|id|nombre|
// box|imagen1|imagen2"). The element records' box is written from the slots, which are what a
// restore reads; the names and ids are the document's.
class CategorySortItemModel : public SlotBoardModel {
public:
    static constexpr int kType = 5;
    // The highest slot number a category box takes.
    static constexpr int kMaxCategorySlot = 100;

    struct Category {
        QByteArray id;
        QByteArray name;
        QByteArray visible;  // as written; "1" shows the box, "0" makes its elements distractors
    };
    struct Element {
        QByteArray categoryId;
        QByteArray id;
        QByteArray name;
        QByteArray picture1;  // own look in the start area
        QByteArray picture2;  // own look in a category
    };
    // The slot grid of a box kind.
    struct SlotGrid {
        int columns = 1;
        int gapAcross = 0;
        int gapDown = 0;
        int header = 25;  // LargoEncabezado, 25 when 0
        int shift = 0;    // CorrimientoDerecha of the categories; 0 for the start area
    };

    int Type() const override { return kType; }

    // Definition, as read by the last Load.
    const QByteArray& Instructions() const { return instructions_; }  // empty paragraphs removed
    const QByteArray& Text() const { return text_; }                  // empty paragraphs removed
    const QByteArray& ReferencePicture() const { return referencePicture_; }
    const QByteArray& StartCaption() const { return startCaption_; }
    // Box 0 is the start area ("0", caption, "1"); box k >= 1 the k-th category.
    const Category& BoxCategory(int box) const { return categories_.at(box); }
    int ElementCount() const { return int(elements_.size()); }
    const Element& ElementAt(int element) const { return elements_.at(element); }

    // Answer state.
    // The box whose slots hold the element.
    int PlaceOf(int element) const;
    // The slots of a box, from slot 1: an element number or -1 for a free slot.
    const QList<int>& Slots(int box) const { return slots_.at(box); }
    // An element moved into a category.
    bool IsAnswered() const override;
    // Where element `element` first stood in the start area (its shadow box).
    QRect ShadowRect(int element) const;

    // Geometry and drops (SlotBoardModel).
    int BoxCount() const override { return int(categories_.size()); }
    bool HasBox(int box) const override;
    QRect BoxRect(int box) const override;
    QSize ElementSize() const override { return elementSize_; }
    QList<BoardPiece> Pieces() const override;
    std::optional<BoardTarget> DropTargetAt(const BoardPiece& piece, QPoint point) const override;
    bool Drop(const BoardPiece& piece, const BoardTarget& target) override;
    QRect TargetRect(const BoardTarget& target) const override { return SlotRect(target.box, target.slot); }

    // The first shown box (from 0) hit by the five-point test of `point`; -1 when none.
    int BoxAt(QPoint point) const;
    // The slot of `box` that holds `point` and lies wholly inside the box; -1 when none.
    int BoxSlotAt(int box, QPoint point) const;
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
    QByteArray Identity(int box) const;
    // The highest slot number box `box` takes.
    int SlotLimit(int box) const;
    bool SlotInside(int box, int slot) const;
    bool Accepts(const BoardPiece& piece, const BoardTarget& target) const;
    bool IsCurrent(const BoardPiece& piece) const;
    // Grows every box until the lowest element it holds fits.
    void ArrangeAll();
    // The first box whose category id is `id`, -1 when none.
    int FirstBoxWithId(const QByteArray& id) const;

    QByteArray instructions_;
    QByteArray text_;
    QByteArray referencePicture_;
    QByteArray startCaption_;
    QList<Category> categories_;  // [0] is the start area
    QList<Element> elements_;

    SlotGrid startGrid_;
    SlotGrid categoryGrid_;
    QSize elementSize_;
    QList<QRect> boxRects_;  // empty rectangle for a hidden category
    QList<bool> shown_;

    QList<QList<int>> slots_;  // per box, from slot 1
};

}  // namespace veldan
