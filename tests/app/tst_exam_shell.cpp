// The exam shell end to end, offscreen: identification, guide, item exchange, tools, marking,
// finish and resumption, checked in the results file the shell leaves behind.
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "ShellFixture.h"
#include "app/ExamClock.h"
#include "app/ExamWindow.h"
#include "app/StartDialog.h"
#include "data/MediaCipher.h"
#include "base/FileIo.h"
#include "data/IniText.h"
#include "data/PackageStore.h"
#include "data/TextScrambler.h"
#include "grid/NavigationGrid.h"
#include "items/choice/ChoiceItemModel.h"
#include "items/choice/ChoiceItemForm.h"
#include "skin/CalculatorFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// Registers `ticket` through the real start dialog (unknown ticket -> registration -> search
// again) or finds it when it is already registered, then starts.
ScriptedStartDialog::Script RegisterAndStart(const QString& ticket, std::shared_ptr<RecordingMessages> messages) {
    // The closure copies the ticket and the shared pointer, so it stays valid after this function
    // returns. It runs later, from inside `ExamWindow::Start()`, where it stands in for the
    // candidate at the dialog.
    return [ticket, messages](QWidget* owner, const StartDialogRequest& request) {
        // The dialog gets its date from the lambda, so the result does not depend on the day the
        // test runs. The key file is the one `initTestCase` reads.
        StartDialog dialog(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")), messages,
                            [] { return QDate(2026, 12, 16); }, owner);
        dialog.PrepareDialog(request.workFolder, request.installFolder);
        dialog.SetTexts(request);
        dialog.TicketEdit()->setText(ticket);
        dialog.SearchClicked();
        // A first search for an unknown ticket leaves the dialog in registration mode. When the
        // same installation is started a second time the ticket is found and this branch is
        // skipped.
        if (dialog.RegistrationMode()) {
            dialog.NameEdit()->setText(QStringLiteral("EVA PRUEBA"));
            dialog.ProgrammeBox()->setCurrentIndex(0);
            dialog.RegisterClicked();
        }
        // With the button disabled nothing is started and the dialog's result is returned as it
        // stands. The caller then notices through its check of `Start()`.
        if (dialog.StartButton()->isEnabled()) dialog.StartClicked();
        return dialog.Result();
    };
}

}  // namespace

// Drives `ExamWindow` through named hot areas, grid clicks and a hand-moved tick counter, then
// compares what the user would see with what reached the disk. Each test that opens a window
// builds its own installation, so no test depends on another's results file.
class TestExamShell : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the media key is in place before any window
    // opens.
    void initTestCase() { PrepareMediaKey(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")).mediaKey); }

    // The rows fix the length of an exam second at 999 ms: 60 * 999 = 59940 is a minute and 3600 *
    // 999 = 3596400 an hour. Counting 1000 ms to the second would show 59940 as 00:00:59 and fail.
    // Part seconds are dropped, so 59939 still reads 59.
    void clockCountsExamUnits_data() {
        QTest::addColumn<quint32>("ms");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("zero") << 0u << QByteArray("00:00:00");
        QTest::newRow("last second of a minute") << 59939u << QByteArray("00:00:59");
        QTest::newRow("one minute") << 59940u << QByteArray("00:01:00");
        QTest::newRow("one hour") << 3596400u << QByteArray("01:00:00");
        // The product is 86313600, well inside 32 bits, so this row tests the wrap of the hours in
        // the text and not an overflow of the counter.
        QTest::newRow("24 hours wrap") << 24u * 3596400u << QByteArray("00:00:00");
        QTest::newRow("seven minutes") << 7u * 59940u << QByteArray("00:07:00");
    }
    void clockCountsExamUnits() {
        QFETCH(quint32, ms);
        QFETCH(QByteArray, text);
        QCOMPARE(ClockText(ms), text);
    }

    // Two windows run one after the other on the same installation and the same tick counter. The
    // time advanced in the first one is what the second must show on its clock, so changing any
    // `Advance` here also changes the expected log, minutes and clock text below.
    void wholeExamAndResumption() {
        const auto installation = MakeInstallation();
        // Both objects are shared with the window: the test goes on reading the messages and
        // moving the ticks after handing them over.
        auto messages = std::make_shared<RecordingMessages>();
        auto ticks = std::make_shared<ManualTicks>();
        // The path joins the institution's name as a folder and `F` + ticket + `.dat` as the file,
        // here for ticket T100.
        const QString resultsPath = installation->appData + "/VELDAN/Instituto Prueba/FT100.dat";
        {
            // The inner block destroys the first window before the second one opens the same
            // results file.
            ExamWindow exam(MakeServices(*installation, messages, ticks, RegisterAndStart("T100", messages)));
            QSignalSpy closed(&exam, &ExamWindow::CloseRequested);
            exam.resize(1024, 768);
            exam.show();
            // If the start fails, the messages the shell showed become the failure text, which
            // usually names the cause.
            QVERIFY2(exam.Start(), qPrintable(messages->Texts().join(" | ")));
            QCOMPARE(exam.Ticket(), QByteArray("T100"));
            // The exam opens on the guide. Until that is closed the grid stays hidden and the menu
            // offers neither finishing nor any tool.
            QVERIFY(exam.GuideFrame()->isVisible());
            QVERIFY(!exam.Grid()->isVisible());
            QCOMPARE(exam.MenuFrame()->ValidButtons(), QStringList{"MENU_HORIZONTAL_GUIA"});

            exam.HotAreaClick("ayuda_cerrar");  // names compare without regard to case
            QVERIFY(exam.Grid()->isVisible());
            QCOMPARE(exam.MenuFrame()->ValidButtons(), (QStringList{"MENU_HORIZONTAL_GUIA", "MENU_HORIZONTAL_FINALIZAR"}));

            ClickCell(exam.Grid(), 1);
            QCOMPARE(exam.CurrentItem(), 1);
            auto* form = qobject_cast<ChoiceItemForm*>(exam.OpenItemForm());
            QVERIFY(form);
            QVERIFY(exam.PreviewPanel()->isVisible());
            // Options count from 1. Option 2 is the right answer to item 1, which the grade of 1
            // further down depends on.
            form->SelectOption(2);
            // Ten exam seconds pass while item 1 is open. Opening item 2 ends that visit, and the
            // log must then say `TIEMPO=10`.
            ticks->Advance(10 * 999);

            ClickCell(exam.Grid(), 2);
            QCOMPARE(exam.CurrentItem(), 2);
            QVERIFY(exam.MenuFrame()->ValidButtons().contains("MENU_HORIZONTAL_CALCULADORA"));
            QVERIFY(exam.MenuFrame()->ValidButtons().contains("MENU_HORIZONTAL_RESPONDER"));
            // Option 1 is wrong for item 2 on purpose, so that the penalty shows up in the grades.
            qobject_cast<ChoiceItemForm*>(exam.OpenItemForm())->SelectOption(1);
            // The item has an answer as well, yet its state becomes 2: the mark takes precedence
            // over the 1 that an answered item such as item 1 gets.
            ClickCell(exam.Grid(), 2, Qt::RightButton);  // marks the selected item
            QCOMPARE(exam.Store().ItemState(2), QByteArray("2"));

            // The same menu button opens and closes the formulary. The 25 seconds pass after the
            // physics page is chosen, so they are logged behind `FISICA`.
            exam.HotAreaClick("MENU_HORIZONTAL_FORMULARIO");
            exam.HotAreaClick("FORMULARIO_NIVEL1_FISICA");
            ticks->Advance(25 * 999);
            exam.HotAreaClick("MENU_HORIZONTAL_FORMULARIO");
            QVERIFY(!exam.FormularyFrame()->isVisible());

            exam.HotAreaClick("MENU_HORIZONTAL_CALCULADORA");
            QVERIFY(exam.CalculatorPanel()->isVisible());
            for (const char* key : {"CALCULADORA_5", "CALCULADORA_SUMA", "CALCULADORA_3", "CALCULADORA_IGUAL"})
                exam.CalculatorPanel()->PressKey(key);
            QCOMPARE(exam.CalculatorPanel()->Engine().Display(), QByteArray("8"));
            // The log is taken before the guide hides the calculator. The stored line must equal
            // this copy, so hiding and showing the calculator again must not add entries to it.
            const QByteArray calculatorLog = exam.CalculatorPanel()->UsageLog();
            QVERIFY(!calculatorLog.isEmpty());

            exam.HotAreaClick("MENU_HORIZONTAL_GUIA");  // open: the calculator hides
            QVERIFY(!exam.CalculatorPanel()->isVisible());
            // The page is turned before the time moves, so the three seconds are logged behind
            // `DIAPOSITIVA_2`.
            exam.HotAreaClick("AYUDA_SIGUIENTE");
            ticks->Advance(3 * 999);
            exam.HotAreaClick("MENU_HORIZONTAL_GUIA");  // close: the calculator comes back
            QVERIFY(exam.CalculatorPanel()->isVisible());
            QVERIFY(exam.MenuFrame()->ValidButtons().contains("MENU_HORIZONTAL_CALCULADORA"));

            // Brings the total to 10 + 25 + 3 + 120 = 158 exam seconds, or 00:02:38. Moving the
            // ticks does not refresh the window by itself, so the clock tick is called by hand.
            ticks->Advance(2 * 59940);
            exam.ClockTick();
            // This only opens the finish window in place of the grid. The exam is not finished
            // until `FINALIZAR_ACEPTAR` is clicked.
            exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
            QVERIFY(exam.FinishFrame()->isVisible());
            QVERIFY(!exam.Grid()->isVisible());
            exam.HotAreaClick("FINALIZAR_ACEPTAR");
            QVERIFY(exam.Finished());
            QCOMPARE(closed.count(), 1);
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->Texts().join(" | ")));

            // A separate store reads the file back from disk, so the checks below see what was
            // saved and not what the window still holds in memory.
            PackageStore results;
            QVERIFY(results.OpenPackage(ReadWholeFile(resultsPath), installation->keys.containerPassword));
            const QByteArrayList& log = results.EventLog();
            // Sections are numbered in the order things happened: loading, entering, the visits to
            // items 1 and 2, then the finish as number 5.
            QVERIFY(Section(log, "SECUENCIA_1").value(0).startsWith("EVENTO=\"MSG09: Se carg"));
            QVERIFY(Section(log, "SECUENCIA_2").value(0).startsWith("EVENTO=\"MSG03: Entrar nuevamente al examen.\",FICHA,T100,GUID,{"));
            // `value(n)` gives an empty entry when the section is too short, so a missing line
            // fails its comparison instead of stopping the program. The positions are part of the
            // expected format.
            const QByteArrayList visit1 = Section(log, "SECUENCIA_3");
            QCOMPARE(visit1.value(0), QByteArray("NUMREACTIVO=1"));
            QCOMPARE(visit1.value(2), QByteArray("TIEMPO=10"));
            const QByteArrayList visit2 = Section(log, "SECUENCIA_4");
            QCOMPARE(visit2.value(0), QByteArray("NUMREACTIVO=2"));
            QCOMPARE(visit2.value(4), QByteArray("USA_CALCULADORA=SI"));
            QCOMPARE(visit2.value(5), "CALCULADORA=" + calculatorLog);
            QCOMPARE(visit2.value(6), QByteArray("FORMULARIO=VER;FISICA;TIEMPO_VISTO=25;OCULTAR"));
            QCOMPARE(visit2.value(7), QByteArray("GUIA=VER;DIAPOSITIVA_2;TIEMPO_VISTO=3;OCULTAR"));
            QCOMPARE(visit2.value(8), QByteArray("HORA=10:42:07"));
            QVERIFY(Section(log, "SECUENCIA_5").value(0).startsWith("EVENTO=\"MSG08: Termina examen.\",FICHA,PRUEBAT1,GUID,"));

            // The `?` fallback cannot be mistaken for a grade or a time, so a missing key is told
            // apart from a wrong value.
            const IniText grades(results.Grades());
            QCOMPARE(grades.ReadString("REACTIVO_1", "CALIFICACION", "?"), QByteArray("1"));
            QCOMPARE(grades.ReadString("REACTIVO_2", "CALIFICACION", "?"), QByteArray("-0.25"));  // a wrong choice costs a quarter
            const IniText times(results.Times());
            QCOMPARE(times.ReadString("REACTIVO_1", "TIEMPO", "?"), QByteArray("10"));
            QCOMPARE(results.ItemState(1), QByteArray("1"));
            QCOMPARE(results.ItemState(2), QByteArray("2"));
            // Item 3 was never opened and keeps state 0.
            QCOMPARE(results.ItemState(3), QByteArray("0"));
            QCOMPARE(results.ExamInfo().value(0), QByteArray("T100"));
            // Holds whole minutes: 158 seconds give 2 and the remaining 38 are dropped.
            QCOMPARE(results.ExamInfo().value(1), QByteArray("2"));
            MemoryStream document;
            QVERIFY(results.ReadItem(1, document));
            QVERIFY(document.bytes().contains("<CALIFICA>"));
        }

        // The same ticket again: the results file is reopened and the exam continues.
        messages->shown.clear();
        // The script is the same, but the ticket is now registered, so the dialog goes straight
        // from the search to the start.
        ExamWindow again(MakeServices(*installation, messages, ticks, RegisterAndStart("T100", messages)));
        again.resize(1024, 768);
        again.show();
        QVERIFY(again.Start());
        // The grid is filled from the saved states before any item is opened: answered, marked and
        // untouched.
        QCOMPARE(again.Grid()->Value(1), 1);
        QCOMPARE(again.Grid()->Value(2), 2);
        QCOMPARE(again.Grid()->Value(3), 0);
        again.HotAreaClick("AYUDA_CERRAR");
        ClickCell(again.Grid(), 1);
        auto* restored = qobject_cast<ChoiceItemForm*>(again.OpenItemForm());
        QVERIFY(restored);
        QCOMPARE(restored->Choice().SelectedOption(), 2);
        // The clock goes on from the 158 seconds of the first run. Only hours and minutes are
        // compared, which leaves the seconds open.
        QCOMPARE(again.ClockFrame()->Skin()->Areas().front().text.left(6), QString("00:02:"));
        const QByteArrayList log = again.Store().EventLog();
        // Numbering continues after the finish event, number 5, so a resumed exam adds to the old
        // log and does not overwrite it.
        QVERIFY(Section(log, "SECUENCIA_6").value(0).contains("MSG09"));
        QVERIFY(Section(log, "SECUENCIA_7").value(0).contains("MSG03"));
    }

    // The steps build on each other: answers given early are looked up again later, so their order
    // matters.
    void itemChangeEdgeCases() {
        const auto installation = MakeInstallation();
        auto messages = std::make_shared<RecordingMessages>();
        auto ticks = std::make_shared<ManualTicks>();
        ExamWindow exam(MakeServices(*installation, messages, ticks, RegisterAndStart("A001", messages)));
        exam.show();
        QVERIFY(exam.Start());
        exam.HotAreaClick("AYUDA_CERRAR");
        const QString results = exam.ResultsPath();

        ClickCell(exam.Grid(), 3);
        // Time stamp and bytes are both kept, because a rewrite with equal content would leave the
        // bytes unchanged. `QFileInfo` caches what it reads, so the later checks create a new one.
        const QDateTime written = QFileInfo(results).lastModified();
        const QByteArray before = ReadWholeFile(results);
        ClickCell(exam.Grid(), 3);  // the current item again: nothing happens
        QCOMPARE(ReadWholeFile(results), before);
        // No grade exists yet, which shows that the second click did not close the visit to item
        // 3.
        QCOMPARE(exam.Store().Grades().size(), 0);
        QCOMPARE(QFileInfo(results).lastModified(), written);

        // Item 3 has no calculator and no instruction.
        QVERIFY(!exam.MenuFrame()->ValidButtons().contains("MENU_HORIZONTAL_CALCULADORA"));
        QVERIFY(!exam.MenuFrame()->ValidButtons().contains("MENU_HORIZONTAL_RESPONDER"));
        QVERIFY(!exam.MenuFrame()->ValidButtons().contains("MENU_HORIZONTAL_GUIA"));

        // Items of one type in a row share one form, which shows each item's own answer.
        ItemForm* form = exam.OpenItemForm();
        qobject_cast<ChoiceItemForm*>(form)->SelectOption(4);
        // Moving left stores option 4 for item 3. The form is then the same object but must show
        // 0, no answer, for item 2; otherwise one item's answer would appear in another.
        exam.HotAreaClick("NUM_REAC_IZQ");  // previous item through the grid
        QCOMPARE(exam.CurrentItem(), 2);
        QCOMPARE(exam.OpenItemForm(), form);
        QCOMPARE(qobject_cast<ChoiceItemForm*>(form)->Choice().SelectedOption(), 0);
        // These clicks arrive when there is nothing for them to do: the formulary was not opened
        // in this test, and the last name does not exist. The exam must carry on, and the check
        // for messages at the end covers them too.
        exam.HotAreaClick("RELOJ_TIEMPO");
        exam.HotAreaClick("FORMULARIO_NIVEL1_MATRICES");
        exam.HotAreaClick("NO_EXISTE");

        // The autosave stores a changed answer and writes the results file, without grading logs.
        const int logLines = static_cast<int>(exam.Store().EventLog().size());
        qobject_cast<ChoiceItemForm*>(exam.OpenItemForm())->SelectOption(3);
        exam.Autosave();
        {
            // The file is opened by a second store and the answer loaded into a fresh model, so
            // neither can borrow the state of the open window.
            PackageStore saved;
            QVERIFY(saved.OpenPackage(ReadWholeFile(results), installation->keys.containerPassword));
            MemoryStream document;
            QVERIFY(saved.ReadItem(2, document));
            ChoiceItemModel model;
            model.Load(document);
            QCOMPARE(model.SelectedOption(), 3);
            QCOMPARE(static_cast<int>(saved.EventLog().size()), logLines);
        }
        const QDateTime autosaved = QFileInfo(results).lastModified();
        // Without the pause a second write could fall on the same time stamp and go unnoticed.
        QTest::qWait(20);
        exam.Autosave();  // nothing changed: nothing written
        QCOMPARE(QFileInfo(results).lastModified(), autosaved);

        // The keyboard works the grid when it has the focus.
        exam.Grid()->setFocus();
        QTest::keyClick(exam.Grid(), Qt::Key_Right);
        QCOMPARE(exam.CurrentItem(), 3);
        QCOMPARE(exam.OpenItemForm(), form);
        // Option 4 was chosen before item 3 was left, so it has gone through the store and back
        // into the shared form.
        QCOMPARE(qobject_cast<ChoiceItemForm*>(form)->Choice().SelectedOption(), 4);

        // Cancelling the finish window brings back the grid and the item, not the tools.
        exam.HotAreaClick("NUM_REAC_IZQ");
        QCOMPARE(exam.CurrentItem(), 2);
        // Unlike the guide, which brings the calculator back when it closes, the finish window
        // closes it for good: cancelling leaves it hidden.
        exam.HotAreaClick("MENU_HORIZONTAL_CALCULADORA");
        exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
        QVERIFY(!exam.CalculatorPanel()->isVisible());
        exam.HotAreaClick("FINALIZAR_CANCELAR");
        QVERIFY(exam.Grid()->isVisible());
        QVERIFY(exam.PreviewPanel()->isVisible());
        QVERIFY(!exam.CalculatorPanel()->isVisible());
        QVERIFY(!exam.FinishFrame()->isVisible());
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->Texts().join(" | ")));
    }

    // A configuration that is there but unusable says what is wrong with it.
    void configurationFaultsAreNamed_data() {
        // The number selects one of the `if` branches in the test. The message is only a part of
        // the expected text, since the check uses `contains`.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << 0 << QString("Error: No se encuentra archivo de datos.");
        QTest::newRow("written with other keys") << 1 << QString::fromUtf8("Veldan0.dat está dañado");
        QTest::newRow("another installation's seal") << 2 << QString("no corresponde a esta instal");
        QTest::newRow("an institution that climbs") << 3 << QString("no puede nombrar una carpeta");
    }
    void configurationFaultsAreNamed() {
        QFETCH(int, fault);
        QFETCH(QString, message);
        // A new installation for each row keeps one fault from leaking into the next.
        const auto installation = MakeInstallation();
        const KeySet& k = installation->keys;
        const QString config = installation->installFolder + "/Veldan0.dat";
        const QByteArray seal = "SELLO=" + k.sealValue;
        const QByteArray sealSection = '[' + k.sealSection.toUpper() + ']';
        // Each fault changes one thing and leaves the rest valid, so the message can have only one
        // cause: no file, the key off by one, another seal, or `..` as the institution.
        if (fault == 0) QFile::remove(config);
        if (fault == 1)
            WriteScrambledTextFile(config, k.configKey + 1, k.fileScrambler,
                                   {"[CONFIGURACION]", "INSTITUCION=X", "[INTERFACE]", sealSection, seal});
        if (fault == 2)
            WriteScrambledTextFile(config, k.configKey, k.fileScrambler,
                                   {"[CONFIGURACION]", "INSTITUCION=X", "[INTERFACE]", sealSection, "SELLO=otro"});
        if (fault == 3)
            WriteScrambledTextFile(config, k.configKey, k.fileScrambler,
                                   {"[CONFIGURACION]", "INSTITUCION=..", "[INTERFACE]", sealSection, seal});
        auto messages = std::make_shared<RecordingMessages>();
        ExamWindow exam(MakeServices(*installation, messages, std::make_shared<ManualTicks>(),
                                     RegisterAndStart("A001", messages)));
        QVERIFY(!exam.Start());
        // Exactly one message is allowed, so a failed start must not add a general error to the
        // specific one.
        QCOMPARE(messages->shown.size(), 1);
        QVERIFY2(messages->Texts()[0].contains(message), qPrintable(messages->Texts()[0]));
        // The work folder must not be created before the configuration has been accepted. With
        // `..`, for example, the path would lead from VELDAN back up into the application data
        // folder.
        QVERIFY(!QFileInfo::exists(installation->appData + "/VELDAN"));
    }

    // The configuration may leave the institution empty: the VELDAN folder is then the work folder.
    void emptyInstitutionWorksInTheVeldanFolder() {
        const auto installation = MakeInstallation();
        // Key, scrambler and seal all come from the installation's own keys, so the empty
        // institution is the only unusual thing in this file.
        const KeySet& k = installation->keys;
        WriteScrambledTextFile(installation->installFolder + "/Veldan0.dat", k.configKey, k.fileScrambler,
                               {"[CONFIGURACION]", "INSTITUCION=", "[INTERFACE]", "TITULO=T",
                                '[' + k.sealSection.toUpper() + ']', "SELLO=" + k.sealValue});
        auto messages = std::make_shared<RecordingMessages>();
        ExamWindow exam(MakeServices(*installation, messages, std::make_shared<ManualTicks>(),
                                     RegisterAndStart("A001", messages)));
        QVERIFY2(exam.Start(), qPrintable(messages->Texts().join(" | ")));
        QCOMPARE(QDir(exam.WorkFolder()).dirName(), QString("VELDAN"));
        // The results lie directly in VELDAN, with no institution folder in between.
        QVERIFY(QFileInfo::exists(installation->appData + "/VELDAN/FA001.dat"));
    }

    // The script returns a default result without showing a dialog, which is how a cancelled
    // dialog looks to the shell. `Start()` must then fail with the one message and nothing more.
    void startUpFailures() {
        auto messages = std::make_shared<RecordingMessages>();
        auto ticks = std::make_shared<ManualTicks>();
        {
            const auto installation = MakeInstallation();
            ExamWindow exam(MakeServices(*installation, messages, ticks,
                                       [](QWidget*, const StartDialogRequest&) { return StartDialogResult{}; }));
            QVERIFY(!exam.Start());  // "Cancelar"
            QCOMPARE(messages->Texts(), QStringList{"ERROR FATAL."});
        }
    }
};

// `QTEST_MAIN` supplies `main` and runs the private slots. Because the `Q_OBJECT` class is
// declared in a .cpp file, the .moc include below is needed for the test to link.
QTEST_MAIN(TestExamShell)
#include "tst_exam_shell.moc"
