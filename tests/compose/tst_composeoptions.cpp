/*
 * Tests how the compose command reads its arguments, how it reports bad ones and what its help
 * shows. The describe helpers flatten a ComposeOptions into one line, so each valid row states the
 * whole expected result as a string. listedInputs answers --files-from without touching disk. Bad
 * rows run through runComposeCommand in a scratch folder, which must be unchanged afterwards.
 * everyOptionOfTheTable checks each entry of composeOptionTable for its missing-value error, its
 * default and its line in both the Chinese and the English help.
 */
#include "compose/composeoptions.h"
#include "compose/composeoptiontable.h"
#include "compose/composeusage.h"
#include "language/translations.h"
#include "tests/compose/composerun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Indexed by int(recipe.gravity), so the names must stay in the order of the gravity values for
// rows to read right.
const char *const gravityNames[] = {"NorthWest", "North",     "NorthEast", "West",     "Center",
                                    "East",      "SouthWest", "South",     "SouthEast"};

// A geometry as ImageMagick writes it, so a row reads like the option typed.
QString describeCrop(const CropGeometry &crop)
{
    const QRect &a = crop.area;
    // Any kind other than these three, such as no crop at all, shows as "-".
    switch (crop.kind) {
    case CropGeometry::Kind::Area:
        return QStringLiteral("%1x%2+%3+%4").arg(a.width()).arg(a.height()).arg(a.x()).arg(a.y());
    case CropGeometry::Kind::Size:
        return QStringLiteral("%1x%2").arg(a.width()).arg(a.height());
    case CropGeometry::Kind::Aspect:
        return QStringLiteral("%1:%2").arg(a.width()).arg(a.height());
    default:
        return QStringLiteral("-");
    }
}

QString describeResize(const ResizeGeometry &resize)
{
    using Kind = ResizeGeometry::Kind;
    const QString sides = QStringLiteral("%1x%2").arg(resize.box.width()).arg(resize.box.height());
    // Fit prints WxH, Fill adds ^, Exact adds !, Width prints only the width and Height an x
    // before the height; a 200 by 200 fill reads 200x200^.
    switch (resize.kind) {
    case Kind::Fit:
        return sides;
    case Kind::Fill:
        return sides + '^';
    case Kind::Exact:
        return sides + '!';
    case Kind::Width:
        return QString::number(resize.box.width());
    case Kind::Height:
        return 'x' + QString::number(resize.box.height());
    case Kind::Percent:
        return QString::number(resize.percent) + '%';
    default:
        return QStringLiteral("-");
    }
}

// Fields come in a fixed order: text in brackets, gravity name glued to the offset, size, font,
// flags, colours by name, then crop and resize. With no flags the join is empty, which is why
// defaultLook has two spaces after the font name.
QString describeRecipe(const ComposeRecipe &r)
{
    const CaptionStyle &s = r.style;
    const CaptionFont &f = s.font;
    QStringList flags;
    for (auto [on, name] : {std::pair{f.bold, "bold"},
                            {f.italic, "italic"},
                            {f.underline, "underline"},
                            {f.strikeOut, "strikeout"},
                            {r.gray, "gray"}})
        if (on)
            flags << QLatin1String(name);
    // A positive heightPercent is shown instead of the point size, so --size 5% reads "5%".
    const QString size = r.heightPercent > 0 ? QString::number(r.heightPercent) + '%'
                                             : QString::number(double(f.size));
    // An invalid stroke colour means no stroke; otherwise colour and width, such as #00ff00/2.5.
    const QString stroke = s.strokeColor.isValid()
                               ? s.strokeColor.name() + '/' + QString::number(s.strokeWidth)
                               : QStringLiteral("none");
    // Each arg call fills the lowest remaining placeholders: text and gravity take %1 and %2, then
    // x and y, then six strings %5 to %10, then crop and resize.
    return QStringLiteral("text=[%1] %2%3,%4 size=%5 font=%6 %7 color=%8 box=%9 stroke=%10 "
                          "crop=%11 resize=%12")
        .arg(r.text, QLatin1String(gravityNames[int(r.gravity)]))
        .arg(r.offset.x())
        .arg(r.offset.y())
        .arg(size, f.name, flags.join('+'), s.textColor.name(),
             s.boxShown ? s.boxColor.name() : QStringLiteral("none"), stroke)
        .arg(describeCrop(r.crop), describeResize(r.resize));
}

// Every field in one line, so a row states the whole expected result.
QString describe(const ComposeOptions &o)
{
    QStringList flags;
    for (auto [on, name] : {std::pair{o.inPlace, "in-place"},
                            {o.recursive, "recursive"},
                            {o.quiet, "quiet"},
                            {o.verbose, "verbose"}})
        if (on)
            flags << QLatin1String(name);
    // Flags are joined with + and inputs with |; no flags leave two spaces, as in the "ext=  jobs"
    // of most rows.
    return describeRecipe(o.recipe) +
           QStringLiteral(" | o=%1 dir=%2 ext=%3 %4 jobs=%5 memory=%6 in=%7")
               .arg(o.output, o.outDir, o.extension, flags.join('+'))
               .arg(o.jobs)
               .arg(o.memoryBudget)
               .arg(o.inputs.join('|'));
}

QStringList split(const char *arguments)
{
    // Splits on single spaces and drops empty pieces, so a row can be typed as one string;
    // arguments holding spaces or empty ones need a QStringList written out.
    return QString::fromUtf8(arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Lists the parse test reads through --files-from, as a file would hold them.
InputList listedInputs(const QString &path)
{
    // CRLF, a bare LF and an empty line in one list; the expected row shows the CR dropped and the
    // blank line skipped.
    if (path == QLatin1String("list.txt"))
        return {QByteArray("one.jpg\r\ntwo words.jpg\n\nthree.jpg"), {}};
    // Read with -0, names end at each NUL, so the first name keeps its line break.
    if (path == QLatin1String("nul.lst"))
        return {QByteArray("a\nb.jpg\0c.jpg\0", 16), {}};
    // Any other path returns an error, which the unreadable-list row expects to see reported.
    return {{}, QStringLiteral("no such list")};
}

// The option's first line in the help: its forms at the start of a line.
QString helpLineOf(const QString &help, const ComposeOption &option)
{
    // An option's help line starts with two spaces and its short name if it has one. Requiring a
    // space or comma right after it keeps --stroke from matching the --stroke-width line.
    const QString start =
        QStringLiteral("  ") + QLatin1String(option.shortName ? option.shortName : option.name);
    for (const QString &line : help.split('\n'))
        if (line.startsWith(start + ' ') || line.startsWith(start + ','))
            return line;
    return {};
}

bool hasChinese(const QString &text)
{
    // Any code point at or above 0x2e80 counts, which takes in CJK ideographs and full-width
    // punctuation.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2e80; });
}

// The look from size to resize when no caption option is given; rows that change only other
// settings append their own tail to it.
const QString defaultLook =
    QStringLiteral("size=20 font=微软雅黑  color=#ffffff box=#0000ff stroke=none crop=- resize=-");

} // namespace

class TestComposeOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validArgumentsMeanWhatTheyAsk_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("warning"); // empty: none
        // Defaults: gravity NorthWest at 0,0, no extension, jobs and memory 0.
        QTest::newRow("defaults") << split("--text Hi -o o.png in.jpg")
                                  << "text=[Hi] NorthWest0,0 " + defaultLook +
                                         " | o=o.png dir= ext=  jobs=0 memory=0 in=in.jpg"
                                  << "";
        // The text keeps its surrounding spaces, --shadow sets the box colour (navy shows as
        // #000080) and --stroke alone gives width 1.
        QTest::newRow("every caption option")
            << (QStringList{"--text",      "   Velkin  ", "--at",    "120,80",  "--size",
                            "24",          "--font",      "宋体",    "--bold",  "--italic",
                            "--underline", "--strikeout", "--color", "#ff8000", "--shadow",
                            "navy",        "--stroke",    "black",   "--gray",  "-o",
                            "out.png",     "in.jpg"})
            << "text=[   Velkin  ] NorthWest120,80 size=24 font=宋体 "
               "bold+italic+underline+strikeout+gray color=#ff8000 box=#000080 "
               "stroke=#000000/1 crop=- resize=- | o=out.png dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
        // Gravity is matched in any case, -5 is read as an offset rather than an option, --box
        // none hides the box, and --stroke-width gives 2.5.
        QTest::newRow("gravity in any case, negative offset, percent size, no box")
            << split("--text a --gravity SOUTHeast --at -5,12 --size 5% --box none "
                     "--stroke-width 2.5 --stroke=#00ff00 -o o.png in.jpg")
            << "text=[a] SouthEast-5,12 size=5% font=微软雅黑  color=#ffffff box=none "
               "stroke=#00ff00/2.5 crop=- resize=- | o=o.png dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
        QTest::newRow("the last --size wins, points after percent")
            << split("--text a --size 10% --size 30 -o o.png in.jpg")
            << "text=[a] NorthWest0,0 size=30 font=微软雅黑  color=#ffffff box=#0000ff "
               "stroke=none crop=- resize=- | o=o.png dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
        // A colour after --box sets the same box colour --shadow does.
        QTest::newRow("--box with a colour is the shadow")
            << split("--text a --gravity center --box red -o o.png in.jpg")
            << "text=[a] Center0,0 size=20 font=微软雅黑  color=#ffffff box=#ff0000 "
               "stroke=none crop=- resize=- | o=o.png dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
        // Glued values, an upper-case X in the resize and an upper-case format are all accepted.
        // --memory 1.5G becomes 1.5 × 1024³ = 1610612736 bytes, and -j4 gives 4 jobs.
        QTest::newRow("crop, resize, batch settings")
            << split("--text=欢迎 --crop 400x300+10+20 --resize=200X200 --out-dir=cap "
                     "--format=PNG -r -q --verbose -j4 --memory 1.5G a.jpg b.gif photos")
            << "text=[欢迎] NorthWest0,0 size=20 font=微软雅黑  color=#ffffff box=#0000ff "
               "stroke=none crop=400x300+10+20 resize=200x200 | o= dir=cap ext=png "
               "recursive+quiet+verbose jobs=4 memory=1610612736 in=a.jpg|b.gif|photos"
            << "";
        // 512MiB is 512 × 1024² = 536870912 bytes.
        QTest::newRow("long forms, memory in bytes and kibibytes")
            << split("--text a --jobs 2 --memory 512MiB --recursive --quiet --in-place x.jpg")
            << "text=[a] NorthWest0,0 " + defaultLook +
                   " | o= dir= ext= in-place+recursive+quiet jobs=2 memory=536870912 in=x.jpg"
            << "";
        // A dash as input and as output both stay as "-", and --format gives the extension.
        QTest::newRow("standard input to standard output with a format")
            << split("--text a --format jpg -o - -")
            << "text=[a] NorthWest0,0 " + defaultLook + " | o=- dir= ext=jpg  jobs=0 memory=0 in=-"
            << "";
        QTest::newRow("-o glued to its value, output without extension")
            << split("--text a -oresult in.jpg")
            << "text=[a] NorthWest0,0 " + defaultLook +
                   " | o=result dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
        // After -- every argument is an input even if it looks like an option; the single warning
        // must name --bold.
        QTest::newRow("empty text with caption options warns")
            << (QStringList{"--text", "", "--bold", "--at", "3,4", "--out-dir", "d", "--", "--x"})
            << "text=[] NorthWest3,4 size=20 font=微软雅黑 bold color=#ffffff box=#0000ff "
               "stroke=none crop=- resize=- | o= dir=d ext=  jobs=0 memory=0 in=--x"
            << "--text 是空的，--bold";
        // An empty text with no caption options gives no warning.
        QTest::newRow("empty text alone is quiet")
            << (QStringList{"--text", "", "-o", "o.png", "in.jpg"})
            << "text=[] NorthWest0,0 " + defaultLook +
                   " | o=o.png dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
        QTest::newRow("crop and resize as ImageMagick writes them")
            << split("--text a --crop 1:1 --gravity center --resize 50% -o o.png in.jpg")
            << "text=[a] Center0,0 size=20 font=微软雅黑  color=#ffffff box=#0000ff "
               "stroke=none crop=1:1 resize=50% | o=o.png dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
        QTest::newRow("a crop by size and a fill")
            << split("--text a --crop 3000X3000 --resize 200x200^ -o o.png in.jpg")
            << "text=[a] NorthWest0,0 size=20 font=微软雅黑  color=#ffffff box=#0000ff "
               "stroke=none crop=3000x3000 resize=200x200^ | o=o.png dir= ext=  jobs=0 memory=0 "
               "in=in.jpg"
            << "";
        // Each geometry becomes its own row; the trailing x of 300x is dropped, so it reads as a
        // width of 300 like plain 300.
        for (auto [geometry, shown] : {std::pair{"200x200!", "200x200!"},
                                       {"300x", "300"},
                                       {"300", "300"},
                                       {"x120", "x120"},
                                       {"12.5%", "12.5%"}})
            QTest::addRow("resize %s", geometry)
                << (split("--text a -o o.png in.jpg --resize") << QString::fromUtf8(geometry))
                << "text=[a] NorthWest0,0 size=20 font=微软雅黑  color=#ffffff box=#0000ff "
                   "stroke=none crop=- resize=" +
                       QString::fromUtf8(shown) + " | o=o.png dir= ext=  jobs=0 memory=0 in=in.jpg"
                << "";
        // Names from the list follow those on the command line, in list order.
        QTest::newRow("inputs listed in a file follow those given")
            << split("--text a --out-dir d given.jpg --files-from list.txt")
            << "text=[a] NorthWest0,0 " + defaultLook +
                   " | o= dir=d ext=  jobs=0 memory=0 in=given.jpg|one.jpg|two words.jpg|three.jpg"
            << "";
        QTest::newRow("a list with NUL after each name keeps line breaks in names")
            << split("--text a --out-dir d -0 --files-from=nul.lst")
            << "text=[a] NorthWest0,0 " + defaultLook +
                   " | o= dir=d ext=  jobs=0 memory=0 in=a\nb.jpg|c.jpg"
            << "";
        // An option that takes a value takes the next argument even when it looks like an option.
        QTest::newRow("--verbose as the text is the text")
            << split("--text --verbose -o o.png in.jpg")
            << "text=[--verbose] NorthWest0,0 " + defaultLook +
                   " | o=o.png dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
        QTest::newRow("a value may start with a dash")
            << split("--text -5 -o o.bmp in.jpg")
            << "text=[-5] NorthWest0,0 " + defaultLook +
                   " | o=o.bmp dir= ext=  jobs=0 memory=0 in=in.jpg"
            << "";
    }

    // Exactly one warning when one is expected and none otherwise; only that it contains the given
    // words is checked.
    void validArgumentsMeanWhatTheyAsk()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QFETCH(QString, warning);

        const ParsedCompose parsed = parseComposeArguments(arguments, listedInputs);

        QVERIFY2(parsed.ok(), qPrintable(parsed.error));
        QCOMPARE(describe(parsed.options), expected);
        QCOMPARE(parsed.warnings.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QVERIFY2(parsed.warnings[0].contains(warning), qPrintable(parsed.warnings[0]));
    }

    void jpegSettingsMeanWhatTheyAsk_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("quality"); // 0: not asked, each format's own
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<int>("metadata"); // MetadataKept
        QTest::addColumn<bool>("keepsPhotos");
        // MetadataKept goes through int so the rows can carry it in a plain column.
        const int all = int(MetadataKept::All), noGps = int(MetadataKept::AllButGps),
                  colour = int(MetadataKept::ColourOnly);
        QTest::newRow("defaults") << split("--text a -o o.jpg in.jpg") << 0 << qint64(0) << all
                                  << true;
        QTest::newRow("lowest quality, bytes")
            << split("--text a --quality 1 --max-bytes 1024 -o o.jpg in.jpg") << 1 << qint64(1024)
            << all << true;
        // 100K is 100 × 1024 = 102400 bytes.
        QTest::newRow("highest quality, kibibytes")
            << split("--text a --quality=100 --max-bytes=100K -o o.jpg in.jpg") << 100
            << qint64(102400) << all << true;
        QTest::newRow("a gibibyte") << split("--text a --max-bytes 1G -o o.jpg in.jpg") << 0
                                    << qint64(1073741824) << all << true;
        QTest::newRow("no GPS") << split("--text a --strip-gps -o o.jpg in.jpg") << 0 << qint64(0)
                                << noGps << true;
        QTest::newRow("strip") << split("--text a --strip -o o.jpg in.jpg") << 0 << qint64(0)
                               << colour << true;
        // --strip wins over --strip-gps whatever their order.
        QTest::newRow("strip takes the GPS too, in either order")
            << split("--text a --strip-gps --strip --strip-gps -o o.jpg in.jpg") << 0 << qint64(0)
            << colour << true;
        // --reencode clears keepsJpegPhotos and leaves the quality as given.
        QTest::newRow("encoded whole at a quality")
            << split("--text a --reencode --quality 80 -o o.jpg in.jpg") << 80 << qint64(0) << all
            << false;
    }

    void jpegSettingsMeanWhatTheyAsk()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, quality);
        QFETCH(qint64, maxBytes);
        QFETCH(int, metadata);
        QFETCH(bool, keepsPhotos);

        const ParsedCompose parsed = parseComposeArguments(arguments);

        QVERIFY2(parsed.ok(), qPrintable(parsed.error));
        QCOMPARE(parsed.options.recipe.quality, quality);
        QCOMPARE(parsed.options.recipe.maxBytes, maxBytes);
        QCOMPARE(int(parsed.options.recipe.metadata), metadata);
        QCOMPARE(parsed.options.recipe.keepsJpegPhotos, keepsPhotos);
    }

    void badArgumentsStopBeforeAnyFileIsTouched_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Messages name files with the system's separators.
        const auto row = [](const char *name, const char *arguments, const char *message) {
            QTest::newRow(name) << split(arguments)
                                << QDir::toNativeSeparators(QString::fromUtf8(message));
        };
        row("no text", "-o o.png in.jpg", "缺少 --text");
        row("bad colour", "--text a --color #12345g -o o.png in.jpg", "--color 的颜色无效");
        row("bad shadow", "--text a --shadow nocolour -o o.png in.jpg", "--shadow 的颜色无效");
        row("bad box", "--text a --box nada -o o.png in.jpg", "--box 的颜色无效");
        row("bad stroke colour", "--text a --stroke 12 -o o.png in.jpg", "--stroke 的颜色无效");
        row("zero stroke width", "--text a --stroke red --stroke-width 0 -o o.png in.jpg",
            "--stroke-width 的宽度无效");
        row("stroke width in words", "--text a --stroke red --stroke-width thick -o o.png in.jpg",
            "--stroke-width 的宽度无效");
        row("stroke width without a stroke", "--text a --stroke-width 2 -o o.png in.jpg",
            "--stroke-width 需要与 --stroke");
        row("one coordinate", "--text a --at 12 -o o.png in.jpg", "--at 的位置无效");
        row("words for a position", "--text a --at x,y -o o.png in.jpg", "--at 的位置无效");
        // A coordinate too large is refused like words for a position.
        row("huge position", "--text a --at 999999999,0 -o o.png in.jpg", "--at 的位置无效");
        row("unknown gravity", "--text a --gravity middle -o o.png in.jpg", "--gravity 的方位无效");
        row("zero size", "--text a --size 0 -o o.png in.jpg", "--size 的字号无效");
        row("negative size", "--text a --size -3 -o o.png in.jpg", "--size 的字号无效");
        row("size not a number", "--text a --size big -o o.png in.jpg", "--size 的字号无效");
        row("infinite size", "--text a --size inf -o o.png in.jpg", "--size 的字号无效");
        row("zero percent", "--text a --size 0% -o o.png in.jpg", "--size 的字号无效");
        row("over a hundred percent", "--text a --size 150% -o o.png in.jpg", "--size 的字号无效");
        row("percent alone", "--text a --size % -o o.png in.jpg", "--size 的字号无效");
        // Point sizes must reach one point and stay at or below ten thousand; percentages lie
        // between a tenth of a percent and a hundred.
        row("below a point", "--text a --size 0.5 -o o.png in.jpg", "--size 的字号无效");
        row("past ten thousand points", "--text a --size 10001 -o o.png in.jpg",
            "应为 1 到 10000 之间的磅数");
        row("an overflowing size", "--text a --size 1e38 -o o.png in.jpg", "--size 的字号无效");
        row("below a tenth of a percent", "--text a --size 0.05% -o o.png in.jpg",
            "0.1% 到 100% 之间的百分比");
        row("crop with one offset", "--text a --crop 400x400+5 -o o.png in.jpg",
            "--crop 的区域无效");
        row("crop aspect of zero", "--text a --crop 0:1 -o o.png in.jpg",
            "--crop 的宽和高必须大于 0");
        // A fill needs both sides, so 200^ is refused.
        row("resize fill without a height", "--text a --resize 200^ -o o.png in.jpg",
            "--resize 的尺寸无效");
        row("resize by no percent", "--text a --resize 0% -o o.png in.jpg",
            "--resize 的宽和高必须大于 0");
        row("-0 without a list", "--text a -0 -o o.png in.jpg", "-0 只用于 --files-from");
        row("list that cannot be read", "--text a --out-dir d --files-from nolist.txt",
            "无法读取 --files-from 的列表 nolist.txt");
        row("list and a picture both from standard input", "--text a -o o.png --files-from - -",
            "不能再从标准输入（-）读图片");
        row("negative crop", "--text a --crop 400x400-10+0 -o o.png in.jpg",
            "--crop 的区域不能含负数");
        row("zero crop", "--text a --crop 0x400+0+0 -o o.png in.jpg", "--crop 的宽和高必须大于 0");
        row("resize with offsets", "--text a --resize 40x40+1+1 -o o.png in.jpg",
            "--resize 的尺寸无效");
        row("zero resize", "--text a --resize 0x40 -o o.png in.jpg", "--resize 的宽和高必须大于 0");
        // Jobs must be at least one, and 5000 is too many.
        row("no workers", "--text a -j 0 -o o.png in.jpg", "-j 的数目无效");
        row("workers in words", "--text a --jobs many -o o.png in.jpg", "--jobs 的数目无效");
        row("too many workers", "--text a --jobs 5000 -o o.png in.jpg", "--jobs 的数目无效");
        row("memory without a number", "--text a --memory G -o o.png in.jpg",
            "--memory 的大小无效");
        row("memory in an unknown unit", "--text a --memory 2X -o o.png in.jpg",
            "--memory 的大小无效");
        row("negative memory", "--text a --memory -2G -o o.png in.jpg", "--memory 的大小无效");
        // Quality runs from 1 to 100; both ends pass in the jpeg settings rows.
        row("quality zero", "--text a --quality 0 -o o.jpg in.jpg", "--quality 的质量无效");
        row("quality over a hundred", "--text a --quality 101 -o o.jpg in.jpg",
            "--quality 的质量无效");
        row("quality in words", "--text a --quality best -o o.jpg in.jpg", "--quality 的质量无效");
        // --max-bytes runs from one kibibyte to one gibibyte: 1024 and 1G pass in the jpeg
        // settings rows, 900 and 2G fail here.
        row("largest size below a kibibyte", "--text a --max-bytes 900 -o o.jpg in.jpg",
            "--max-bytes 的大小无效");
        row("largest size past a gibibyte", "--text a --max-bytes 2G -o o.jpg in.jpg",
            "--max-bytes 的大小无效");
        row("largest size in words", "--text a --max-bytes small -o o.jpg in.jpg",
            "--max-bytes 的大小无效");
        row("unknown option", "--text a --shout -o o.png in.jpg", "未知选项：--shout");
        row("value missing at the end", "--text a in.jpg -o", "-o 缺少值");
        row("switch with a value", "--text a --bold=yes -o o.png in.jpg", "--bold 不带值");
        row("bad format", "--text a --format gif --out-dir d in.jpg", "--format 的格式无效");
        row("no inputs", "--text a -o o.png", "没有指定输入图片");
        // Naming one input twice is still several inputs for -o.
        row("-o with several inputs", "--text a -o o.png in.jpg in.jpg", "-o 只能用于一张输入图片");
        row("both destinations", "--text a -o o.png --out-dir d in.jpg", "不能同时使用");
        row("no destination", "--text a in.jpg", "请用 -o 指定输出文件");
        row("--format with -o FILE", "--text a --format png -o o.bmp in.jpg",
            "--format 只能与 --out-dir 或 -o - 一起使用");
        row("in place and -o", "--text a --in-place -o o.png in.jpg", "--in-place 不能与 -o");
        row("in place and a format", "--text a --in-place --format png in.jpg",
            "--in-place 按输入图片原来的格式写回");
        // -o's extension decides the format, and gif, HEIC and tif are refused.
        row("-o a format compose cannot write", "--text a -o o.gif in.jpg", "不能写出 .gif 格式");
        row("-o heic", "--text a -o o.HEIC in.jpg", "不能写出 .HEIC 格式");
        row("-o tif", "--text a -o o.tif in.jpg", "不能写出 .tif 格式");
        row("standard input into a folder", "--text a --out-dir d -",
            "标准输入（-）的图片只能用 -o");
        row("standard input in place", "--text a --in-place -", "标准输入（-）的图片只能用 -o");
        // Known only once the names are resolved, still before anything is read.
        row("-o names the input", "--text a -o in.jpg in.jpg", "-o in.jpg 就是输入图片");
        row("-o names the input another way", "--text a -o ./sub/../in.jpg in.jpg", "就是输入图片");
        // link.jpg is made below as a link to in.jpg, so writing through it would overwrite the
        // input.
        row("-o names the input through a link", "--text a -o link.jpg in.jpg", "就是输入图片");
        // pictures holds a.jpg and b.jpg, so one -o output cannot take it.
        row("-o with a folder of two", "--text a -o o.png pictures", "展开后有 2 张");
        row("nothing found", "--text a --out-dir d empty", "没有找到要处理的图片");
        // in.jpg is 40 by 30, so a 40-wide crop starting at x 1 runs one pixel past the right
        // edge.
        row("crop outside the picture", "--text a --crop 40x30+1+0 -o o.png in.jpg",
            "--crop 不适用于 in.jpg：裁剪区域（40×30，从 1,0 起）超出了图片（40×30 像素）");
        // The 30 by 40 crop fits neither 40 by 30 picture in the folder; the message must name
        // pictures/a.jpg.
        row("crop outside one picture of a folder",
            "--text a --crop 30x40+0+0 --out-dir d pictures", "--crop 不适用于 pictures/a.jpg");
    }

    void badArgumentsStopBeforeAnyFileIsTouched()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
#ifdef Q_OS_WIN
        if (qstrcmp(QTest::currentDataTag(), "-o names the input through a link") == 0)
            QSKIP("QFile::link makes a Windows shortcut, a file of its own that opening does "
                  "not follow, so writing to it cannot touch the input");
#endif
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // One 40 by 30 picture, two copies in pictures, the folders empty and sub, and a link give
        // each row the files it names.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(folder.filePath("in.jpg")));
        QVERIFY(QDir(folder.path()).mkpath("sub") && QDir(folder.path()).mkpath("empty"));
        QVERIFY(QDir(folder.path()).mkpath("pictures"));
        QVERIFY(QFile::copy(folder.filePath("in.jpg"), folder.filePath("pictures/a.jpg")));
        QVERIFY(QFile::copy(folder.filePath("in.jpg"), folder.filePath("pictures/b.jpg")));
        QVERIFY(QFile::link(folder.filePath("in.jpg"), folder.filePath("link.jpg")));
        // Path, size and modification time of every entry, sorted; a file written, changed or
        // removed by a run alters this list.
        const auto listing = [&] {
            QStringList all;
            QDirIterator walk(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
            while (walk.hasNext()) {
                const QFileInfo info(walk.next());
                all << info.filePath() + QString::number(info.size()) +
                           info.lastModified().toString(Qt::ISODateWithMs);
            }
            all.sort();
            return all;
        };
        const QStringList before = listing();
        const QString current = QDir::currentPath();
        // Relative names in the rows resolve inside the scratch folder.
        QVERIFY(QDir::setCurrent(folder.path()));

        const ComposeRun run = runComposeCommand(arguments, "not read");

        // Restored before the checks, since a failing QCOMPARE returns at once and would leave
        // later tests in the scratch folder.
        QDir::setCurrent(current);
        // Every bad row exits with 2, points to --help, prints nothing on standard output, writes
        // no picture and leaves the folder as it was.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY2(run.err.contains("--help"), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.picture.isEmpty());
        QCOMPARE(listing(), before);
    }

    void everyOptionOfTheTable_data()
    {
        QTest::addColumn<int>("index");
        // One row per table entry, named after its long option.
        const std::vector<ComposeOption> &table = composeOptionTable();
        for (size_t i = 0; i < table.size(); ++i)
            QTest::newRow(table[i].name) << int(i);
    }

    // Each option is read, refused in its own name and shown in the help of
    // both languages from its one entry in the table.
    void everyOptionOfTheTable()
    {
        QFETCH(int, index);
        const ComposeOption &option = composeOptionTable()[size_t(index)];
        const QStringList base = split("--text a -o o.png in.jpg");
        QStringList names{QLatin1String(option.name)};
        if (option.shortName)
            names << QLatin1String(option.shortName);

        // Each name given last with nothing after it must report a missing value; a long switch
        // given =1 must report that it takes none.
        for (const QString &name : names) {
            // Only long names take a value after "=", so only they can be
            // given one a switch does not take.
            const bool isSwitch = option.value == OptionValue::None;
            if (isSwitch && !name.startsWith("--"))
                continue;
            const ParsedCompose wrong =
                parseComposeArguments(base + QStringList{isSwitch ? name + "=1" : name});
            QCOMPARE(wrong.error, isSwitch ? name + " 不带值" : name + " 缺少值");
        }
        if (option.defaultValue) {
            // What the help calls the default is what leaving the option out gives.
            QStringList plain = base;
            // --stroke-width is refused without --stroke, so both parses get a stroke first.
            if (QLatin1String(option.name) == QLatin1String("--stroke-width"))
                plain << "--stroke"
                      << "red";
            // Giving the documented default explicitly must describe the same options as leaving
            // it out.
            const ParsedCompose given = parseComposeArguments(
                plain + QStringList{option.name, QString::fromUtf8(option.defaultValue)});
            const ParsedCompose left = parseComposeArguments(plain);
            QVERIFY2(given.ok(), qPrintable(given.error));
            QCOMPARE(describe(given.options), describe(left.options));
        }
        // The help in the default language must have a line for the option that names its long
        // form.
        const QString chinese = composeUsage();
        QVERIFY2(!helpLineOf(chinese, option).isEmpty(), option.name);
        QVERIFY2(helpLineOf(chinese, option).contains(QLatin1String(option.name)), option.name);
        QString english;
        {
            // Scoped so the English help is fetched while translations is in force;
            // translations.complete() must hold first.
            const Translations translations(Language::English);
            QVERIFY(translations.complete());
            english = composeUsage();
        }
        const QString line = helpLineOf(english, option);
        QVERIFY2(line.contains(QLatin1String(option.name)), qPrintable(line));
        // The English line must name the option and hold no Chinese.
        QVERIFY2(!hasChinese(line), qPrintable(line));
    }

    // The default font's name is the only Chinese the English help may show.
    void theEnglishHelpIsAllEnglish()
    {
        const Translations translations(Language::English);
        QString help = composeUsage() + composeShortUsage();
        help.remove(QStringLiteral("微软雅黑"));
        for (const QString &line : help.split('\n'))
            QVERIFY2(!hasChinese(line), qPrintable(line));
    }

    void verboseIsFoundOnlyWhereItIsAnOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("verbose");
        // composeAsksForVerbose must agree with the full parse: --verbose counts only as an
        // option, not as the value of --text or -o, after -- or glued to --text=.
        QTest::newRow("alone") << split("--verbose") << true;
        QTest::newRow("among others") << split("--text a --verbose -o o.png in.jpg") << true;
        QTest::newRow("as the text") << split("--text --verbose -o o.png in.jpg") << false;
        QTest::newRow("as the output") << split("--text a -o --verbose in.jpg") << false;
        QTest::newRow("after --") << split("--text a -o o.png -- --verbose") << false;
        QTest::newRow("glued value") << split("--text=--verbose -o o.png in.jpg") << false;
        QTest::newRow("none") << split("--text a -o o.png in.jpg") << false;
    }

    void verboseIsFoundOnlyWhereItIsAnOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, verbose);
        QCOMPARE(composeAsksForVerbose(arguments), verbose);
        const ParsedCompose parsed = parseComposeArguments(arguments);
        QCOMPARE(parsed.options.verbose, verbose);
    }

    void versionAndBareCallNeedNoPictures()
    {
        const ComposeRun version = runComposeCommand(split("--version"));
        QCOMPARE(version.status, 0);
        // The program name and version, one newline, and nothing on standard error.
        QCOMPARE(version.out, QStringLiteral("Morvane " MORVANE_VERSION_TEXT "\n"));
        QVERIFY(version.err.isEmpty());

        // No arguments at all is an error: status 2, the short usage first and a pointer to
        // --help.
        const ComposeRun bare = runComposeCommand({});
        QCOMPARE(bare.status, 2);
        QVERIFY(bare.out.isEmpty());
        QVERIFY2(bare.err.startsWith(composeShortUsage()), qPrintable(bare.err));
        QVERIFY2(bare.err.contains("--help"), qPrintable(bare.err));
    }

    void helpDocumentsEveryOptionAndSucceeds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help alone") << split("--help");
        QTest::newRow("-h without a destination") << split("--text a -h");
        // -h still gives help even alongside a value that would be refused.
        QTest::newRow("help after a bad value is still help") << split("-h --size 0");
    }

    void helpDocumentsEveryOptionAndSucceeds()
    {
        QFETCH(QStringList, arguments);
        const ComposeRun run = runComposeCommand(arguments);
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.isEmpty());
        // Each form must appear somewhere on standard output, the exit code lines included.
        for (const char *option : {"--text",
                                   "--at",
                                   "--gravity",
                                   "--size",
                                   "--size N%",
                                   "--font",
                                   "--bold",
                                   "--italic",
                                   "--underline",
                                   "--strikeout",
                                   "--color",
                                   "--shadow",
                                   "--box none",
                                   "--stroke",
                                   "--stroke-width",
                                   "--crop",
                                   "--resize",
                                   "--gray",
                                   "-o",
                                   "-o -",
                                   "--out-dir",
                                   "--format",
                                   "--in-place",
                                   "-r, --recursive",
                                   "-j N, --jobs N",
                                   "--memory",
                                   "-q, --quiet",
                                   "--verbose",
                                   "-h, --help",
                                   "--version",
                                   "--files-from",
                                   "-0, --null",
                                   "SouthEast",
                                   "0  全部写出",
                                   "1  有图片失败",
                                   "2  参数错误"})
            QVERIFY2(run.out.contains(QString::fromUtf8(option)), option);
        // The steps in the order they are taken.
        const QStringList steps = {"裁剪（--crop）", "缩放（--resize）", "写字", "黑白（--gray）",
                                   "保存"};
        // Each search starts where the last step was found, so the steps must appear in this
        // order.
        qsizetype at = 0;
        for (const QString &step : steps) {
            at = run.out.indexOf(step, at);
            QVERIFY2(at >= 0, qPrintable(step));
        }
    }
};

QTEST_MAIN(TestComposeOptions)
#include "tst_composeoptions.moc"
