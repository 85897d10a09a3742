// The demo exam without a mouse and through a screen reader's eyes: a keyboard-only pass through
// the start dialog, one item and the finish; the accessibility tree of the exam window; and one
// item of every type the demo ships, whose focusable controls must all carry names.
#include <QAccessible>
#include <QApplication>
#include <QDebug>
#include <algorithm>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "app/StartDialog.h"
#include "base/FileIo.h"
#include "data/EmbeddedKeys.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "grid/NavigationGrid.h"
#include "items/ItemFormFactory.h"
#include "items/choice/ChoiceItemForm.h"
#include "items/choice/ChoiceItemModel.h"
#include "items/choice/OptionMark.h"
#include "skin/CalculatorFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Sends key presses to the demo exam and reads its accessibility tree, checking focus, names,
// roles and stored answers. Press aims each key at the widget that has the focus at that moment,
// so the keyboard test is a chain whose steps depend on their order. Tree takes a snapshot of the
// visible nodes through Walk, and Find and Unnamed search that snapshot, so a change on screen
// needs a new one. Three tests run their own DemoSession; the last reads the package files
// directly and hosts one form per item type.
const QString kInstall = QStringLiteral(VELDAN_DEMO_INSTALL);

// A key pressed wherever the focus is (the window when nothing inside has it).
void Press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus is looked up again for each press because the previous key may have moved it.
    // focusWidget() is null when no widget of the application has the focus, and the key then goes
    // to the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// One accessible object copied by value, so a list of them stays readable after the interfaces and
// widgets are gone. The path is for failure messages, where it locates a node that has no name of
// its own.
struct Node {
    QAccessible::Role role;
    QString name;
    QAccessible::State state;
    QString path;
};

// Every visible node under `root`, depth first, with the names of its ancestors as a path.
void Walk(QAccessibleInterface* node, const QString& path, QList<Node>& out, int depth = 0) {
    // The root has depth 0, so at most 31 levels are visited and a tree that led back into itself
    // would still come to an end.
    if (node == nullptr || !node->isValid() || depth > 30) return;
    const QAccessible::State state = node->state();
    // Returning here drops the whole subtree: children of an invisible node are not listed,
    // whatever their own state says.
    if (state.invisible) return;
    const QString name = node->text(QAccessible::Name);
    const QString here = path + " / " + (name.isEmpty() ? QStringLiteral("<%1>").arg(node->role()) : name);
    // The parent is appended before its children, so the first entry is the root.
    // everyItemTypeNamesItsControls relies on this to read the form's own name.
    out.append({node->role(), name, state, here});
    for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), here, out, depth + 1);
}

// A widget must be shown before it is read, because an invisible root gives an empty list and a
// check such as Unnamed would then pass on nothing.
QList<Node> Tree(QWidget* widget) {
    QList<Node> nodes;
    Walk(QAccessible::queryAccessibleInterface(widget), QString(), nodes);
    return nodes;
}

// The paths of focusable nodes without a name: what a screen reader would read as nothing.
QStringList Unnamed(const QList<Node>& nodes) {
    QStringList unnamed;
    // Disabled controls are not counted, and trimming makes a name of blanks count as missing.
    for (const Node& node : nodes)
        if (node.state.focusable && !node.state.disabled && node.name.trimmed().isEmpty()) unnamed.append(node.path);
    return unnamed;
}

// Returns the first node in tree order whose whole name matches, or null. The pointer refers into
// the caller's list, so keep that list in a variable; a temporary from Tree would be destroyed
// while the pointer is still in use.
const Node* Find(const QList<Node>& nodes, const QString& name) {
    for (const Node& node : nodes)
        if (node.name == name) return &node;
    return nullptr;
}

}  // namespace

class TestDemoAccess : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the media key is prepared before any
    // session or package is opened.
    void initTestCase() { PrepareMediaKey(EmbeddedKeys().mediaKey); }

    // Follows one candidate from the ticket to the results file. The focus checks between the
    // steps show where the next Press will land, so a lost focus fails at the step that lost it
    // and not several keys later.
    void keyboardOnlyFromTheTicketToTheFinish() {
        DemoSession demo(kInstall, "{00000000-0000-0000-0000-000000000004}");
        // Open returns the window before the exam has begun, so it can be sized, shown and
        // activated first; exam.Start() further down begins it.
        ExamWindow& exam = demo.Open(demo.DriveStartDialog([](StartDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            // A dialog counts as active while its owner is (qWaitForWindowActive would pass before
            // the dialog has the keyboard): wait until the keys really go to it.
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; })) return;
            // Leaving early means this script does not press the start button, so the checks after
            // the dialog report the failure and no key goes to a wrong widget.
            if (QApplication::focusWidget() != dialog.TicketEdit()) return;
            QTest::keyClicks(dialog.TicketEdit(), "a1001");
            Press(&dialog, Qt::Key_Return);  // searches
            // Tab to "Iniciar" and press it with the space bar.
            for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != static_cast<QWidget*>(dialog.StartButton()); ++tabs)
                Press(&dialog, Qt::Key_Tab);
            // The loop gives up after eight tabs, so the focus is checked once more: a space sent
            // elsewhere could press a different button.
            if (QApplication::focusWidget() == static_cast<QWidget*>(dialog.StartButton())) Press(&dialog, Qt::Key_Space);
        }));
        exam.resize(800, 600);
        exam.show();
        exam.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&exam));
        QVERIFY2(exam.Start(), qPrintable(demo.MessageTexts()));
        // The ticket was typed as a1001, so this also checks that it ends up in upper case.
        QCOMPARE(exam.Ticket(), QByteArray("A1001"));
        // The start dialog held the activation in the meantime. focusWidget() follows the active
        // window, so the exam window must be active again before Press is used on it.
        exam.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&exam));

        QVERIFY(exam.GuideFrame()->isVisible());
        Press(&exam, Qt::Key_Escape);  // closes the guide; the grid takes the focus
        QVERIFY(!exam.GuideFrame()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(exam.Grid()));
        Press(&exam, Qt::Key_Return);  // opens item 1
        QCOMPARE(exam.CurrentItem(), 1);
        auto* form = qobject_cast<ChoiceItemForm*>(exam.OpenItemForm());
        QVERIFY(form);
        Press(&exam, Qt::Key_F6);  // to the item's first option
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Mark(1)));
        Press(&exam, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Mark(2)));
        Press(&exam, Qt::Key_Space);
        QCOMPARE(form->Choice().SelectedOption(), 2);
        // Ten characters cover the word, a space, the letter, the colon and a space; the option's
        // own text follows and is not compared.
        QCOMPARE(form->Mark(2)->accessibleName().left(10), QStringLiteral("Opción b: "));

        Press(&exam, Qt::Key_M, Qt::ControlModifier);  // marks item 1 for review
        QCOMPARE(exam.Store().ItemState(1), QByteArray("2"));
        Press(&exam, Qt::Key_F4);  // item 1 allows the calculator: its keys take the focus
        QVERIFY(exam.CalculatorPanel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(exam.CalculatorPanel()->Skin()));
        Press(&exam, Qt::Key_Escape);
        QVERIFY(!exam.CalculatorPanel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(exam.Grid()));
        Press(&exam, Qt::Key_F10);  // the finish window, on its safe choice
        QVERIFY(exam.FinishFrame()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(exam.FinishFrame()->Skin()));
        // The focus starts on the cancelling area, so accepting takes a deliberate move.
        QCOMPARE(exam.FinishFrame()->Skin()->FocusedId(), QStringLiteral("FINALIZAR_CANCELAR"));
        Press(&exam, Qt::Key_Escape);  // back to the exam
        QVERIFY(!exam.FinishFrame()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(exam.Grid()));

        Press(&exam, Qt::Key_F10);
        exam.FinishFrame()->Skin()->SetFocusedArea(QStringLiteral("FINALIZAR_CANCELAR"));
        // Looks for the accepting area up to two steps to the left, then to the right. The test
        // before each press stops the movement once the area is reached, so the spare keys do not
        // carry the focus past it.
        for (const int key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right})
            if (exam.FinishFrame()->Skin()->FocusedId() != QLatin1String("FINALIZAR_ACEPTAR")) Press(&exam, key);
        QCOMPARE(exam.FinishFrame()->Skin()->FocusedId(), QStringLiteral("FINALIZAR_ACEPTAR"));
        // A spy records only signals emitted after it is built, so it has to exist before Return
        // ends the exam.
        QSignalSpy closed(&exam, &ExamWindow::CloseRequested);
        Press(&exam, Qt::Key_Return);
        QVERIFY(exam.Finished());
        QCOMPARE(closed.size(), 1);
        // Reading the answer back from the results file shows that option 2 was stored there and
        // was not just held by the form.
        const auto results = OpenResultsFile(exam.ResultsPath(), demo.services.keys.containerPassword);
        MemoryStream document;
        QVERIFY(results->ReadItem(1, document));
        ChoiceItemModel model;
        model.Load(document);
        QCOMPARE(model.SelectedOption(), 2);
        QVERIFY2(demo.messages->shown.isEmpty(), qPrintable(demo.MessageTexts()));
    }

    // Puts three items into different states, so that each state's wording can be checked: item 1
    // answered, item 2 opened and marked without an answer, item 3 not opened.
    void examWindowReadsAloud() {
        DemoSession demo(kInstall, "{00000000-0000-0000-0000-000000000004}");
        QVERIFY(demo.Start(StartTicket("A1002", "1", "", "")));
        ExamWindow& exam = *demo.exam;
        exam.HotAreaClick("AYUDA_CERRAR");
        exam.Grid()->ChooseCell(1);
        qobject_cast<ChoiceItemForm*>(exam.OpenItemForm())->SelectOption(3);
        exam.Grid()->ChooseCell(2);
        exam.HotAreaClick("NUM_REAC");  // marks item 2

        const QList<Node> nodes = Tree(&exam);
        for (const char* name : {"Reactivo 1, contestado", "Reactivo 2, sin contestar, marcado", "Reactivo 3, sin visitar",
                                 "Terminar el examen (F10)", "Formulario (F3)", "Reactivo siguiente (Alt+Derecha)"}) {
            const Node* node = Find(nodes, QString::fromUtf8(name));
            QVERIFY2(node, name);
            QCOMPARE(node->role, QAccessible::Button);
        }
        // The open item's options are radio buttons named by letter and text.
        const auto option = std::find_if(nodes.begin(), nodes.end(), [](const Node& node) {
            return node.role == QAccessible::RadioButton && node.name.startsWith(QStringLiteral("Opción a: "));
        });
        QVERIFY(option != nodes.end());
        QVERIFY2(Unnamed(nodes).isEmpty(), qPrintable(Unnamed(nodes).join('\n')));

        // A screen reader's "press" on a hot area runs its command.
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(exam.MenuFrame()->Skin());
        QAccessibleInterface* finish = nullptr;
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->text(QAccessible::Name).startsWith("Terminar")) finish = menu->child(i);
        QVERIFY(finish && finish->actionInterface());
        finish->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(exam.FinishFrame()->isVisible());
        // The first list was taken before the finish window opened, so a second snapshot is
        // needed. Item 2 is expected in it because it was marked above.
        const QList<Node> finishing = Tree(&exam);
        QVERIFY(Find(finishing, QStringLiteral("Sí, terminar el examen")));
        QVERIFY(Find(finishing, QStringLiteral("Ir al reactivo 2, marcado para revisión")));
        QVERIFY2(Unnamed(finishing).isEmpty(), qPrintable(Unnamed(finishing).join('\n')));
    }

    void timedExamShowsItsCountdown() {
        DemoSession demo(kInstall, "{00000000-0000-0000-0000-000000000004}");
        QVERIFY(demo.Start(StartTicket("B2002", "2", "", "")));
        ExamWindow& exam = *demo.exam;
        // The guide opens over the countdown's corner and hides it.
        const QPoint corner = exam.CountdownLabel()->geometry().center();
        // childAt returns the topmost visible child at a point, which tells what really covers the
        // corner; isVisible() would be true for a label that is merely covered. The hit may be a
        // widget inside the guide, hence the ancestor test below.
        QWidget* shown = exam.CountdownLabel()->parentWidget()->childAt(corner);
        QVERIFY(exam.GuideFrame()->isVisible());
        QVERIFY(shown == exam.GuideFrame() || exam.GuideFrame()->isAncestorOf(shown));
        exam.HotAreaClick("AYUDA_CERRAR");
        QCOMPARE(exam.CountdownLabel()->parentWidget()->childAt(corner), exam.CountdownLabel());
        QCOMPARE(exam.CountdownLabel()->text(), QStringLiteral("Quedan 1:00:00"));  // 45 + 15 minutes
        exam.Grid()->ChooseCell(1);
        // The exam clock counts 999 ticks as one second, so 59940 ticks are one minute. This
        // advance is 50 minutes 20 seconds, which leaves 9:40 of the 60 minutes.
        demo.ticks->Advance(50 * 59940 + 20 * 999);
        exam.ClockTick();
        QCOMPARE(exam.CountdownLabel()->text(), QStringLiteral("Quedan 09:40"));
        QVERIFY(exam.TimeWarning()->isVisible());
        const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
        QDir().mkpath(folder);
        QVERIFY(exam.Panel()->grab().save(folder + "/time-limit.png"));
        QVERIFY2(demo.messages->shown.isEmpty(), qPrintable(demo.MessageTexts()));
    }

    void everyItemTypeNamesItsControls() {
        const KeySet keys = EmbeddedKeys();
        QTemporaryDir place;
        PackageStore media;
        QVERIFY(media.OpenMedia(ReadWholeFile(kInstall + "/Veldan3.dat"), keys.containerPassword));
        // The forms below get this same folder through SetPlace. It is temporary and is removed
        // when the test returns.
        media.ExportMedia(place.path() + '/');
        QMap<int, QString> firstOfType;
        // Faults are collected and reported together at the end, so one run shows the problems of
        // all the types checked.
        QStringList faults;
        for (const QString& package : QDir(kInstall).entryList({"Veldan*.dat"})) {
            // Cuts the number out of the file name: "Veldan12.dat" has 12 characters, so two are
            // taken from position 6. Numbers below 4 are skipped, and so is a name without a
            // number, because toInt() then gives 0.
            if (package.mid(6, package.size() - 10).toInt() < 4) continue;
            PackageStore store;
            QVERIFY(store.OpenPackage(ReadWholeFile(kInstall + "/" + package), keys.containerPassword));
            for (int n = 1; n <= store.ItemCount(); ++n) {
                const int type = store.ItemType(n);
                // One item stands for its type, so later items of the same type are not checked.
                if (firstOfType.contains(type) || !HasItemForm(type)) continue;
                firstOfType.insert(type, package + " " + QString::fromLatin1(store.ItemName(n)));
                MemoryStream document;
                QVERIFY(store.ReadItem(n, document));
                QWidget host;
                host.resize(800, 600);
                // The form is declared after its host and is therefore destroyed first. The host
                // no longer has it as a child by then and does not delete it again.
                std::unique_ptr<ItemForm> form = CreateItemForm(type, &host);
                form->SetPlace(place.path() + '/');
                form->Load(document);
                form->setGeometry(0, 0, 800, 600);
                host.show();
                const QList<Node> nodes = Tree(form.get());
                // value(0) gives an empty Node when the list is empty, so a form that is not
                // visible is reported here too.
                if (nodes.value(0).name.isEmpty())
                    faults.append(QStringLiteral("type %1 (%2): the form has no name").arg(type).arg(firstOfType[type]));
                if (form->accessibleDescription().isEmpty())
                    faults.append(QStringLiteral("type %1 (%2): the form does not say what it asks (AccessibleTask)")
                                      .arg(type)
                                      .arg(firstOfType[type]));
                for (const QString& path : Unnamed(nodes))
                    faults.append(QStringLiteral("type %1 (%2): %3").arg(type).arg(firstOfType[type], path));
                // Without this count a form with no focusable control would pass, since Unnamed
                // has nothing to complain about there.
                int focusable = 0;
                for (const Node& node : nodes) focusable += node.state.focusable ? 1 : 0;
                if (focusable == 0)
                    faults.append(QStringLiteral("type %1 (%2): nothing takes the keyboard").arg(type).arg(firstOfType[type]));
            }
        }
        // Guards against an empty run: with no packages found, the loop would leave no faults and
        // the test would pass.
        QVERIFY(firstOfType.contains(1));
        qInfo() << "item types checked:" << firstOfType.keys();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(TestDemoAccess)
#include "tst_demo_access.moc"
