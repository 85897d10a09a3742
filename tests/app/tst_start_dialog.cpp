/*
 * Drives StartDialog with key presses and direct calls to its handlers, against a scrambled ticket
 * registry on disk, and checks the widgets, the result, the recorded messages and the registry
 * itself. The fixture is rebuilt before each test, and most tests then open a dialog on it through
 * one helper. A search leads either to a startable ticket, to registration mode, or to a message
 * with neither. Registration adds a record and leaves the new ticket startable. The last tests
 * overwrite or remove the files first, to see which failures are told apart.
 */
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/StartDialog.h"
#include "base/Errors.h"
#include "data/TextScrambler.h"

using namespace veldan;
using namespace veldan::test;

class TestStartDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<Installation> installation_;
    // Shared with the dialog, so a test can read what it was told while the dialog is still open.
    // It is new for each test; messagesAndCancel compares the whole list and relies on that.
    std::shared_ptr<RecordingMessages> messages_;
    QString work_;

    // The clock is passed in as a function returning a fixed date, which lets
    // unknownTicketRegistersAndSearchesAgain compare a complete new record. The folders must be
    // prepared before the dialog is shown. PrepareDialog may throw, so the test of a bad programme
    // list builds its dialog without this helper.
    std::unique_ptr<StartDialog> Open() {
        auto dialog = std::make_unique<StartDialog>(installation_->keys, messages_, [] { return QDate(2026, 12, 16); });
        dialog->PrepareDialog(work_, installation_->installFolder);
        dialog->show();
        return dialog;
    }

private slots:
    // Qt Test calls this before each test function, so records added or files removed by one test
    // don't reach the next.
    void init() {
        installation_ = MakeInstallation();
        messages_ = std::make_shared<RecordingMessages>();
        work_ = installation_->dir.filePath("work");
        QDir().mkpath(work_);
        const KeySet& k = installation_->keys;
        // The three records are chosen for the searches below: A001 occurs twice with different
        // names and programmes, so a search that took the last match would show, and B002 has a
        // programme code that the list lacks.
        WriteScrambledTextFile(work_ + "/Veldan1.dat", k.ticketFileKey, k.fileScrambler,
                               {"A001,ANA,ING,1,01/12/2026,0", "A001,OTRA,MED,2,02/12/2026,0", "B002,LUIS,XXX,9,01/12/2026,0"});
    }

    void ticketKeysAreFilteredAndUpperCase() {
        auto dialog = Open();
        // Letters and the digit survive in upper case while the punctuation and the space between
        // them are dropped as they are typed, leaving eight characters.
        QTest::keyClicks(dialog->TicketEdit(), "a-b_c.d e/f\\g[1]+=");
        QCOMPARE(dialog->TicketEdit()->text(), QString("ABCDEFG1"));
        // The predicate is also asked directly, which covers refused characters that the typed
        // text above doesn't contain.
        for (const QChar c : QString(".,!@#$%^&*()\" ?><:;~`/\\[]+=-_")) QVERIFY(StartDialog::IsRefusedTicketCharacter(c));
        QVERIFY(!StartDialog::IsRefusedTicketCharacter('A'));
    }

    // Start may be enabled only while the edit still holds the ticket that was found. The expected
    // ANA, index 0 and number 1 come from the first A001 record; the second would give OTRA and
    // number 2.
    void searchFindsTheFirstRecordAndTypingDisablesStart() {
        auto dialog = Open();
        QTest::keyClicks(dialog->TicketEdit(), "a001");
        QTest::keyClick(dialog->TicketEdit(), Qt::Key_Return);  // Enter searches
        QVERIFY(dialog->StartButton()->isEnabled());
        QCOMPARE(dialog->NameEdit()->text(), QString("ANA"));
        QCOMPARE(dialog->ProgrammeBox()->currentIndex(), 0);
        QCOMPARE(dialog->Result().programmeNumber, QByteArray("1"));
        // Keys that move the cursor or the focus leave the found ticket startable.
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_Shift, Qt::Key_Tab})
            QTest::keyClick(dialog->TicketEdit(), key);
        QVERIFY(dialog->StartButton()->isEnabled());
        // The Tab in the loop moves the focus on, so it is brought back before typing.
        dialog->TicketEdit()->setFocus();
        QTest::keyClick(dialog->TicketEdit(), Qt::Key_X);
        QVERIFY(!dialog->StartButton()->isEnabled());
        dialog->SearchClicked();
        QVERIFY(!dialog->StartButton()->isEnabled());  // "A001X" is not registered
        // Searching for the unknown A001X switched the dialog to registration mode. This Cancel
        // only goes back to search mode; a second one would close the dialog.
        dialog->CancelClicked();
        dialog->TicketEdit()->setText("A001");
        dialog->SearchClicked();
        // Deleting counts as an edit too: the text is now A00, and Start must not go on standing
        // for A001.
        QTest::keyClick(dialog->TicketEdit(), Qt::Key_Backspace);
        QVERIFY(!dialog->StartButton()->isEnabled());

        dialog->TicketEdit()->setText("B002");
        dialog->SearchClicked();
        QVERIFY(dialog->StartButton()->isEnabled());
        QCOMPARE(dialog->ProgrammeBox()->currentIndex(), -1);  // programme code not in the list
    }

    void unknownTicketRegistersAndSearchesAgain() {
        auto dialog = Open();
        dialog->TicketEdit()->setText("C003");
        dialog->SearchClicked();
        QVERIFY(dialog->RegistrationMode());
        QVERIFY(dialog->RegisterButton()->isVisible());
        QVERIFY(!dialog->SearchButton()->isVisible());
        dialog->RegisterClicked();  // no name: nothing happens
        QVERIFY(dialog->RegistrationMode());
        QTest::keyClicks(dialog->NameEdit(), "eva");
        // Index 1 is the programme MED with number 2, as the record checked below shows.
        dialog->ProgrammeBox()->setCurrentIndex(1);
        dialog->RegisterClicked();
        QVERIFY(!dialog->RegistrationMode());
        // No search is made here by the test: registering alone leaves the new ticket found and
        // startable, with the name in upper case.
        QVERIFY(dialog->StartButton()->isEnabled());
        QCOMPARE(dialog->NameEdit()->text(), QString("EVA"));
        const KeySet& k = installation_->keys;
        // The new record goes after the existing ones, so last() finds it. Its date is the one
        // from the clock given in Open().
        QCOMPARE(ReadScrambledTextFile(work_ + "/Veldan1.dat", k.ticketFileKey, k.fileScrambler).last(),
                 QByteArray("C003,EVA,MED,2,16/12/2026,0"));
        dialog->StartClicked();
        QVERIFY(dialog->Result().start);
        QCOMPARE(dialog->Result().ticket, QByteArray("C003"));
    }

    // A candidate without a mouse: types a new ticket, Tabs to "Buscar", registers by keys and
    // starts with Enter on "Iniciar". Keys go to whatever the dialog has focused.
    void registrationAndStartByKeysAlone() {
        auto dialog = Open();
        // The focus is looked up again for each key, so keys follow it as it moves.
        // QWidget::focusWidget() gives the dialog's own focus child, which doesn't depend on the
        // window being active.
        const auto press = [&](Qt::Key key) { QTest::keyClick(dialog->focusWidget(), key); };
        const auto tabTo = [&](QWidget* target) {
            // The limit of eight Tabs ends the loop when the target is not in the tab order; the
            // caller then gets false instead of a test that hangs.
            for (int tabs = 0; tabs < 8 && dialog->focusWidget() != target; ++tabs) press(Qt::Key_Tab);
            return dialog->focusWidget() == target;
        };
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->TicketEdit()));
        QTest::keyClicks(dialog->focusWidget(), "c003");
        press(Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->SearchButton()));
        press(Qt::Key_Space);
        QVERIFY(dialog->RegistrationMode());
        QCOMPARE(dialog->focusWidget(), static_cast<QWidget*>(dialog->NameEdit()));
        QTest::keyClicks(dialog->focusWidget(), "eva");
        QVERIFY(tabTo(dialog->ProgrammeBox()));
        // One Down ends on index 1, so the box must already stand on its first entry when
        // registration begins.
        press(Qt::Key_Down);
        QCOMPARE(dialog->ProgrammeBox()->currentIndex(), 1);
        QVERIFY(tabTo(dialog->RegisterButton()));
        press(Qt::Key_Return);
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(tabTo(dialog->StartButton()));
        press(Qt::Key_Return);
        QVERIFY(dialog->Result().start);
        QCOMPARE(dialog->Result().ticket, QByteArray("C003"));
        QCOMPARE(dialog->Result().programmeNumber, QByteArray("2"));
    }

    void messagesAndCancel() {
        auto dialog = Open();
        dialog->SearchClicked();
        QCOMPARE(messages_->Texts(), QStringList{QString::fromUtf8("Teclea el número de ficha ")});
        dialog->TicketEdit()->setText("Z9");
        dialog->SearchClicked();
        // The search has to come first, while the registry can still be read. With the file gone,
        // registering fails, and the dialog must stay in registration mode with the message shown.
        QFile::remove(work_ + "/Veldan1.dat");
        dialog->NameEdit()->setText("X");
        dialog->RegisterClicked();
        QCOMPARE(messages_->Texts().last(), QString("No se pueden registrar los datos. "));
        QVERIFY(dialog->RegistrationMode());
        dialog->CancelClicked();  // back to search mode
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(dialog->isVisible());
        // In search mode Cancel does end the dialog, with the start flag left false.
        dialog->CancelClicked();
        QVERIFY(!dialog->Result().start);
        QVERIFY(!dialog->isVisible());
    }

    // Neither Escape nor closing the window may end the dialog; close() returns false because the
    // close event is refused. Cancel still works afterwards.
    void escapeAndCloseDoNotEndTheDialog() {
        auto dialog = Open();
        QTest::keyClick(dialog->TicketEdit(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->close());
        QVERIFY(dialog->isVisible());
        dialog->CancelClicked();
        QVERIFY(!dialog->isVisible());
    }

    void aCommaInTheNameIsRefused() {
        auto dialog = Open();
        dialog->TicketEdit()->setText("C003");
        dialog->SearchClicked();
        // Records are comma-separated, so a comma in the name would add a field and shift those
        // after it. A leading # is refused with the same message; the field splitters in
        // tests/base/tst_fields.cpp drop a field that begins with it.
        for (const char* name : {"PEREZ, JUAN", "#JUAN"}) {
            dialog->NameEdit()->setText(name);
            dialog->ProgrammeBox()->setCurrentIndex(0);
            dialog->RegisterClicked();
            QVERIFY(dialog->RegistrationMode());
            QVERIFY(messages_->Texts().last().startsWith("El nombre no puede llevar comas"));
        }
        const KeySet& k = installation_->keys;
        // Still the three records from init(): neither refused name was written.
        QCOMPARE(ReadScrambledTextFile(work_ + "/Veldan1.dat", k.ticketFileKey, k.fileScrambler).size(), 3);
        dialog->NameEdit()->setText("PEREZ JUAN");
        dialog->RegisterClicked();
        QVERIFY(dialog->StartButton()->isEnabled());
    }

    // A registry that cannot be read or does not read as a registry is said so; the candidate is
    // never sent to register a ticket that may well be registered. A damaged record concerns its
    // own ticket only.
    void damagedOrUnreadableRegistry() {
        const KeySet& k = installation_->keys;
        // The comma in the first name gives that record seven fields instead of six. A001 must
        // then be reported, neither started nor offered for registration, while B002 beside it
        // still works.
        WriteScrambledTextFile(work_ + "/Veldan1.dat", k.ticketFileKey, k.fileScrambler,
                               {"A001,PEREZ, JUAN,ING,1,01/12/2026,0", "B002,LUIS,ING,1,01/12/2026,0"});
        auto dialog = Open();
        dialog->TicketEdit()->setText("A001");
        dialog->SearchClicked();
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(!dialog->StartButton()->isEnabled());
        QVERIFY(messages_->Texts().last().startsWith("Los datos de la ficha A001"));
        dialog->TicketEdit()->setText("B002");
        dialog->SearchClicked();
        QVERIFY(dialog->StartButton()->isEnabled());

        // Written with a different key, the file can be opened but its content makes no sense. The
        // dialog is already open, so this also shows that a search reads the registry again: B002
        // was startable a moment ago.
        WriteScrambledTextFile(work_ + "/Veldan1.dat", k.ticketFileKey + 1, k.fileScrambler,
                               {"A001,ANA,ING,1,01/12/2026,0", "B002,LUIS,ING,1,01/12/2026,0"});
        dialog->SearchClicked();
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(!dialog->StartButton()->isEnabled());
        QVERIFY(messages_->Texts().last().contains(QString::fromUtf8("está dañado")));

        QFile::remove(work_ + "/Veldan1.dat");
        // A folder of that name exists but can't be read as a file, which must give a different
        // message from a damaged registry.
        QDir().mkpath(work_ + "/Veldan1.dat");  // there, but not a file that reads
        dialog->SearchClicked();
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(messages_->Texts().last().startsWith("No se puede leer el registro de fichas"));
    }

    void damagedProgrammeListIsRefused() {
        const KeySet& k = installation_->keys;
        WriteScrambledTextFile(installation_->installFolder + "/Veldan2.dat", k.ticketFileKey + 7, k.fileScrambler,
                               {"ING,Ingenieria,1"});
        // Built directly because PrepareDialog itself is expected to throw: it already reads the
        // programme list, so a bad list is noticed before the dialog is shown.
        StartDialog dialog(installation_->keys, messages_, [] { return QDate(2026, 12, 16); });
        QVERIFY_THROWS_EXCEPTION(FormatError, dialog.PrepareDialog(work_, installation_->installFolder));
    }
};

// Supplies main() and runs the private slots as tests. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestStartDialog)
#include "tst_start_dialog.moc"
