/*
 * Checks which stored banner a screen of a given pixel ratio is shown: each row names the ratio,
 * the scale it should round up to and the resource name at that scale. The test then loads that
 * resource itself and compares it with what ScreenAsset hands back.
 */
#include "app/screenasset.h"

#include <QSize>
#include <QSizeF>
#include <QTest>

// Which of the stored pictures a screen of some pixel ratio is shown.
class TestScreenAsset : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesTheSmallestScaleAtLeastTheRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1.0 << 1.0 << ":/banner.gif";
        // 1.25 lies between the 1x and 1.5x pictures and is rounded up to 1.5; 3 is above every
        // stored scale, so the largest, 2, is taken.
        QTest::newRow("1.25") << 1.25 << 1.5 << ":/banner@1.5x.gif";
        QTest::newRow("1.5") << 1.5 << 1.5 << ":/banner@1.5x.gif";
        QTest::newRow("1.75") << 1.75 << 2.0 << ":/banner@2x.gif";
        QTest::newRow("2") << 2.0 << 2.0 << ":/banner@2x.gif";
        QTest::newRow("3: the largest there is") << 3.0 << 2.0 << ":/banner@2x.gif";
    }

    void takesTheSmallestScaleAtLeastTheRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(qreal, scale);
        QFETCH(QString, name);
        ScreenAsset banner(QStringLiteral(":/banner.gif"));

        QCOMPARE(ScreenAsset::scaleFor(ratio), scale);
        QCOMPARE(ScreenAsset::nameAt(banner.name(), scale), name);
        const QImage shown = banner.forRatio(ratio);
        // Converted to the shown image's format so the comparison is on pixels, not on how they
        // are stored.
        QImage stored = QImage(name).convertToFormat(shown.format());
        stored.setDevicePixelRatio(scale);
        QCOMPARE(shown, stored);
        QCOMPARE(shown.devicePixelRatio(), scale);
        // The device-independent size stays 500 by 300 at every scale, so the 2x picture must hold
        // 1000 by 600 pixels.
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(500, 300));
        QCOMPARE(banner.size(), QSize(500, 300));
    }
};

QTEST_GUILESS_MAIN(TestScreenAsset)
#include "tst_screenasset.moc"
