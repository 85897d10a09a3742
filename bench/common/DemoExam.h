#pragma once

// The demo exam running in an offscreen exam window, for benchmarks of whole item changes: the
// demo installation, ticket A1001 of programme 1, the guide closed, a fixed clock and no
// autosave. Needs the tests' shell fixture (tests/app/ShellFixture.h) and VELDAN_DEMO_INSTALL.
// Benchmarks share one exam through SharedDemoExam(); main ends it with SharedDemoExamSlot().reset()
// before the application object goes.

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "data/PackageStore.h"
#include "grid/NavigationGrid.h"

namespace veldan::bench {

struct DemoExam {
    QTemporaryDir appData;
    std::shared_ptr<test::RecordingMessages> messages = std::make_shared<test::RecordingMessages>();
    std::shared_ptr<test::ManualTicks> ticks = std::make_shared<test::ManualTicks>();
    std::unique_ptr<ExamWindow> window;

    DemoExam() {
        const ShellServices services = test::MakeDemoServices(
            QStringLiteral(VELDAN_DEMO_INSTALL), appData.path(), messages, ticks,
            test::StartTicket("A1001", "1", "", ""), "{00000000-0000-0000-0000-0000000000B7}");
        window = std::make_unique<ExamWindow>(services);
        window->resize(800, 600);
        window->show();
        window->Start();
        // The candidate reads the guide first: the pictures unpacked at the start are then older
        // than the picture cache's settle time, as they are at every item change of a real exam.
        QTest::qWait(3100);
        window->HotAreaClick("AYUDA_CERRAR");
    }

    // The item number of the demo item `file`; 0 when the package has no such item.
    int Number(const char* file) const {
        for (int n = 1; n <= window->Store().ItemCount(); ++n)
            if (window->Store().ItemName(n) == file) return n;
        return 0;
    }

    // Chooses item `number` on the grid, as the candidate's click does, and lets a second pass.
    void Choose(int number) {
        QTest::mouseClick(window->Grid(), Qt::LeftButton, {},
                          window->Grid()->CellOrigin(number) + QPoint(4, 4));
        ticks->Advance(999);
    }
};

inline std::unique_ptr<DemoExam>& SharedDemoExamSlot() {
    static std::unique_ptr<DemoExam> exam;
    return exam;
}

// The exam the benchmarks of one program share, made on first use.
inline DemoExam& SharedDemoExam() {
    if (!SharedDemoExamSlot()) SharedDemoExamSlot() = std::make_unique<DemoExam>();
    return *SharedDemoExamSlot();
}

}  // namespace veldan::bench
