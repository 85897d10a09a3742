// Item analysis: the statistics against a matrix worked on paper, and the whole road from results
// files written by the store to the figures of `veldan-tool analyse`.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "../items/ChoiceFixture.h"
#include "AnalysisFigures.h"
#include "AnalysisFormats.h"
#include "ScoreStatistics.h"
#include "base/Errors.h"
#include "base/FileIo.h"
#include "base/TextLines.h"
#include "data/EmbeddedKeys.h"
#include "data/PackageStore.h"
#include "data/container/SingleFileSystem.h"
#include "items/choice/ChoiceItemModel.h"

using namespace veldan;
using namespace veldan::analysis;

namespace {

// Five candidates, four all-or-nothing items:
//
//        i1 i2 i3 i4 | T   rest of i4 (T − x4)
//   C1    1  1  1  1 | 4   3
//   C2    1  1  1  0 | 3   3
//   C3    1  1  0  0 | 2   2
//   C4    1  0  0  1 | 2   1
//   C5    0  0  0  0 | 0   0
//
// Facility = column mean: .8 .6 .4 .4. Item deviations (n − 1): √(.8·.2·5/4) = .447214, and
// √(.6·.4·5/4) = .547723 for the others; Σ item variances = .2 + .3 + .3 + .3 = 1.1.
// Totals 4 3 2 2 0: mean 2.2, median 2, deviations 1.8 .8 −.2 −.2 −2.2, Σ² = 8.8, variance 2.2,
// sd 1.483240. KR-20 = 4/3 · (1 − 1.1 / 2.2) = .666667; SEM = 1.483240 · √(1 − 2/3) = .856349.
// Corrected item-total of i4: x̄ = .4, rest mean 1.8; Σ(x − x̄)(r − r̄) = .72 − .48 − .08 − .48 +
// .72 = .4; Σ(x − x̄)² = 1.2; Σ(r − r̄)² = 1.44 + 1.44 + .04 + .64 + 3.24 = 6.8;
// r = .4 / √(1.2 · 6.8) = .140028 (weak). Likewise i1 .686406, i2 .480384, i3 .583333.
// Upper-lower 27 %: 1.35 candidates per group. Top: C1 whole and .35 of C2; bottom: C5 whole and
// .175 of each of C3 and C4 (tied at 2). i1: (1 + .35)/1.35 − (0 + .175·2)/1.35 = .740741;
// i4: (1 + 0)/1.35 − (0 + .175·1)/1.35 = .611111.
const std::vector<std::vector<double>> kMatrix = {
    {1, 1, 1, 1}, {1, 1, 1, 0}, {1, 1, 0, 0}, {1, 0, 0, 1}, {0, 0, 0, 0}};

// Takes the candidates from `from` up to but not including `to`, so that (0, 2) and (2, 5) split
// the matrix into two parts with nobody lost or counted twice.
ScoreStatistics MatrixStatistics(std::size_t from = 0, std::size_t to = 5) {
    ScoreStatistics s(4);
    for (std::size_t c = from; c < to; ++c) s.Add(kMatrix[c]);
    return s;
}

// Half a unit in the sixth decimal, because the figures worked on paper are rounded to six places.
constexpr double kTolerance = 5e-7;

// Checks each figure against the matrix above. Items are indexed from 0 here, so i1 is item 0 and
// i4 is item 3.
TEST(ScoreStatistics, MatchTheMatrixWorkedOnPaper) {
    const ScoreStatistics s = MatrixStatistics();
    struct ItemCase {
        double facility, deviation, discrimination;
    };
    const ItemCase items[] = {{0.8, 0.447214, 0.686406}, {0.6, 0.547723, 0.480384},
                              {0.4, 0.547723, 0.583333}, {0.4, 0.547723, 0.140028}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(*s.Facility(i), items[i].facility, kTolerance);
        EXPECT_NEAR(*s.ItemDeviation(i), items[i].deviation, kTolerance);
        EXPECT_NEAR(*s.CorrectedItemTotal(i), items[i].discrimination, kTolerance);
        EXPECT_TRUE(s.AllOrNothing(i));
    }
    // The ties at total 2 matter here: C3 and C4 share the .35 place left in the bottom group, so
    // the result does not depend on which of them was added first.
    EXPECT_NEAR(*s.UpperLowerIndex(0), 0.740741, kTolerance);
    EXPECT_NEAR(*s.UpperLowerIndex(3), 0.611111, kTolerance);
    EXPECT_NEAR(*s.MeanTotal(), 2.2, kTolerance);
    // The sorted totals are 0 2 2 3 4, and the middle one is 2.
    EXPECT_NEAR(*s.MedianTotal(), 2.0, kTolerance);
    EXPECT_NEAR(*s.TotalDeviation(), 1.483240, kTolerance);
    // Exact comparison is fine for the extremes, since the totals are small whole numbers, which a
    // double holds without rounding.
    EXPECT_EQ(*s.MinTotal(), 0.0);
    EXPECT_EQ(*s.MaxTotal(), 4.0);
    EXPECT_TRUE(s.AllItemsAllOrNothing());
    EXPECT_NEAR(*s.Alpha(), 2.0 / 3.0, kTolerance);
    EXPECT_NEAR(*s.MeasurementError(), 0.856349, kTolerance);
    // Choosing the key of i1 is the item itself: its correlation with the rest is r_it.
    EXPECT_NEAR(*s.OptionRestCorrelation(0, 4, 3 + 2 + 1 + 1), 0.686406, kTolerance);
    // Pairs of total and number of candidates, in ascending order of total. C3 and C4 share total
    // 2, and total 1 has no entry because nobody reached it.
    const std::vector<std::pair<double, qint64>> distribution = {{0, 1}, {2, 2}, {3, 1}, {4, 1}};
    EXPECT_EQ(s.Distribution(), distribution);
}

// A figure that cannot be computed comes back empty, and callers must test it before they
// dereference it. The cases go from no candidates, to one, to several without variance, to a
// single item.
TEST(ScoreStatistics, DegenerateDataGivesNoFigureRatherThanNaN) {
    ScoreStatistics none(3);
    EXPECT_FALSE(none.Facility(0));
    EXPECT_FALSE(none.MeanTotal());
    EXPECT_FALSE(none.MedianTotal());

    ScoreStatistics one(3);
    one.Add(std::vector<double>{1, 0, 1});
    // One candidate is enough for a facility (1 / 1 = 1), but the deviations divide by n − 1 = 0,
    // and everything built on them has to be absent as well.
    EXPECT_EQ(*one.Facility(0), 1.0);
    EXPECT_FALSE(one.ItemDeviation(0));
    EXPECT_FALSE(one.CorrectedItemTotal(0));
    EXPECT_FALSE(one.UpperLowerIndex(0));
    EXPECT_FALSE(one.TotalDeviation());
    EXPECT_FALSE(one.Alpha());
    EXPECT_FALSE(one.MeasurementError());

    // Everybody alike: no variance anywhere.
    ScoreStatistics same(2);
    // Each total is 1.5, so the deviation is a true 0 and not an absent figure. Correlation and
    // alpha divide by a variance and have none to divide by. The 0.5 also makes the second item
    // more than all-or-nothing.
    for (int c = 0; c < 4; ++c) same.Add(std::vector<double>{1, 0.5});
    EXPECT_EQ(*same.TotalDeviation(), 0.0);
    EXPECT_FALSE(same.CorrectedItemTotal(0));
    EXPECT_FALSE(same.Alpha());
    EXPECT_FALSE(same.AllItemsAllOrNothing());
    // In text an absent figure is shown as a dash.
    EXPECT_EQ(FigureText(same.Alpha()), QStringLiteral("—"));

    // A single item has no alpha.
    ScoreStatistics single(1);
    single.Add(std::vector<double>{1});
    single.Add(std::vector<double>{0});
    // The totals 1 and 0 do have a variance (.5), so it is the item count alone that rules alpha
    // out: its factor k / (k − 1) would be 1 / 0.
    EXPECT_FALSE(single.Alpha());
}

// Splits the matrix after C2, merges the halves, and also sends the merged object through JSON and
// back. Both must give the figures of a single run, so the merge has to carry enough to recompute
// medians and ranks and cannot just average the parts.
TEST(ScoreStatistics, PartsMergeIntoTheFiguresOfOneRun) {
    ScoreStatistics merged = MatrixStatistics(0, 2);
    merged.Merge(MatrixStatistics(2, 5));
    const ScoreStatistics whole = MatrixStatistics();
    const ScoreStatistics viaJson = ScoreStatistics::FromJson(merged.ToJson());
    for (const ScoreStatistics* s : std::initializer_list<const ScoreStatistics*>{&merged, &viaJson}) {
        for (int i = 0; i < 4; ++i) {
            // The tolerance leaves room for rounding, since merging may add the same numbers in
            // another order.
            EXPECT_NEAR(*s->CorrectedItemTotal(i), *whole.CorrectedItemTotal(i), 1e-12);
            EXPECT_NEAR(*s->UpperLowerIndex(i), *whole.UpperLowerIndex(i), 1e-12);
        }
        EXPECT_NEAR(*s->Alpha(), *whole.Alpha(), 1e-12);
        EXPECT_EQ(*s->MedianTotal(), *whole.MedianTotal());
        EXPECT_EQ(s->Distribution(), whole.Distribution());
    }
    // Parts with different item counts (4 and 3) cannot be merged, and JSON that holds nothing but
    // an empty item list is refused when it is read.
    EXPECT_THROW(merged.Merge(ScoreStatistics(3)), Error);
    EXPECT_THROW(ScoreStatistics::FromJson(QJsonObject{{"items", QJsonArray{}}}), FormatError);
}

// Results files written through the store, as the client writes them.
class AnalysisFiles : public ::testing::Test {
protected:
    void SetUp() override {
        keys_ = EmbeddedKeys();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(dir_.isValid());
    }

    // A package of `items` multiple-choice items (option 2 is the key of each).
    QByteArray Package(int items, const QByteArray& prefix = "R") {
        // Builds the package in memory: a table line and a document per item, then the side files,
        // empty. The table line has six fields, and the last one starts at 0 until Candidate()
        // marks the item. Another `prefix` gives other item names, which a test uses for a second
        // exam.
        SingleFileSystem container(keys_.containerPassword);
        QByteArrayList table;
        for (int i = 1; i <= items; ++i) {
            const QByteArray name = prefix + QByteArray::number(i) + ".xml";
            table.append(name + "|1|MAT|N|1|0");
            container.WriteFile(name, test::ChoiceDocument());
        }
        container.WriteFile("Reactivos.cfg", TextFromLines(table));
        for (const char* side : {"InfoExamen.txt", "InfoMaquina.txt", "Tiempos.txt", "Secuencia.txt", "Califica.txt"})
            container.WriteFile(side, "");
        return container.SaveToBytes();
    }

    // One candidate: row per item (0 nothing chosen, 5 "No sé"), each item visited for 30 s
    // unless nothing was chosen anywhere.
    QString Candidate(const QByteArray& package, const QByteArray& ticket, const std::vector<int>& rows) {
        // Opens the package afresh for each candidate, so nothing carries over from the one
        // before. The checks are EXPECT and not ASSERT because a fatal assertion needs a function
        // that returns void. `rows` must not be longer than the package's item list, and `ticket`
        // must be unique within a test, as it names the results file.
        PackageStore store;
        EXPECT_TRUE(store.OpenPackage(package, keys_.containerPassword));
        store.SetExamInfo(1, ticket);
        // A candidate with nothing but zeros gets no visits and no closing event, and so counts as
        // neither having seen an item nor having finished.
        const bool visited = std::any_of(rows.begin(), rows.end(), [](int r) { return r != 0; });
        for (int n = 1; n <= int(rows.size()); ++n) {
            ChoiceItemModel model;
            MemoryStream stored;
            EXPECT_TRUE(store.ReadItem(n, stored));
            model.Load(stored);
            // Items count from 1 and `rows` from 0, hence n − 1. A 0 makes no selection at all,
            // which is not the same as choosing "No sé" with 5.
            if (rows[std::size_t(n - 1)] > 0) model.SelectOption(rows[std::size_t(n - 1)]);
            MemoryStream answer;
            model.SaveAnswer(answer);
            // As the client does: the logs first, then the document with the item table and logs.
            store.LogGrade(n, store.ItemName(n), model.Score());
            if (visited) {
                // Field 6 is the last column of the item's table line.
                store.SetItemField(n, 6, "1");
                // Calculator use is logged on item 1 alone, so a test can tell that the count
                // stays with its own item.
                store.LogVisit(n, store.ItemName(n), "", "", n == 1 ? "CALCULADORA=1" : "", "NO", "", 30);
            }
            // The closing event comes before the last StoreItem call, which stores the logs along
            // with the document.
            if (visited && n == int(rows.size())) store.LogEvent("\"MSG08: Termina examen.\",FICHA," + ticket);
            EXPECT_TRUE(store.StoreItem(answer, n));
        }
        const QString path = dir_.filePath("F" + QString::fromLatin1(ticket) + ".dat");
        // The name begins with F, so the pattern F*.dat finds the candidates' files and leaves out
        // the reports written to the same folder.
        store.WriteResults(path);
        return path;
    }

    // The candidates of the paper matrix: 1 chooses the key (row 2), 0 chooses "No sé" (row 5);
    // C5 chose nothing at all.
    QStringList MatrixCandidates(const QByteArray& package) {
        QStringList files;
        // C5 is left out of the loop because its zeros mean an untouched exam, not four choices of
        // "No sé".
        for (std::size_t c = 0; c < 4; ++c) {
            std::vector<int> rows;
            // C4, with 1 0 0 1, becomes rows 2 5 5 2. The zeros need "No sé", as a wrong option
            // scores −0.25 and would move the totals away from the paper matrix.
            for (const double x : kMatrix[c]) rows.push_back(x == 1 ? 2 : 5);
            files.append(Candidate(package, "C" + QByteArray::number(int(c) + 1), rows));
        }
        files.append(Candidate(package, "C5", {0, 0, 0, 0}));
        return files;
    }

    // Goes through the formatted text and parses it again, so the tests check what a reader of the
    // JSON report gets.
    QJsonObject AnalysisJson(const QStringList& files) {
        const AnalysisResult result = AnalyseResults(files, keys_.containerPassword, 2);
        return QJsonDocument::fromJson(FormatAnalysis(result, AnalysisFormat::Json)).object();
    }

    KeySet keys_;
    // The folder and the results files in it are removed when the fixture is destroyed, after each
    // test.
    QTemporaryDir dir_;
};

// Mixes two exams with two files that cannot be read. The bad files must be listed with a reason
// and must not disturb the figures of the others.
TEST_F(AnalysisFiles, EveryFigureOfTheJsonComesFromTheStoredResults) {
    QStringList files = MatrixCandidates(Package(4));
    // A second exam package, a damaged file and a file of another key set.
    files.append(Candidate(Package(2, "OTRO"), "D1", {2, 1}));
    WriteFileAtomically(dir_.filePath("Fdamaged.dat"), "not a container at all");
    SingleFileSystem foreign("otra clave");
    foreign.WriteFile("Reactivos.cfg", "R1.xml|1|a|N|0|0\r\n");
    WriteFileAtomically(dir_.filePath("Fforeign.dat"), foreign.SaveToBytes());

    const QJsonObject root = AnalysisJson(ExpandResultsArguments({dir_.path()}));
    // Five candidates of the matrix, one of the second exam and two unreadable files. Skipped
    // files count here too.
    EXPECT_EQ(root["files"].toInt(), 8);
    const QJsonArray skipped = root["skipped"].toArray();
    ASSERT_EQ(skipped.size(), 2);
    EXPECT_TRUE(skipped[0].toObject()["file"].toString().endsWith("Fdamaged.dat"));
    EXPECT_TRUE(skipped[1].toObject()["file"].toString().endsWith("Fforeign.dat"));
    EXPECT_FALSE(skipped[1].toObject()["reason"].toString().isEmpty());

    const QJsonArray packages = root["packages"].toArray();
    ASSERT_EQ(packages.size(), 2);
    // The order of the packages is not taken for granted, so the matrix exam is recognised by its
    // four items.
    const QJsonObject matrix = packages[0].toObject()["test"].toObject()["items"].toInt() == 4
                                   ? packages[0].toObject()
                                   : packages[1].toObject();
    const QJsonObject other = packages[0].toObject() == matrix ? packages[1].toObject() : packages[0].toObject();
    EXPECT_EQ(other["test"].toObject()["candidates"].toInt(), 1);
    EXPECT_EQ(other["test"].toObject()["mean"].toDouble(), 0.75);  // key 1, wrong −0.25

    const QJsonObject test = matrix["test"].toObject();
    EXPECT_EQ(test["candidates"].toInt(), 5);
    // C5 logged no closing event, which leaves four of the five as finished.
    EXPECT_EQ(test["finished"].toInt(), 4);
    EXPECT_NEAR(test["mean"].toDouble(), 2.2, kTolerance);
    EXPECT_NEAR(test["median"].toDouble(), 2.0, kTolerance);
    EXPECT_NEAR(test["sd"].toDouble(), 1.483240, kTolerance);
    EXPECT_NEAR(test["alpha"].toDouble(), 2.0 / 3.0, kTolerance);
    // Alpha goes by the name KR-20 here because all four items score 0 or 1.
    EXPECT_EQ(test["alpha_kind"].toString(), QStringLiteral("KR-20"));
    EXPECT_NEAR(test["sem"].toDouble(), 0.856349, kTolerance);
    EXPECT_EQ(test["min"].toDouble(), 0.0);
    EXPECT_EQ(test["max"].toDouble(), 4.0);

    const QJsonArray items = matrix["items"].toArray();
    ASSERT_EQ(items.size(), 4);
    const double facility[] = {0.8, 0.6, 0.4, 0.4};
    const double discrimination[] = {0.686406, 0.480384, 0.583333, 0.140028};
    // "No sé" does not count as an answer. On i2, C4 chose it and C5 chose nothing, which leaves
    // 3.
    const int answered[] = {4, 3, 2, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const QJsonObject item = items[i].toObject();
        EXPECT_EQ(item["name"].toString(), QStringLiteral("R%1.xml").arg(i + 1));
        EXPECT_EQ(item["seen"].toInt(), 4);
        EXPECT_EQ(item["answered"].toInt(), answered[i]);
        EXPECT_NEAR(item["facility"].toDouble(), facility[i], kTolerance);
        EXPECT_NEAR(item["discrimination"].toDouble(), discrimination[i], kTolerance);
        // The mean time is taken over all five candidates, not the four who saw the item: 120 s /
        // 5 = 24 s.
        EXPECT_NEAR(item["mean_seconds"].toDouble(), 30.0 * 4 / 5, kTolerance);
        EXPECT_EQ(item["calculator_visits"].toInt(), i == 0 ? 4 : 0);
    }
    EXPECT_NEAR(items[0].toObject()["upper_lower_27"].toDouble(), 0.740741, kTolerance);
    // Only i4, with .140028, is low enough to be called weak; i1, with .686406, must carry no
    // flag.
    EXPECT_EQ(items[3].toObject()["flags"].toArray(), QJsonArray{"weak"});
    EXPECT_TRUE(items[0].toObject()["flags"].toArray().isEmpty());

    // Option table of i1: C5 chose nothing, C1-C4 the key.
    const QJsonArray options = items[0].toObject()["options"].toArray();
    ASSERT_EQ(options.size(), 6);  // nothing, a-d, "No sé"
    // The place in the list is the option number, with 0 for no choice, so index 2 is option b,
    // the key. Its share is 4 of 5 candidates, or 0.8.
    EXPECT_EQ(options[0].toObject()["chosen"].toInt(), 1);
    EXPECT_EQ(options[2].toObject()["chosen"].toInt(), 4);
    EXPECT_TRUE(options[2].toObject()["correct"].toBool());
    EXPECT_NEAR(options[2].toObject()["share"].toDouble(), 0.8, kTolerance);
    EXPECT_NEAR(options[2].toObject()["rest_correlation"].toDouble(), 0.686406, kTolerance);
    EXPECT_TRUE(options[1].toObject()["rest_correlation"].isNull());  // nobody chose a
    EXPECT_EQ(options[5].toObject()["label"].toString(), QStringLiteral("No sé"));
}

TEST_F(AnalysisFiles, AWrongKeyShowsAsNegativeDiscrimination) {
    // The strong candidates choose c on item 1 (marked wrong), the weak ones b (the key).
    const QByteArray package = Package(4);
    // On item 1 the S candidates score −.25 and the W candidates 1. The rest of the exam gives S1
    // and S2 3, S3 2, and both W candidates 0. High rest scores go with a low item score, so the
    // correlation must be negative.
    QStringList files = {Candidate(package, "S1", {3, 2, 2, 2}), Candidate(package, "S2", {3, 2, 2, 2}),
                         Candidate(package, "S3", {3, 2, 2, 5}), Candidate(package, "W1", {2, 5, 5, 5}),
                         Candidate(package, "W2", {2, 5, 5, 5})};
    const QJsonObject item1 = AnalysisJson(files)["packages"].toArray()[0].toObject()["items"].toArray()[0].toObject();
    EXPECT_LT(item1["discrimination"].toDouble(), 0);
    // The whole array is compared, so the item may carry this flag and no other.
    EXPECT_EQ(item1["flags"].toArray(), QJsonArray{"negative_discrimination"});
    EXPECT_TRUE(item1["reasons"].toArray()[0].toString().contains("revise la clave"));
    // Index 3 is option c. Those who chose it have rests 3, 3 and 2 against 0 and 0 for the
    // others, which gives a positive correlation.
    EXPECT_GT(item1["options"].toArray()[3].toObject()["rest_correlation"].toDouble(), 0);  // c, the real key
}

TEST_F(AnalysisFiles, MergedPartsGiveTheFiguresOfOneRun) {
    const QStringList files = MatrixCandidates(Package(4));
    // Each part is written as JSON text and read back, the same road that separate runs of the
    // tool take when their outputs are merged later.
    const auto part = [&](const QStringList& subset) {
        return AnalysisFromJson(FormatAnalysis(AnalyseResults(subset, keys_.containerPassword, 1), AnalysisFormat::Json));
    };
    // The parts hold C1 and C2, and C3 to C5, so a candidate without visits is among those merged.
    const AnalysisResult merged = MergeAnalyses({part(files.mid(0, 2)), part(files.mid(2))});
    const QJsonObject one = AnalysisJson(files);
    const QJsonObject two = QJsonDocument::fromJson(FormatAnalysis(merged, AnalysisFormat::Json)).object();
    const QJsonObject a = one["packages"].toArray()[0].toObject(), b = two["packages"].toArray()[0].toObject();
    // The id has to be the same whichever results files were read, so that parts of one exam find
    // each other.
    EXPECT_EQ(a["id"], b["id"]);
    const QJsonObject ta = a["test"].toObject(), tb = b["test"].toObject();
    for (const char* key : {"candidates", "finished", "mean", "median", "sd", "min", "max", "alpha", "sem"})
        EXPECT_NEAR(ta[key].toDouble(), tb[key].toDouble(), 1e-12) << key;
    EXPECT_EQ(ta["distribution"], tb["distribution"]);
    for (int i = 0; i < 4; ++i) {
        const QJsonObject ia = a["items"].toArray()[i].toObject(), ib = b["items"].toArray()[i].toObject();
        for (const char* key : {"seen", "answered", "facility", "sd", "discrimination", "upper_lower_27", "mean_seconds"})
            EXPECT_NEAR(ia[key].toDouble(), ib[key].toDouble(), 1e-12) << key;
        EXPECT_EQ(ia["flags"], ib["flags"]);
    }
    // A package with an id but no figures is refused rather than read as an empty one.
    EXPECT_THROW(AnalysisFromJson("{\"files\": 1, \"packages\": [{\"id\": \"x\"}]}"), FormatError);
}

TEST_F(AnalysisFiles, TheToolWritesAWellFormedHtmlReportAndMergesParts) {
    const QStringList files = MatrixCandidates(Package(4));
    const QString html = dir_.filePath("informe.html");
    QProcess tool;
    // QProcess starts the tool without a shell, so the pattern arrives as written and the tool
    // expands it itself.
    tool.start(VELDAN_TOOL, {"analyse", dir_.filePath("F*.dat"), "--format", "html", "--out", html});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    // The report is read with an XML parser, which demands more than HTML does: each element
    // closed and each special character escaped.
    QXmlStreamReader xml(ReadWholeFile(html));
    QStringList sections;
    int svgs = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // readElementText() moves on to the closing tag and reports an error on child elements, so
        // the headings must be plain text.
        if (xml.name() == QLatin1String("h2") || xml.name() == QLatin1String("h3")) sections.append(xml.readElementText());
        if (xml.name() == QLatin1String("svg")) ++svgs;
        // A script or link element would mean that the report does not stand on its own.
        if (xml.name() == QLatin1String("script") || xml.name() == QLatin1String("link")) ADD_FAILURE() << "external part";
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(svgs, 2);  // histogram and facility-discrimination chart
    EXPECT_TRUE(sections.first().startsWith("Examen "));
    EXPECT_TRUE(sections.contains("Reactivos"));
    EXPECT_TRUE(sections.contains(QStringLiteral("Opciones de los reactivos de opción múltiple")));

    // Writes one JSON part for C1 and one for C2; the merge below must then count 2 candidates.
    for (const QString& part : {QStringLiteral("a"), QStringLiteral("b")}) {
        QProcess p;
        p.start(VELDAN_TOOL, {"analyse", part == "a" ? files[0] : files[1], "--format", "json", "--out",
                              dir_.filePath(part + ".json")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
    }
    QProcess merge;
    merge.start(VELDAN_TOOL, {"analyse", "--merge", dir_.filePath("a.json"), dir_.filePath("b.json")});
    ASSERT_TRUE(merge.waitForFinished(60000));
    EXPECT_EQ(merge.exitCode(), 0);
    EXPECT_TRUE(merge.readAllStandardOutput().contains("2 candidates"));

    QProcess nothing;
    nothing.start(VELDAN_TOOL, {"analyse", dir_.filePath("nada*.dat")});
    ASSERT_TRUE(nothing.waitForFinished(60000));
    // A pattern that matches no file is an error with a message, not an empty report.
    EXPECT_EQ(nothing.exitCode(), 1);
    EXPECT_TRUE(nothing.readAllStandardError().contains("skipped"));
}

}  // namespace
