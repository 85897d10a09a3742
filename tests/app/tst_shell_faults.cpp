// The exam shell where it used to go wrong: items without a form, finishing with no form open,
// panels that outlive their item, damaged items and side files, damaged packages, missing media,
// full disks. Each case is driven through the window as a candidate would and checked in the
// results file left behind.
#include <QDir>
#include <QFile>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <future>
#include <sys/resource.h>

#include "ShellFixture.h"
#include "../items/ChoiceFixture.h"
#include "../items/ComputedAnswerFixture.h"
#include "app/ExamWindow.h"
#include "base/BackgroundFileReplacer.h"
#include "base/FileIo.h"
#include "data/IniText.h"
#include "data/MediaCipher.h"
#include "data/PackageStore.h"
#include "data/container/SingleFileSystem.h"
#include "grid/NavigationGrid.h"
#include "items/choice/ChoiceItemForm.h"
#include "items/choice/ChoiceItemModel.h"
#include "items/numeric/FormulaEvaluator.h"
#include "skin/CalculatorFrame.h"
#include "skin/MultipleSkinFrame.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"

using namespace veldan;
using namespace veldan::test;

namespace {

// The process may write files of at most `bytes` bytes while it lives: a full disk without a mount.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        const rlimit limit{bytes, old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
    rlimit old{};
};

void SetItemLine(const Installation& installation, int n, const QByteArray& line) {
    EditPackage(installation, 1, [&](SingleFileSystem& package) {
        QByteArrayList lines = package.ReadFile("Reactivos.cfg").split('\n');
        lines[n - 1] = line + '\r';
        package.WriteFile("Reactivos.cfg", lines.join('\n'));
    });
}

int SelectedOption(PackageStore& results, int n) {
    MemoryStream document;
    if (!results.ReadItem(n, document)) return -2;
    ChoiceItemModel model;
    model.Load(document);
    return model.SelectedOption();
}

QByteArray Grade(const PackageStore& results, int n) {
    return IniText(results.Grades()).ReadString("REACTIVO_" + QByteArray::number(n), "CALIFICACION", "(none)");
}

bool HasEvent(const PackageStore& results, const QByteArray& start) {
    for (const QByteArray& line : results.EventLog())
        if (line.startsWith("EVENTO=\"" + start)) return true;
    return false;
}

// The last visit record of item n in the event log.
QByteArrayList LastVisit(const QByteArrayList& log, int n) {
    QByteArrayList visit;
    for (qsizetype i = 0; i < log.size(); ++i) {
        if (log[i] != "NUMREACTIVO=" + QByteArray::number(n)) continue;
        visit.clear();
        for (qsizetype j = i; j < log.size() && !log[j].isEmpty(); ++j) visit.append(log[j]);
    }
    return visit;
}

void Choose(ExamWindow& exam, int n) { ClickCell(exam.Grid(), n); }
void Answer(ExamWindow& exam, int option) { qobject_cast<ChoiceItemForm*>(exam.OpenItemForm())->SelectOption(option); }
void Finish(ExamWindow& exam) {
    exam.HotAreaClick("MENU_HORIZONTAL_FINALIZAR");
    exam.HotAreaClick("FINALIZAR_ACEPTAR");
}

}  // namespace

class TestShellFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareMediaKey(LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys")).mediaKey); }

    // Type 0 leaves the previous form open; types without a form (2, 9, 23 ...) show nothing.
    // Either way the answer belongs to the item whose form gave it, the item without a form
    // scores 0, and the finish reaches the results file.
    void itemsWithoutAForm_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("type 0") << QByteArray("0");
        QTest::newRow("type 23") << QByteArray("23");
    }
    void itemsWithoutAForm() {
        QFETCH(QByteArray, type);
        const auto installation = MakeInstallation();
        SetItemLine(*installation, 3, "R3.xml|" + type + "|c|N|0|0");
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;
        Choose(exam, 1);
        Answer(exam, 2);  // right: scores 1
        session.ticks->Advance(4 * 999);
        Choose(exam, 3);
        session.ticks->Advance(6 * 999);
        Finish(exam);
        QVERIFY2(session.messages->shown.isEmpty(), qPrintable(session.messages->Texts().join(" | ")));

        const auto results = OpenResultsFile(exam.ResultsPath(), installation->keys.containerPassword);
        QCOMPARE(SelectedOption(*results, 1), 2);
        MemoryStream third;
        QVERIFY(results->ReadItem(3, third));
        QCOMPARE(third.bytes(), ChoiceDocument());  // never overwritten by another item's document
        QCOMPARE(Grade(*results, 1), QByteArray("1"));
        QCOMPARE(Grade(*results, 3), QByteArray("0"));
        QVERIFY(HasEvent(*results, "MSG08"));
        QCOMPARE(IniText(results->Times()).ReadString("REACTIVO_3", "TIEMPO", "?"), QByteArray("6"));
        QCOMPARE(results->ExamInfo().value(0), QByteArray("A001"));
    }

    // Finishing without ever choosing an item still writes the finish.
    void finishWithoutChoosingAnItem() {
        const auto installation = MakeInstallation();
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        Finish(*session.exam);
        QVERIFY(session.exam->Finished());
        const auto results = OpenResultsFile(session.exam->ResultsPath(), installation->keys.containerPassword);
        QVERIFY(HasEvent(*results, "MSG09"));
        QVERIFY(HasEvent(*results, "MSG03"));
        QVERIFY(HasEvent(*results, "MSG08"));
        QCOMPARE(results->ExamInfo(), (QByteArrayList{"A001", "0"}));
    }

    // The guide shown at start-up is timed from its showing, not from the machine's start.
    void guideAtStartUpIsTimedFromItsShowing() {
        const auto installation = MakeInstallation();
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001"), false));
        session.ticks->Advance(12 * 999);
        session.exam->HotAreaClick("AYUDA_CERRAR");
        Choose(*session.exam, 1);
        session.ticks->Advance(999);
        Choose(*session.exam, 2);
        const QByteArrayList visit = Section(session.exam->Store().EventLog(), "SECUENCIA_3");
        QCOMPARE(visit.value(0), QByteArray("NUMREACTIVO=1"));
        QCOMPARE(visit.value(7), QByteArray("GUIA=TIEMPO_VISTO=12;OCULTAR"));
    }

    // A panel that the item does not offer goes away with the previous item and does not come
    // back when the guide closes; the drawn × of a panel closes it.
    void panelsFollowTheItem() {
        const auto installation = MakeInstallation();
        SetItemLine(*installation, 3, "R3.xml|1|c|N|1|0");  // no calculator, but help and the guide
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;

        Choose(exam, 2);  // calculator and help allowed
        exam.HotAreaClick("MENU_HORIZONTAL_CALCULADORA");
        QVERIFY(exam.CalculatorPanel()->isVisible());
        Choose(exam, 3);
        QVERIFY(!exam.CalculatorPanel()->isVisible());
        exam.HotAreaClick("MENU_HORIZONTAL_GUIA");
        exam.HotAreaClick("MENU_HORIZONTAL_GUIA");
        QVERIFY(!exam.CalculatorPanel()->isVisible());

        Choose(exam, 2);
        exam.HotAreaClick("MENU_HORIZONTAL_RESPONDER");
        QVERIFY(exam.HelpFrame()->isVisible());
        Choose(exam, 1);  // no help on answering for item 1
        QVERIFY(!exam.HelpFrame()->isVisible());
        Choose(exam, 3);
        exam.HotAreaClick("MENU_HORIZONTAL_GUIA");
        exam.HotAreaClick("MENU_HORIZONTAL_GUIA");
        QVERIFY(!exam.HelpFrame()->isVisible());

        // The × areas of the help, formulary and calculator panels close them.
        Choose(exam, 2);
        exam.HotAreaClick("MENU_HORIZONTAL_RESPONDER");
        exam.HotAreaClick("MENU_HORIZONTAL_FORMULARIO");
        exam.HotAreaClick("MENU_HORIZONTAL_CALCULADORA");
        const std::pair<QWidget*, SkinForm*> panels[] = {{exam.HelpFrame(), exam.HelpFrame()->Skin()},
                                                         {exam.FormularyFrame(), exam.FormularyFrame()->Skin()},
                                                         {exam.CalculatorPanel(), exam.CalculatorPanel()->Skin()}};
        for (const auto& [panel, skin] : panels) {
            QVERIFY(panel->isVisible());
            QTest::mouseClick(skin, Qt::LeftButton, {}, QPoint(20, 20));  // the first area is the ×
            QVERIFY(!panel->isVisible());
        }
        QCOMPARE(exam.CalculatorPanel()->Engine().Display(), QByteArray("0"));
        Choose(exam, 1);
        const QByteArrayList visit = LastVisit(exam.Store().EventLog(), 2);
        QVERIFY(visit.value(3).startsWith("COMO_RESPONDER=VER;TIEMPO_VISTO="));
        QVERIFY(visit.value(6).startsWith("FORMULARIO=VER;TIEMPO_VISTO="));
    }

    // A form whose Load fails is not shown half-built, and neither its answer nor its grade
    // replaces what is stored.
    void itemThatDoesNotLoad() {
        const auto installation = MakeInstallation();
        EditPackage(*installation, 1, [](SingleFileSystem& package) { package.WriteFile("R3.xml", "<datos>sin cerrar"); });
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;
        Choose(exam, 3);
        QVERIFY(!exam.OpenItemForm());
        QVERIFY(!exam.PreviewPanel()->isVisible());
        QCOMPARE(session.messages->shown.size(), 1);
        QVERIFY(session.messages->Texts()[0].startsWith("Este reactivo no se puede mostrar"));
        Choose(exam, 1);
        QVERIFY(exam.OpenItemForm());
        Finish(exam);
        const auto results = OpenResultsFile(exam.ResultsPath(), installation->keys.containerPassword);
        MemoryStream third;
        QVERIFY(results->ReadItem(3, third));
        QCOMPARE(third.bytes(), QByteArray("<datos>sin cerrar"));
        QCOMPARE(Grade(*results, 3), QByteArray("(none)"));
        QCOMPARE(Section(results->EventLog(), "SECUENCIA_3").value(0), QByteArray("NUMREACTIVO=3"));
    }

    // A formula of an item that cannot be evaluated is said as an error with the evaluator's text,
    // through the window's messages; the item then does not load, which is said as well.
    void brokenFormulaIsSaidAsAnError() {
        const auto installation = MakeInstallation();
        SetItemLine(*installation, 3, "R3.xml|7|c|N|0|0");
        EditPackage(*installation, 1, [](SingleFileSystem& package) {
            package.WriteFile("R3.xml", ComputedAnswerDocument("1,2", ComputedAnswerKeys({"A+"}, {}, 1)));
        });
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        Choose(*session.exam, 3);
        QVERIFY(!session.exam->OpenItemForm());
        const auto& shown = session.messages->shown;
        QVERIFY2(shown.size() == 2, qPrintable(session.messages->Texts().join(" | ")));
        QCOMPARE(shown[0].first, MessageKind::Error);
        QCOMPARE(shown[0].second, TryEvaluateFormula("A+", "1,2").error);
        QVERIFY(shown[1].second.startsWith("Este reactivo no se puede mostrar"));
    }

    // One item page damaged in the results file: the item says so and keeps its stored grade
    // and answer; the others go on.
    void damagedItemKeepsItsGrade() {
        const auto installation = MakeInstallation();
        QString resultsPath;
        {
            ExamSession first;
            QVERIFY(first.Start(*installation, StartTicket("A001")));
            Choose(*first.exam, 2);
            Answer(*first.exam, 2);
            Choose(*first.exam, 1);
            Finish(*first.exam);
            resultsPath = first.exam->ResultsPath();
        }
        const QByteArray damaged =
            DamageMember(ReadWholeFile(resultsPath), installation->keys.containerPassword, "R2.xml");
        QVERIFY(!damaged.isEmpty());
        WriteFileAtomically(resultsPath, damaged);

        ExamSession again;
        QVERIFY(again.Start(*installation, StartTicket("A001")));
        Choose(*again.exam, 2);
        QVERIFY(!again.exam->OpenItemForm());
        QVERIFY(again.messages->Texts().value(0).contains(QString::fromUtf8("está dañado")));
        Choose(*again.exam, 3);
        Answer(*again.exam, 1);
        Finish(*again.exam);
        QCOMPARE(again.messages->shown.size(), 1);
        const auto results = OpenResultsFile(resultsPath, installation->keys.containerPassword);
        QCOMPARE(Grade(*results, 2), QByteArray("1"));
        QCOMPARE(Grade(*results, 3), QByteArray("-0.25"));
        QCOMPARE(SelectedOption(*results, 3), 1);
    }

    // A side file that does not read is rebuilt once (grades from the item documents, a fresh
    // event log that records the gap) and storing works again.
    void damagedSideFileIsRebuilt_data() {
        QTest::addColumn<QByteArray>("member");
        QTest::newRow("grades") << QByteArray("Califica.txt");
        QTest::newRow("event log") << QByteArray("Secuencia.txt");
        QTest::newRow("times") << QByteArray("Tiempos.txt");
    }
    void damagedSideFileIsRebuilt() {
        QFETCH(QByteArray, member);
        const auto installation = MakeInstallation();
        QString resultsPath;
        {
            ExamSession first;
            QVERIFY(first.Start(*installation, StartTicket("A001")));
            Choose(*first.exam, 1);
            Answer(*first.exam, 2);
            Choose(*first.exam, 2);
            Finish(*first.exam);
            resultsPath = first.exam->ResultsPath();
        }
        const QByteArray damaged = DamageMember(ReadWholeFile(resultsPath), installation->keys.containerPassword, member);
        QVERIFY(!damaged.isEmpty());
        WriteFileAtomically(resultsPath, damaged);
        ExamSession again;
        QVERIFY(again.Start(*installation, StartTicket("A001")));
        QCOMPARE(again.messages->shown.size(), 1);
        QVERIFY(again.messages->Texts()[0].contains(QString::fromLatin1(member)));
        Choose(*again.exam, 3);
        Answer(*again.exam, 2);
        Choose(*again.exam, 1);
        Finish(*again.exam);
        QCOMPARE(again.messages->shown.size(), 1);  // said once, then every store works
        const QStringList kept = QDir(again.WorkFolder(*installation)).entryList({"FA001.dat.danado-*"});
        QCOMPARE(kept.size(), 1);  // the damaged file is kept for the exam office
        QCOMPARE(ReadWholeFile(again.WorkFolder(*installation) + '/' + kept[0]), damaged);

        const auto results = OpenResultsFile(resultsPath, installation->keys.containerPassword);
        QVERIFY(results->UnreadableSideFiles().isEmpty());
        QCOMPARE(Grade(*results, 1), QByteArray("1"));
        QCOMPARE(Grade(*results, 3), QByteArray("1"));
        QVERIFY(HasEvent(*results, "MSG09"));
        QVERIFY(HasEvent(*results, "MSG08"));
        if (member == "Secuencia.txt")
            QVERIFY(Section(results->EventLog(), "SECUENCIA_1").value(0).startsWith("EVENTO=\"Registro de secuencia ilegible"));
    }

    // A package that does not open, or has more items than the grid's buttons, is never copied
    // to a results file; the candidate is told which file and to call the staff.
    void packageThatCannotBeTaken_data() {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("cut short") << 0 << QString::fromUtf8("El archivo Veldan4.dat está dañado");
        QTest::newRow("an item page damaged") << 1 << QString::fromUtf8("El archivo Veldan4.dat está dañado");
        QTest::newRow("181 items") << 2 << QString::fromUtf8("tiene 181 reactivos");
    }
    void packageThatCannotBeTaken() {
        QFETCH(int, fault);
        QFETCH(QString, message);
        const auto installation = MakeInstallation();
        if (fault == 2) {
            EditPackage(*installation, 1, [](SingleFileSystem& package) {
                QByteArray table;
                for (int n = 1; n <= 181; ++n) table += "R1.xml|1|a|N|0|0\r\n";
                package.WriteFile("Reactivos.cfg", table);
            });
        }
        const QString package = installation->installFolder + "/Veldan4.dat";
        const QByteArray bytes = ReadWholeFile(package);
        if (fault == 0) WriteFileAtomically(package, bytes.left(bytes.size() / 2));
        if (fault == 1) WriteFileAtomically(package, DamageMember(bytes, installation->keys.containerPassword, "R2.xml"));
        ExamSession session;
        QVERIFY(!session.Start(*installation, StartTicket("A001")));
        QVERIFY2(session.messages->Texts().value(0).startsWith(message) || session.messages->Texts().value(0).contains(message),
                 qPrintable(session.messages->Texts().join(" | ")));
        QVERIFY(session.messages->Texts().value(0).contains("Llame al personal del examen"));
        QVERIFY(!QFileInfo::exists(session.WorkFolder(*installation) + "/FA001.dat"));
    }

    // A results file that does not open at re-entry is named and left as it is.
    void damagedResultsFileIsLeftAlone() {
        const auto installation = MakeInstallation();
        ExamSession session;
        QDir().mkpath(session.WorkFolder(*installation));
        const QString results = session.WorkFolder(*installation) + "/FA001.dat";
        WriteFileAtomically(results, "damaged");
        QVERIFY(!session.Start(*installation, StartTicket("A001")));
        QVERIFY(session.messages->Texts().value(0).startsWith(QString::fromUtf8("El archivo FA001.dat está dañado")));
        QCOMPARE(ReadWholeFile(results), QByteArray("damaged"));
    }

    // The results file exists: the programme number is not needed again.
    void reentryNeedsNoProgrammeNumber() {
        const auto installation = MakeInstallation();
        {
            ExamSession first;
            QVERIFY(first.Start(*installation, StartTicket("A001")));
        }
        ExamSession again;
        QVERIFY2(again.Start(*installation, StartTicket("A001", "")), qPrintable(again.messages->Texts().join(" | ")));
        ExamSession unknown;
        QVERIFY(!unknown.Start(*installation, StartTicket("B002", "")));  // no results file: it is needed
    }

    void missingMediaIsSaid() {
        const auto installation = MakeInstallation();
        QFile::remove(installation->installFolder + "/Veldan3.dat");
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        QCOMPARE(session.messages->shown.size(), 1);
        QCOMPARE(session.messages->shown[0].first, MessageKind::Information);
        QVERIFY(session.messages->Texts()[0].contains("Veldan3.dat"));
    }

    // Media files cut short by a full disk are extracted again; a full disk at start is said and
    // leaves no empty file behind.
    void mediaUnderAFullDisk() {
        const auto installation = MakeInstallation();
        const QString picture = installation->appData + "/VELDAN/Instituto Prueba/DATOS_TEMP/fondo.png";
        qint64 size = 0;
        {
            ExamSession first;
            QVERIFY(first.Start(*installation, StartTicket("A001")));
            size = QFileInfo(picture).size();
            QVERIFY(size > 100);
        }
        {
            QFile cut(picture);
            QVERIFY(cut.resize(0));
            ExamSession again;
            QVERIFY(again.Start(*installation, StartTicket("A001")));
            QCOMPARE(QFileInfo(picture).size(), size);
        }
        QFile::remove(picture);
        ExamSession full;
        {
            const FileSizeLimit limit(64);
            QVERIFY(full.Start(*installation, StartTicket("A001")));
        }
        QVERIFY2(full.messages->Texts().value(0).contains(QString::fromUtf8("el disco está lleno")),
                 qPrintable(full.messages->Texts().join(" | ")));
        QVERIFY(!QFileInfo::exists(picture));
        QCOMPARE(QDir(QFileInfo(picture).absolutePath()).entryList(QDir::Files).size(), 0);
    }

    // A write that fails says why in Spanish, leaves the technical detail for the exam office,
    // and the item change goes on; the answers are written at the next change.
    void saveFailureIsSaidAndTheExamGoesOn() {
        const auto installation = MakeInstallation();
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;
        Choose(exam, 1);
        Answer(exam, 2);
        {
            const FileSizeLimit limit(2000);
            Choose(exam, 2);
        }
        QCOMPARE(session.messages->shown.size(), 1);
        QCOMPARE(session.messages->Texts()[0],
                 QString::fromUtf8("No se pudieron guardar los resultados: el disco está lleno. Sus respuestas se "
                                   "conservan; llame al personal del examen."));
        QVERIFY(exam.OpenItemForm());  // item 2 opened all the same
        QVERIFY(exam.PreviewPanel()->isVisible());
        const QByteArray log = ReadWholeFile(session.WorkFolder(*installation) + "/Errores.log");
        QVERIFY2(log.contains("FA001.dat") && log.contains("Cannot write file"), log.constData());
        QVERIFY(SelectedOption(*OpenResultsFile(exam.ResultsPath(), installation->keys.containerPassword), 1) != 2);

        Choose(exam, 3);
        QCOMPARE(session.messages->shown.size(), 1);
        QCOMPARE(SelectedOption(*OpenResultsFile(exam.ResultsPath(), installation->keys.containerPassword), 1), 2);

        // At the finish the window stays open, and "Aceptar" tries again without grading twice.
        {
            const FileSizeLimit limit(2000);
            Finish(exam);
        }
        QCOMPARE(session.messages->shown.size(), 2);
        exam.HotAreaClick("FINALIZAR_ACEPTAR");
        QCOMPARE(session.messages->shown.size(), 2);
        const auto results = OpenResultsFile(exam.ResultsPath(), installation->keys.containerPassword);
        QVERIFY(HasEvent(*results, "MSG08"));
        QCOMPARE(Grade(*results, 1), QByteArray("1"));
        int finishes = 0;
        for (const QByteArray& line : results->EventLog()) finishes += line.startsWith("EVENTO=\"MSG08") ? 1 : 0;
        QCOMPARE(finishes, 1);
    }

    // On a slow disk the chosen item is shown, and the window's events run, while the results
    // file is still being written; the change ends once it is written.
    void slowDiskShowsTheChosenItemDuringTheWrite() {
        const auto installation = MakeInstallation();
        ExamSession session;
        QVERIFY(session.Start(*installation, StartTicket("A001")));
        ExamWindow& exam = *session.exam;
        Choose(exam, 1);
        Answer(exam, 2);

        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        // Should the window not let its events run during the write, the disk lets the write go
        // after a while all the same, and the check below fails instead of the test hanging.
        BackgroundFileReplacer::SetHoldForTests([released] { released.wait_for(std::chrono::seconds(10)); });
        bool shownWhileWriting = false;
        QTimer::singleShot(0, &exam, [&] {
            shownWhileWriting = exam.CurrentItem() == 2 && exam.OpenItemForm() != nullptr &&
                                exam.PreviewPanel()->isVisible() && !exam.Grid()->isEnabled();
            release.set_value();
        });
        exam.Grid()->KeyMove(NavigationGrid::kKeyRight);
        BackgroundFileReplacer::SetHoldForTests({});

        QVERIFY(shownWhileWriting);
        QCOMPARE(exam.CurrentItem(), 2);
        QVERIFY(exam.Grid()->isEnabled());
        QVERIFY2(session.messages->shown.isEmpty(), qPrintable(session.messages->Texts().join(" | ")));
        QCOMPARE(SelectedOption(*OpenResultsFile(exam.ResultsPath(), installation->keys.containerPassword), 1), 2);
    }

    // What is wrong with the installation or the work folder is said before the candidate answers.
    void startUpMessagesSayWhatIsWrong() {
        {
            const auto installation = MakeInstallation();
            QFile::remove(installation->installFolder + "/Veldan1.dat");
            ExamSession session;
            QVERIFY(!session.Start(*installation, StartTicket("A001")));
            QVERIFY(session.messages->Texts().value(0).startsWith("Error: No se encuentra el registro de fichas Veldan1.dat"));
        }
        {
            const auto installation = MakeInstallation();
            ExamSession session;
            const FileSizeLimit limit(0);
            QVERIFY(!session.Start(*installation, StartTicket("A001")));
            QVERIFY2(session.messages->Texts().value(0).startsWith("Error: No se puede escribir en la carpeta de trabajo"),
                     qPrintable(session.messages->Texts().join(" | ")));
        }
    }
};

QTEST_MAIN(TestShellFaults)
#include "tst_shell_faults.moc"
