// Headless grading for the data tool, the model registry and media names from documents.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ChoiceFixture.h"
#include "base/Errors.h"
#include "items/ItemGrading.h"
#include "items/ItemModel.h"
#include "items/ItemModelFactory.h"
#include "items/MediaPath.h"

namespace veldan {
namespace {

// Builds an answer of five options counted from 1, with 1 in the given row and 0 in the others.
// Answered(2) gives 0,1,0,0,0; a row outside 1 to 5 would mark none.
QByteArray Answered(int row) {
    QByteArray values;
    for (int r = 1; r <= 5; ++r) values += "<opcion>" + QByteArray(r == row ? "1" : "0") + "</opcion>";
    return "<respuestas><opciones>" + values + "</opciones></respuestas>";
}

// The fixture's right option is the second one, so Answered(2) earns the full point and
// Answered(3) stands for a wrong answer.
TEST(ItemGrading, GradesTheStoredAnswer) {
    const ItemGradeResult result = GradeItemDocument(1, test::ChoiceDocument({}, Answered(2)), QString());
    EXPECT_DOUBLE_EQ(result.score, 1.0);
    EXPECT_TRUE(result.record.startsWith("<CALIFICA>\n  <TOTAL>1</TOTAL>\n  <CORRECTAS>1</CORRECTAS>\n"
                                         "  <CALIFICACION>1.000</CALIFICACION>\n"));
    // The record on its own has line breaks, but inside the document the same elements follow one
    // another with just their indent, so the two texts cannot be compared directly.
    EXPECT_TRUE(result.document.contains("<CALIFICA>    <TOTAL>1</TOTAL>"));
    // Answered(2) has no whitespace, so the indent the document gains is added here by depth: six
    // spaces before each opcion, four around opciones, two before the closing respuestas. The
    // opcion pattern includes the closing bracket and so does not also match opciones.
    EXPECT_TRUE(result.document.contains(Answered(2).replace("<opcion>", "      <opcion>")
                                             .replace("<opciones>", "    <opciones>")
                                             .replace("</opciones>", "    </opciones>")
                                             .replace("</respuestas>", "  </respuestas>")));
    EXPECT_EQ(StoredScoreText(result.document), QByteArray("1.000"));
    // A document that has not been graded gives an empty text, not a zero score.
    EXPECT_EQ(StoredScoreText(test::ChoiceDocument()), QByteArray());
    // Grading the stored result again changes nothing.
    EXPECT_EQ(GradeItemDocument(1, result.document, QString()).document, result.document);

    // A wrong option costs a quarter point, while no answer at all costs nothing.
    EXPECT_DOUBLE_EQ(GradeItemDocument(1, test::ChoiceDocument({}, Answered(3)), QString()).score, -0.25);
    EXPECT_DOUBLE_EQ(GradeItemDocument(1, test::ChoiceDocument(), QString()).score, 0.0);
}

TEST(ItemGrading, RefusesWhatItCannotGrade) {
    struct Case {
        const char* name;
        int type;
        QByteArray document;
        const char* message;  // part of the error text
    } cases[] = {
        {"type without a model", 9, test::ChoiceDocument(), "type 9 has no model yet"},
        {"type that does not exist", 2, test::ChoiceDocument(), "type 2 has no model yet"},
        {"too short", 1, "<datos/>", "too short"},
        {"not xml", 1, "esto no es un documento", "item document"},
        {"no respuestas", 1, test::ChoiceDocument({}, ""), "respuestas"},
    };
    // The first two rows fail on the type although their document is good, the rest on the
    // document although type 1 has a model. Checking part of the message shows that each was
    // refused for its own reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            GradeItemDocument(c.type, c.document, QString());
            // Reached when grading did not throw. It records the failure without leaving the loop,
            // so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// The fixed form rounds to three decimals, so 2/3 becomes 0.667; the general form drops trailing
// zeros and a bare point.
TEST(ItemGrading, ScoreForms) {
    EXPECT_EQ(FixedScoreText(1.0), QByteArray("1.000"));
    EXPECT_EQ(FixedScoreText(-0.25), QByteArray("-0.250"));
    EXPECT_EQ(FixedScoreText(0.0), QByteArray("0.000"));
    EXPECT_EQ(FixedScoreText(2.0 / 3.0), QByteArray("0.667"));
    EXPECT_EQ(GeneralScoreText(0.5), QByteArray("0.5"));
    EXPECT_EQ(GeneralScoreText(1.0), QByteArray("1"));
    EXPECT_EQ(GeneralScoreText(0.0), QByteArray("0"));
}

TEST(ItemGrading, TypeFromTheDocument) {
    EXPECT_EQ(ItemTypeFromDocument(test::ChoiceDocument()), 1);
    EXPECT_THROW(ItemTypeFromDocument("<datos><identificacion/></datos>"), FormatError);
    EXPECT_THROW(ItemTypeFromDocument("<datos><identificacion><tipo_reactivo>uno</tipo_reactivo></identificacion></datos>"),
                 FormatError);
    EXPECT_TRUE(HasItemModel(1));
    EXPECT_FALSE(HasItemModel(9));
    EXPECT_EQ(CreateItemModel(1)->Type(), 1);
    // An unknown type gives null here, where GradeItemDocument throws, so a caller has to test the
    // pointer or ask HasItemModel first.
    EXPECT_EQ(CreateItemModel(0), nullptr);
}

// Both slashes count as separators. Two dots matter as a whole path part, so a..b.png passes,
// while sub/.. fails even though it does not climb out of the place.
TEST(MediaPath, OnlyPlainRelativeNamesInsideThePlace) {
    struct Case {
        QByteArray name;
        bool safe;
    } cases[] = {
        {"Fondo parrafo.png", true}, {"sub/dibujo.png", true},  {"sub\\dibujo.png", true},
        {"a..b.png", true},          {"", false},               {"/etc/passwd", false},
        {"\\\\servidor\\x", false},  {"\\raiz.png", false},     {"C:\\x.png", false},
        {"c:x.png", false},          {"../fuera.png", false},   {"sub\\..\\..\\fuera.png", false},
        {"sub/..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(IsSafeMediaName(c.name), c.safe);
    }
}

TEST(MediaPath, FindsOnlyExistingFilesOfThePlace) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath("DATOS_TEMP/sub"));
    const QString place = root.filePath("DATOS_TEMP") + "/";
    // fuera.png is created outside the place on purpose: the last two checks then fail because of
    // where the file lies, not because it is missing.
    for (const QString& name : {root.filePath("fuera.png"), place + "fondo \xC3\xA1.png", place + "sub/x.png"}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The document names the file with the single Latin-1 byte E1, while the file on disk carries
    // the same letter from UTF-8 C3 A1, so the name must be decoded before the lookup.
    EXPECT_EQ(ExistingMediaPath(place, "fondo \xE1.png"), place + "fondo \xC3\xA1.png");
    EXPECT_FALSE(ExistingMediaPath(place, "sub\\x.png").isEmpty());
    EXPECT_TRUE(ExistingMediaPath(place, "falta.png").isEmpty());
    EXPECT_TRUE(ExistingMediaPath(place, "sub").isEmpty());  // a folder is not a media file
    EXPECT_TRUE(ExistingMediaPath(place, "../fuera.png").isEmpty());
    EXPECT_TRUE(ExistingMediaPath(place, root.filePath("fuera.png").toUtf8()).isEmpty());
}

}  // namespace
}  // namespace veldan
