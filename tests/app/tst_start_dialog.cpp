#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/StartDialog.h"
#include "data/TextScrambler.h"

using namespace veldan;
using namespace veldan::test;

class TestStartDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<Installation> installation_;
    std::shared_ptr<RecordingMessages> messages_;
    QString work_;

    std::unique_ptr<StartDialog> Open() {
        auto dialog = std::make_unique<StartDialog>(installation_->keys, messages_, [] { return QDate(2026, 12, 16); });
        dialog->PrepareDialog(work_, installation_->installFolder);
        dialog->show();
        return dialog;
    }

private slots:
    void init() {
        installation_ = MakeInstallation();
        messages_ = std::make_shared<RecordingMessages>();
        work_ = installation_->dir.filePath("work");
        QDir().mkpath(work_);
        const KeySet& k = installation_->keys;
        WriteScrambledTextFile(work_ + "/Veldan1.dat", k.ticketFileKey, k.fileScrambler,
                               {"A001,ANA,ING,1,01/12/2026,0", "A001,OTRA,MED,2,02/12/2026,0", "B002,LUIS,XXX,9,01/12/2026,0"});
    }

    void ticketKeysAreFilteredAndUpperCase() {
        auto dialog = Open();
        QTest::keyClicks(dialog->TicketEdit(), "a-b_c.d e/f\\g[1]+=");
        QCOMPARE(dialog->TicketEdit()->text(), QString("ABCDEFG1"));
        for (const QChar c : QString(".,!@#$%^&*()\" ?><:;~`/\\[]+=-_")) QVERIFY(StartDialog::IsRefusedTicketCharacter(c));
        QVERIFY(!StartDialog::IsRefusedTicketCharacter('A'));
    }

    void searchFindsTheFirstRecordAndTypingDisablesStart() {
        auto dialog = Open();
        QTest::keyClicks(dialog->TicketEdit(), "a001");
        QTest::keyClick(dialog->TicketEdit(), Qt::Key_Return);  // Enter searches
        QVERIFY(dialog->StartButton()->isEnabled());
        QCOMPARE(dialog->NameEdit()->text(), QString("ANA"));
        QCOMPARE(dialog->ProgrammeBox()->currentIndex(), 0);
        QCOMPARE(dialog->Result().programmeNumber, QByteArray("1"));
        QTest::keyClick(dialog->TicketEdit(), Qt::Key_X);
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
        dialog->ProgrammeBox()->setCurrentIndex(1);
        dialog->RegisterClicked();
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(dialog->StartButton()->isEnabled());
        QCOMPARE(dialog->NameEdit()->text(), QString("EVA"));
        const KeySet& k = installation_->keys;
        QCOMPARE(ReadScrambledTextFile(work_ + "/Veldan1.dat", k.ticketFileKey, k.fileScrambler).last(),
                 QByteArray("C003,EVA,MED,2,16/12/2026,0"));
        dialog->StartClicked();
        QVERIFY(dialog->Result().start);
        QCOMPARE(dialog->Result().ticket, QByteArray("C003"));
    }

    void messagesAndCancel() {
        auto dialog = Open();
        dialog->SearchClicked();
        QCOMPARE(messages_->Texts(), QStringList{QString::fromUtf8("Teclea el número de ficha ")});
        dialog->TicketEdit()->setText("Z9");
        dialog->SearchClicked();
        QFile::remove(work_ + "/Veldan1.dat");
        dialog->NameEdit()->setText("X");
        dialog->RegisterClicked();
        QCOMPARE(messages_->Texts().last(), QString("No se pueden registrar los datos. "));
        QVERIFY(dialog->RegistrationMode());
        dialog->CancelClicked();  // back to search mode
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(dialog->isVisible());
        dialog->CancelClicked();
        QVERIFY(!dialog->Result().start);
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestStartDialog)
#include "tst_start_dialog.moc"
