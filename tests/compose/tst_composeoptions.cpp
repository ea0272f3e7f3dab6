#include "caption/twips.h"
#include "compose/composeoptions.h"
#include "tests/compose/composerun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every field in one line, so a row states the whole expected result.
QString describe(const ComposeOptions &o)
{
    const Caption &c = o.caption;
    const CaptionFont &f = c.style.font;
    QStringList flags;
    for (auto [on, name] : {std::pair{f.bold, "bold"},
                            {f.italic, "italic"},
                            {f.underline, "underline"},
                            {f.strikeOut, "strikeout"},
                            {o.gray, "gray"}})
        if (on)
            flags << QLatin1String(name);
    // --at is given in pixels of the picture and kept in twips.
    return QStringLiteral("text=[%1] at=%2,%3 size=%4 font=%5 %6 color=%7 shadow=%8 o=%9 dir=%10 "
                          "ext=%11 in=%12")
        .arg(c.text)
        .arg(c.position.x / twipsPerPixel)
        .arg(c.position.y / twipsPerPixel)
        .arg(double(f.size))
        .arg(f.name, flags.join(QLatin1Char('+')), c.style.textColor.name(),
             c.style.boxColor.name(), o.output, o.outDir, o.extension,
             o.inputs.join(QLatin1Char('|')));
}

QStringList split(const char *arguments)
{
    return QString::fromUtf8(arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TestComposeOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validArgumentsMeanWhatTheWindowWouldDo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("defaults") << split("--text Hi -o o.png in.jpg")
                                  << "text=[Hi] at=0,0 size=20 font=微软雅黑  color=#ffffff "
                                     "shadow=#0000ff o=o.png dir= ext= in=in.jpg";
        QTest::newRow("every option")
            << (QStringList{"--text",      "   Velkin  ", "--at",    "120,80",  "--size",
                            "24",          "--font",      "宋体",    "--bold",  "--italic",
                            "--underline", "--strikeout", "--color", "#ff8000", "--shadow",
                            "navy",        "--gray",      "-o",      "out.png", "in.jpg"})
            << "text=[   Velkin  ] at=120,80 size=24 font=宋体 "
               "bold+italic+underline+strikeout+gray "
               "color=#ff8000 shadow=#000080 o=out.png dir= ext= in=in.jpg";
        QTest::newRow("equals form, fractional size, many inputs")
            << split("--text=欢迎 --at=0,7 --size=13.5 --out-dir=cap --format=PNG a.jpg b.gif")
            << "text=[欢迎] at=0,7 size=13.5 font=微软雅黑  color=#ffffff shadow=#0000ff o= "
               "dir=cap ext=png in=a.jpg|b.gif";
        QTest::newRow("empty text, names after --")
            << (QStringList{"--text", "", "--out-dir", "d", "--", "--bold", "-"})
            << "text=[] at=0,0 size=20 font=微软雅黑  color=#ffffff shadow=#0000ff o= dir=d ext= "
               "in=--bold|-";
        QTest::newRow("a value may start with a dash")
            << split("--text -5 -o o.bmp in.jpg")
            << "text=[-5] at=0,0 size=20 font=微软雅黑  color=#ffffff shadow=#0000ff o=o.bmp dir= "
               "ext= in=in.jpg";
    }

    void validArgumentsMeanWhatTheWindowWouldDo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        const ParsedCompose parsed = parseComposeArguments(arguments);
        QVERIFY2(parsed.ok(), qPrintable(parsed.error));
        QCOMPARE(describe(parsed.options), expected);
    }

    void badArgumentsStopBeforeAnyFileIsTouched_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no text") << split("-o o.png in.jpg") << "缺少 --text";
        QTest::newRow("bad colour")
            << split("--text a --color #12345g -o o.png in.jpg") << "--color 的颜色无效";
        QTest::newRow("bad shadow")
            << split("--text a --shadow nocolour -o o.png in.jpg") << "--shadow 的颜色无效";
        QTest::newRow("one coordinate")
            << split("--text a --at 12 -o o.png in.jpg") << "--at 的位置无效";
        QTest::newRow("negative coordinate")
            << split("--text a --at 5,-1 -o o.png in.jpg") << "--at 的位置无效";
        QTest::newRow("words for a position")
            << split("--text a --at x,y -o o.png in.jpg") << "--at 的位置无效";
        QTest::newRow("huge position")
            << split("--text a --at 999999999,0 -o o.png in.jpg") << "--at 的位置无效";
        QTest::newRow("zero size")
            << split("--text a --size 0 -o o.png in.jpg") << "--size 的字号无效";
        QTest::newRow("negative size")
            << split("--text a --size -3 -o o.png in.jpg") << "--size 的字号无效";
        QTest::newRow("size not a number")
            << split("--text a --size big -o o.png in.jpg") << "--size 的字号无效";
        QTest::newRow("infinite size")
            << split("--text a --size inf -o o.png in.jpg") << "--size 的字号无效";
        QTest::newRow("unknown option")
            << split("--text a --shout -o o.png in.jpg") << "未知选项：--shout";
        QTest::newRow("value missing at the end") << split("--text a in.jpg -o") << "-o 缺少值";
        QTest::newRow("switch with a value")
            << split("--text a --bold=yes -o o.png in.jpg") << "--bold 不带值";
        QTest::newRow("empty font")
            << (QStringList{"--text", "a", "--font", "", "-o", "o.png", "in.jpg"})
            << "--font 的值不能为空";
        QTest::newRow("bad format")
            << split("--text a --format gif --out-dir d in.jpg") << "--format 的格式无效";
        QTest::newRow("no inputs") << split("--text a -o o.png") << "没有指定输入图片";
        QTest::newRow("-o with several inputs")
            << split("--text a -o o.png in.jpg in.jpg") << "-o 只能用于一张输入图片";
        QTest::newRow("both destinations")
            << split("--text a -o o.png --out-dir d in.jpg") << "不能同时使用";
        QTest::newRow("no destination") << split("--text a in.jpg") << "请用 -o 指定输出文件";
        QTest::newRow("--format with -o") << split("--text a --format png -o o.bmp in.jpg")
                                          << "--format 只能与 --out-dir 一起使用";
    }

    void badArgumentsStopBeforeAnyFileIsTouched()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(folder.filePath("in.jpg")));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));

        const ComposeRun run = runComposeCommand(arguments);

        QDir::setCurrent(before);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.err.contains("--help"), qPrintable(run.err));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"in.jpg"});
    }

    void helpPrintsUsageAndSucceeds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help alone") << split("--help");
        QTest::newRow("-h without a destination") << split("--text a -h");
    }

    void helpPrintsUsageAndSucceeds()
    {
        QFETCH(QStringList, arguments);
        const ComposeRun run = runComposeCommand(arguments);
        QCOMPARE(run.status, 0);
        for (const char *option : {"--text", "--at", "--size", "--font", "--bold", "--color",
                                   "--shadow", "--gray", "-o", "--out-dir", "--format"})
            QVERIFY2(run.out.contains(QLatin1String(option)), option);
        QVERIFY(run.err.isEmpty());
    }
};

QTEST_MAIN(TestComposeOptions)
#include "tst_composeoptions.moc"
