/*
 * Checks MemoryAdmission, which decides whether a file's estimated memory need may start beside
 * the files already running under a byte budget. One test starts a fixed set of needs and asks
 * fits for one more. The other replays a whole batch through fits, start and finish with a limited
 * number of workers, and records the peak memory in use and the most files running together.
 */
#include "compose/memoryadmission.h"

#include <QTest>

#include <vector>

namespace {

// Written as qint64 so that products such as 4096 * MiB do not overflow int.
constexpr qint64 MiB = 1024 * 1024;

using Needs = std::vector<qint64>;

// Runs a batch of files with the given needs on this many workers, each
// file finishing in the order it started, and returns the most memory the
// files in work held at once and how many ran together at most.
struct Replay
{
    // Highest value of inUse() seen just after a start.
    qint64 peak = 0;
    // Highest value of running() seen just after a start.
    int mostAtOnce = 0;
    // How many files were admitted in all. A stall leaves this below the batch size.
    int started = 0;
};

Replay replayBatch(qint64 budget, const Needs &needs, int workers)
{
    MemoryAdmission admission(budget);
    Replay replay;
    std::vector<qint64> running;
    size_t next = 0;
    // Admits as many waiting files as the worker limit and fits allow, in order, then finishes the
    // oldest running file and tries again. A file that does not fit blocks the ones after it.
    while (next < needs.size() || !running.empty()) {
        while (next < needs.size() && int(running.size()) < workers &&
               admission.fits(needs[next])) {
            admission.start(needs[next]);
            running.push_back(needs[next++]);
            ++replay.started;
            replay.peak = std::max(replay.peak, admission.inUse());
            replay.mostAtOnce = std::max(replay.mostAtOnce, admission.running());
        }
        // Stops the loop instead of spinning forever, for the case where one file does not fit
        // even with nothing running. The started count then reports the stall.
        if (running.empty())
            break; // nothing running and nothing admitted: the batch would stall
        admission.finish(running.front());
        running.erase(running.begin());
    }
    return replay;
}

} // namespace

class MemoryAdmissionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decidesFromTheEstimates_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<Needs>("running");
        QTest::addColumn<qint64>("need");
        QTest::addColumn<bool>("fits");

        // The rows show the rule: a need fits when the running total plus the need is at most the
        // budget (600 + 400 = 1000 of 1000 fits, one byte more does not). A need larger than the
        // budget fits only when nothing is running. Nothing fits beside such an oversized file,
        // except a need of zero.
        QTest::newRow("first file within budget") << 2048 * MiB << Needs{} << 480 * MiB << true;
        QTest::newRow("second beside the first")
            << 2048 * MiB << Needs{960 * MiB} << 960 * MiB << true;
        QTest::newRow("third would pass the budget")
            << 2048 * MiB << Needs{960 * MiB, 960 * MiB} << 960 * MiB << false;
        QTest::newRow("exactly the budget") << 1000 * MiB << Needs{600 * MiB} << 400 * MiB << true;
        QTest::newRow("one byte over") << 1000 * MiB << Needs{600 * MiB} << 400 * MiB + 1 << false;
        QTest::newRow("larger than the budget, alone")
            << 512 * MiB << Needs{} << 4096 * MiB << true;
        QTest::newRow("larger than the budget waits for the others")
            << 512 * MiB << Needs{MiB} << 4096 * MiB << false;
        QTest::newRow("small beside an oversized one")
            << 512 * MiB << Needs{4096 * MiB} << MiB << false;
        QTest::newRow("an unreadable file needs nothing")
            << 100 * MiB << Needs{100 * MiB} << qint64(0) << true;
    }

    void decidesFromTheEstimates()
    {
        QFETCH(qint64, budget);
        QFETCH(Needs, running);
        QFETCH(qint64, need);
        QFETCH(bool, fits);
        MemoryAdmission admission(budget);
        for (qint64 each : running)
            admission.start(each);

        QCOMPARE(admission.fits(need), fits);
    }

    void batchStaysWithinBudget_data()
    {
        QTest::addColumn<qint64>("budget");
        QTest::addColumn<Needs>("needs");
        QTest::addColumn<int>("workers");
        QTest::addColumn<qint64>("peak");
        QTest::addColumn<int>("mostAtOnce");

        // Eight files of 480 MiB. A 2 GiB budget holds four (1920 MiB), which also uses all 4
        // workers. A 1 GiB budget holds only two (960 MiB). At 256 MiB each file exceeds the
        // budget and runs alone.
        const Needs eightBombs(8, 480 * MiB);
        QTest::newRow("eight 120-megapixel PNGs in 2 GiB, 4 workers")
            << 2048 * MiB << eightBombs << 4 << 4 * 480 * MiB << 4;
        QTest::newRow("the same in 1 GiB") << 1024 * MiB << eightBombs << 4 << 2 * 480 * MiB << 2;
        QTest::newRow("each larger than the budget runs alone")
            << 256 * MiB << eightBombs << 4 << 480 * MiB << 1;
        QTest::newRow("workers cap small files")
            << 2048 * MiB << Needs(20, 48 * MiB) << 2 << 2 * 48 * MiB << 2;
        // Trace: the two 100 MiB files start. 2000 MiB must wait until both finish, then runs
        // alone, so the peak is 2000. The last 100 MiB waits for it to finish. At most two files
        // run at once.
        QTest::newRow("a huge one between small ones")
            << 512 * MiB << Needs{100 * MiB, 100 * MiB, 2000 * MiB, 100 * MiB} << 4 << 2000 * MiB
            << 2;
    }

    void batchStaysWithinBudget()
    {
        QFETCH(qint64, budget);
        QFETCH(Needs, needs);
        QFETCH(int, workers);
        QFETCH(qint64, peak);
        QFETCH(int, mostAtOnce);

        const Replay replay = replayBatch(budget, needs, workers);

        QCOMPARE(replay.started, int(needs.size()));
        QCOMPARE(replay.peak, peak);
        QCOMPARE(replay.mostAtOnce, mostAtOnce);
    }
};

QTEST_APPLESS_MAIN(MemoryAdmissionTest)
#include "tst_memoryadmission.moc"
