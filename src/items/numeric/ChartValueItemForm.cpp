#include "items/numeric/ChartValueItemForm.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QHash>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <cmath>

#include "base/NumberText.h"
#include "base/TextUtils.h"
#include "items/ColorUtils.h"
#include "items/XmlUtils.h"
#include "items/numeric/NumericBox.h"

namespace veldan {
namespace {

constexpr int kFallbackTicks = 6;
constexpr int kMostColouredBars = 100;

struct ChartLook {
    QColor background;
    QFont font;
    QColor textColor;
};

void StyleAxis(QAbstractAxis* axis, const ChartLook& look, const QByteArray& title) {
    axis->setLabelsFont(look.font);
    axis->setLabelsBrush(look.textColor);
    axis->setTitleFont(look.font);
    axis->setTitleBrush(look.textColor);
    axis->setTitleText(DecodeCp1252(title));
    axis->setLinePenColor(look.textColor);
    // Category names are the item's content: shown whole, never cut to "Manz...".
    axis->setTruncateLabels(false);
}

// The category axis takes each name once and refuses empty ones, which would leave a bar without
// its place. Names that repeat get an invisible suffix (their repeat count written in zero-width
// characters), so every element keeps its own category and shows its own name.
QStringList CategoryNames(const QList<ChartValueItemModel::Element>& elements) {
    QStringList names;
    QHash<QString, int> repeats;
    for (const ChartValueItemModel::Element& element : elements) {
        QString name = DecodeCp1252(element.label);
        if (name.isEmpty()) name = QStringLiteral(" ");
        for (int count = repeats[name]++; count > 0; count /= 2)
            name += QChar(count % 2 != 0 ? 0x200C : 0x200B);
        names << name;
    }
    return names;
}

}  // namespace

QString ChartValueItemForm::PieMark(const QString& label, double value, double total) {
    const double share = total != 0 ? value / total * 100.0 : 0.0;
    return label + QLatin1Char(' ') + QString::fromLatin1(FormatGeneral(ParseFloatOr(FormatFixed(share, 2), 0.0))) +
           QStringLiteral(" %");
}

ChartValueItemForm::ChartValueItemForm(QWidget* parent)
    : SingleValueItemForm(std::make_unique<ChartValueItemModel>(), QSize(48, 19), QStringLiteral("lblLeyenda"), parent),
      chart_(static_cast<ChartValueItemModel*>(&MutableModel())) {
    vGrafica_ = new QChartView(this);
    vGrafica_->setObjectName(QStringLiteral("vGrafica"));
    vGrafica_->setAccessibleName(QStringLiteral("Gr\u00e1fica"));
    vGrafica_->setRenderHint(QPainter::Antialiasing);
    vGrafica_->setInteractive(false);
    vGrafica_->setRubberBand(QChartView::NoRubberBand);
    // The chart is read, not operated: neither the view nor the viewport it draws in is a Tab
    // stop (a screen reader reaches it through the form's tree).
    vGrafica_->setFocusPolicy(Qt::NoFocus);
    vGrafica_->viewport()->setFocusPolicy(Qt::NoFocus);
    vGrafica_->viewport()->setAccessibleName(vGrafica_->accessibleName());
    vGrafica_->setAttribute(Qt::WA_TransparentForMouseEvents);
    vGrafica_->setFrameShape(QFrame::NoFrame);
    vGrafica_->hide();
    BindBox(&chart_->AnswerBox());
}

ChartValueItemForm::~ChartValueItemForm() = default;

void ChartValueItemForm::ClearItem() {
    SingleValueItemForm::ClearItem();
    // The view's own chart is emptied and used again: a new chart sets up its whole theme and
    // scene, which costs more than the rest of the form.
    QChart* chart = vGrafica_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        // A removed axis leaves its drawing in the chart's scene until the event loop deletes it
        // later: hidden first, a bar chart's axes and grid never show under the next item's pie.
        axis->setVisible(false);
        chart->removeAxis(axis);
        delete axis;
    }
    vGrafica_->hide();
}

void ChartValueItemForm::LayOutItem() {
    LayOutTexts(chart_->InstructionsText(), chart_->ProblemText());
    LayOutChart();
    LayOutAnswerRow(chart_->AnswerCaption(), chart_->UnitsCaption(), kBoxColor);
}

void ChartValueItemForm::LayOutChart() {
    const LayoutBlock block = PlaceByBlock(vGrafica_, "pnlReferencia", false);
    ChartLook look;
    look.background = ColorToQColor(ColorFromText(ReadText("pantalla/pnlReferencia/ColorFondo", Document())));
    look.font = font();
    if (!block.fontName.isEmpty()) look.font.setFamily(DecodeCp1252(block.fontName));
    if (block.fontSize > 0) look.font.setPointSize(block.fontSize);
    look.textColor = ColorToQColor(block.fontColor);

    QChart* chart = vGrafica_->chart();
    chart->setBackgroundBrush(look.background);
    chart->setBackgroundRoundness(0);
    chart->setTitleBrush(look.background);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    vGrafica_->setBackgroundBrush(look.background);
    const QList<ChartValueItemModel::Element>& elements = chart_->Elements();

    if (chart_->IsPie()) {
        auto* series = new QPieSeries();
        double total = 0;
        for (const ChartValueItemModel::Element& element : elements) total += element.value;
        for (const ChartValueItemModel::Element& element : elements) {
            QPieSlice* slice = series->append(PieMark(DecodeCp1252(element.label), element.value, total), element.value);
            slice->setColor(ColorToQColor(element.color));
            slice->setBorderColor(look.background);
            slice->setLabelVisible(true);
            slice->setLabelFont(look.font);
            slice->setLabelColor(look.textColor);
        }
        // Room around the circle for the marks, which the chart cuts short where they would leave it.
        series->setPieSize(0.5);
        chart->addSeries(series);
    } else {
        // One set per element, holding its value in its own category only: each bar keeps the
        // element's colour. Past kMostColouredBars the sets would grow with the square of the
        // elements; one red set holds them all then.
        auto* series = new QStackedBarSeries();
        const QStringList categories = CategoryNames(elements);
        if (elements.size() <= kMostColouredBars) {
            for (int i = 0; i < elements.size(); ++i) {
                auto* set = new QBarSet(categories.at(i));
                for (int j = 0; j < elements.size(); ++j) set->append(j == i ? elements[i].value : 0);
                set->setColor(ColorToQColor(elements[i].color));
                set->setBorderColor(ColorToQColor(elements[i].color).darker(130));
                series->append(set);
            }
        } else {
            auto* set = new QBarSet(QString());
            for (const ChartValueItemModel::Element& element : elements) set->append(element.value);
            set->setColor(Qt::red);
            series->append(set);
        }
        series->setLabelsVisible(false);
        series->setBarWidth(0.6);
        chart->addSeries(series);

        auto* categoryAxis = new QBarCategoryAxis();
        categoryAxis->append(categories);
        StyleAxis(categoryAxis, look, chart_->CategoryAxisTitle());
        categoryAxis->setGridLineVisible(false);
        chart->addAxis(categoryAxis, Qt::AlignBottom);
        series->attachAxis(categoryAxis);

        auto* valueAxis = new QValueAxis();
        int maximum = chart_->ValueAxisMaximum();
        if (maximum < 1) {
            maximum = 1;
            for (const ChartValueItemModel::Element& element : elements) maximum = std::max(maximum, element.value);
        }
        valueAxis->setRange(0, maximum);
        valueAxis->setLabelFormat(QStringLiteral("%d"));
        const int step = chart_->ValueAxisStep();
        if (step > 0 && maximum / step <= kMostTicks) {
            valueAxis->setTickType(QValueAxis::TicksDynamic);
            valueAxis->setTickAnchor(0);
            valueAxis->setTickInterval(step);
        } else {
            valueAxis->setTickCount(kFallbackTicks);
        }
        StyleAxis(valueAxis, look, chart_->ValueAxisTitle());
        valueAxis->setGridLineColor(look.textColor.lighter(160));
        chart->addAxis(valueAxis, Qt::AlignLeft);
        series->attachAxis(valueAxis);
    }
    vGrafica_->show();
}

}  // namespace veldan
