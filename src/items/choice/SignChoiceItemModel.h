#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <random>

#include "items/ItemModel.h"

namespace veldan {

// Item type 4, choosing the right sign at marked places of a text. The passage is every text's
// `parrafo` followed by "<BR>"; each token (a place, typically a punctuation mark) is a link
// <A HREF="id">value</A> whose content is the token's `seleccion`. Tokens are numbered from 1 over
// all texts in document order.
//
// An active token (`elegido` other than "0") shows its `mostrar`, or when that is empty a value
// drawn at random as `tipo_sel_palabra` says (1 a right value, 2 a wrong one, 3 any), and offers
// its `elementos` as a menu; choosing option n (1-based) shows that value. An inactive token is
// plain text. A `seleccion` or `mostrar` that is the single byte 20 stands for the em dash.
//
// Grading: only tokens whose `elegido` is "1" count; one is right when the value it shows is one
// of its right values (so an untouched token that starts on a right value is right). Score: right
// / graded (0 when none is right), written with 3 decimals. Stored answer: `respuestas/Selecciones`
// (one `seleccionado` per token: the shown text as CDATA) and `Visitados` (one `visitado` per
// token: the chosen option, "0" when never chosen). Grade record: TOTAL, CORRECTAS, CALIFICACION,
// then ELEMENTOS with one ELEMENTO per graded token (ID_TEXTO, ID, TEXTO, CORRECTAS, INCORRECTAS,
// MOSTRADA, SELECCIONADA: the CDATA texts of the value, the right and wrong values joined with
// "#", the value again and the shown text, or a blank when never chosen; then CALIFICA).
//
// Keys that do not convert are passed over (a `tipo_sel_palabra` that is no integer draws nothing);
// Load fails only on a document that does not parse.
class SignChoiceItemModel : public ItemModel {
public:
    static constexpr int kType = 4;
    int Type() const override { return kType; }

    // Start values are drawn from a generator seeded at random on every Load, unless a seed is set
    // here (for tests and benchmarks).
    void SetRandomSeed(std::optional<quint32> seed) { seed_ = seed; }

    const QByteArray& Instructions() const { return instructions_; }
    int StartMode() const { return startMode_; }
    const QByteArray& LastTextId() const { return lastTextId_; }
    // The texts' paragraphs, each followed by "<BR>", as the document writes them.
    const QByteArray& Passage() const { return passage_; }
    // The passage with every active token's link showing its shown text in a <FONT COLOR> of
    // `normalColor`, or `answeredColor` once chosen ("#RRGGBB"), and every inactive token's link
    // turned into its plain value.
    QByteArray RenderedPassage(const QByteArray& normalColor, const QByteArray& answeredColor) const;

    int TokenCount() const { return static_cast<int>(tokens_.size()); }
    // The first token with `id`, 0 when none.
    int TokenOfId(const QByteArray& id) const;
    QByteArray TokenId(int token) const;
    QByteArray TokenValue(int token) const;
    bool IsActive(int token) const;
    bool IsGraded(int token) const;
    // The menu values in menu order, and the right and wrong ones.
    QList<QByteArray> MenuValues(int token) const;
    QList<QByteArray> RightValues(int token) const;
    QList<QByteArray> WrongValues(int token) const;
    QByteArray ShownText(int token) const;
    // The chosen option, 1-based; 0 when the token has not been answered.
    int ChosenOption(int token) const;
    bool IsTokenRight(int token) const;

    // The candidate chose option `option` (1-based) of active token `token`'s menu; false (nothing
    // changes) for an inactive token or an option outside its menu. A token can be answered again.
    bool ChooseOption(int token, int option);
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
    struct Token {
        QByteArray id;
        QByteArray value;
        QByteArray start;  // `mostrar`
        QByteArray chosenFlag;  // `elegido`
        QList<QByteArray> values;
        QList<QByteArray> right;
        QList<QByteArray> wrong;
        QByteArray shown;
        int chosen = 0;
        bool linked = false;
    };
    const Token* Find(int token) const;
    QByteArray DrawStartValue(const Token& token, std::mt19937& random) const;
    QByteArray RenderToken(const Token& token, const QByteArray& normalColor, const QByteArray& answeredColor) const;

    std::optional<quint32> seed_;
    QByteArray instructions_;
    int startMode_ = 0;
    bool startModeReadable_ = true;
    QByteArray lastTextId_;
    QByteArray passage_;
    QList<Token> tokens_;
};

}  // namespace veldan
