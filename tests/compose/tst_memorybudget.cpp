/*
 * Checks pictureBudget, which turns the machine's physical memory, a cgroup limit and an
 * address-space limit into one byte budget for pictures, and checks that this process reports a
 * usable limit.
 */
#include "compose/memorybudget.h"

#include <QTest>

namespace {

constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 GiB = 1024 * MiB;

} // namespace

class MemoryBudgetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheTightestLimit_data()
    {
        // A zero means that limit is unknown and is ignored. The expected values show the rule:
        // take the smallest known limit, subtract 384 MiB, and keep three quarters. For 2 GiB that
        // is (2048 − 384) × 3/4 = 1248 MiB.
        QTest::addColumn<qint64>("physical");
        QTest::addColumn<qint64>("cgroup");
        QTest::addColumn<qint64>("addressSpace");
        QTest::addColumn<qint64>("budget");

        QTest::newRow("machine only")
            << 24 * GiB << qint64(0) << qint64(0) << (24 * GiB - 384 * MiB) * 3 / 4;
        QTest::newRow("container smaller than the machine")
            << 24 * GiB << 2 * GiB << qint64(0) << (2 * GiB - 384 * MiB) * 3 / 4;
        QTest::newRow("address space smallest")
            << 24 * GiB << 8 * GiB << qint64(4'000'000'000) << (4'000'000'000 - 384 * MiB) * 3 / 4;
        // 300 MiB is below the 384 MiB reserve, yet the budget is a small positive 16 MiB rather
        // than zero or negative. When nothing is known, the budget is 0.
        QTest::newRow("a cap below the program's own needs still runs files one by one")
            << 24 * GiB << qint64(0) << 300 * MiB << 16 * MiB;
        QTest::newRow("nothing known") << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    }

    void followsTheTightestLimit()
    {
        QFETCH(qint64, physical);
        QFETCH(qint64, cgroup);
        QFETCH(qint64, addressSpace);
        QFETCH(qint64, budget);

        QCOMPARE(pictureBudget({physical, cgroup, addressSpace}), budget);
    }

    void thisProcessHasALimit()
    {
        const MemoryLimits limits = currentMemoryLimits();

        // The test requires that the machine's physical memory can be read and gives a positive
        // budget on the machine that runs it.
        QVERIFY(limits.physical > 0);
        QVERIFY(pictureBudget(limits) > 0);
    }
};

QTEST_APPLESS_MAIN(MemoryBudgetTest)
#include "tst_memorybudget.moc"
