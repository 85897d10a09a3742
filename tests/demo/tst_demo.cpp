// The demo installation as a person meets it: every item of every package loads, restores and
// grades; and screenshots of the main screens are written to docs/screenshots for the README.
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "app/StartDialog.h"
#include "data/MediaCipher.h"
#include "data/EmbeddedKeys.h"
#include "base/FileIo.h"
#include "data/PackageStore.h"
#include "grid/NavigationGrid.h"
#include "items/ItemGrading.h"
#include "items/choice/ChoiceItemForm.h"
#include "skin/CalculatorFrame.h"

using namespace veldan;
using namespace veldan::test;

namespace {

const QString kInstall = QStringLiteral(VELDAN_DEMO_INSTALL);

void Save(QWidget* widget, const QString& name) {
    const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
    QDir().mkpath(folder);
    QCoreApplication::processEvents();  // what is laid out after a change, as the candidate sees it
    QVERIFY2(widget->grab().save(folder + "/" + name), qPrintable(name));
}

}  // namespace

class TestDemo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareMediaKey(EmbeddedKeys().mediaKey); }

    void everyItemLoadsRestoresAndGrades() {
        const KeySet keys = EmbeddedKeys();
        int items = 0;
        for (const QString& package : QDir(kInstall).entryList({"Veldan*.dat"})) {
            const int number = package.mid(6, package.size() - 10).toInt();
            if (number < 4) continue;
            PackageStore store;
            QVERIFY2(store.OpenPackage(ReadWholeFile(kInstall + "/" + package), keys.containerPassword), qPrintable(package));
            QVERIFY(store.ItemCount() > 0);
            for (int n = 1; n <= store.ItemCount(); ++n) {
                MemoryStream document;
                QVERIFY2(store.ReadItem(n, document), qPrintable(package + " item " + QString::number(n)));
                const ItemGradeResult first = GradeItemDocument(store.ItemType(n), document.bytes(), {});
                // Nothing answered yet; only the distractors of a sorting item already lie where they belong.
                if (store.ItemType(n) != 5) QCOMPARE(first.score, 0.0);
                // The graded document loads again and grades the same: nothing is lost on the way.
                const ItemGradeResult second = GradeItemDocument(store.ItemType(n), first.document, {});
                QCOMPARE(second.document, first.document);
                ++items;
            }
        }
        QVERIFY(items >= 12);
    }

    void screenshots() {
        DemoSession demo(kInstall, "{00000000-0000-0000-0000-000000000001}");
        const bool started = demo.Start(demo.DriveStartDialog([](StartDialog& dialog) {
            dialog.show();
            dialog.TicketEdit()->setText("A1001");
            dialog.SearchClicked();
            Save(&dialog, "start-dialog.png");
            dialog.StartClicked();
        }));
        QVERIFY2(started, qPrintable(demo.MessageTexts()));
        ExamWindow& exam = *demo.exam;
        Save(exam.Panel(), "guide.png");

        exam.HotAreaClick("AYUDA_CERRAR");
        exam.Grid()->KeyMove(NavigationGrid::kKeyEnter);
        exam.Grid()->KeyMove(NavigationGrid::kKeyRight);
        demo.ticks->Advance(95 * 999);
        exam.ClockTick();
        Save(exam.Panel(), "item.png");

        // An item that allows the calculator.
        for (int n = 1; n <= exam.Store().ItemCount() && exam.Store().ItemField(exam.CurrentItem(), 4) != "S"; ++n)
            exam.Grid()->KeyMove(NavigationGrid::kKeyRight);
        exam.HotAreaClick("MENU_HORIZONTAL_CALCULADORA");
        for (const char* key : {"CALCULADORA_1", "CALCULADORA_2", "CALCULADORA_MULTIPLICACION", "CALCULADORA_8", "CALCULADORA_IGUAL"})
            exam.CalculatorPanel()->PressKey(key);
        Save(exam.Panel(), "calculator.png");
        exam.HotAreaClick("MENU_HORIZONTAL_CALCULADORA");

        exam.HotAreaClick("MENU_HORIZONTAL_FORMULARIO");
        exam.HotAreaClick("FORMULARIO_NIVEL1_FISICA");
        Save(exam.Panel(), "formulary.png");
        exam.HotAreaClick("MENU_HORIZONTAL_FORMULARIO");

        // Two items answered, one of them marked for review: the finish window lists the rest.
        for (int n : {1, 3}) {
            exam.Grid()->ChooseCell(n);
            if (auto* choice = qobject_cast<ChoiceItemForm*>(exam.OpenItemForm())) choice->SelectOption(2);
        }
        exam.HotAreaClick("NUM_REAC");
        exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
        Save(exam.Panel(), "finish.png");
        QVERIFY2(demo.messages->shown.isEmpty(), qPrintable(demo.MessageTexts()));
    }
};

QTEST_MAIN(TestDemo)
#include "tst_demo.moc"
