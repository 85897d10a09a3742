#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QPolygon>

#include "items/ItemModel.h"

namespace veldan {

// Item type 18, paragraph words dropped on image areas. A paragraph (the `parrafo` of every text
// of `textos`, each followed by "<BR>") marks some words as tokens, written as anchors
// <A HREF="id">word</A>; a picture carries polygonal areas (`areas`, whose ids are 1, 2, ... in
// document order). The candidate drops tokens on the areas where they belong; some areas are
// distractors, and their tokens should stay in the paragraph.
//
// A token's `id_area` is both the id of its own area and that area's position in the list (the
// token is a distractor when the area at that position is one).
// Stored answer: `respuestas/posiciones` with one `posicion` per token: the id of the area it
// lies on, or "-1". Grade: with A areas that are not distractors, R real tokens, P placed tokens
// and C real tokens on their own area, 0 when nothing is placed, else (A - R + C) / A when
// P <= R and (A + C - P) / A when P > R, in the general number form; record INCORRECTAS = P - R
// after CORRECTAS and TEXTOS with one TEXTO per token.
// Load fails (FormatError) on a key that does not convert, a missing or unreadable token colour,
// a token whose `id_area` is not the position of an area, and without `respuestas`.
class AreaWordItemModel : public ItemModel {
public:
    static constexpr int kType = 18;
    int Type() const override { return kType; }

    struct Area {
        int id = 0;
        QPolygon polygon;
        QByteArray distractor;  // "1" for a distractor area
    };
    struct Token {
        QByteArray id;
        QByteArray word;       // `texto`
        QByteArray textId;     // `id_texto`
        QByteArray areaText;   // `id_area` as written
        int area = 0;          // `id_area` as a number
        QByteArray distractor; // the `distractor` of the area at position `area`
        bool IsReal() const { return distractor == "0"; }
    };

    // Definition, as read by the last Load.
    const QByteArray& Instructions() const { return instructions_; }
    // The `arch_imagen` of every text, in order: the last one whose file exists is the picture.
    const QList<QByteArray>& PictureNames() const { return pictureNames_; }
    // Every `parrafo` followed by "<BR>", as written.
    const QByteArray& Paragraph() const { return paragraph_; }
    int NormalColor() const { return normalColor_; }
    int AnsweredColor() const { return answeredColor_; }

    int AreaCount() const { return int(areas_.size()); }
    const Area& AreaAtIndex(int index) const { return areas_.at(index); }
    const QList<QPolygon>& Polygons() const { return polygons_; }
    int AreaUnder(const QPoint& point) const;
    // The index of the first area whose id is `id`, -1 for none.
    int AreaIndexOfId(int id) const;
    // Areas that are not distractors (A).
    int RealAreaCount() const;

    // Tokens are numbered from 0, in document order, text by text.
    int TokenCount() const { return int(tokens_.size()); }
    const Token& TokenAt(int token) const { return tokens_.at(token); }
    // The first token whose id is `id`, -1 for none.
    int TokenOfId(const QByteArray& id) const;
    // Tokens in the order their anchors first appear in the paragraph; tokens without an anchor
    // are left out.
    QList<int> TokensInReadingOrder() const;

    // Answer state: the id of the area the token lies on, -1 in the paragraph.
    int Placement(int token) const { return placements_.at(token); }
    bool IsPlaced(int token) const { return Placement(token) != kNotPlaced; }
    // The token is dropped on area `area` (an index): it takes that area's id. Out of range
    // tokens or areas are ignored.
    void PlaceOnArea(int token, int area);
    // A drop at `point` of the picture; nothing changes outside every area. True when placed.
    bool DropAt(int token, const QPoint& point);
    void TakeBack(int token);
    bool IsAnswered() const override;

    // The paragraph with every token anchor coloured: placed tokens in AnsweredColor, the others
    // in NormalColor (<A HREF="id"><FONT COLOR="#RRGGBB">word</FONT></A>).
    QByteArray ColouredParagraph() const;

    QStringList AuthoringProblems() const override;

    static constexpr int kNotPlaced = -1;

protected:
    void ResetState() override;
    void ReadDefinition(const pugi::xml_document& document) override;
    void RestoreAnswer(pugi::xml_node respuestas) override;
    bool RequiresAnswerElement() const override { return true; }
    GradeSummary Evaluate() override;
    void WriteGradeDetails(pugi::xml_node record) override;
    void WriteAnswerElements(pugi::xml_node respuestas) override;

private:
    bool ValidToken(int token) const { return token >= 0 && token < TokenCount(); }
    bool OnOwnArea(int token) const;

    QByteArray instructions_;
    QList<QByteArray> pictureNames_;
    QByteArray paragraph_;
    int normalColor_ = 0;
    int answeredColor_ = 0;
    QList<Area> areas_;
    QList<QPolygon> polygons_;
    QList<Token> tokens_;
    QList<int> placements_;
};

}  // namespace veldan
