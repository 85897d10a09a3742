// Speed of the skin control's mouse handling, of region building and of a grid button redraw.
// Targets on the project machine: a move under 1 ms, a region under 5 ms, a button under 0.2 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "SkinFixtures.h"
#include "grid/NavigationGrid.h"
#include "skin/SkinForm.h"
#include "skin/SkinFrame.h"
#include "skin/SkinRegion.h"

namespace veldan {
namespace {

// A mouse move over an 800 by 50 menu with ten areas: the full repaint from the normal picture,
// the hover look of the area under the pointer and the copy to the screen.
void BM_SkinMouseMove(benchmark::State& state)
{
    QTemporaryDir dir;
    QWidget window;
    window.resize(900, 100);
    auto* frame = new SkinFrame(&window);
    frame->LoadSkin(fixtures::WriteSkin(dir.path(), "menu", fixtures::MenuSkin()));
    QStringList valid;
    for (int i = 0; i < 10; i += 2)
        valid << QStringLiteral("MENU_%1").arg(i);
    frame->SetValidButtons(valid);
    window.show();
    SkinForm* skin = frame->Skin();
    std::vector<QPoint> points;
    for (const SkinHotArea& area : skin->Areas()) {
        points.push_back(area.Rect().center());
        points.push_back(area.Rect().topRight() + QPoint(4, 0));  // the gap after it
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const QPoint pos = points[i++ % points.size()];
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), skin->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(skin, &move);
        skin->repaint();
    }
}
BENCHMARK(BM_SkinMouseMove)->Unit(benchmark::kMicrosecond);

// The shape of an 800 by 600 panel with rounded corners.
void BM_BuildRegionRoundedMask(benchmark::State& state)
{
    const QImage mask = fixtures::RoundedMask(QSize(800, 600), 40);
    for (auto _ : state) {
        QRegion region = BuildRegion(mask, 0xFFFFFF, 0);
        benchmark::DoNotOptimize(region);
    }
}
BENCHMARK(BM_BuildRegionRoundedMask)->Unit(benchmark::kMicrosecond);

// One button of the exam grid (180 buttons of 20 by 12 from a strip) redrawn and copied out.
void BM_GridCellRedraw(benchmark::State& state)
{
    QWidget window;
    auto* grid = new NavigationGrid(&window);
    grid->SetStrip(fixtures::GridStrip(20, 12));
    grid->SetButtonCount(180);
    grid->SetColumns(5);
    grid->SetEnabledCount(60);
    for (int n = 1; n <= 60; n += 3)
        grid->StoreValue(n, 1);
    grid->RedrawAll();
    window.show();
    int n = 0;
    for (auto _ : state) {
        n = n % 60 + 1;
        grid->RedrawCell(n);
        grid->repaint(QRect(grid->CellOrigin(n), QSize(grid->ButtonWidth(), grid->ButtonHeight())));
    }
}
BENCHMARK(BM_GridCellRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace veldan

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
