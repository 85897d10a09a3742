// Writes N results files of one exam package, as N candidates would leave them: every item
// visited, answered at random (multiple choice: the key more often for stronger candidates) and
// graded through its model, with visit and grade logs. For the benchmarks of `veldan-tool analyse`
// and `report`; nothing it writes is committed.
//
//   generate_results PACKAGE.dat OUTDIR COUNT
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <cstdio>

#include "base/FileIo.h"
#include "data/EmbeddedKeys.h"
#include "data/PackageStore.h"
#include "items/ItemModelFactory.h"
#include "items/choice/ChoiceItemModel.h"

using namespace veldan;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: generate_results PACKAGE.dat OUTDIR COUNT\n");
        return 2;
    }
    const QByteArray package = ReadWholeFile(QString::fromLocal8Bit(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    QDir().mkpath(out);
    const QByteArray password = EmbeddedKeys().containerPassword;
    QRandomGenerator random(20261216);
    for (int c = 1; c <= count; ++c) {
        const QString path = QDir(out).filePath(QStringLiteral("FB%1.dat").arg(c, 6, 10, QChar('0')));
        if (QFile::exists(path)) continue;
        PackageStore store;
        if (!store.OpenPackage(package, password)) {
            std::fprintf(stderr, "the package does not open with the embedded keys\n");
            return 1;
        }
        const QByteArray ticket = "B" + QByteArray::number(c);
        store.SetExamInfo(1, ticket);
        store.SetExamInfo(2, QByteArray::number(random.bounded(20, 90)));
        const double ability = random.generateDouble();
        MemoryStream last;
        for (int n = 1; n <= store.ItemCount(); ++n) {
            std::unique_ptr<ItemModel> model = CreateItemModel(store.ItemType(n));
            MemoryStream document;
            if (!model || !store.ReadItem(n, document)) continue;
            model->Load(document);
            if (auto* choice = dynamic_cast<ChoiceItemModel*>(model.get())) {
                // Item 1 is very easy; item 3 behaves as if its key were wrong (the strong
                // candidates choose the option after it), so the analysis has something to flag.
                const double roll = random.generateDouble();
                const int key = choice->CorrectOption();
                const int believed = n == 3 && key > 0 ? key % choice->OptionCount() + 1 : key;
                const double knows = n == 1 ? 0.97 : 0.25 + 0.7 * ability;
                if (roll < knows && believed > 0) choice->SelectOption(believed);
                else if (roll < 0.95) choice->SelectOption(1 + int(random.bounded(choice->RowCount())));
            }
            model->SaveAnswer(last);
            store.LogGrade(n, store.ItemName(n), model->Score());
            store.SetItemField(n, 6, "1");
            store.LogVisit(n, store.ItemName(n), "", "", random.bounded(10) == 0 ? "CALCULADORA=3" : "", "NO", "",
                           random.bounded(20, 180));
            if (n < store.ItemCount()) store.StoreItem(last, n);
        }
        store.LogEvent("\"MSG08: Termina examen.\",FICHA," + ticket);
        store.StoreItem(last, store.ItemCount());
        store.WriteResults(path);
        if (c % 1000 == 0) std::fprintf(stderr, "%d files\n", c);
    }
    return 0;
}
