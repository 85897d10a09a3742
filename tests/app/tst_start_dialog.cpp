#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/TFTestDialog.h"
#include "data/SimpleCrypt.h"

using namespace veldan;
using namespace veldan::test;

class TestStartDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<Installation> installation_;
    std::shared_ptr<RecordingMessages> messages_;
    QString work_;

    std::unique_ptr<TFTestDialog> Open() {
        auto dialog = std::make_unique<TFTestDialog>(installation_->keys, messages_, [] { return QDate(2026, 12, 16); });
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
        QTest::keyClicks(dialog->edFicha(), "a-b_c.d e/f\\g[1]+=");
        QCOMPARE(dialog->edFicha()->text(), QString("ABCDEFG1"));
        for (const QChar c : QString(".,!@#$%^&*()\" ?><:;~`/\\[]+=-_")) QVERIFY(TFTestDialog::IsRefusedTicketCharacter(c));
        QVERIFY(!TFTestDialog::IsRefusedTicketCharacter('A'));
    }

    void searchFindsTheFirstRecordAndTypingDisablesStart() {
        auto dialog = Open();
        QTest::keyClicks(dialog->edFicha(), "a001");
        QTest::keyClick(dialog->edFicha(), Qt::Key_Return);  // Enter searches
        QVERIFY(dialog->btnIniciar()->isEnabled());
        QCOMPARE(dialog->edNombre()->text(), QString("ANA"));
        QCOMPARE(dialog->edCarrera()->currentIndex(), 0);
        QCOMPARE(dialog->Result().programmeNumber, QByteArray("1"));
        QTest::keyClick(dialog->edFicha(), Qt::Key_X);
        QVERIFY(!dialog->btnIniciar()->isEnabled());

        dialog->edFicha()->setText("B002");
        dialog->btnBuscarClick();
        QVERIFY(dialog->btnIniciar()->isEnabled());
        QCOMPARE(dialog->edCarrera()->currentIndex(), -1);  // programme code not in the list
    }

    void unknownTicketRegistersAndSearchesAgain() {
        auto dialog = Open();
        dialog->edFicha()->setText("C003");
        dialog->btnBuscarClick();
        QVERIFY(dialog->RegistrationMode());
        QVERIFY(dialog->btnRegistrar()->isVisible());
        QVERIFY(!dialog->btnBuscar()->isVisible());
        dialog->btnRegistrarClick();  // no name: nothing happens
        QVERIFY(dialog->RegistrationMode());
        QTest::keyClicks(dialog->edNombre(), "eva");
        dialog->edCarrera()->setCurrentIndex(1);
        dialog->btnRegistrarClick();
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(dialog->btnIniciar()->isEnabled());
        QCOMPARE(dialog->edNombre()->text(), QString("EVA"));
        const KeySet& k = installation_->keys;
        QCOMPARE(ReadScrambledTextFile(work_ + "/Veldan1.dat", k.ticketFileKey, k.fileScrambler).last(),
                 QByteArray("C003,EVA,MED,2,16/12/2026,0"));
        dialog->btnIniciarClick();
        QVERIFY(dialog->Result().start);
        QCOMPARE(dialog->Result().ticket, QByteArray("C003"));
    }

    void messagesAndCancel() {
        auto dialog = Open();
        dialog->btnBuscarClick();
        QCOMPARE(messages_->Texts(), QStringList{QString::fromUtf8("Teclea el número de ficha ")});
        dialog->edFicha()->setText("Z9");
        dialog->btnBuscarClick();
        QFile::remove(work_ + "/Veldan1.dat");
        dialog->edNombre()->setText("X");
        dialog->btnRegistrarClick();
        QCOMPARE(messages_->Texts().last(), QString("No se pueden registrar los datos. "));
        QVERIFY(dialog->RegistrationMode());
        dialog->btnCancelarClick();  // back to search mode
        QVERIFY(!dialog->RegistrationMode());
        QVERIFY(dialog->isVisible());
        dialog->btnCancelarClick();
        QVERIFY(!dialog->Result().start);
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestStartDialog)
#include "tst_start_dialog.moc"
