/*
 * Checks the single progress line for a batch: done/total, the failure count, the time used, and
 * an estimate of the time left that appears only once at least one file is done.
 */
#include "compose/composeprogress.h"

#include <QTest>

class TestComposeProgress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineShowsCountsTimeAndEstimate_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("total");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("line");
        // The estimate is the mean time per finished file times the files left. 4000 ms / 3 × 7 ≈
        // 9.3 s shows as 0:09. 65400 ms / 50 × 150 = 196.2 s shows as 3:16. 3 700 000 ms is
        // 1:01:40, and 2 more files at that pace give 2:03:20.
        QTest::newRow("nothing done yet: no estimate")
            << 0 << 0 << 10 << qint64(300) << "0/10，失败 0，用时 0:00";
        QTest::newRow("estimate from the pace so far")
            << 3 << 1 << 10 << qint64(4000) << "3/10，失败 1，用时 0:04，预计还需 0:09";
        QTest::newRow("minutes") << 50 << 2 << 200 << qint64(65'400)
                                 << "50/200，失败 2，用时 1:05，预计还需 3:16";
        QTest::newRow("hours") << 1 << 0 << 3 << qint64(3'700'000)
                               << "1/3，失败 0，用时 1:01:40，预计还需 2:03:20";
    }

    void lineShowsCountsTimeAndEstimate()
    {
        QFETCH(int, done);
        QFETCH(int, failed);
        QFETCH(int, total);
        QFETCH(qint64, elapsed);
        QFETCH(QString, line);
        QCOMPARE(progressLine(done, failed, total, elapsed), line);
    }
};

QTEST_APPLESS_MAIN(TestComposeProgress)
#include "tst_composeprogress.moc"
