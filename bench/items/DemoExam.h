#pragma once

// An exam window on the demo installation, started for ticket A1001 with the guide closed, for
// benchmarks of the item change. Made on first use by SharedDemoExam(); end it with
// SharedDemoExamSlot().reset() before the application object goes.
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "data/EmbeddedKeys.h"
#include "data/PackageStore.h"

namespace veldan::bench {

struct DemoExam {
    QTemporaryDir appData;
    std::shared_ptr<test::RecordingMessages> messages = std::make_shared<test::RecordingMessages>();
    std::shared_ptr<test::ManualTicks> ticks = std::make_shared<test::ManualTicks>();
    std::unique_ptr<ExamWindow> window;

    explicit DemoExam(const QString& installFolder) {
        ShellServices services;
        services.keys = EmbeddedKeys();
        services.installFolder = installFolder;
        services.applicationData = appData.path();
        services.runIdentifier = "{00000000-0000-0000-0000-0000000000B4}";
        services.messages = messages;
        services.ticks = ticks;
        services.wallClock = [] { return QTime(9, 30, 0); };
        services.today = [] { return QDate(2026, 12, 16); };
        services.autosaveIntervalMs = 0;
        services.startDialog = std::make_shared<test::ScriptedStartDialog>(
            [](QWidget*, const StartDialogRequest&) { return StartDialogResult{true, "A1001", "", "", "1"}; });
        window = std::make_unique<ExamWindow>(services);
        window->resize(800, 600);
        window->show();
        window->Start();
        window->HotAreaClick("AYUDA_CERRAR");
    }

    // The number of the item stored as `file`; 0 when there is none.
    int Number(const char* file) const {
        for (int n = 1; n <= window->Store().ItemCount(); ++n)
            if (window->Store().ItemName(n) == file) return n;
        return 0;
    }
};

inline std::unique_ptr<DemoExam>& SharedDemoExamSlot() {
    static std::unique_ptr<DemoExam> exam;
    return exam;
}

inline DemoExam& SharedDemoExam(const QString& installFolder) {
    if (!SharedDemoExamSlot()) SharedDemoExamSlot() = std::make_unique<DemoExam>(installFolder);
    return *SharedDemoExamSlot();
}

inline double Median(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

}  // namespace veldan::bench
