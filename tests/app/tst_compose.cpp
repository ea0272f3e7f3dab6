// Also run: windows
// (the window's file, grey and caption commands meet files and pixels as compose does)
#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"
#include "picture/picturesaver.h"
#include "tests/compose/composerun.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/canvasmenudriver.h"
#include "tests/support/infolder.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QScrollBar>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one row asks of both the window and the command.
struct Choices
{
    QString text;
    QPoint at;
    // The window side feeds this through the slider as int(size), so a fractional size only
    // matches the command when it comes through font.
    float size = 20.0f;
    std::optional<CaptionFont> font{}; // through the font dialog instead of the slider
    QColor color = Qt::white;
    // Passed to the command as HexArgb, so its alpha survives on the command line.
    QColor shadow = Qt::blue; // translucent through the dialog's alpha channel
    bool gray = false;
    bool box = true;     // false: "显示文字框" unticked in the canvas menu
    QColor stroke{};     // through the canvas menu's "描边颜色…", if valid
    qreal strokeWidth{}; // and "描边宽度"
};

// Drives the window as a user would and saves what it shows.
bool saveFromWindow(const QString &picture, const Choices &choices, const QString &path)
{
    MainWindow window;
    auto dialogs = std::make_unique<ScriptedDialogProvider>();
    // Queued even when font is empty, but consumed only if the font button is clicked below.
    dialogs->fontAnswers.push_back(choices.font);
    // Consumed in click order: text colour button, box colour button, then the canvas menu's
    // stroke colour. An invalid stroke is queued but never asked for.
    dialogs->colorAnswers = {choices.color, choices.shadow, choices.stroke};
    window.dialog()->setProvider(std::move(dialogs));
    window.setMessenger(std::make_unique<ScriptedMessenger>());
    // Nothing else is driven if the picture cannot be opened, and the row fails.
    if (!window.openPicture(picture))
        return false;
    window.controls().captionEdit->setText(choices.text);
    // QTest reads a press at (0,0) as "the middle"; the caption starts at the
    // corner anyway, so only other points need a press.
    if (!choices.at.isNull())
        QTest::mousePress(window.canvas()->viewport(), Qt::LeftButton, {}, choices.at);
    if (choices.font)
        QTest::mouseClick(window.controls().fontButton, Qt::LeftButton);
    else
        window.controls().sizeSlider->setValue(int(choices.size));
    QTest::mouseClick(window.controls().textColorButton, Qt::LeftButton);
    QTest::mouseClick(window.controls().boxColorButton, Qt::LeftButton);
    // CanvasMenuDriver::choose returns false when it cannot choose the item, and that aborts the
    // save.
    if (!choices.box && !CanvasMenuDriver::choose(window, QStringLiteral("显示文字框")))
        return false;
    // The width item's label comes from QString::arg on a qreal. For example 3.0 gives "3 像素", so
    // the label must match that spelling.
    if (choices.stroke.isValid() &&
        !(CanvasMenuDriver::choose(window, QStringLiteral("描边颜色…")) &&
          CanvasMenuDriver::choose(window, QStringLiteral("%1 像素").arg(choices.strokeWidth))))
        return false;
    CanvasSurface &surface = window.canvas()->surface();
    // Grey is applied to the surface after the caption, so the saved image carries both.
    if (choices.gray && surface.turnGray() != PictureError::None)
        return false;
    return savePicture(surface.image(), path).ok;
}

QStringList composeArguments(const Choices &choices)
{
    // Mirrors the window's choices as command options. --at is "x,y", e.g. {37,121} gives
    // "37,121". The text colour goes as #rrggbb without alpha, while the shadow keeps it:
    // QColor(200,0,0,110) gives "#6ec80000".
    QStringList arguments{
        "--text",   choices.text,
        "--at",     QStringLiteral("%1,%2").arg(choices.at.x()).arg(choices.at.y()),
        "--color",  choices.color.name(),
        "--shadow", choices.shadow.name(QColor::HexArgb)};
    if (!choices.box)
        arguments << "--box"
                  << "none";
    if (choices.stroke.isValid())
        arguments << "--stroke" << choices.stroke.name() << "--stroke-width"
                  << QString::number(choices.strokeWidth);
    // Without a font dialog answer the command gets 微软雅黑 at the slider's size, the same face the
    // font dialog starts from.
    const CaptionFont font = choices.font.value_or(CaptionFont{"微软雅黑", choices.size});
    arguments << "--size" << QString::number(double(font.size)) << "--font" << font.name;
    // Only the flags that are true are appended. With font absent, bold, italic, underline and
    // strike-out all come from the default CaptionFont.
    for (auto [on, name] : {std::pair{font.bold, "--bold"},
                            {font.italic, "--italic"},
                            {font.underline, "--underline"},
                            {font.strikeOut, "--strikeout"},
                            {choices.gray, "--gray"}})
        if (on)
            arguments << QLatin1String(name);
    return arguments;
}

QByteArray signature(const QString &path)
{
    // Eight bytes cover the longest known prefix below, which is PNG's eight.
    const QByteArray head = fixtures::readFile(path).left(8);
    for (const char *known : {"\xFF\xD8\xFF", "\x89PNG\r\n\x1A\n", "BM"})
        if (head.startsWith(known))
            return known;
    return head;
}

// These must stay byte-identical to the literals inside signature.
const QByteArray jpegSignature("\xFF\xD8\xFF");
const QByteArray pngSignature("\x89PNG\r\n\x1A\n");
const QByteArray bmpSignature("BM");

} // namespace

class TestCompose : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        // The folder and the 200×200 JPEG written into it live for the whole test object and are
        // shared by every row and test.
        QVERIFY(m_folder.isValid());
        m_picture = m_folder.filePath("avatar.jpg");
        QVERIFY(fixtures::writeFile(m_picture,
                                    fixtures::encode(fixtures::quadrants(200, 200), "jpeg")));
    }

    void drawsExactlyWhatTheWindowSaves_data()
    {
        QTest::addColumn<Choices>("choices");
        QTest::newRow("start-up caption at the corner")
            << Choices{"   Velkin  ", {0, 0}, 20.0f, {}, Qt::white, Qt::blue, false};
        QTest::newRow("moved and enlarged")
            << Choices{"   Velkin  ", {37, 121}, 33.0f, {}, Qt::white, Qt::blue, false};
        QTest::newRow("Chinese, coloured, grey")
            << Choices{"欢迎光临", {12, 60}, 20.0f, {}, "#ffe000", "darkred", true};
        // The size here is 0 because the font dialog's 13.5 replaces it on both sides.
        QTest::newRow("every font choice, fractional size") << Choices{
            "Velkin 头像", {5, 90},   0,    CaptionFont{"宋体", 13.5f, true, true, true, true},
            Qt::black,     "#00c0c0", false};
        QTest::newRow("running off the picture") << Choices{
            "a long caption that does not fit", {150, 190}, 40.0f, {}, Qt::white, Qt::blue, false};
        // Both lay out only what reaches the picture of a caption about
        // 1500 times as wide (18 000 characters: one argument of the command
        // line holds no more than 128 KiB).
        QTest::newRow("far wider than the picture")
            << Choices{QStringLiteral("欢迎光临 Velkin ").repeated(1500),
                       {30, 40},
                       20.0f,
                       {},
                       Qt::white,
                       Qt::blue,
                       false};
        // Through the canvas menu and the alpha channel of the box colour.
        const Choices mixed{"欢迎 Velkin", {20, 70}, 26.0f};
        // boxOff, translucent and outlined are copies of mixed, and outlined also copies boxOff's
        // yellow text and absent box.
        Choices boxOff = mixed;
        boxOff.color = Qt::yellow;
        boxOff.box = false;
        QTest::newRow("box off") << boxOff;
        Choices translucent = mixed;
        translucent.shadow = QColor(200, 0, 0, 110);
        QTest::newRow("translucent box") << translucent;
        Choices outlined = boxOff;
        outlined.stroke = Qt::black;
        outlined.strokeWidth = 3.0;
        QTest::newRow("outline, box off") << outlined;
        // Fields past shadow keep their defaults in the initializer and are set below.
        Choices everything{"Velkin 头像", {8, 120}, 30.0f, {}, "#ffe000", QColor(0, 0, 255, 60)};
        everything.gray = true;
        everything.stroke = "#c00000";
        everything.strokeWidth = 2.0;
        QTest::newRow("outline on a translucent box, grey") << everything;
    }

    // Several copies go through one batch, so the workers' pixels are checked too.
    void drawsExactlyWhatTheWindowSaves()
    {
        QFETCH(Choices, choices);
        // The temporary folder is removed when the row ends, taking every output with it.
        QTemporaryDir work;
        const QString windowSaved = work.filePath("window.bmp");
        QVERIFY(saveFromWindow(m_picture, choices, windowSaved));
        QStringList inputs;
        // Five copies of one picture give the batch several identical jobs, so each worker's
        // output can be compared with the same file.
        for (int i = 0; i < 5; ++i) {
            inputs << work.filePath(QStringLiteral("copy%1.jpg").arg(i));
            QVERIFY(QFile::copy(m_picture, inputs.last()));
        }

        // One command run handles all five copies. Asking for bmp makes its output comparable byte
        // for byte with the window's bitmap save.
        const ComposeRun run = runComposeCommand(
            composeArguments(choices) << "--out-dir" << work.filePath("out") << "--format"
                                      << "bmp" << inputs);

        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QByteArray expected = fixtures::readFile(windowSaved);
        QVERIFY(!expected.isEmpty());
        for (int i = 0; i < 5; ++i)
            QVERIFY2(fixtures::readFile(work.filePath(QStringLiteral("out/copy%1.bmp").arg(i))) ==
                         expected,
                     qPrintable(QStringLiteral("copy %1 differs from the window's save").arg(i)));
        // Equal files prove nothing if neither has a caption on it.
        const QImage drawn(windowSaved);
        // The window's save is compared with the unencoded quadrants, so only a difference above
        // 100 at some pixel counts as a drawn caption.
        const QImage plain = fixtures::quadrants(200, 200);
        QVERIFY(fixtures::largestDifference(drawn.convertToFormat(QImage::Format_RGB32), plain) >
                100);
    }

    void aBrokenFileDoesNotStopTheOthers()
    {
        QTemporaryDir work;
        const QString broken = work.filePath("broken.jpg");
        QVERIFY(fixtures::writeFile(broken, "not a picture at all"));
        const QString second = work.filePath("second.png");
        QVERIFY(fixtures::writeFile(second, fixtures::encode(fixtures::quadrants(64, 48), "png")));

        const ComposeRun run = runComposeCommand(
            {"--text", "欢迎", "--out-dir", work.filePath("out"), m_picture, broken, second});

        // Status 1 with the good files still written: the broken middle input neither stops the
        // later PNG nor leaves an output of its own.
        QCOMPARE(run.status, 1);
        QCOMPARE(signature(work.filePath("out/avatar.jpg")), jpegSignature);
        QCOMPARE(QImage(work.filePath("out/second.png")).size(), QSize(64, 48));
        QVERIFY(!QFile::exists(work.filePath("out/broken.jpg")));
        // Exactly one error line carries "失败：", and it names the broken file and why. The summary
        // counts 2 done and 1 failed.
        const QStringList failures = run.err.split('\n').filter(QStringLiteral("失败："));
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].contains("broken.jpg") && failures[0].contains("不是图片"),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains("已完成 2 个，失败 1 个"), qPrintable(run.err));
    }

    void theOutputNameChoosesTheFormat_data()
    {
        QTest::addColumn<QStringList>("destination");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("expected");
        // The extension is matched case-insensitively (.JPEG still writes JPEG), and -o with no
        // extension writes a bitmap. --out-dir keeps the input's name and format unless --format
        // changes them, and creates nested d/e.
        QTest::newRow("-o .jpg") << QStringList{"-o", "a.jpg"} << "a.jpg" << jpegSignature;
        QTest::newRow("-o .JPEG") << QStringList{"-o", "a.JPEG"} << "a.JPEG" << jpegSignature;
        QTest::newRow("-o .png") << QStringList{"-o", "a.png"} << "a.png" << pngSignature;
        QTest::newRow("-o .bmp") << QStringList{"-o", "a.bmp"} << "a.bmp" << bmpSignature;
        QTest::newRow("-o without an extension is a bitmap")
            << QStringList{"-o", "a"} << "a" << bmpSignature;
        QTest::newRow("folder keeps the input's")
            << QStringList{"--out-dir", "d"} << "d/avatar.jpg" << jpegSignature;
        QTest::newRow("folder, png")
            << QStringList{"--out-dir", "d", "--format", "png"} << "d/avatar.png" << pngSignature;
        QTest::newRow("folder, bmp") << QStringList{"--out-dir", "d/e", "--format", "bmp"}
                                     << "d/e/avatar.bmp" << bmpSignature;
    }

    void theOutputNameChoosesTheFormat()
    {
        QFETCH(QStringList, destination);
        QFETCH(QString, written);
        QFETCH(QByteArray, expected);
        QTemporaryDir work;
        // Outputs are read back at work.filePath(written), so the relative destinations must
        // resolve inside work while here lives.
        InFolder here(work.path());

        const ComposeRun run =
            runComposeCommand(QStringList{"--text", "Hi"} << destination << m_picture);

        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(signature(work.filePath(written)), expected);
    }

    void anInputIsOverwrittenOnlyWhenNamedAsItsOwnOutput_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("destination");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("message");
        // Status 1 rows refuse the clashing outputs and write the rest. The -o row expects status
        // 2 and writes nothing. --in-place writes every input over itself.
        QTest::newRow("folder is the input's own")
            << QStringList{"in/a.jpg", "in/b.jpg"} << QStringList{"--out-dir", "in"} << 1
            << QStringList{} << "会覆盖输入图片";
        QTest::newRow("same folder spelled otherwise")
            << QStringList{"in/a.jpg"} << QStringList{"--out-dir", "in/../in/."} << 1
            << QStringList{} << "会覆盖输入图片";
        // a.jpg with --format png would land on the input in/a.png, and a.png on itself, so only
        // in/b.png is written.
        QTest::newRow("new extension lands on another input")
            << QStringList{"in/a.jpg", "in/a.png", "in/b.jpg"}
            << QStringList{"--out-dir", "in", "--format", "png"} << 1 << QStringList{"in/b.png"}
            << "in/a.png 会覆盖输入图片";
        // The first input takes out/a.jpg, and the second is refused because it names the same
        // output.
        QTest::newRow("two inputs, one output name")
            << QStringList{"x/a.jpg", "y/a.jpg"} << QStringList{"--out-dir", "out"} << 1
            << QStringList{"out/a.jpg"} << "与 x/a.jpg 的输出同名";
        QTest::newRow("-o names the input itself")
            << QStringList{"in/a.jpg"} << QStringList{"-o", "in/a.jpg"} << 2 << QStringList{}
            << "-o in/a.jpg 就是输入图片";
        QTest::newRow("--in-place writes over every input")
            << QStringList{"in/a.jpg", "in/b.jpg"} << QStringList{"--in-place"} << 0
            << QStringList{"in/a.jpg", "in/b.jpg"} << "已完成 2 个，失败 0 个";
        // "in" follows --in-place as another input, which the command treats as the same file as
        // in/a.jpg. That file is written once and the run still reports status 1.
        QTest::newRow("--in-place writes a file named twice once")
            << QStringList{"in/a.jpg"} << QStringList{"--in-place", "in"} << 1
            << QStringList{"in/a.jpg"} << "与 in/a.jpg 是同一个文件";
    }

    void anInputIsOverwrittenOnlyWhenNamedAsItsOwnOutput()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, destination);
        QFETCH(int, status);
        QFETCH(QStringList, written);
        QFETCH(QString, message);
        QTemporaryDir work;
        InFolder here(work.path());
        const QByteArray original = fixtures::readFile(m_picture);
        // Every input starts as a fresh copy of the shared JPEG, so any rewritten one differs from
        // original.
        for (const QString &input : inputs) {
            QVERIFY(QDir().mkpath(QFileInfo(input).path()));
            QVERIFY(QFile::copy(m_picture, input));
        }

        const ComposeRun run =
            runComposeCommand(QStringList{"--text", "Hi"} << destination << inputs);

        QCOMPARE(run.status, status);
        // Paths in messages are spelled the system's way (in\a.png on Windows).
        QVERIFY2(run.err.contains(QDir::toNativeSeparators(message)), qPrintable(run.err));
        // An input must be unchanged exactly when it is not among the written files.
        for (const QString &input : inputs)
            QCOMPARE(fixtures::readFile(input) == original, !written.contains(input));
        // Each written file must decode at the source's 200×200.
        for (const QString &output : written)
            QVERIFY2(QImage(output).size() == QSize(200, 200), qPrintable(output));
    }

    void dashOWritesOnlyIntoAFolderThatExists()
    {
        QTemporaryDir work;
        InFolder here(work.path());

        const ComposeRun run = runComposeCommand({"--text", "Hi", "-o", "gone/a.png", m_picture});

        // A missing folder named by -o fails the run, and the command does not create it.
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("文件夹不存在"), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists("gone"));
    }

private:
    QTemporaryDir m_folder;
    QString m_picture;
};

QTEST_MAIN(TestCompose)
#include "tst_compose.moc"
