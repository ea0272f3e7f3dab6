/*
 * Checks how the main window takes pictures from drags and pastes and puts its composed image on
 * the clipboard, all through a ScriptedWindow. dragEnter and drop deliver QMimeData, and pressCtrl
 * sends Ctrl+V or Ctrl+C. The harness records clipboard reads, copied images and every notice
 * shown. initTestCase writes a real 90×70 PNG and a text file named notes.jpg into one temporary
 * folder shared by all cases. Pastes read clipboard->held unless a case swaps in a QtClipboard,
 * which reads the system clipboard. Each case checks both the picture and that notices appear only
 * where a reason is due.
 */
#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/mainwindow.h"
#include "app/qtclipboard.h"
#include "caption/fontfaces.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/scriptedwindow.h"

#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QIODevice>
#include <QLineEdit>
#include <QMimeData>
#include <QPoint>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>

namespace {

// One size for every fixture picture, so a successful open or paste shows as a canvas scaled size
// of 90×70.
const QSize pictureSize(90, 70);

// Picture data as other programs put it on the clipboard or in a drag.
std::unique_ptr<QMimeData> mimeData(const QString &format, const QByteArray &bytes)
{
    auto data = std::make_unique<QMimeData>();
    // An empty format gives a QMimeData carrying no formats at all.
    if (!format.isEmpty())
        data->setData(format, bytes);
    return data;
}

// Encodes a real 16×16 JPEG, then rewrites its height and width to 60000 each. The header still
// parses, but it claims 60000 × 60000 pixels, and the paste notice must quote that size.
QByteArray giantJpeg()
{
    QByteArray jpeg = fixtures::encode(fixtures::quadrants(16, 16), "jpeg");
    // In the JPEG layout the baseline frame marker FF C0 is followed by a two-byte length and a
    // one-byte precision. The big-endian height therefore sits at offset 5 and the width at 7.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian(quint16(60000), jpeg.data() + frame + 5);
    qToBigEndian(quint16(60000), jpeg.data() + frame + 7);
    return jpeg;
}

} // namespace

class TestDropAndPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        // The folder lives as long as the test object, so the files written here serve every case.
        QVERIFY(m_folder.isValid());
        QVERIFY(fixtures::quadrants(pictureSize.width(), pictureSize.height())
                    .save(m_folder.filePath(QStringLiteral("dropped photo.png"))));
        // Text under a picture's extension, for cases where the content and not the name must
        // decide.
        QFile notes(m_folder.filePath(QStringLiteral("notes.jpg")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("a shopping list, not a picture\n");
    }

    void onlyLocalFilesMayBeDragged_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const QUrl photo =
            QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("dropped photo.png")));
        const QUrl web(QStringLiteral("https://example.com/photo.png"));
        QTest::newRow("local file") << QList<QUrl>{photo} << QString() << true;
        // A list is accepted when any entry is a local file, even one after a web address.
        QTest::newRow("web address, then local file")
            << QList<QUrl>{web, photo} << QString() << true;
        QTest::newRow("web address") << QList<QUrl>{web} << QString() << false;
        // Text that looks like a path is not taken as a file.
        QTest::newRow("text") << QList<QUrl>{} << QStringLiteral("/pictures/photo.png") << false;
        QTest::newRow("nothing") << QList<QUrl>{} << QString() << false;
    }

    void onlyLocalFilesMayBeDragged()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);
        ScriptedWindow harness;
        QVERIFY(harness.showActive());
        // copy() detaches the reference from the canvas's buffer, so later drawing cannot change
        // it.
        const QImage before = harness.canvas()->surface().picture().copy();

        // dragEnter reports acceptance; drop returns the action handed back to the source.
        QCOMPARE(harness.dragEnter(&data), accepted);
        // A file manager deletes the original after a move.
        QCOMPARE(harness.drop(&data), accepted ? Qt::CopyAction : Qt::IgnoreAction);

        // An open from a drop happens later on the event loop, so QTRY_COMPARE waits until the
        // canvas reaches the picture's size.
        if (accepted)
            QTRY_COMPARE(harness.canvas()->transform().scaledSize(), pictureSize);
        else
            QCOMPARE(harness.canvas()->surface().picture(), before);
        // No row, accepted or refused, yields a notice: a refused drag is ignored without a word.
        QVERIFY(harness.messages->notices.isEmpty());
    }

    void droppedNonPictureIsToldAndChangesNothing()
    {
        const QString path = m_folder.filePath(QStringLiteral("notes.jpg"));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        ScriptedWindow harness;
        QVERIFY(harness.showActive());
        const QImage before = harness.canvas()->surface().picture().copy();

        QVERIFY(harness.dragEnter(&data)); // the content is judged on the drop
        QCOMPARE(harness.drop(&data), Qt::CopyAction);

        // The notice must name the file with the platform's native separators.
        QTRY_COMPARE(harness.messages->notices.size(), 1);
        QVERIFY(harness.messages->notices[0].text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(harness.canvas()->surface().picture(), before);
    }

    // What a file manager copies or drags is a list of file addresses: the
    // first picture among them opens, with a note when there were others;
    // a list of no picture is refused naming the file. A picture dragged
    // as data (from a browser) is taken as a paste.
    void copiedFilesAndDroppedDataOpenTheirPicture_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("format"); // picture data instead of files
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("told"); // empty: nothing said
        const QString photo = QStringLiteral("dropped photo.png");
        const QString notes = QStringLiteral("notes.jpg");
        // Each row is made twice, once as a drop and once as a paste, so both paths are held to
        // the same outcome.
        for (const bool dropped : {false, true}) {
            const char *how = dropped ? "dropped" : "pasted";
            QTest::addRow("%s: one picture file", how)
                << dropped << QStringList{photo} << QString() << true << QString();
            // notes.jpg comes first and is passed over. The picture after it opens, and the notice
            // counts the one file left unopened ("the other 1 file was not opened").
            QTest::addRow("%s: notes, then a picture", how)
                << dropped << QStringList{notes, photo} << QString() << true
                << QStringLiteral("其余 1 个文件没有打开");
            // With no picture in the list, the notice names the refused file.
            QTest::addRow("%s: notes only", how)
                << dropped << QStringList{notes} << QString() << false << notes;
            // No file list here, only PNG bytes under a MIME type, as a browser drag gives.
            QTest::addRow("%s: png data", how)
                << dropped << QStringList{} << QStringLiteral("image/png") << true << QString();
        }
    }

    void copiedFilesAndDroppedDataOpenTheirPicture()
    {
        QFETCH(bool, dropped);
        QFETCH(QStringList, files);
        QFETCH(QString, format);
        QFETCH(bool, opens);
        QFETCH(QString, told);
        ScriptedWindow harness;
        QVERIFY(harness.showActive());
        // Held by unique_ptr because the paste path hands ownership to clipboard->held.
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString &file : files)
            urls.append(QUrl::fromLocalFile(m_folder.filePath(file)));
        if (!urls.isEmpty())
            data->setUrls(urls);
        const QImage picture = fixtures::quadrants(pictureSize.width(), pictureSize.height());
        // The bytes encode the same picture that the comparison below expects the canvas to hold.
        if (!format.isEmpty())
            data->setData(format, fixtures::encode(picture, "png"));
        const QImage before = harness.canvas()->surface().picture().copy();

        if (dropped) {
            QVERIFY(harness.dragEnter(data.get()));
            QCOMPARE(harness.drop(data.get()), Qt::CopyAction);
        } else {
            // The clipboard owns the data from here; Ctrl+V on the canvas reads it.
            harness.clipboard->held = std::move(data);
            harness.pressCtrl(harness.canvas(), Qt::Key_V);
        }

        // QTRY_COMPARE covers the dropped rows, whose open arrives later.
        if (opens)
            QTRY_COMPARE(harness.canvas()->surface().picture(), picture);
        if (told.isEmpty()) {
            QTest::qWait(20); // a drop's open waits for the event loop
            QVERIFY(harness.messages->notices.isEmpty());
        } else {
            QTRY_COMPARE(harness.messages->notices.size(), 1);
            QVERIFY2(harness.messages->notices[0].text.contains(told),
                     qPrintable(harness.messages->notices[0].text));
        }
        // Refused rows must leave the canvas exactly as it was.
        if (!opens)
            QCOMPARE(harness.canvas()->surface().picture(), before);
    }

    void pasteTakesAPictureOrTellsWhy_data()
    {
        QTest::addColumn<QString>("format"); // empty: an empty clipboard
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("told"); // empty: pasted
        const QImage picture = fixtures::quadrants(pictureSize.width(), pictureSize.height());
        QTest::newRow("png") << "image/png" << fixtures::encode(picture, "png") << "";
        QTest::newRow("bitmap") << "image/bmp" << fixtures::encode(picture, "bmp") << "";
        // An empty format leaves clipboard->held unset, which is the empty clipboard case.
        QTest::newRow("empty clipboard") << "" << QByteArray() << "剪贴板是空的";
        QTest::newRow("text only") << "text/plain" << QByteArray("hello") << "剪贴板里没有图片";
        // A correct PNG signature followed by junk, so the data is recognised as PNG and then
        // fails to decode.
        QTest::newRow("damaged png")
            << "image/png" << QByteArray("\x89PNG\r\n\x1a\nbroken") << "无法粘贴";
        // Refused for size before any decode of 60000 × 60000 pixels; the notice quotes the
        // dimensions.
        QTest::newRow("too large") << "image/jpeg" << giantJpeg() << "60000 × 60000 像素";
    }

    void pasteTakesAPictureOrTellsWhy()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, told);
        ScriptedWindow harness;
        QVERIFY(harness.showActive());
        if (!format.isEmpty())
            harness.clipboard->held = mimeData(format, bytes);
        const QImage before = harness.canvas()->surface().picture().copy();

        harness.pressCtrl(harness.canvas(), Qt::Key_V);

        // Ctrl+V reads the clipboard exactly once, whatever it holds or lacks.
        QCOMPARE(harness.clipboard->reads, 1);
        if (told.isEmpty()) {
            QVERIFY(harness.messages->notices.isEmpty());
            // Unlike a drop, a paste has finished before pressCtrl returns, so plain QCOMPARE
            // suffices.
            QCOMPARE(harness.canvas()->transform().scaledSize(), pictureSize);
            QCOMPARE(harness.canvas()->surface().picture(),
                     fixtures::quadrants(pictureSize.width(), pictureSize.height()));
        } else {
            QCOMPARE(harness.messages->notices.size(), 1);
            QVERIFY2(harness.messages->notices[0].text.contains(told),
                     qPrintable(harness.messages->notices[0].text));
            QCOMPARE(harness.canvas()->surface().picture(), before);
        }
    }

    // Screenshot tools may offer only Qt's decoded image; its transparency
    // is laid on white, as for a file.
    void pasteTakesADecodedImageFromTheSystemClipboard()
    {
        // A 40×30 fully transparent image with one opaque blue pixel goes on the real system
        // clipboard.
        QImage shot(40, 30, QImage::Format_ARGB32);
        shot.fill(qRgba(0, 0, 0, 0));
        shot.setPixel(5, 5, qRgb(20, 40, 220));
        QGuiApplication::clipboard()->setImage(shot);
        ScriptedWindow harness;
        QVERIFY(harness.showActive());
        // The switch to QtClipboard comes after showing, so this Ctrl+V reads the system clipboard
        // instead of clipboard->held.
        harness.window.setClipboard(std::make_unique<QtClipboard>());

        harness.pressCtrl(harness.canvas(), Qt::Key_V);

        QVERIFY(harness.messages->notices.isEmpty());
        QCOMPARE(harness.canvas()->transform().scaledSize(), shot.size());
        // The opaque pixel keeps its colour, while transparent (0, 0) comes out white, the colour
        // it is laid on.
        QCOMPARE(harness.canvas()->surface().picture().pixel(5, 5), qRgb(20, 40, 220));
        QCOMPARE(harness.canvas()->surface().picture().pixel(0, 0), qRgb(255, 255, 255));
    }

    void copyPutsTheComposedImageOnTheClipboard()
    {
        ScriptedWindow harness;
        QVERIFY(harness.showActive());
        // A caption makes the composed image differ from the bare picture, so the comparison shows
        // the copy is the composed one.
        harness.window.controls().captionEdit->setText(QStringLiteral("复制"));
        harness.window.setClipboard(std::make_unique<QtClipboard>());
        // Cleared first so a stale image cannot satisfy the comparison.
        QGuiApplication::clipboard()->clear();

        harness.pressCtrl(harness.canvas(), Qt::Key_C);

        const QImage composed = harness.canvas()->surface().image();
        QVERIFY(composed != harness.canvas()->surface().picture()); // the caption is in it
        // The system clipboard may return another format, so it is converted before comparing.
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 composed);
    }

    void copyLeavesTheCanvasImageUnshared()
    {
        ScriptedWindow harness;
        QVERIFY(harness.showActive());

        harness.pressCtrl(harness.canvas(), Qt::Key_C);

        // Exactly one image is recorded. Equal pixels but different bits show it owns its own
        // buffer rather than sharing the canvas image's.
        QCOMPARE(harness.clipboard->copied.size(), 1);
        const QImage &copied = harness.clipboard->copied.constFirst();
        QCOMPARE(copied, harness.canvas()->surface().image());
        QVERIFY(copied.constBits() != harness.canvas()->surface().image().constBits());
    }

    // The read-only address box matters most: it lets Ctrl+V through to any
    // window-wide shortcut.
    void textBoxesKeepTheirOwnCopyAndPaste_data()
    {
        // editable picks the caption box and expects its paste to take effect; the read-only
        // address box must ignore it.
        QTest::addColumn<bool>("editable");
        QTest::newRow("caption box") << true;
        QTest::newRow("address box") << false;
    }

    void textBoxesKeepTheirOwnCopyAndPaste()
    {
        QFETCH(bool, editable);
        ScriptedWindow harness;
        QVERIFY(harness.showActive());
        const WindowControls &controls = harness.window.controls();
        if (editable)
            pasteAndCopyIn(harness, controls.captionEdit, true);
        else
            pasteAndCopyIn(harness, controls.addressEdit, false);
    }

private:
    template <typename Box> void pasteAndCopyIn(ScriptedWindow &harness, Box *target, bool editable)
    {
        QVERIFY(target);
        // Text on the system clipboard, so both boxes paste and copy through their own text
        // handling.
        QGuiApplication::clipboard()->setText(QStringLiteral("粘贴的字"));
        const QImage before = harness.canvas()->surface().picture().copy();
        // The pointer crosses the canvas so that hovering falls under the zero-reads check too.
        QTest::mouseMove(harness.canvas()->viewport(), QPoint(10, 10));
        // Only the editable box is emptied; the read-only box keeps its text for the comparison.
        if (editable)
            target->clear();
        const QString textBefore = target->text();

        // Selecting all makes Ctrl+V replace the whole text in the editable box and makes Ctrl+C
        // copy the whole text from either box.
        target->selectAll();
        harness.pressCtrl(target, Qt::Key_V);
        target->selectAll();
        harness.pressCtrl(target, Qt::Key_C);

        // The read-only box ignores the paste, yet its copy still puts its own text on the
        // clipboard.
        QCOMPARE(target->text(), editable ? QStringLiteral("粘贴的字") : textBefore);
        QCOMPARE(QGuiApplication::clipboard()->text(), target->text());
        QCOMPARE(harness.canvas()->surface().picture(), before);
        QCOMPARE(harness.clipboard->reads, 0); // not at start, focus, hover or a text paste
        // Ctrl+C inside a box copies text only, never the window's picture.
        QVERIFY(harness.clipboard->copied.isEmpty());
        QVERIFY(harness.messages->notices.isEmpty());
    }

    // Removed with its files when the test object is destroyed.
    QTemporaryDir m_folder;
};

// Builds the application object and runs the private slots in order, each _data slot feeding its
// namesake.
QTEST_MAIN(TestDropAndPaste)
#include "tst_dropandpaste.moc"
