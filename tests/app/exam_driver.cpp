// Test helper for the shell's crash test: takes an exam in a loop on a prepared installation,
// offscreen, and tells on stdout what it is about to store and what it has stored:
//   storing <item> <option>   before the item change that stores <item>'s answer <option>
//   stored                    once that change has written the results file
// Usage: exam_driver INSTALL APPDATA
#include <QApplication>
#include <cstdio>

#include "ShellFixture.h"
#include "app/ExamWindow.h"
#include "data/MediaCipher.h"
#include "grid/NavigationGrid.h"
#include "items/choice/ChoiceItemForm.h"

using namespace veldan;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    test::Installation installation;
    installation.keys = LoadKeyFile(QStringLiteral(VELDAN_SOURCE_DIR "/keys/demo.keys"));
    installation.installFolder = QString::fromLocal8Bit(argv[1]);
    installation.appData = QString::fromLocal8Bit(argv[2]);
    PrepareMediaKey(installation.keys.mediaKey);
    auto messages = std::make_shared<test::RecordingMessages>();
    auto ticks = std::make_shared<test::ManualTicks>();
    ExamWindow exam(test::MakeServices(installation, messages, ticks, [](QWidget*, const StartDialogRequest&) {
        return StartDialogResult{true, "A001", "ANA LOPEZ", "ING", "1"};
    }));
    if (!exam.Start()) return 1;
    exam.HotAreaClick("AYUDA_CERRAR");
    exam.Grid()->KeyMove(NavigationGrid::kKeyEnter);  // item 1
    for (int round = 0;; ++round) {
        auto* form = qobject_cast<ChoiceItemForm*>(exam.OpenItemForm());
        if (!form) return 3;
        const int option = round % 4 + 1;
        form->SelectOption(option);
        std::printf("storing %d %d\n", exam.CurrentItem(), option);
        std::fflush(stdout);
        exam.Grid()->KeyMove(exam.CurrentItem() < 3 ? NavigationGrid::kKeyRight : NavigationGrid::kKeyLeft);
        std::printf("stored\n");
        std::fflush(stdout);
        ticks->Advance(999);
    }
}
