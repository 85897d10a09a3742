// Every text the exam stores is Windows-1252: a whole exam by a candidate whose name is full of
// Spanish letters, then every text file of the results file and the registry read back as bytes.
#include <QLineEdit>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "app/StartDialog.h"
#include "base/FileIo.h"
#include "base/TextLines.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "data/TextScrambler.h"
#include "data/container/SingleFileSystem.h"
#include "grid/NavigationGrid.h"
#include "items/choice/ChoiceItemForm.h"
#include "skin/CalculatorFrame.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Types `text` key by key, letters beyond ASCII included (as a Spanish keyboard sends them).
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Registers `ticket` by typing the name into the real dialog, as a candidate would.
ScriptedStartDialog::Script RegisterTyping(const QString& ticket, const QString& name,
                                           std::shared_ptr<RecordingMessages> messages) {
    return [=](QWidget* owner, const StartDialogRequest& request) {
        StartDialog dialog(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")), messages,
                           [] { return QDate(2026, 12, 16); }, owner);
        dialog.PrepareDialog(request.workFolder, request.installFolder);
        dialog.show();
        QTest::keyClicks(dialog.TicketEdit(), ticket);
        QTest::keyClick(dialog.TicketEdit(), Qt::Key_Return);
        TypeText(dialog.NameEdit(), name);
        dialog.ProgrammeBox()->setCurrentIndex(0);
        dialog.RegisterClicked();
        dialog.StartClicked();
        return dialog.Result();
    };
}

// Bytes a UTF-8 encoder leaves for Latin letters and signs (C2/C3 followed by a continuation
// byte), and the five bytes Windows-1252 does not define.
const QRegularExpression kNotWindows1252(QStringLiteral("[\\x{C2}\\x{C3}][\\x{80}-\\x{BF}]|[\\x{81}\\x{8D}\\x{8F}\\x{90}\\x{9D}]"));

QString Latin1View(const QByteArray& bytes) { return QString::fromLatin1(bytes); }

}  // namespace

class TestExamEncoding : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareMediaKey(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")).mediaKey); }

    void everyStoredTextIsWindows1252() {
        const auto installation = MakeInstallation();
        ExamSession session;
        QVERIFY2(session.Start(*installation,
                               RegisterTyping("t200", QString::fromUtf8("josé ñúñez güemes"), session.messages), false),
                 qPrintable(session.messages->Texts().join(" | ")));
        ExamWindow& exam = *session.exam;
        exam.HotAreaClick("AYUDA_SIGUIENTE");
        exam.HotAreaClick("AYUDA_CERRAR");
        ClickCell(exam.Grid(), 1);
        qobject_cast<ChoiceItemForm*>(exam.OpenItemForm())->SelectOption(4);  // "veintidós"
        ClickCell(exam.Grid(), 2);
        qobject_cast<ChoiceItemForm*>(exam.OpenItemForm())->SelectOption(2);
        exam.HotAreaClick("MENU_HORIZONTAL_RESPONDER");
        exam.HotAreaClick("MENU_HORIZONTAL_RESPONDER");
        exam.HotAreaClick("MENU_HORIZONTAL_FORMULARIO");
        exam.HotAreaClick("FORMULARIO_NIVEL1_MATEMATICAS");
        exam.HotAreaClick("MENU_HORIZONTAL_FORMULARIO");
        exam.HotAreaClick("MENU_HORIZONTAL_CALCULADORA");
        for (const char* key : {"CALCULADORA_9", "CALCULADORA_RAIZ", "CALCULADORA_IGUAL"}) exam.CalculatorPanel()->PressKey(key);
        ClickCell(exam.Grid(), 2, Qt::RightButton);
        ClickCell(exam.Grid(), 3);
        exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
        exam.HotAreaClick("FINALIZAR_ACEPTAR");
        QVERIFY(exam.Finished());
        QVERIFY2(session.messages->shown.isEmpty(), qPrintable(session.messages->Texts().join(" | ")));

        // The registry holds the name in Windows-1252.
        const KeySet& k = installation->keys;
        const QByteArrayList registry =
            ReadScrambledTextFile(exam.WorkFolder() + "/Veldan1.dat", k.ticketFileKey, k.fileScrambler);
        QCOMPARE(registry.last(), QByteArray("T200,JOS\xC9 \xD1\xDA\xD1" "EZ G\xDC" "EMES,ING,1,16/12/2026,0"));
        for (const QByteArray& line : registry) QVERIFY2(!Latin1View(line).contains(kNotWindows1252), line.constData());

        // Every text file of the results file.
        SingleFileSystem results(k.containerPassword);
        results.LoadFromStream(ReadWholeFile(exam.ResultsPath()));
        int texts = 0;
        for (const SfsSearchRecord& file : results.List()) {
            const QByteArray bytes = results.ReadFile(file.name);
            QVERIFY2(!Latin1View(bytes).contains(kNotWindows1252), file.name.constData());
            ++texts;
        }
        QCOMPARE(texts, 3 + 6);  // three documents, the item table and five side files
        QVERIFY(results.ReadFile("R1.xml").contains("veintid\xF3s"));
        QVERIFY(results.ReadFile("R1.xml").contains("Matem\xE1ticas"));

        // The event texts, byte for byte.
        const QByteArrayList log = LinesFromText(results.ReadFile("Secuencia.txt"));
        const QByteArray guid = "{00000000-0000-0000-0000-00000000C0DE}";
        QCOMPARE(Section(log, "SECUENCIA_1"),
                 (QByteArrayList{"EVENTO=\"MSG09: Se carg\xF3 ficha local.\",T200,PRUEBAT1,GUID," + guid + ",HARDWAREID,",
                                 "HORA=10:42:07"}));
        QCOMPARE(Section(log, "SECUENCIA_2").value(0),
                 "EVENTO=\"MSG03: Entrar nuevamente al examen.\",FICHA,T200,GUID," + guid + ",HARDWAREID,");
        const QByteArrayList visit = Section(log, "SECUENCIA_4");
        QCOMPARE(visit.value(0), QByteArray("NUMREACTIVO=2"));
        QVERIFY(visit.value(3).startsWith("COMO_RESPONDER=VER;TIEMPO_VISTO=0;OCULTAR"));
        QCOMPARE(visit.value(4), QByteArray("USA_CALCULADORA=SI"));
        QVERIFY(visit.value(6).startsWith("FORMULARIO=VER;MATEMATICAS;TIEMPO_VISTO="));
        QCOMPARE(Section(log, "SECUENCIA_6").value(0),
                 "EVENTO=\"MSG08: Termina examen.\",FICHA,PRUEBAT1,GUID," + guid + ",HARDWAREID,");
        QCOMPARE(LinesFromText(results.ReadFile("InfoExamen.txt")).value(0), QByteArray("T200"));
    }
};

QTEST_MAIN(TestExamEncoding)
#include "tst_exam_encoding.moc"
