/*
 * Checks that composeFile fails a file with that step's own message and writes nothing when a
 * SimulatedMemoryShortage is armed for one PictureStep, unless the step needs no new memory.
 * initTestCase writes one 60 by 40 PNG that every row reads. Each row first composes it with
 * plenty of memory, to show the recipe works. It then composes it again with the shortage in scope
 * and compares the error, the written flag and whether the output exists.
 */
#include "caption/fontfaces.h"
#include "compose/composejob.h"
#include "compose/composeplan.h"
#include "compose/composerecipe.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"

#include <QFile>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

// Registers PictureStep so it can sit in a QTest data column.
Q_DECLARE_METATYPE(PictureStep)

// One file of a batch: short of memory at any step that needs more, the
// file fails in the words of that step and nothing is written for it.
class TestComposeJob : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        m_input = m_folder.filePath(QStringLiteral("in.png"));
        // The quadrants fixture is encoded to PNG and written as the single input every row reads;
        // a failed write stops the whole test case.
        QVERIFY(fixtures::writeFile(m_input, fixtures::encode(fixtures::quadrants(60, 40), "png")));
    }

    void shortOfMemoryFailsTheFileInWords_data()
    {
        QTest::addColumn<PictureStep>("step");
        QTest::addColumn<QRect>("crop");
        QTest::addColumn<QSize>("resize");
        QTest::addColumn<bool>("gray");
        QTest::addColumn<QString>("words"); // empty: written all the same
        const QString reshaping = QStringLiteral("内存不足，无法裁剪或缩放图片");
        // The opening row has no crop or resize, so only the shortage at decoding can fail it; the
        // three reshaping rows expect one shared message whether the cut or the scale runs short.
        QTest::newRow("opening") << PictureStep::DecodeTarget << QRect() << QSize() << false
                                 << QStringLiteral("内存不足，无法打开这么大的图片");
        QTest::newRow("cropping") << PictureStep::Cut << QRect(5, 5, 20, 20) << QSize() << false
                                  << reshaping;
        QTest::newRow("cropping, then resizing")
            << PictureStep::Scale << QRect(5, 5, 20, 20) << QSize(50, 50) << false << reshaping;
        QTest::newRow("resizing") << PictureStep::Scale << QRect() << QSize(30, 30) << false
                                  << reshaping;
        // The decoded picture is the job's alone, so it is greyed in place.
        QTest::newRow("black-and-white needs no more")
            << PictureStep::Grey << QRect() << QSize() << true << QString();
    }

    void shortOfMemoryFailsTheFileInWords()
    {
        QFETCH(PictureStep, step);
        QFETCH(QRect, crop);
        QFETCH(QSize, resize);
        QFETCH(bool, gray);
        QFETCH(QString, words);
        ComposeRecipe recipe;
        recipe.text = QStringLiteral("欢迎");
        // A default, invalid QRect or QSize in a row leaves that step out of the recipe.
        recipe.crop = crop.isValid() ? CropGeometry::ofArea(crop) : CropGeometry();
        recipe.resize = resize.isValid() ? ResizeGeometry::fit(resize) : ResizeGeometry();
        recipe.gray = gray;
        ComposeTask plenty, starved;
        plenty.input = starved.input = m_input;
        plenty.output = m_folder.filePath(QStringLiteral("plenty.png"));
        starved.output = m_folder.filePath(QStringLiteral("short.png"));
        // Removed first so a file from an earlier row cannot satisfy the existence check below.
        QFile::remove(starved.output);
        // Succeeding with plenty shows the recipe itself works, so a failure below can only come
        // from the shortage.
        QVERIFY(composeFile(recipe, plenty).written);

        ComposeOutcome outcome;
        {
            // The shortage is scoped to this block, so it covers only the starved compose.
            SimulatedMemoryShortage shortage(step);
            outcome = composeFile(recipe, starved);
        }

        QCOMPARE(outcome.error, words);
        // An empty expected message means success: written and the file present; otherwise
        // neither.
        QCOMPARE(outcome.written, words.isEmpty());
        QCOMPARE(QFile::exists(starved.output), words.isEmpty());
    }

private:
    QTemporaryDir m_folder;
    QString m_input;
};

QTEST_MAIN(TestComposeJob)
#include "tst_composejob.moc"
