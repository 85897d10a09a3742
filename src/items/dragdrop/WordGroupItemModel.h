#pragma once

#include <QByteArray>
#include <QList>

#include "items/dragdrop/SlotBoardModel.h"

namespace veldan {

// Item type 17, building ordered word groups. The groups of `grupos` each own their words
// (`opciones`); the start area (box 0) offers every distinct word text once, in the order that
// `orden_opciones` picks. The candidate drags words into the slots of the group boxes (box g for
// the g-th group), between slots and groups, and back to the start area. In repeat mode
// (`opciones_nveces` "1") the start area never runs out: a word dragged from it is copied, and a
// word dragged from a group onto the start area just leaves its group.
//
// Geometry (design coordinates): box i at its `Caja<i+1>` block (X, Y, Ancho x Largo); slot s of
// box i at column (s-1) mod Columnas, row (s-1) div Columnas of that block's grid, 5 right of the
// box and LargoEncabezado below its top; word boxes of `pnlElementos` Ancho x Largo. The first
// `Corrimiento` slots of a box take no word. A drop goes to the first box hit by the five-point
// test, into the first slot (up to the longest slot list at load) that one of the five points
// lies in.
//
// Grading, per group: the words of the group sorted by id (integer ids by value, before ids that
// are not integers, which go in text order), after Corrimiento empty places; a word is right when
// the slot of its position holds the same text. Score: right words over expected words, 3
// decimals. A group without words cannot be graded.
//
// Stored answer: `Categorias` with one `categoria` record per box, "id|nombre|arch_imagen|
// Columnas|EspaciadoAncho|EspaciadoLargo|LargoEncabezado|Corrimiento|slots||" (the start area's
// id is the first group's id followed by "_INICIAL", its name and picture empty), the slots
// joined by "," each an element number or "-1" when free; and `Elementos` with "group id|id|
// palabras||arch_imagen" per word of every group, in document order.
class WordGroupItemModel : public SlotBoardModel {
public:
    static constexpr int kType = 17;

    struct Group {
        QByteArray id;
        QByteArray name;
        QByteArray picture;  // the group's figure
    };
    struct Word {
        QByteArray groupId;
        QByteArray id;
        QByteArray text;     // `palabras`
        QByteArray picture;  // the word's figure
    };
    // The layout of box i, from its `Caja<i+1>` block.
    struct BoxLayout {
        QRect bounds;
        int columns = 1;
        int gapAcross = 0;
        int gapDown = 0;
        int header = 0;
        int reserved = 0;  // Corrimiento: leading slots that take no word
    };

    int Type() const override { return kType; }

    // Definition, as read by the last Load.
    const QByteArray& Instructions() const { return instructions_; }  // empty paragraphs removed
    const QByteArray& Text() const { return text_; }                  // empty paragraphs removed
    const QByteArray& ReferencePicture() const { return referencePicture_; }
    bool RepeatMode() const { return repeatMode_; }
    // Box 0 is the start area (id of the first group + "_INICIAL", no name); box g >= 1 the g-th
    // group. A document without groups has no boxes.
    const Group& BoxGroup(int box) const { return groups_.at(box); }
    const BoxLayout& Layout(int box) const { return layouts_.at(box); }
    int WordCount() const { return int(words_.size()); }
    const Word& WordAt(int element) const { return words_.at(element); }
    // The highest slot number a drop can reach: the longest slot list at load.
    int SlotReach() const { return slotReach_; }

    // Answer state: the slots of a box, from slot 1, a word number or -1 when free.
    const QList<int>& Slots(int box) const { return slots_.at(box); }
    // A word put into a group.
    bool IsAnswered() const override;

    // The expected list of group `box` (>= 1): Corrimiento empty entries (nullopt), then the
    // group's words (word numbers) in order of id.
    QList<std::optional<int>> ExpectedWords(int box) const;

    // Geometry and drops (SlotBoardModel).
    int BoxCount() const override { return int(groups_.size()); }
    bool HasBox(int box) const override { return box >= 0 && box < BoxCount(); }
    QRect BoxRect(int box) const override { return HasBox(box) ? layouts_.at(box).bounds : QRect(); }
    QSize ElementSize() const override { return elementSize_; }
    QList<BoardPiece> Pieces() const override;
    std::optional<BoardTarget> DropTargetAt(const BoardPiece& piece, QPoint point) const override;
    bool Drop(const BoardPiece& piece, const BoardTarget& target) override;
    QRect TargetRect(const BoardTarget& target) const override { return SlotRect(target.box, target.slot); }

    // The first box (from 0) hit by the five-point test of `point`; -1 when none.
    int BoxAt(QPoint point) const;
    // The first slot s from 0 to SlotReach() of `box` whose rectangle holds one of the five points
    // of `point`; -1 when none. Slot 0 is the rectangle one row above the box and takes no drop.
    int GroupSlotAt(int box, QPoint point) const;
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
    struct GroupResult {
        QList<QByteArray> expected;  // texts, "-1" for an empty place
        QList<QByteArray> selected;  // texts, "-1" for a free slot
        int total = 0;
        int right = 0;
    };

    void ReadGroups(const pugi::xml_document& document);
    void ReadLayouts(const pugi::xml_document& document);
    // The record's fields before the slot list.
    QByteArray Identity(int box) const;
    bool IsCurrent(const BoardPiece& piece) const;
    bool Accepts(const BoardPiece& piece, const BoardTarget& target) const;
    // Throws FormatError for a group without words.
    GroupResult GradeGroup(int box) const;

    QByteArray instructions_;
    QByteArray text_;
    QByteArray referencePicture_;
    bool repeatMode_ = false;
    QList<Group> groups_;  // [0] is the start area
    QList<Word> words_;
    QList<BoxLayout> layouts_;
    QSize elementSize_;
    int slotReach_ = 1;

    QList<QList<int>> slots_;  // per box, from slot 1
};

}  // namespace veldan
