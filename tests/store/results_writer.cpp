// Test helper for the crash-safety test: rewrites a results file in a loop until it is killed.
// Usage: results_writer PATH. Prints "ready" once the first complete file is on disk.
#include <cstdio>

#include "PackageFixture.h"
#include "data/PackageStore.h"

using namespace veldan;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QByteArrayList table;
    for (int i = 1; i <= 180; ++i) table.append("R" + QByteArray::number(i) + ".xml|1|a|N|0|0");
    PackageStore store;
    if (!store.OpenPackage(veldan::testing::MakePackage(table), veldan::testing::kPassword)) return 1;
    const QByteArray document = "<datos><respuestas>" + QByteArray(6000, 'x') + "</respuestas></datos>";
    for (qint64 round = 1;; ++round) {
        MemoryStream doc(document);
        store.SetExamInfo(2, QByteArray::number(round));
        store.StoreItem(doc, static_cast<int>(round % 180) + 1);
        store.WriteResults(QString::fromLocal8Bit(argv[1]));
        if (round == 1) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
