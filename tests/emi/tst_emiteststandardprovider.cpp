/*
 * Checks the provider that edits the segment list of an EMI test, along with the free function
 * nearestListValue. Before each data row, init() builds a fresh two-segment list and a provider
 * working on it, and m_emitted logs the provider's signals in the order they arrive. Edits run
 * through lambdas stored in the data tables, so one test body serves all setters: accepted edits
 * must store the limited value and announce it, while refused ones must leave both list and log as
 * they were. The remaining tests cover indexes without a segment, a missing list and an empty RBW
 * table.
 */
#include "emi/emifixture.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandardprovider.h"
#include "emi/nearestlistvalue.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Applies one edit to segment 0 or to the index given.
using Edit = std::function<void(EMITestStandardProvider &, int index)>;
// Reads the edited value back as a number.
using Read = std::function<double(const EMITestStandardProvider &, int index)>;

} // namespace

// addColumn and QFETCH carry the values in QVariant, which needs both function types registered as
// metatypes. The declaration has to stand at global scope, after the aliases and before the first
// use.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Read)

class tst_EMITestStandardProvider : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nearestListValue_data();
    void nearestListValue();
    void setters_data();
    void setters();
    void refusedEdits_data();
    void refusedEdits();
    void outOfRange_data();
    void outOfRange();
    void rbwWithoutTable();
    void currentSection();

private:
    // The provider works on a plain pointer to m_list, so cleanup() releases the provider first
    // and the list after it.
    std::unique_ptr<EmiDeviceLimits> m_limits;
    std::unique_ptr<EMITestSEG> m_list;
    std::unique_ptr<EMITestStandardProvider> m_provider;
    // One log shared by three signals keeps their relative order, which a separate spy for each
    // signal would not show.
    QStringList m_emitted;
};

// QtTest calls this before every data row, so a row that edits segments or overwrites DeviceLimits
// tables starts from a newly built set of objects.
void tst_EMITestStandardProvider::init()
{
    m_limits = std::make_unique<EmiDeviceLimits>();
    m_list = std::make_unique<EMITestSEG>();
    // With two segments, an edit of index 1 can be checked for side effects on segment 0, and
    // index 2 is the first one out of range.
    m_list->segments() = {EMITestSEGParam(), EMITestSEGParam()};
    m_provider = std::make_unique<EMITestStandardProvider>();
    m_provider->setSegments(m_list.get());
    // The test object lives on from row to row, so the log still holds the entries of the previous
    // row. The connections follow after setSegments(), so nothing emitted by that call is logged.
    m_emitted.clear();
    connect(m_provider.get(), &EMITestStandardProvider::segValueChanged, this,
            [this](int i) { m_emitted << QString("segValueChanged(%1)").arg(i); });
    connect(m_provider.get(), &EMITestStandardProvider::updateRow, this,
            [this](int i) { m_emitted << QString("updateRow(%1)").arg(i); });
    connect(m_provider.get(), &EMITestStandardProvider::showSignal, this,
            [this] { m_emitted << QString("showSignal"); });
}

void tst_EMITestStandardProvider::cleanup()
{
    // Reverse order of creation: the provider goes while the list it points to still exists.
    m_provider.reset();
    m_list.reset();
    m_limits.reset();
}

// "index" is the return value, and "snapped" is what the value argument holds after the call,
// since the function changes it in place.
void tst_EMITestStandardProvider::nearestListValue_data()
{
    QTest::addColumn<QList<quint64>>("list");
    QTest::addColumn<quint64>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<quint64>("snapped");

    const QList<quint64> up = {200, 9000, 120000, 1000000};
    const QList<quint64> down = {1000000, 120000, 9000, 200};
    // An empty list gives index -1 and leaves the value alone, so callers have to check for -1
    // before using the index.
    QTest::newRow("empty") << QList<quint64>() << quint64(77) << -1 << quint64(77);
    QTest::newRow("one entry") << QList<quint64>{500} << quint64(9) << 0 << quint64(500);
    QTest::newRow("ascending, equal") << up << quint64(9000) << 1 << quint64(9000);
    QTest::newRow("ascending, below the first") << up << quint64(0) << 0 << quint64(200);
    // 60000 is 51000 away from 9000 and 60000 away from 120000, so the lower entry wins.
    QTest::newRow("ascending, nearer the lower") << up << quint64(60000) << 1 << quint64(9000);
    // 64500 is 55500 away from both 9000 and 120000. Here and in the descending tie below, the
    // entry later in the list is taken.
    QTest::newRow("ascending, tie takes the higher")
        << up << quint64(64500) << 2 << quint64(120000);
    // Beyond the second-last entry distance no longer counts: 130000 is only 10000 above 120000,
    // yet the last entry is taken.
    QTest::newRow("ascending, past the second-last")
        << up << quint64(130000) << 3 << quint64(1000000);
    QTest::newRow("ascending, above the last") << up << quint64(5000000) << 3 << quint64(1000000);
    QTest::newRow("descending, equal") << down << quint64(200) << 3 << quint64(200);
    QTest::newRow("descending, above the first")
        << down << quint64(2000000) << 0 << quint64(1000000);
    // 100000 is 20000 below 120000 and 91000 above 9000, so index 1 is taken.
    QTest::newRow("descending, nearer the higher")
        << down << quint64(100000) << 1 << quint64(120000);
    QTest::newRow("descending, tie takes the lower")
        << down << quint64(64500) << 2 << quint64(9000);
    QTest::newRow("equal entries, first match")
        << QList<quint64>{5, 7, 7, 9} << quint64(7) << 1 << quint64(7);
    // Equal ends count as descending: nothing is above 5, so the walk ends at the last.
    QTest::newRow("equal ends") << QList<quint64>{5, 5} << quint64(3) << 1 << quint64(5);
}

void tst_EMITestStandardProvider::nearestListValue()
{
    QFETCH(QList<quint64>, list);
    QFETCH(quint64, value);
    QFETCH(int, index);
    QFETCH(quint64, snapped);
    // The leading :: is needed because the test method of the same name hides the free function
    // inside the class.
    QCOMPARE(::nearestListValue(list, value), index);
    QCOMPARE(value, snapped);
}

// Each row pairs an edit with the getter that reads the same quantity back as a double, plus the
// number expected after limiting.
void tst_EMITestStandardProvider::setters_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Read>("read");
    QTest::addColumn<double>("stored");

    const Read start = [](const EMITestStandardProvider &p, int i) {
        return p.sectionStart(i).toDouble();
    };
    const Read stop = [](const EMITestStandardProvider &p, int i) {
        return p.sectionStop(i).toDouble();
    };
    const Read rbw = [](const EMITestStandardProvider &p, int i) {
        return p.sectionRbw(i).toDouble();
    };
    const Read step = [](const EMITestStandardProvider &p, int i) { return p.sectionRbwStep(i); };
    const Read dwell = [](const EMITestStandardProvider &p, int i) {
        return p.sectionDwellTime(i).toDouble();
    };
    const Read threshold = [](const EMITestStandardProvider &p, int i) {
        return p.peakThreshold(i).toDouble();
    };
    const Read offset = [](const EMITestStandardProvider &p, int i) {
        return p.peakOffset(i).toDouble();
    };
    const Read number = [](const EMITestStandardProvider &p, int i) {
        return double(p.peakNumber(i));
    };

    // These helpers build the edit for one row. They capture the argument by value because the
    // edit runs in setters(), long after the helper has returned.
    auto setStart = [](QVariant v) {
        return Edit([v](EMITestStandardProvider &p, int i) { p.setSectionStart(i, v); });
    };
    auto setStop = [](QVariant v) {
        return Edit([v](EMITestStandardProvider &p, int i) { p.setSectionStop(i, v); });
    };
    auto setRbw = [](QVariant v) {
        return Edit([v](EMITestStandardProvider &p, int i) { p.setSectionRbw(i, v); });
    };
    auto setStep = [](double v) {
        return Edit([v](EMITestStandardProvider &p, int i) { p.setSectionRbwStep(i, v); });
    };
    auto setDwell = [](QVariant v) {
        return Edit([v](EMITestStandardProvider &p, int i) { p.setSectionDwellTime(i, v); });
    };
    auto setThreshold = [](double dbm) {
        return Edit([dbm](EMITestStandardProvider &p, int i) {
            p.setPeakThreshold(i, AmptVariant(dbm, AmptVariant::Dbm));
        });
    };
    auto setOffset = [](double db) {
        return Edit(
            [db](EMITestStandardProvider &p, int i) { p.setPeakOffset(i, DecibelVariant(db)); });
    };
    auto setNumber = [](int n) {
        return Edit([n](EMITestStandardProvider &p, int i) { p.setPeakNumber(i, n); });
    };

    // MINFREQ 9 kHz, MAXFREQ 3.2 GHz, MINFFTSPAN 100 Hz, MAX_REFOFFSET 100 dB.
    QTest::newRow("start kept") << setStart(150e3) << start << 150e3;
    // The start leaves room for the smallest span below the upper limit: 3.2 GHz - 100 Hz =
    // 3199999900 Hz.
    QTest::newRow("start above MAXFREQ - MINFFTSPAN") << setStart(3.2e9) << start << 3.2e9 - 100;
    QTest::newRow("start below MINFREQ") << setStart(1e3) << start << 9e3;
    QTest::newRow("start as text") << setStart(QStringLiteral("30e6")) << start << 30e6;
    QTest::newRow("stop kept") << setStop(30e6) << stop << 30e6;
    QTest::newRow("stop above MAXFREQ") << setStop(4e9) << stop << 3.2e9;
    // The stop keeps the smallest span above the lower limit, so 0 becomes 9000 + 100 = 9100 Hz.
    QTest::newRow("stop 0") << setStop(0.0) << stop << 9e3 + 100;

    // RBW edits snap as the ascending rows of nearestListValue do: 60 kHz falls to 9 kHz, while
    // the 64.5 kHz tie rises to 120 kHz.
    QTest::newRow("RBW 100 Hz") << setRbw(100.0) << rbw << 200.0;
    QTest::newRow("RBW 60 kHz") << setRbw(60e3) << rbw << 9e3;
    QTest::newRow("RBW 64.5 kHz, a tie") << setRbw(64.5e3) << rbw << 120e3;
    QTest::newRow("RBW 130 kHz") << setRbw(130e3) << rbw << 1e6;
    QTest::newRow("RBW 5 MHz") << setRbw(5e6) << rbw << 1e6;
    // A negative double, like the 1e30 below, has no defined conversion to an unsigned 64-bit
    // integer. Both rows require a result at the matching end of the table, so the limiting has to
    // come before the conversion.
    QTest::newRow("RBW -1") << setRbw(-1.0) << rbw << 200.0;
    QTest::newRow("RBW 9 kHz stays") << setRbw(9e3) << rbw << 9e3;
    QTest::newRow("RBW beyond 64 bits") << setRbw(1e30) << rbw << 1e6;

    QTest::newRow("RBW step a factor") << setStep(2.0) << step << 2.0;
    // Unlike the RBW, the step goes up to the next listed factor instead of the nearest: 2.5 is
    // closer to 2 but becomes 4.
    QTest::newRow("RBW step between factors") << setStep(2.5) << step << 4.0;
    QTest::newRow("RBW step 0 takes the first factor") << setStep(0.0) << step << 1.0;
    QTest::newRow("RBW step above every factor stays") << setStep(8.0) << step << 8.0;

    // Dwell times are in nanoseconds, limited to 1 ms to 1 s: 0.5e6 is raised to 1e6 and 2e9 is
    // cut to 1e9.
    QTest::newRow("dwell time 0.5 ms") << setDwell(0.5e6) << dwell << 1e6;
    QTest::newRow("dwell time 2 s") << setDwell(2e9) << dwell << 1e9;
    QTest::newRow("dwell time 20 ms") << setDwell(20e6) << dwell << 20e6;
    // Thresholds are held within -180 to 100 dBm, offsets within 0 to 100 dB and peak numbers
    // within 1 to 20.
    QTest::newRow("threshold -200 dBm") << setThreshold(-200) << threshold << -180.0;
    QTest::newRow("threshold 120 dBm") << setThreshold(120) << threshold << 100.0;
    QTest::newRow("threshold -60 dBm") << setThreshold(-60) << threshold << -60.0;
    QTest::newRow("offset -3 dB") << setOffset(-3) << offset << 0.0;
    QTest::newRow("offset 150 dB") << setOffset(150) << offset << 100.0;
    QTest::newRow("offset 12 dB") << setOffset(12) << offset << 12.0;
    QTest::newRow("number 0") << setNumber(0) << number << 1.0;
    QTest::newRow("number 25") << setNumber(25) << number << 20.0;
    QTest::newRow("number 7") << setNumber(7) << number << 7.0;
}

void tst_EMITestStandardProvider::setters()
{
    QFETCH(Edit, edit);
    QFETCH(Read, read);
    QFETCH(double, stored);

    edit(*m_provider, 1);
    QCOMPARE(read(*m_provider, 1), stored);
    // Comparing the whole list demands each signal exactly once and in this order. That also holds
    // where the stored number equals the default, as with the rows that end at an RBW of 1 MHz.
    QCOMPARE(m_emitted, QStringList({"segValueChanged(1)", "updateRow(1)", "showSignal"}));
    // Segment 0 is untouched.
    const EMITestSEGParam untouched;
    QCOMPARE(m_list->segments().at(0).start.toDouble(), untouched.start.toDouble());
    QCOMPARE(m_list->segments().at(0).rbw.toDouble(), untouched.rbw.toDouble());
    QCOMPARE(m_list->segments().at(0).rbwStep, untouched.rbwStep);
    QCOMPARE(m_list->segments().at(0).peakMaxNumber, untouched.peakMaxNumber);
}

// These inputs cannot be limited to something usable, so the setter must drop the edit without a
// signal. "factors" replaces the list of RBW step factors for the row.
void tst_EMITestStandardProvider::refusedEdits_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QVector<double>>("factors");

    const QVector<double> shipped = {1, 2, 4};
    QTest::newRow("start not a number") << Edit([](EMITestStandardProvider &p, int i) {
        p.setSectionStart(i, QStringLiteral("low"));
    }) << shipped;
    QTest::newRow("stop infinite")
        << Edit([](EMITestStandardProvider &p, int i) { p.setSectionStop(i, qInf()); }) << shipped;
    QTest::newRow("RBW not a number")
        << Edit([](EMITestStandardProvider &p, int i) { p.setSectionRbw(i, QVariant()); })
        << shipped;
    QTest::newRow("dwell time invalid")
        << Edit([](EMITestStandardProvider &p, int i) { p.setSectionDwellTime(i, QVariant()); })
        << shipped;
    QTest::newRow("threshold invalid")
        << Edit([](EMITestStandardProvider &p, int i) { p.setPeakThreshold(i, AmptVariant()); })
        << shipped;
    // NaN compares false with every number, so range checks alone would let it through to the
    // segment.
    QTest::newRow("RBW step not a number")
        << Edit([](EMITestStandardProvider &p, int i) { p.setSectionRbwStep(i, std::nan("")); })
        << shipped;
    // The point step is RBW / step: a step of 0 or below is never stored.
    QTest::newRow("RBW step 0 without factors")
        << Edit([](EMITestStandardProvider &p, int i) { p.setSectionRbwStep(i, 0.0); })
        << QVector<double>();
    QTest::newRow("RBW step -1 without factors")
        << Edit([](EMITestStandardProvider &p, int i) { p.setSectionRbwStep(i, -1.0); })
        << QVector<double>();
    // With 0 in the list, a search for the next factor would find 0 itself, so the result has to
    // be checked as well as the input.
    QTest::newRow("RBW step 0, a factor of 0 listed")
        << Edit([](EMITestStandardProvider &p, int i) { p.setSectionRbwStep(i, 0.0); })
        << QVector<double>{0, 1, 2};
}

void tst_EMITestStandardProvider::refusedEdits()
{
    QFETCH(Edit, edit);
    QFETCH(QVector<double>, factors);
    DeviceLimits::EMI_RBWSTEP_GREA = factors;
    // A copy, because the edit works on the list itself and a reference would be compared with
    // itself.
    const EMITestSEGParam before = m_list->segments().at(0);

    edit(*m_provider, 0);
    QVERIFY(m_emitted.isEmpty());
    const EMITestSEGParam &after = m_list->segments().at(0);
    QCOMPARE(after.start.toDouble(), before.start.toDouble());
    QCOMPARE(after.stop.toDouble(), before.stop.toDouble());
    QCOMPARE(after.rbw.toDouble(), before.rbw.toDouble());
    QCOMPARE(after.rbwStep, before.rbwStep);
    QCOMPARE(after.dwellTime.toDouble(), before.dwellTime.toDouble());
    QCOMPARE(after.peakThreshold.toDouble(), before.peakThreshold.toDouble());
}

// The list holds two segments, so -1 and 2 lie just outside either end. Without a list even index
// 0 has no segment.
void tst_EMITestStandardProvider::outOfRange_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("withList");

    QTest::newRow("index -1") << -1 << true;
    QTest::newRow("index = count") << 2 << true;
    QTest::newRow("no list") << 0 << false;
}

void tst_EMITestStandardProvider::outOfRange()
{
    QFETCH(int, index);
    QFETCH(bool, withList);
    if (!withList)
        m_provider->setSegments(nullptr);
    EMITestStandardProvider &p = *m_provider;

    // Getters answer with a fixed fallback for each quantity instead of failing: -1 for
    // frequencies and RBW, -180 dBm for the threshold, 0 for the rest.
    QCOMPARE(p.sectionStart(index).toDouble(), -1.0);
    QCOMPARE(p.sectionStop(index).toDouble(), -1.0);
    QCOMPARE(p.sectionRbw(index).toDouble(), -1.0);
    QCOMPARE(p.sectionRbwStep(index), 0.0);
    QCOMPARE(p.sectionDwellTime(index).toDouble(), 0.0);
    QCOMPARE(p.peakThreshold(index).toDouble(), -180.0);
    QCOMPARE(p.peakOffset(index).toDouble(), 0.0);
    QCOMPARE(p.peakNumber(index), 0);

    // All these values would be accepted for an existing segment, so only the index or the missing
    // list can be the reason for the refusal.
    p.setSectionStart(index, 1e6);
    p.setSectionStop(index, 2e6);
    p.setSectionRbw(index, 9e3);
    p.setSectionRbwStep(index, 2.0);
    p.setSectionDwellTime(index, 2e6);
    p.setPeakThreshold(index, AmptVariant(-50.0, AmptVariant::Dbm));
    p.setPeakOffset(index, DecibelVariant(3.0));
    p.setPeakNumber(index, 3);
    QVERIFY(m_emitted.isEmpty());
    QCOMPARE(p.sectionStart(index).toDouble(), -1.0);
}

// With an empty table there is no entry to snap to, so the setter keeps the default RBW of 1 MHz
// and stays silent instead of storing the 0.
void tst_EMITestStandardProvider::rbwWithoutTable()
{
    DeviceLimits::emiBwTable.clear();
    m_provider->setSectionRbw(0, 0.0);
    QVERIFY(m_emitted.isEmpty());
    QCOMPARE(m_provider->sectionRbw(0).toDouble(), 1e6);
}

// The current index is not checked against the two segments. Selecting changes no segment value,
// so segValueChanged is absent from the log.
void tst_EMITestStandardProvider::currentSection()
{
    m_provider->setCurrentSection(5); // stored as given
    QCOMPARE(m_provider->currentSection(), 5);
    QCOMPARE(m_emitted, QStringList({"updateRow(5)", "showSignal"}));
}

QTEST_GUILESS_MAIN(tst_EMITestStandardProvider)
#include "tst_emiteststandardprovider.moc"
