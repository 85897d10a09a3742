// A form kept from one item to the next of its type (the exam window does this) must show the next
// item exactly as a new form would, whatever the candidate did on the items before: the same
// picture, controls, keyboard order, screen-reader tree, stored answer and grade. Checked for
// every item of every type the demo ships, each loaded after the candidate's work on the one
// before it, and after its own answered copy.
#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include "base/FileIo.h"
#include "data/EmbeddedKeys.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "items/ItemFormFactory.h"

using namespace veldan;

namespace {

const QString kInstall = QStringLiteral(VELDAN_DEMO_INSTALL);

struct DemoItem {
    QString name;
    QByteArray document;
};

// What a candidate can do to a form without knowing its type: click every control that takes
// the keyboard and press the keys that answer (a choice, a digit, the arrows, a pick-up and drop).
void Work(QWidget* form) {
    QList<QWidget*> controls;
    for (QWidget* child : form->findChildren<QWidget*>())
        if (child->isVisible() && child->focusPolicy() != Qt::NoFocus && child->isEnabled())
            controls.append(child);
    for (int n = 0; n < controls.size() && n < 16; ++n) {
        QWidget* control = controls.at(n);
        if (!control->isVisible()) continue;  // an earlier key may have hidden it
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        control->setFocus(Qt::TabFocusReason);
        for (Qt::Key key :
             {Qt::Key_Space, Qt::Key_5, Qt::Key_Right, Qt::Key_Down, Qt::Key_Space, Qt::Key_Tab})
            if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, key);
    }
    QApplication::processEvents();
}

// Each widget of the form with what a candidate can see or reach of it, children in a stable
// order (a kept form's widgets come in another order than a new form's).
QString Describe(const QWidget* widget, int depth = 0) {
    QString text = QStringLiteral("%1%2 '%3' %4,%5 %6x%7%8 focus=%9 a11y='%10'\n")
                       .arg(QString(depth * 2, u' '), QString::fromLatin1(widget->metaObject()->className()),
                            widget->objectName())
                       .arg(widget->x())
                       .arg(widget->y())
                       .arg(widget->width())
                       .arg(widget->height())
                       .arg(widget->isEnabled() ? "" : " disabled")
                       .arg(int(widget->focusPolicy()))
                       .arg(widget->accessibleName());
    QStringList children;
    for (const QObject* child : widget->children()) {
        // What is hidden is neither seen nor reached (a form may keep hidden controls for later).
        const auto* control = qobject_cast<const QWidget*>(child);
        if (control != nullptr && !control->isWindow() && !control->isHidden())
            children.append(Describe(control, depth + 1));
    }
    children.sort();
    return text + children.join(QString());
}

// The controls that Tab reaches, in order, by their names and places.
QStringList TabOrder(QWidget* form) {
    QStringList order;
    QWidget* widget = form;
    for (int guard = 0; guard < 1000; ++guard) {
        widget = widget->nextInFocusChain();
        if (widget == form) break;
        if (form->isAncestorOf(widget) && widget->isVisibleTo(form) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            order.append(
                QStringLiteral("%1@%2,%3").arg(widget->objectName()).arg(widget->x()).arg(widget->y()));
    }
    return order;
}

QStringList AccessibleTree(QAccessibleInterface* node, int depth = 0) {
    if (node == nullptr || !node->isValid() || depth > 30 || node->state().invisible) return {};
    // Not the focus, which only the kept form may hold from the candidate's work.
    const QAccessible::State state = node->state();
    QStringList lines{QStringLiteral("%1%2 '%3' '%4' %5%6%7%8")
                          .arg(QString(depth * 2, u' '))
                          .arg(int(node->role()))
                          .arg(node->text(QAccessible::Name), node->text(QAccessible::Value))
                          .arg(int(state.checked))
                          .arg(int(state.disabled))
                          .arg(int(state.selected))
                          .arg(int(state.expanded))};
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i)
        if (const QStringList child = AccessibleTree(node->child(i), depth + 1); !child.isEmpty())
            children.append(child.join('\n'));
    children.sort();
    return lines + children;
}

// The lines that only one of the texts holds, marked - (kept) and + (new).
QString LineDifferences(const QString& kept, const QString& fresh) {
    const QStringList keptLines = kept.split('\n'), freshLines = fresh.split('\n');
    QString out;
    for (const QString& line : keptLines)
        if (!freshLines.contains(line)) out += "- " + line + '\n';
    for (const QString& line : freshLines)
        if (!keptLines.contains(line)) out += "+ " + line + '\n';
    return out.isEmpty() ? QStringLiteral("(the same lines in another order)") : out;
}

QByteArray Answer(ItemForm& form) {
    MemoryStream stream;
    form.SaveAnswer(stream);
    return stream.bytes();
}

// The objects of `form` once it has loaded `document` and the event loop has deleted what it
// dropped.
qsizetype ObjectsAfterLoading(ItemForm& form, const QByteArray& document) {
    form.Load(MemoryStream(document));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return form.findChildren<QObject*>().size();
}

// What `kept` shows and stores against a new form loaded with the same document; empty when they
// agree.
QStringList Differences(ItemForm& kept, ItemForm& fresh) {
    QStringList faults;
    if (Answer(kept) != Answer(fresh)) faults << "the stored answer";
    QByteArray keptGrade, freshGrade;
    kept.Grade(keptGrade);
    fresh.Grade(freshGrade);
    if (keptGrade != freshGrade || kept.Score() != fresh.Score()) faults << "the grade";
    const QString keptWidgets = Describe(&kept), freshWidgets = Describe(&fresh);
    if (keptWidgets != freshWidgets) faults << "the controls:\n" + LineDifferences(keptWidgets, freshWidgets);
    if (TabOrder(&kept) != TabOrder(&fresh))
        faults << "the Tab order: " + TabOrder(&kept).join(' ') + " | " + TabOrder(&fresh).join(' ');
    const QString keptTree = AccessibleTree(QAccessible::queryAccessibleInterface(&kept)).join('\n');
    const QString freshTree = AccessibleTree(QAccessible::queryAccessibleInterface(&fresh)).join('\n');
    if (keptTree != freshTree) faults << "the screen-reader tree:\n" + LineDifferences(keptTree, freshTree);
    // Without the focus (and its frame), which only the kept form may hold.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    if (kept.grab().toImage() != fresh.grab().toImage()) faults << "the picture";
    return faults;
}

}  // namespace

class TestDemoReload : public QObject {
    Q_OBJECT
private slots:
    void aKeptFormShowsEveryItemOfItsTypeAsANewFormDoes() {
        const KeySet keys = EmbeddedKeys();
        // The forms read the pictures of the items enciphered from the place, as in the exam.
        PrepareMediaKey(keys.mediaKey);
        QTemporaryDir place;
        PackageStore media;
        QVERIFY(media.OpenMedia(ReadWholeFile(kInstall + "/Veldan3.dat"), keys.containerPassword));
        media.ExportMedia(place.path() + '/');
        QMap<int, QList<DemoItem>> itemsOfType;
        for (const QString& package : QDir(kInstall).entryList({"Veldan*.dat"})) {
            if (package.mid(6, package.size() - 10).toInt() < 4) continue;
            PackageStore store;
            QVERIFY(store.OpenPackage(ReadWholeFile(kInstall + "/" + package), keys.containerPassword));
            for (int n = 1; n <= store.ItemCount(); ++n) {
                if (!HasItemForm(store.ItemType(n))) continue;
                MemoryStream document;
                QVERIFY(store.ReadItem(n, document));
                itemsOfType[store.ItemType(n)].append(
                    {package + " " + QString::fromLatin1(store.ItemName(n)), document.bytes()});
            }
        }
        QVERIFY(itemsOfType.size() >= 20);

        QStringList faults;
        QWidget keptHost, freshHost;
        for (QWidget* host : {&keptHost, &freshHost}) {
            host->resize(800, 600);
            host->show();
        }
        for (auto type = itemsOfType.cbegin(); type != itemsOfType.cend(); ++type) {
            std::unique_ptr<ItemForm> kept = CreateItemForm(type.key(), &keptHost);
            kept->SetPlace(place.path() + '/');
            kept->setGeometry(0, 0, 800, 600);
            kept->show();
            // Each item after the candidate's work on the one before it (the first after the
            // last), then its answered copy after the work on it.
            const QList<DemoItem>& items = type.value();
            kept->Load(MemoryStream(items.last().document));
            Work(kept.get());
            for (const DemoItem& item : items) {
                QByteArray shown = item.document;
                for (const char* copy : {"", " (answered)"}) {
                    kept->Load(MemoryStream(shown));
                    std::unique_ptr<ItemForm> fresh = CreateItemForm(type.key(), &freshHost);
                    fresh->SetPlace(place.path() + '/');
                    fresh->Load(MemoryStream(shown));
                    fresh->setGeometry(0, 0, 800, 600);
                    fresh->show();
                    QApplication::processEvents();
                    QStringList differences = Differences(*kept, *fresh);
                    // Nothing piles up from item to item (what a form drops goes at the latest when
                    // the event loop next runs).
                    const qsizetype objects = ObjectsAfterLoading(*kept, shown);
                    if (ObjectsAfterLoading(*kept, shown) != objects) differences << "objects pile up";
                    for (const QString& fault : differences)
                        faults << QStringLiteral("type %1, %2%3: %4")
                                      .arg(type.key())
                                      .arg(item.name, copy, fault);
                    Work(kept.get());
                    shown = Answer(*kept);
                }
            }
        }
        for (const QString& fault : faults) qWarning().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 differences (above)").arg(faults.size())));
    }
};

QTEST_MAIN(TestDemoReload)
#include "tst_demo_reload.moc"
