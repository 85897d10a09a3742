/*
 * Presents a skin control to Qt's accessibility layer as a group whose children are its hot areas.
 * Qt asks the factory for an interface when something queries a SkinForm; that interface builds
 * one child per area on demand and registers it, so later queries for the same entry return the
 * same object. A child keeps no copy of the area: it looks up its ID in the control's current
 * areas each time it is asked. A press action goes back into SkinForm::ClickArea, so it follows
 * the same path as a mouse click.
 */
#include "skin/SkinAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

#include "skin/SkinForm.h"

namespace veldan {
namespace {

// One hot area of a skin control. It holds the area's ID, not a pointer: a new skin replaces the
// areas, and an ID that is gone reads as an invalid interface.
class SkinAreaAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SkinAreaAccessible(SkinForm* skin, QString id) : skin_(skin), id_(std::move(id)) {}

    // An interface can outlive both the control and the area, so both are tested; the null test
    // comes first because Area() has nothing to search without a control.
    bool isValid() const override { return !skin_.isNull() && Area() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return skin_ ? QAccessible::queryAccessibleInterface(skin_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override {
        const SkinHotArea* area = Area();
        if (area == nullptr) return {};
        switch (t) {
        case QAccessible::Name: return skin_->AreaAccessibleName(*area);
        case QAccessible::Description: return area->hint;
        case QAccessible::Value: {
            // Areas that show a value (the clock, the item number) read it beside their name.
            const QString shown = (area->text + ' ' + area->text2).trimmed();
            // The value is left out when it would only repeat the name. With no name set and TEXTO
            // "12", name and value are both "12", so the value is empty; with the name set to
            // "Item", the value reads "12".
            return shown == skin_->AreaAccessibleName(*area) ? QString() : shown;
        }
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const SkinHotArea* area = Area();
        if (area == nullptr) return {};
        // Qt expects screen coordinates here, while an area is stored relative to the control.
        // childAt compares against this same rectangle.
        return QRect(skin_->mapToGlobal(area->Rect().topLeft()), area->Rect().size());
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        const SkinHotArea* area = Area();
        if (area == nullptr) return s;
        s.disabled = !skin_->IsValid(area->id);
        s.invisible = !skin_->isVisible();
        // An area takes the keyboard only when it is valid and the control itself accepts focus,
        // so this follows SkinForm::UpdateFocusPolicy.
        s.focusable = !s.disabled && skin_->focusPolicy() != Qt::NoFocus;
        s.focused = skin_->hasFocus() && skin_->FocusedId() == area->id;
        s.checkable = area->toggle;
        s.checked = area->toggle && area->on;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // ClickArea ignores an ID that is gone or not valid, so an action that arrives late does
        // nothing.
        if (name == pressAction() && skin_) skin_->ClickArea(id_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const QString& Id() const { return id_; }

private:
    // Searches by exact ID and returns a pointer into the control's own list. Use it within the
    // call and don't store it, because loading another skin replaces that list.
    const SkinHotArea* Area() const {
        if (skin_.isNull()) return nullptr;
        for (const SkinHotArea& area : skin_->Areas())
            if (area.id == id_) return &area;
        return nullptr;
    }

    QPointer<SkinForm> skin_;
    QString id_;
};

// The skin control: a group of its hot areas, in entry order. It owns the areas' interfaces.
class SkinFormAccessible : public QAccessibleWidget {
public:
    explicit SkinFormAccessible(SkinForm* skin) : QAccessibleWidget(skin, QAccessible::Grouping) {}
    ~SkinFormAccessible() override {
        // Registration handed these interfaces to Qt's registry, so they are removed by ID there,
        // which also deletes them.
        for (const QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(Skin()->Areas().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        const QString& id = Skin()->Areas()[static_cast<std::size_t>(index)].id;
        // The key joins ID and position, for example "NEXT#3", so two entries with the same ID get
        // separate interfaces. If a new skin puts another ID at position 3, the key differs and a
        // new interface is made; the old one stays registered until the destructor runs.
        const QString key = id + QLatin1Char('#') + QString::number(index);
        if (const auto found = ids_.constFind(key); found != ids_.cend())
            return QAccessible::accessibleInterface(*found);
        auto* area = new SkinAreaAccessible(Skin(), id);
        ids_.insert(key, QAccessible::registerAccessibleInterface(area));
        return area;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y)) return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const auto& areas = Skin()->Areas();
        // Reports an area only while the control has the focus; the mark itself is remembered in
        // SkinForm when the focus goes elsewhere.
        for (int i = 0; i < childCount(); ++i)
            if (Skin()->hasFocus() && areas[static_cast<std::size_t>(i)].id == Skin()->FocusedId()) return child(i);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        QString said = QAccessibleWidget::text(t);
        // The panel's name is its frame's when the control has none of its own.
        if (t == QAccessible::Name && said.isEmpty() && Skin()->parentWidget())
            said = Skin()->parentWidget()->accessibleName();
        return said;
    }

private:
    SkinForm* Skin() const { return static_cast<SkinForm*>(widget()); }
    mutable QHash<QString, QAccessible::Id> ids_;
};

// Qt calls this with class names from an object's class hierarchy, so the text must match the
// class name with its namespace. Returning null leaves the object to other factories.
QAccessibleInterface* SkinAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("veldan::SkinForm") && object != nullptr && object->isWidgetType())
        return new SkinFormAccessible(static_cast<SkinForm*>(object));
    return nullptr;
}

}  // namespace

void InstallSkinAccessibility() {
    // The initialiser of a function-local static runs once, so the factory is installed a single
    // time however many controls call this.
    static const bool installed = [] {
        QAccessible::installFactory(&SkinAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace veldan
