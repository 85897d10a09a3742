#pragma once

#include <QAccessible>
#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QHash>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace veldan {

class PictureStore;

// A label for the HTML mini-markup of item texts (see HtmlMarkup.h): word-wrapped to the label's
// width, painted on a transparent background (or a colour, SetBackgroundColor), links reported by
// their target. Text cannot be selected.
//
// Pictures come only from the picture store given with SetPictureStore (never from the file
// system or the network: item texts are outside data). A picture missing from the store is left
// out. The markup is read again on SetMarkup, SetPictureStore, SetLinkStyle and font changes; fill
// the store before setting the markup. The store must outlive the label or be reset with
// SetPictureStore(nullptr).
//
// Links: the runs of text under one <A HREF> are the label's links, numbered from 0 in reading
// order (a target written twice gives two links). By default they keep the rich-text look
// (underlined, the palette's link colour, unless the markup colours them) and only the mouse
// reaches them. With SetLinksFocusable(true) the keyboard reaches them too: the label is a Tab stop
// while it has links, Tab and Shift+Tab (and the arrow keys) walk its links before focus leaves
// the label, the focused link carries a focus frame, and Space or Enter emits linkActivated.
// Screen readers see every link as a child of the label, named by SetLinkDescriber.
class HtmlLabel : public QWidget {
    Q_OBJECT
public:
    // The accessible name of a link from its target and its plain text.
    using LinkDescriber = std::function<QString(const QString& target, const QString& text)>;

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
    // Fills the label with `color` under the text; an invalid colour (the default) leaves it
    // transparent.
    void SetBackgroundColor(const QColor& color);

    // The look of links: `color` for links the markup does not colour (invalid: the palette's
    // link colour), `hoverColor` for every run of the link under the pointer, over any markup
    // colour (invalid: no change on hover), and whether links are underlined.
    void SetLinkStyle(const QColor& color, const QColor& hoverColor, bool underline);
    // Draws every run of link `target` in `color`, over the markup's colours, until cleared with
    // an invalid colour. The hover colour still wins while the pointer is on the link.
    void SetLinkColor(const QString& target, const QColor& color);
    // The target of the link under the pointer; empty when the pointer is on no link.
    const QString& HoveredLink() const { return hoveredLink_; }

    // The link target at `position` (widget coordinates); empty when there is no link there.
    QString LinkAt(const QPoint& position) const;
    // The smallest rectangle (widget coordinates) holding every piece of text that links to
    // `target`; empty when no text does.
    QRect LinkRect(const QString& target) const;
    // The links in reading order: their targets, plain texts and bounding rectangles.
    int LinkCount() const { return static_cast<int>(links_.size()); }
    QString LinkTarget(int index) const;
    QString LinkText(int index) const;
    QRect LinkRect(int index) const;
    // The first link with `target`, -1 when there is none.
    int IndexOfLink(const QString& target) const;

    // Keyboard access to the links (see the class comment); off by default.
    void SetLinksFocusable(bool focusable);
    bool LinksFocusable() const { return linksFocusable_; }
    // The link that has (or will get) the keyboard focus; -1 when the label has no links.
    int FocusedLink() const { return focusedLink_; }
    void SetFocusedLink(int index);

    // Accessibility: the role of every link (Link by default) and their names.
    void SetLinkRole(QAccessible::Role role) { linkRole_ = role; }
    QAccessible::Role LinkRole() const { return linkRole_; }
    void SetLinkDescriber(LinkDescriber describer) { describer_ = std::move(describer); }
    QString LinkDescription(int index) const;

    // The plain text shown, for tests and accessibility.
    QString PlainText() const;
    // Height that the text needs at the current width.
    int ContentHeight() const;

signals:
    // A left click on a link; `target` is the HREF value as written.
    void linkClicked(const QString& target);
    // Every left click on the label, on a link or not (after linkClicked for a link).
    void clicked();
    // Space or Enter on the focused link.
    void linkActivated(const QString& target);
    // The pointer moved onto another link, or off every link (`target` empty).
    void linkHovered(const QString& target);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // Whether the label is a Tab stop; by default when its links are focusable and there are
    // some. Asked again after every change of the text.
    virtual bool TakesFocus() const;
    void UpdateFocusPolicy();

private:
    // One link: the document positions [start, end) of a run of text under one HREF.
    struct LinkRun {
        QString target;
        int start = 0;
        int end = 0;
    };

    void Rebuild();
    // A new empty document with the label's margin, font and width, drawing its pictures from
    // `store`; `sources` are the pictures its markup names, in order.
    std::shared_ptr<QTextDocument> NewDocument(const PictureStore* store, const QStringList& sources) const;
    // The same holding `html`, read with `styleSheet` (none when empty).
    std::shared_ptr<QTextDocument> NewDocument(const PictureStore* store, const QStringList& sources,
                                               const QString& html, const QString& styleSheet) const;
    // For a label without word wrap and without pictures: a document with `html` and the label's
    // font that other such labels may share; it is never changed.
    std::shared_ptr<QTextDocument> SharedDocument(const QString& html, const QString& styleSheet) const;
    // The label's document, made empty on first use.
    QTextDocument& Document() const;
    // Gives the document the label's width (or none without word wrap) when it has another.
    void FollowWidth();
    void CollectLinks();
    void SetHoveredLink(const QString& target);
    void UpdateCursor(bool overLink);
    QList<QRectF> RunRects(const LinkRun& run) const;
    void NotifyFocusedLink();

    QByteArray markup_;
    QColor textColor_ = Qt::black;
    QColor backgroundColor_;
    QColor linkColor_;
    QColor hoverColor_;
    bool linkUnderline_ = true;
    bool linkStyled_ = false;
    QHash<QString, QColor> linkColors_;
    bool wordWrap_ = true;
    const PictureStore* pictures_ = nullptr;
    // Made by the first markup or the first use (Document()); until then the label is empty.
    // Shared with other labels only as SharedDocument says.
    mutable std::shared_ptr<QTextDocument> document_;
    QList<LinkRun> links_;
    QString hoveredLink_;
    QString pressedLink_;
    bool pressed_ = false;
    bool overridingCursor_ = false;
    std::optional<QCursor> restCursor_;
    bool linksFocusable_ = false;
    int focusedLink_ = -1;
    QAccessible::Role linkRole_ = QAccessible::Link;
    LinkDescriber describer_;
};

}  // namespace veldan
