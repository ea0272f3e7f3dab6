/*
 * Walks the format table row by row and checks each lookup derived from it against that row's own
 * fields. It then checks the table as a whole for overlapping rows, and checks the open dialog's
 * leading entry and the writable list's first names.
 */
#include "picture/formatsniffer.h"
#include "picture/pictureformats.h"

#include <QSet>
#include <QTest>

// The one table of formats and what is derived from it: every row's
// signatures are sniffed as that format, its extensions lead back to it,
// and the dialogs, the MIME types and the words list exactly the rows that
// are read or written.
class TestPictureFormats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyRowIsFoundByItsSignatureAndExtensions_data()
    {
        QTest::addColumn<int>("row");
        // One data row per table row, tagged with the row's name so a failure says which format
        // broke.
        for (int i = 0; i < pictureFormats().size(); ++i)
            QTest::newRow(pictureFormats()[i].name) << i;
    }

    void everyRowIsFoundByItsSignatureAndExtensions()
    {
        QFETCH(int, row);
        const PictureFormatRow &format = pictureFormats()[row];
        QVERIFY(!format.signatures.isEmpty());
        for (const FormatSignature &signature : format.signatures) {
            // The signature is placed at its offset after zero bytes, then followed by 64 bytes of
            // filler, so a sniffer reading past the signature still finds data.
            QByteArray head(signature.offset, '\0');
            head += signature.bytes;
            head += QByteArray(64, '\x01');
            const SniffedFormat sniffed = sniffFormat(head);
            // An unreadable row must still be recognised, as Foreign with the row's name.
            if (format.readable()) {
                QCOMPARE(sniffed.format, format.format);
            } else {
                QCOMPARE(sniffed.format, PictureFormat::Foreign);
                QCOMPARE(sniffed.foreignName, QString::fromLatin1(format.name));
            }
        }
        for (const QString &extension : format.extensions) {
            QCOMPARE(formatRowForExtension(extension), &format);
            // Lookup must ignore a leading dot and letter case, so "jpg" and ".JPG" find the same
            // row.
            QCOMPARE(formatRowForExtension(QLatin1Char('.') + extension.toUpper()), &format);
        }
        QCOMPARE(formatRow(format.format), &format);

        // Only the first extension and the first MIME type are checked against the derived lists.
        const QString firstPattern = QStringLiteral("*.") + format.extensions.first();
        QCOMPARE(openDialogFilter().contains(firstPattern), format.readable());
        QCOMPARE(saveDialogFilter().contains(firstPattern), format.writable());
        QCOMPARE(readableMimeTypes().contains(format.mimeTypes.first()), format.readable());
        QCOMPARE(readableFormatNames().contains(QString::fromLatin1(format.name)),
                 format.readable());
        QCOMPARE(writableExtensionNames().contains(QLatin1Char('.') + format.extensions.first()),
                 format.writable());
    }

    // No two rows claim one extension or one signature.
    void rowsDoNotOverlap()
    {
        QSet<QString> extensions;
        QSet<QByteArray> signatures;
        for (const PictureFormatRow &row : pictureFormats()) {
            for (const QString &extension : row.extensions) {
                QVERIFY2(!extensions.contains(extension), qPrintable(extension));
                extensions.insert(extension);
            }
            for (const FormatSignature &signature : row.signatures) {
                // Offset and bytes together form the key, so one byte run at two offsets counts as
                // two signatures.
                const QByteArray key = QByteArray::number(signature.offset) + signature.bytes;
                QVERIFY2(!signatures.contains(key), key.constData());
                signatures.insert(key);
            }
        }
    }

    void theOpenDialogStartsWithEveryReadablePicture()
    {
        // Entries are separated by '|'. Part 0 is the group's label and part 1 its ';'-separated
        // patterns.
        const QStringList parts = openDialogFilter().split(QLatin1Char('|'));
        QCOMPARE(parts.first(), QStringLiteral("所有图片"));
        for (const char *extension : {"jpg", "png", "bmp", "gif"})
            QVERIFY(parts[1]
                        .split(QLatin1Char(';'))
                        .contains(QStringLiteral("*.") + QLatin1String(extension)));
        // Writable extensions are joined with '、' and must begin with the JPEG names.
        QCOMPARE(writableExtensionNames().startsWith(QStringLiteral(".jpg、.jpeg")), true);
    }
};

QTEST_GUILESS_MAIN(TestPictureFormats)
#include "tst_pictureformats.moc"
