/*
 * Presents a NavigationGrid to assistive technology as a group of buttons. Once the factory is
 * installed, Qt asks it for the grid's interface, which creates a cell interface the first time a
 * child is requested and finds it again by its registered id. Cells keep only their number and ask
 * the grid for everything else on each call. Children are indexed from 0, buttons numbered from 1.
 */
#include "grid/GridAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <algorithm>
#include <QPointer>

#include "grid/NavigationGrid.h"

namespace veldan {
namespace {

// Button n of a grid (from 1).
class GridCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    GridCellAccessible(NavigationGrid* grid, int number) : grid_(grid), number_(number) {}

    // A cell outlives a drop in the enabled count: with 5 enabled, cell 8 reports itself invalid,
    // and becomes valid again if the count rises.
    bool isValid() const override { return !grid_.isNull() && number_ <= grid_->EnabledCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? grid_->CellAccessibleName(number_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // Qt expects screen coordinates here, hence the mapping from the grid's own.
        return QRect(grid_->mapToGlobal(grid_->CellOrigin(number_)), QSize(grid_->ButtonWidth(), grid_->ButtonHeight()));
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.disabled = !grid_->isEnabled();
        s.invisible = !grid_->isVisible();
        s.focusable = true;
        s.focused = grid_->hasFocus() && grid_->CurrentNumber() == number_;
        s.selected = grid_->SelectedNumber() == number_;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes the action part lies at another address than the
        // object's start, and Qt reads the returned void pointer as the action interface.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Checked again because the grid may have gone or the count dropped since the client
        // obtained the cell.
        if (name == pressAction() && isValid()) grid_->ChooseCell(number_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<NavigationGrid> grid_;
    int number_;
};

// The grid: a group of its available buttons. It owns their interfaces.
class NavigationGridAccessible : public QAccessibleWidget {
public:
    explicit NavigationGridAccessible(NavigationGrid* grid) : QAccessibleWidget(grid, QAccessible::Grouping) {}
    ~NavigationGridAccessible() override {
        // Cells have no QObject whose destruction would make Qt drop them, so they must be deleted
        // here.
        for (const QAccessible::Id id : std::as_const(ids_)) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return std::min(Grid()->EnabledCount(), Grid()->ButtonCount()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        if (const auto found = ids_.constFind(index); found != ids_.cend()) return QAccessible::accessibleInterface(*found);
        auto* cell = new GridCellAccessible(Grid(), index + 1);
        // Registering hands the cell to Qt's cache; the id kept here is what later calls and the
        // destructor use.
        ids_.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = ids_.cbegin(); it != ids_.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Qt passes screen coordinates. A point on no available button gives null.
        const int n = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
        return n >= 1 && n <= childCount() ? child(n - 1) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // With no current button, say number 0, the index becomes -1 and child returns null.
        return Grid()->hasFocus() ? child(Grid()->CurrentNumber() - 1) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        const QString said = QAccessibleWidget::text(t);
        return t == QAccessible::Name && said.isEmpty() ? QStringLiteral("Reactivos") : said;
    }

private:
    NavigationGrid* Grid() const { return static_cast<NavigationGrid*>(widget()); }
    // Keyed by child index from 0; mutable because the const child adds to it on demand.
    mutable QHash<int, QAccessible::Id> ids_;
};

QAccessibleInterface* GridAccessibleFactory(const QString& className, QObject* object) {
    // Qt tries the class name and then those of its base classes, so subclasses of the grid match
    // too. Null lets Qt carry on looking.
    if (className == QLatin1String("veldan::NavigationGrid") && object != nullptr && object->isWidgetType())
        return new NavigationGridAccessible(static_cast<NavigationGrid*>(object));
    return nullptr;
}

}  // namespace

void InstallGridAccessibility() {
    // The static initialiser runs once, so repeated calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(&GridAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace veldan
