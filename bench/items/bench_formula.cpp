// The formula box's work per keystroke: the candidate's text drawn as mathematics (parse, lay out
// and paint into a preview-sized picture), and the evaluator that grades formulas.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "items/numeric/FormulaDrawing.h"
#include "items/numeric/FormulaEvaluator.h"
#include "items/numeric/FormulaSyntax.h"

using namespace veldan;

namespace {

// 40 characters with every construction the drawing knows.
const QByteArray kFormula40 = "(3x^2-2x+1)/(x-1)+sqrt(x^2+4)-pow(x,3)/2";
static_assert(sizeof("(3x^2-2x+1)/(x-1)+sqrt(x^2+4)-pow(x,3)/2") - 1 == 40);

QFont PreviewFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    return font;
}

// What a key release in the formula box costs: the rewrite, the layout and the painting of the
// preview picture.
void BM_DrawFormula40(benchmark::State& state) {
    const QFont font = PreviewFont();
    QImage picture(420, 90, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        picture.fill(Qt::black);
        QPainter painter(&picture);
        const FormulaDrawing drawing = FormulaDrawing::Build(ImplicitProduct(kFormula40), font);
        drawing.Paint(painter, QPointF(10, 10), Qt::white);
    }
    if (!FormulaDrawing::Build(ImplicitProduct(kFormula40), font).IsValid()) state.SkipWithError("not drawn");
}
BENCHMARK(BM_DrawFormula40)->Unit(benchmark::kMicrosecond);

void BM_LayOutFormula40(benchmark::State& state) {
    const QFont font = PreviewFont();
    const QByteArray text = ImplicitProduct(kFormula40);
    for (auto _ : state) benchmark::DoNotOptimize(FormulaDrawing::Build(text, font));
}
BENCHMARK(BM_LayOutFormula40)->Unit(benchmark::kMicrosecond);

void BM_EvaluateFormula(benchmark::State& state) {
    const QByteArray formula = ToEvaluatorSyntax(ImplicitProduct("3x^2-2x+1+pow(y,2)"), FormulaVariables::XY);
    for (auto _ : state) benchmark::DoNotOptimize(EvaluateFormula(formula, "3,6,9"));
}
BENCHMARK(BM_EvaluateFormula)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
