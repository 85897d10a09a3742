// Screenshots of the slot-board item types for the README, from the demo items with their drawn
// pictures, each after a few moves of the candidate: written to docs/screenshots on every run.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "SlotBoardFormTesting.h"
#include "base/FileIo.h"
#include "items/ItemFormFactory.h"
#include "items/dragdrop/SlotBoardForm.h"

using namespace veldan;
using namespace veldan::test;

class TestSlotBoardScreenshots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sortingIntoCategories();
    void orderingNumbers();
    void buildingWordGroups();

private:
    // The demo item `file` of package 1 in the form of its type, shown.
    std::unique_ptr<SlotBoardForm> DemoForm(const QString& file, int type);
    // The part of the form that the exam window shows (620 by 540), into docs/screenshots.
    void Save(QWidget* form, const QString& name);
    // Drags the element box standing in `slot` of `box` onto the centre of the target.
    void Move(SlotBoardForm* form, int box, int slot, const BoardTarget& target);

    QTemporaryDir place_;
};

void TestSlotBoardScreenshots::initTestCase() {
    QVERIFY(place_.isValid());
    PrepareMediaKey(kSlotMediaKey);
    const QDir media(QStringLiteral(VELDAN_DEMO_SOURCE "/media"));
    for (const QString& name : media.entryList(QDir::Files))
        QVERIFY(WriteEnciphered(place_.filePath(name), ReadWholeFile(media.filePath(name))));
}

std::unique_ptr<SlotBoardForm> TestSlotBoardScreenshots::DemoForm(const QString& file, int type) {
    std::unique_ptr<ItemForm> form = CreateItemForm(type);
    form->SetPlace(place_.path() + "/");
    form->Load(MemoryStream(ReadWholeFile(QStringLiteral(VELDAN_DEMO_SOURCE "/packages/1/") + file)));
    form->show();
    return std::unique_ptr<SlotBoardForm>(static_cast<SlotBoardForm*>(form.release()));
}

void TestSlotBoardScreenshots::Save(QWidget* form, const QString& name) {
    const QString folder = QStringLiteral(VELDAN_SOURCE_DIR "/docs/screenshots");
    QDir().mkpath(folder);
    QVERIFY2(form->grab(QRect(0, 0, 620, 540)).save(folder + "/" + name), qPrintable(name));
}

void TestSlotBoardScreenshots::Move(SlotBoardForm* form, int box, int slot, const BoardTarget& target) {
    ElementBox* piece = form->ElementBoxAt(box, slot);
    QVERIFY2(piece != nullptr, qPrintable(QStringLiteral("nothing in slot %1 of box %2").arg(slot).arg(box)));
    const QRect area = form->Board().TargetRect(target);
    DragBoxTo(form, piece, {area.x() + area.width() / 2, area.y() + area.height() / 2});
}

void TestSlotBoardScreenshots::sortingIntoCategories() {
    auto form = DemoForm("Reactivo_T05A.xml", 5);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Start slots hold the document's elements last first: slot 11 Delfín, 10 Murciélago,
    // 8 Pingüino, 5 Tortuga, 4 Iguana.
    Move(form.get(), 0, 11, {1, 1});
    Move(form.get(), 0, 10, {1, 2});
    Move(form.get(), 0, 8, {2, 1});
    Move(form.get(), 0, 5, {3, 1});
    Move(form.get(), 0, 4, {3, 2});
    QCOMPARE(form->Board().Pieces().size(), 11);
    QVERIFY(form->Board().IsAnswered());
    Save(form.get(), "sorting-categories.png");
}

void TestSlotBoardScreenshots::orderingNumbers() {
    auto form = DemoForm("Reactivo_T14B.xml", 14);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Start slots hold LISTA last first: 1, 1/4, 2/3, 0.5, 3/4; the start area closes its gaps.
    Move(form.get(), 0, 2, {1, 0});  // 1/4
    Move(form.get(), 0, 3, {2, 0});  // 0.5
    Move(form.get(), 0, 3, {4, 0});  // 3/4
    QVERIFY(form->Board().IsAnswered());
    QCOMPARE(form->Board().Pieces().size(), 5);
    Save(form.get(), "ordering-numbers.png");
}

void TestSlotBoardScreenshots::buildingWordGroups() {
    auto form = DemoForm("Reactivo_T17A.xml", 17);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Start slots: 1 Renacuajo, 2 Huevo, 3 Rana adulta, 4 Oruga, 5 Huevos, 6 Crisálida, ...
    Move(form.get(), 0, 2, {1, 1});
    Move(form.get(), 0, 4, {1, 2});
    Move(form.get(), 0, 5, {2, 1});
    Move(form.get(), 0, 1, {2, 2});
    QVERIFY(form->Board().IsAnswered());
    QCOMPARE(form->Board().Pieces().size(), 8);
    Save(form.get(), "word-groups.png");
}

QTEST_MAIN(TestSlotBoardScreenshots)
#include "tst_slot_board_screenshots.moc"
