#pragma once

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QWidget>
#include <memory>
#include <optional>

class QTextDocument;

namespace veldan {

class PictureStore;

// A label for the HTML mini-markup of item texts (see HtmlMarkup.h): word-wrapped to the label's
// width, painted on a transparent background, links reported by their target.
//
// Pictures come only from the picture store given with SetPictureStore (never from the file
// system or the network: item texts are outside data). A picture missing from the store is left
// out. The markup is read again on SetMarkup, SetPictureStore and font changes; fill the store
// before setting the markup. The store must outlive the label or be reset with SetPictureStore(nullptr).
class HtmlLabel : public QWidget {
    Q_OBJECT
public:
    explicit HtmlLabel(QWidget* parent = nullptr);
    ~HtmlLabel() override;

    // The markup to show (Windows-1252 bytes).
    void SetMarkup(const QByteArray& markup);
    const QByteArray& Markup() const { return markup_; }
    void SetPictureStore(const PictureStore* store);
    // Lines wrap at the label's width (the default); without wrapping only <BR> and paragraphs
    // break lines and what passes the right edge is cut off.
    void SetWordWrap(bool wrap);
    // The colour of text that the markup does not colour.
    void SetTextColor(const QColor& color);

    // The link target at `position` (widget coordinates); empty when there is no link there.
    QString LinkAt(const QPoint& position) const;
    // The smallest rectangle (widget coordinates) holding every piece of text that links to
    // `target`; empty when no text does.
    QRect LinkRect(const QString& target) const;
    // The plain text shown, for tests and accessibility.
    QString PlainText() const;
    // Height that the text needs at the current width.
    int ContentHeight() const;

signals:
    // A left click on a link; `target` is the HREF value as written.
    void linkClicked(const QString& target);
    // Every left click on the label, on a link or not (after linkClicked for a link).
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Rebuild();

    QByteArray markup_;
    QColor textColor_ = Qt::black;
    bool wordWrap_ = true;
    const PictureStore* pictures_ = nullptr;
    std::unique_ptr<QTextDocument> document_;
    QString pressedLink_;
    bool pressed_ = false;
    bool overridingCursor_ = false;
    std::optional<QCursor> restCursor_;
};

}  // namespace veldan
