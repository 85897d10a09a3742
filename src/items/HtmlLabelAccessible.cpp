/*
 * Presents a label and its links to screen readers as a small tree: a static-text node for the
 * widget with one child node per link. Qt calls the installed factory to make the label's node,
 * which creates link nodes when they are first asked for and keeps their registration ids until it
 * is destroyed. Link nodes hold no copy of a link: text, place and state are read from the label
 * at the moment of the question, so new markup shows through existing nodes. A press travels the
 * other way, setting the label's keyboard link and then emitting its signal.
 */
#include "items/HtmlLabelAccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <mutex>

#include "items/HtmlLabel.h"

namespace veldan {
namespace {

// One link of a label. It holds the label weakly and its index, so it turns invalid when the
// label goes or loses that many links.
class LinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinkAccessible(HtmlLabel* label, int index) : label_(label), index_(index) {}

    // Only the upper bound is tested because child() makes no node for a negative index. The node
    // for index 2 turns invalid when new markup has two links, and valid again, for the new third
    // link, when later markup has three.
    bool isValid() const override { return label_ && index_ < label_->LinkCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return label_ ? label_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(label_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        if (kind == QAccessible::Name) return label_->LinkDescription(index_);
        if (kind == QAccessible::Value) return label_->LinkText(index_);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = label_->LinkRect(index_);
        // Only the corner needs mapping: a link at (10, 4) in a label whose corner is at (300,
        // 200) on screen is reported at (310, 204), its size unchanged.
        return QRect(label_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return label_ ? label_->LinkRole() : QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = label_->LinksFocusable();
        state.focused = label_->hasFocus() && label_->FocusedLink() == index_;
        state.linked = true;
        state.disabled = !label_->isEnabled();
        state.invisible = !label_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the pointer loses its type, because the action base lies at a
        // different address in the object than the first base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A press is ignored unless the links are focusable, in step with the focusable state
        // reported above.
        if (!isValid() || name != pressAction() || !label_->LinksFocusable()) return;
        label_->SetFocusedLink(index_);
        emit label_->linkActivated(label_->LinkTarget(index_));
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<HtmlLabel> label_;
    int index_;
};

class HtmlLabelAccessible : public QAccessibleWidget {
public:
    explicit HtmlLabelAccessible(HtmlLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    ~HtmlLabelAccessible() override {
        // Link nodes have no QObject whose destruction would remove them from Qt's registry, so
        // they are deleted here by id.
        for (QAccessible::Id id : std::as_const(children_)) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text kind) const override {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) text = Label()->PlainText().simplified();
        return text;
    }
    int childCount() const override { return Label()->LinkCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto found = children_.constFind(index);
        // Asking twice for one index must give the same node, since indexOfChild() compares
        // pointers.
        if (found != children_.constEnd()) return QAccessible::accessibleInterface(*found);
        auto* link = new LinkAccessible(Label(), index);
        children_.insert(index, QAccessible::registerAccessibleInterface(link));
        return link;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = children_.constBegin(); it != children_.constEnd(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = Label()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < childCount(); ++index)
            if (Label()->LinkRect(index).contains(local)) return child(index);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return Label()->hasFocus() ? child(Label()->FocusedLink()) : nullptr;
    }

private:
    HtmlLabel* Label() const { return static_cast<HtmlLabel*>(widget()); }

    // Link index to registration id. Entries stay when the label loses links, so the node is
    // reused if the index returns; mutable because child() fills it on demand.
    mutable QHash<int, QAccessible::Id> children_;
};

QAccessibleInterface* HtmlLabelFactory(const QString& className, QObject* object) {
    // Qt tries the names of base classes too, so labels of derived classes also arrive here. The
    // name check is what makes the static cast valid.
    if (className == QLatin1String("veldan::HtmlLabel") && object != nullptr && object->isWidgetType())
        return new HtmlLabelAccessible(static_cast<HtmlLabel*>(object));
    return nullptr;
}

}  // namespace

void InstallHtmlLabelAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&HtmlLabelFactory); });
}

}  // namespace veldan
