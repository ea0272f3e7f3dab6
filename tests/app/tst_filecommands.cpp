// Also run: windows
// (the window's file, grey and caption commands meet files and pixels as compose does)
#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "caption/captionpainter.h"
#include "caption/captionscale.h"
#include "caption/fontfaces.h"
#include "picture/pictureformats.h"
#include "picture/picturememory.h"
#include "picture/picturesaver.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/scriptedwindow.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Vertical stripes ten pixels wide: columns 0–9 are green (30, 200, 30), 10–19 red (200, 30, 30),
// and so on across the width.
QImage stripes(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, (x / 10) % 2 ? qRgb(200, 30, 30) : qRgb(30, 200, 30));
    return picture;
}

// Reads up to the first bytes of a file for signature checks. It returns an empty array when the
// file cannot be opened, and an empty array fails any non-empty signature comparison.
QByteArray head(const QString &path, int bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

} // namespace

// Registers PictureStep so QTest data columns and QFETCH can hold it.
Q_DECLARE_METATYPE(PictureStep)

class TestFileCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        // All cases write into this one folder, so names are chosen per case or removed before
        // use.
        QVERIFY(m_folder.isValid());
    }

    void openTakesThePictureAndKeepsTheCaptionPosition_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format"); // empty: copy the stored GIF hint picture
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("captionScale"); // wider than the 248-pixel canvas: larger
        // 320 wide exceeds the 248-pixel canvas, so the caption style is scaled by 320 / 248 ≈
        // 1.29.
        QTest::newRow("jpeg") << "photo.jpg" << QByteArray("JPEG") << QSize(320, 240)
                              << 320.0 / 248;
        QTest::newRow("bitmap") << "photo.bmp" << QByteArray("BMP") << QSize(320, 240)
                                << 320.0 / 248;
        // PNG bytes under a .gif name: the content, not the extension, decides how the file reads.
        QTest::newRow("png, misleading name")
            << "photo.gif" << QByteArray("PNG") << QSize(320, 240) << 320.0 / 248;
        // The stored GIF is 200×30, narrower than the canvas, so the factor stays 1.0 rather than
        // shrinking; the name mixes Chinese and a space.
        QTest::newRow("gif") << "头像 照片.gif" << QByteArray() << QSize(200, 30) << 1.0;
    }

    void openTakesThePictureAndKeepsTheCaptionPosition()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(double, captionScale);
        const QString path = m_folder.filePath(name);
        if (format.isEmpty())
            QVERIFY(QFile::copy(QStringLiteral(":/hint.gif"), path));
        else
            QVERIFY(stripes(size.width(), size.height()).save(path, format.constData(), 100));
        ScriptedWindow harness;
        // On the start-up caption: a click, since a press there alone only
        // grabs it.
        QTest::mouseClick(harness.window.canvas()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        // fileAnswers queues the name the next file dialog returns.
        harness.dialogs->fileAnswers.push_back(path);
        harness.messages->answers << QMessageBox::Discard; // the moved caption is unsaved

        harness.click(&WindowControls::openButton);

        // The picture takes the file's size and carries no caption until text is typed.
        QCOMPARE(harness.surface().picture().size(), size);
        QCOMPARE(harness.surface().image(), harness.surface().picture()); // no caption yet
        // The only notice is the question about the unsaved moved caption; the open itself says
        // nothing.
        QCOMPARE(harness.messages->notices.size(), 1);
        QCOMPARE(harness.messages->notices[0].icon, QMessageBox::Question);
        QCOMPARE(harness.window.caption().position.x, 300);
        // Copied before the caption text is set, as the base for the expected image.
        const QImage opened = harness.surface().image().copy();
        harness.window.controls().captionEdit->setText(QStringLiteral("Hi"));
        // The caption lands where the press put it, 20 pixels in, whatever
        // face the system gives the caption's font.
        QImage expected = opened;
        // Painting the same text at the same point with the row's scaled style makes the expected
        // image from the same routine the window uses.
        paintCaptionText(expected, QPoint(20, 20), QStringLiteral("Hi"),
                         scaledCaptionStyle(harness.window.caption().style, captionScale));
        QCOMPARE(harness.surface().image(), expected);
        QCOMPARE(harness.surface().image().pixel(20, 20), qRgb(0, 0, 255));
    }

    void unreadablePictureIsToldAndChangesNothing()
    {
        const QString path = m_folder.filePath(QStringLiteral("notes.jpg"));
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("just some notes, not a picture\n");
        // Closed so the bytes are on disk before the open reads them.
        text.close();
        ScriptedWindow harness;
        const QImage before = harness.surface().image().copy();
        harness.dialogs->fileAnswers.push_back(path);

        harness.click(&WindowControls::openButton);

        QCOMPARE(harness.surface().image(), before);
        QCOMPARE(harness.messages->notices.size(), 1);
        QVERIFY(harness.messages->notices[0].text.contains(QDir::toNativeSeparators(path)));
    }

    // Filters of the save dialog: 0 JPEG, 1 bitmap, 2 PNG.
    void saveWritesTheFormatTheNameAsks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("signature");
        // A name with a known extension writes that format whatever filter is chosen; here filter
        // 0 is JPEG.
        QTest::newRow("bmp") << "out.bmp" << 0 << "out.bmp" << QByteArray("BM");
        QTest::newRow("jpg") << "out.jpg" << 0 << "out.jpg" << QByteArray("\xFF\xD8\xFF");
        QTest::newRow("png") << "out.png" << 0 << "out.png" << QByteArray("\x89PNG");
        // A .bmp name under the PNG filter still writes a bitmap.
        QTest::newRow("name's extension beats the filter")
            << "named.bmp" << 2 << "named.bmp" << QByteArray("BM");
        // Without an extension the filter picks the format, and its extension is appended to the
        // name.
        QTest::newRow("no extension, JPEG filter")
            << "plain" << 0 << "plain.jpg" << QByteArray("\xFF\xD8\xFF");
        QTest::newRow("no extension, bitmap filter")
            << "plain" << 1 << "plain.bmp" << QByteArray("BM");
        QTest::newRow("no extension, PNG filter")
            << "plain" << 2 << "plain.png" << QByteArray("\x89PNG");
        // A bare trailing dot counts as no extension: the PNG filter gives dotted.png, not
        // dotted..png.
        QTest::newRow("trailing dot") << "dotted." << 2 << "dotted.png" << QByteArray("\x89PNG");
        // An extension no format claims is kept as typed and written as a bitmap, even under the
        // PNG filter.
        QTest::newRow("other extension stays a bitmap")
            << "out.avatar" << 2 << "out.avatar" << QByteArray("BM");
        QTest::newRow("chinese and spaces")
            << "我的 头像.bmp" << 0 << "我的 头像.bmp" << QByteArray("BM");
    }

    void saveWritesTheFormatTheNameAsks()
    {
        QFETCH(QString, name);
        QFETCH(int, filter);
        QFETCH(QString, written);
        QFETCH(QByteArray, signature);
        const QString path = m_folder.filePath(written);
        // Both the written and the typed names are deleted first, so files from earlier rows
        // cannot satisfy the checks.
        QFile::remove(path);
        QFile::remove(m_folder.filePath(name));
        ScriptedWindow harness;
        harness.dialogs->fileAnswers.push_back(m_folder.filePath(name));
        harness.dialogs->filterAnswers.push_back(filter);

        harness.click(&WindowControls::saveButton);

        QCOMPARE(harness.window.dialog()->fileName(), path); // the next dialog starts there
        // When an extension was appended, nothing may appear under the typed name.
        if (written != name)
            QVERIFY(!QFile::exists(m_folder.filePath(name)));

        // BMP begins with BM, JPEG with FF D8 FF, PNG with 89 followed by PNG.
        QCOMPARE(head(path, signature.size()), signature);
        QVERIFY(harness.messages->notices.isEmpty());
        // A successful save leaves nothing unsaved and says nothing.
        QVERIFY(!harness.window.hasUnsavedChanges());
        const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), harness.surface().image().size());
        // JPEG is lossy, so only its size is compared; the other formats must match pixel for
        // pixel.
        if (signature != "\xFF\xD8\xFF")
            QCOMPARE(saved, harness.surface().image());
    }

    void formatsThatCannotBeWrittenAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("format");
        QTest::newRow("gif") << "out.gif"
                             << "GIF";
        QTest::newRow("heic") << "out.heic"
                              << "HEIC";
        QTest::newRow("tif") << "out.tif"
                             << "TIFF";
        // Capital letters in the name still select TIFF, so extension matching ignores case.
        QTest::newRow("tiff, capitals") << "OUT.TIFF"
                                        << "TIFF";
    }

    void formatsThatCannotBeWrittenAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, format);
        const QString path = m_folder.filePath(name);
        ScriptedWindow harness;
        // A caption change makes the work unsaved, so the refusal can be seen to leave it unsaved.
        harness.window.controls().captionEdit->setText(QStringLiteral("未保存"));
        harness.dialogs->fileAnswers.push_back(path);

        harness.click(&WindowControls::saveButton);

        QVERIFY(!QFile::exists(path));
        QCOMPARE(harness.messages->notices.size(), 1);
        const QString told = harness.messages->notices[0].text;
        QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
        // The notice names the format as the upper-case name followed by 图片.
        QVERIFY2(told.contains(format + QStringLiteral(" 图片")), qPrintable(told));
        QVERIFY(harness.window.hasUnsavedChanges());
    }

    // Saving into another folder leaves the open dialog where pictures were
    // last opened from.
    void openAndSaveKeepTheirOwnFolders()
    {
        ScriptedWindow harness;
        // The open dialog's folder and a file name are set beforehand, and the first save below
        // starts from neither.
        harness.window.dialog()->setFolder(FileDialogKind::Open, m_folder.path());
        harness.window.dialog()->setFileName(QStringLiteral("earlier.jpg"));
        QTemporaryDir out;
        const QString saved = QDir(out.path()).filePath(QStringLiteral("carried.bmp"));
        harness.dialogs->fileAnswers.push_back(saved);

        harness.click(&WindowControls::saveButton);
        harness.click(&WindowControls::openButton); // cancelled: the queue is empty
        harness.click(&WindowControls::saveButton); // cancelled too

        // Three requests in order: save, open, save.
        QCOMPARE(harness.dialogs->fileRequests.size(), 3);
        // The first save starts with no name at all.
        QCOMPARE(harness.dialogs->fileRequests[0].startName, QString());
        // The open dialog still starts in its own folder, not in the one just saved to.
        QCOMPARE(harness.dialogs->fileRequests[1].startName, m_folder.path());
        // The start-up picture, once saved, saves under its name again.
        QCOMPARE(harness.dialogs->fileRequests[2].startName, saved);
        QCOMPARE(harness.dialogs->fileRequests[2].startFilter, 1); // 位图文件
        // The open dialog starts on every picture the program reads: all
        // these where the build has every codec (the Windows build reads no
        // HEIC or AVIF), the extensions people meet and no alias.
        QStringList everyPicture{"*.jpg",  "*.jpeg", "*.bmp",  "*.png", "*.gif",
                                 "*.webp", "*.heic", "*.heif", "*.avif"};
        // Extensions of formats this build cannot read are dropped from the expected list, so the
        // expectation follows the build.
        for (const PictureFormatRow &row : pictureFormats())
            if (!row.readable())
                for (const QString &extension : row.extensions)
                    everyPicture.removeAll(QStringLiteral("*.") + extension);
        // The open dialog's first filter gathers every readable extension. The per-format filters
        // follow, JPEG first and then one listing *.bmp.
        QCOMPARE(harness.dialogs->fileRequests[1].nameFilters[0],
                 QStringLiteral("所有图片 (%1)").arg(everyPicture.join(QLatin1Char(' '))));
        QVERIFY(harness.dialogs->fileRequests[1].nameFilters[1].startsWith(QStringLiteral("JPEG")));
        QVERIFY(harness.dialogs->fileRequests[1].nameFilters[2].contains(QStringLiteral("*.bmp")));
        // The save dialog's first filter is JPEG, filter 0 in the save rows.
        QVERIFY(harness.dialogs->fileRequests[0].nameFilters[0].contains(QStringLiteral("*.jpg")));
    }

    void cancelledDialogsChangeNothing()
    {
        ScriptedWindow harness;
        const QImage before = harness.surface().image().copy();
        const QStringList filesBefore = QDir(m_folder.path()).entryList(QDir::Files);

        // No answers are queued, so both dialogs come back cancelled.
        harness.click(&WindowControls::openButton);
        harness.click(&WindowControls::saveButton);

        QCOMPARE(harness.surface().image(), before);
        QVERIFY(harness.messages->notices.isEmpty());
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), filesBefore);
    }

    // Each step that needs a picture's worth of memory says so in its own
    // words and leaves the window showing what it showed.
    void shortOfMemoryIsToldAndKeepsThePicture_data()
    {
        QTest::addColumn<PictureStep>("step");
        QTest::addColumn<QString>("words");
        // Each row fails the step its command needs: DecodeTarget for open, Grey for
        // black-and-white and Clipboard for copy; each message names its own command.
        QTest::newRow("open") << PictureStep::DecodeTarget
                              << QStringLiteral("内存不足，无法打开这么大的图片");
        QTest::newRow("black-and-white")
            << PictureStep::Grey << QStringLiteral("内存不足，无法把图片变成黑白");
        QTest::newRow("copy to the clipboard")
            << PictureStep::Clipboard << QStringLiteral("内存不足，无法复制图片");
    }

    void shortOfMemoryIsToldAndKeepsThePicture()
    {
        QFETCH(PictureStep, step);
        QFETCH(QString, words);
        const QString path = m_folder.filePath(QStringLiteral("short.png"));
        QVERIFY(stripes(320, 240).save(path, "PNG"));
        ScriptedWindow harness;
        // A fresh ScriptedClipboard is installed and a pointer kept, so the copy row can show that
        // nothing reached it.
        auto clipboard = std::make_unique<ScriptedClipboard>();
        ScriptedClipboard *copied = clipboard.get();
        harness.window.setClipboard(std::move(clipboard));
        harness.dialogs->fileAnswers.push_back(path);
        const QImage before = harness.surface().image().copy();

        {
            // The shortage lasts only for the command inside the braces, so the checks after it
            // run with memory restored.
            SimulatedMemoryShortage shortage(step);
            if (step == PictureStep::DecodeTarget)
                harness.click(&WindowControls::openButton);
            else if (step == PictureStep::Grey)
                harness.click(&WindowControls::grayButton);
            else
                harness.window.copyPicture();
        }

        QCOMPARE(harness.surface().image(), before);
        QCOMPARE(harness.messages->notices.size(), 1);
        QVERIFY2(harness.messages->notices[0].text.contains(words),
                 qPrintable(harness.messages->notices[0].text));
        QVERIFY(copied->copied.isEmpty());
    }

    void failedSaveIsTold()
    {
        ScriptedWindow harness;
        // The folders in this path do not exist, so the write fails.
        harness.dialogs->fileAnswers.push_back(m_folder.filePath("missing/folder/out.bmp"));

        harness.click(&WindowControls::saveButton);

        QCOMPARE(harness.messages->notices.size(), 1);
        // The notice names the file it could not write.
        QVERIFY(harness.messages->notices[0].text.contains(QStringLiteral("out.bmp")));
        QVERIFY(!harness.window.hasUnsavedChanges()); // nothing changed since start
    }

    void aSaveCutShortKeepsTheOldFileAndIsTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("atTheLastByte"); // else at the first
        // Three formats, each cut at the first and at the last byte: six rows in all.
        for (const char *name : {"kept.bmp", "kept.jpg", "kept.png"}) {
            QTest::addRow("%s, first byte", name) << QString::fromLatin1(name) << false;
            QTest::addRow("%s, last byte", name) << QString::fromLatin1(name) << true;
        }
    }

    // The disk refuses the new picture's bytes from the first or the last
    // one on, as a disk that fills up during the save would: the picture
    // saved before stays byte for byte, the message names the file and the
    // reason, and the work still counts as unsaved.
    void aSaveCutShortKeepsTheOldFileAndIsTold()
    {
#ifdef Q_OS_WIN
        // Setting a limit on the size of a process's files exists only on POSIX.
        QSKIP("the limit on a process's file size is POSIX");
#else
        QFETCH(QString, name);
        QFETCH(bool, atTheLastByte);
        ScriptedWindow harness;
        // The data tag goes into the name so each row writes its own file.
        const QString path = m_folder.filePath(QStringLiteral("cut-") + QTest::currentDataTag() +
                                               QLatin1Char('-') + name);
        harness.dialogs->fileAnswers.push_back(path);
        // The first save writes the file whose bytes must survive the failed second one.
        harness.click(&WindowControls::saveButton);
        const QByteArray before = fixtures::readFile(path);
        QVERIFY(!before.isEmpty());
        // New caption text makes the work unsaved and makes the next image differ from the saved
        // one.
        harness.window.controls().captionEdit->setText(QStringLiteral("新的文字"));
        // The number of bytes the second save would write, from the same encoder and the format
        // the name selects.
        const qint64 size =
            encodePicture(harness.surface().image(), saveFormatForName(path)).size();
        QVERIFY(size > 0);

        harness.dialogs->fileAnswers.push_back(path);
        {
            // A limit of size − 1 refuses only the last byte, and 0 refuses the first; the limit
            // ends with the block.
            const FileSizeLimit limited(atTheLastByte ? size - 1 : 0);
            QVERIFY(limited.active());
            harness.click(&WindowControls::saveButton);
        }

        // The old file must be byte for byte as it was, despite the write that was cut short.
        QCOMPARE(fixtures::readFile(path), before);
        QCOMPARE(harness.messages->notices.size(), 1);
        const QString told = harness.messages->notices[0].text;
        QVERIFY2(told.contains(QDir::toNativeSeparators(path)), qPrintable(told));
        // The notice must give the reason as well, here the maximum file size.
        QVERIFY2(told.contains(QStringLiteral("最大文件大小")), qPrintable(told));
        QVERIFY(harness.window.hasUnsavedChanges());
#endif
    }

    void closingAsksOnlyWhenSomethingIsUnsaved_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveConfirmed");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("questions");
        // An unchanged window closes with no question, and its queued answer is never used.
        QTest::newRow("unchanged closes at once") << false << 0 << false << true << 0;
        QTest::newRow("changed, cancel") << true << int(QMessageBox::Cancel) << false << false << 1;
        QTest::newRow("changed, discard")
            << true << int(QMessageBox::Discard) << false << true << 1;
        // Save with a file name queued writes on-close.png and then closes.
        QTest::newRow("changed, save") << true << int(QMessageBox::Save) << true << true << 1;
        // Save is chosen but no file name is queued, so the save dialog cancels and the window
        // stays open.
        QTest::newRow("changed, save cancelled")
            << true << int(QMessageBox::Save) << false << false << 1;
    }

    void closingAsksOnlyWhenSomethingIsUnsaved()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, saveConfirmed);
        QFETCH(bool, closes);
        QFETCH(int, questions);
        ScriptedWindow harness;
        harness.window.show();
        if (changed)
            harness.window.controls().captionEdit->setText(QStringLiteral("新的"));
        // Pushed in every row, even where no question is expected.
        harness.messages->answers.push_back(QMessageBox::StandardButton(answer));
        const QString target = m_folder.filePath(QStringLiteral("on-close.png"));
        // Removed first so an earlier row's file cannot make exists() true.
        QFile::remove(target);
        if (saveConfirmed)
            harness.dialogs->fileAnswers.push_back(target);

        // close() returns whether the window accepted closing.
        const bool closed = harness.window.close();

        QCOMPARE(closed, closes);
        QCOMPARE(harness.messages->notices.size(), questions);
        // The file exists only when the save dialog was given a name.
        QCOMPARE(QFile::exists(target), saveConfirmed);
    }

private:
    // One temporary folder for every case, removed with the test object.
    QTemporaryDir m_folder;
};

// Builds the application object and runs the private slots in order, each _data slot feeding its
// namesake.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
