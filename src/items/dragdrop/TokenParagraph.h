#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "items/HtmlLabel.h"

namespace veldan {

// The paragraph of a words-on-areas item: an HTML label whose token words are links, and which
// the keyboard can walk token by token. Tab and Shift+Tab (and the arrows) move from token to
// token and leave the paragraph after the last (or before the first); Space or Enter picks the
// focused token up. The focused token carries a dashed focus mark, a picked-up one a blue frame.
class TokenParagraph : public HtmlLabel {
    Q_OBJECT
public:
    struct TokenLink {
        int token;       // the model's token number
        QString target;  // its link target (the token id)
    };

    explicit TokenParagraph(QWidget* parent = nullptr);

    // The tokens the keyboard visits, in reading order.
    void SetTokens(const QList<TokenLink>& tokens);
    // The token under the keyboard cursor, -1 for none.
    int FocusedToken() const;
    void FocusToken(int token);
    // The token shown as picked up, -1 for none.
    void SetLiftedToken(int token);
    // A frame around the whole paragraph: it is the target a picked-up token would return to.
    void SetHomeTargeted(bool targeted);
    // Says what a token is, for screen readers (the paragraph's description follows the cursor).
    void SetTokenDescriber(std::function<QString(int token)> describer) { describer_ = std::move(describer); }
    // Tells screen readers about the focused token again (after its state changed).
    void UpdateAccessibleText();

signals:
    void tokenPickUpRequested(int token);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // A Tab stop while it has tokens, whatever its links (the markup is set after the tokens).
    bool TakesFocus() const override { return !tokens_.isEmpty(); }

private:
    QRect TokenRect(int position) const;
    bool Step(int step);

    QList<TokenLink> tokens_;
    int cursor_ = -1;  // position in tokens_
    int lifted_ = -1;  // token number
    bool homeTargeted_ = false;
    std::function<QString(int)> describer_;
};

}  // namespace veldan
