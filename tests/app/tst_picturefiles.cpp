#include "app/picturefiles.h"
#include "language/translations.h"

#include <QDir>
#include <QTest>

// The name the save dialog suggests and the one the title shows, by where
// the picture came from.
class TestPictureFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void avatarIsNamedAfterItsPhoto_data()
    {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("jpg") << "/photos/beach.jpg"
                             << "/photos/beach-头像.jpg";
        QTest::newRow("capitals and .jpeg kept") << "/photos/IMG_01.JPEG"
                                                 << "/photos/IMG_01-头像.JPEG";
        QTest::newRow("png") << "/p/a.png"
                             << "/p/a-头像.png";
        QTest::newRow("bmp") << "/p/scan.bmp"
                             << "/p/scan-头像.bmp";
        QTest::newRow("gif cannot be written: png") << "/p/anim.gif"
                                                    << "/p/anim-头像.png";
        QTest::newRow("only the last dot ends the name") << "/p/2024.06.01 trip.jpg"
                                                         << "/p/2024.06.01 trip-头像.jpg";
        QTest::newRow("no extension: png") << "/p/photo"
                                           << "/p/photo-头像.png";
        QTest::newRow("Chinese name") << "/相册/我的照片.jpg"
                                      << "/相册/我的照片-头像.jpg";
    }

    void avatarIsNamedAfterItsPhoto()
    {
        QFETCH(QString, photo);
        QFETCH(QString, suggested);

        QCOMPARE(PictureFiles::avatarNameFor(photo), suggested);
    }

    void englishNamesAnAvatarSo()
    {
        const Translations english(Language::English);

        QCOMPARE(PictureFiles::avatarNameFor(QStringLiteral("/photos/beach.jpg")),
                 QStringLiteral("/photos/beach-avatar.jpg"));
        QCOMPARE(PictureFiles::titlePath({}), QStringLiteral("Untitled"));
    }

    // The save dialog starts beside the photo, or on the file the picture
    // was saved as, or in the save folder for a picture from no file; a
    // cut-out goes by its photo's name, never by what the photo was saved
    // as, and undo's pictures keep their own.
    void saveStartsWhereThePictureBelongs()
    {
        PictureFiles files;
        files.opened(1, QStringLiteral("/photos/beach.jpg"));
        files.cutFrom(2, 1);
        files.pasted(3);
        files.cutFrom(4, 3);
        files.saved(5, QStringLiteral("/out/mine.png"));
        files.cutFrom(6, 5);
        const QString saveFolder = QStringLiteral("/out");

        QCOMPARE(PictureFiles::saveStart(files.fileOf(1), saveFolder),
                 QStringLiteral("/photos/beach-头像.jpg"));
        QCOMPARE(PictureFiles::saveStart(files.fileOf(2), saveFolder),
                 QStringLiteral("/photos/beach-头像.jpg"));
        QCOMPARE(PictureFiles::saveStart(files.fileOf(3), saveFolder), saveFolder);
        QCOMPARE(PictureFiles::saveStart(files.fileOf(4), saveFolder), saveFolder);
        QCOMPARE(PictureFiles::saveStart(files.fileOf(5), saveFolder),
                 QStringLiteral("/out/mine.png"));
        QCOMPARE(PictureFiles::saveStart(files.fileOf(6), saveFolder),
                 QStringLiteral("/out/mine-头像.png"));
        QCOMPARE(PictureFiles::saveStart(files.fileOf(7), saveFolder), saveFolder);
        QVERIFY(!files.fileOf(7));
        QCOMPARE(PictureFiles::titlePath(*files.fileOf(3)), QStringLiteral("未命名"));
        QCOMPARE(PictureFiles::titlePath(*files.fileOf(2)), QStringLiteral("/photos/beach.jpg"));
    }
};

QTEST_GUILESS_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
