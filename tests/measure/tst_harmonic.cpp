#include "core/device/devicelimits.h"
#include "core/style/usercolors.h"
#include "hub/preset/presetbytes.h"
#include "measure/harmonic.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
#include "support/measurefixture.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

constexpr quint64 overflowCode = 0x1402;

// Plays the instrument around a running harmonic measurement: every retune
// and every overflow query is written down and answered with one sweep that
// holds the level of each order on the three points around its frequency
// (the floor elsewhere; the overview shows the floor only). Overflow replies
// are taken from a list, 0 once it is empty.
class Bench
{
public:
    explicit Bench(MeasureFixture &fixture) : f(fixture)
    {
        Frequency *frequency = f.mode->frequency();
        QObject::connect(frequency, &SpectrumBase::sendSync, &context,
                         [this, frequency](const Content &, SyncScope) {
                             const double centre = frequency->center().toDouble();
                             const double span = frequency->span().toDouble();
                             // The centre comes first; the span completes a retune.
                             if (tunings.isEmpty() || tunings.last().second >= 0)
                                 tunings.append({centre, -1});
                             else
                                 tunings.last().second = span;
                             if (tunings.last().second >= 0)
                                 answerWithSweep();
                         });
        QObject::connect(harmonic(), &SpectrumBase::query, &context, [this](const Content &c) {
            references << f.mode->ampt()->refLevel().toDouble();
            const QString reply =
                overflowReplies.isEmpty() ? QStringLiteral("0") : overflowReplies.takeFirst();
            QTimer::singleShot(0, &context, [this, c, reply] {
                harmonic()->onReceived(Content{c.code, c.channel, reply});
            });
            answerWithSweep();
        });
        QObject::connect(
            harmonic(), &Harmonic::updateTable, &context,
            [this](uchar num, const QStringList &texts) { rows << qMakePair(int(num), texts); });
    }

    Harmonic *harmonic() const { return f.measure()->harmonic(); }

    // dBm per order of the fundamental; the overview shows the floor.
    void setLevels(const QVector<double> &levels) { orderLevels = levels; }

    // Replaces the next sweep by an action.
    void instead(std::function<void()> action) { interruption = std::move(action); }

    // Hz pairs of centre and span, in order.
    QVector<QPair<double, double>> tunings;
    QList<double> references;
    QStringList overflowReplies;
    QList<QPair<int, QStringList>> rows;
    int sweepsFed = 0;
    int sweepLimit = 100;

private:
    void answerWithSweep()
    {
        QTimer::singleShot(0, &context, [this] {
            if (interruption) {
                auto action = std::move(interruption);
                interruption = nullptr;
                action();
                return;
            }
            if (++sweepsFed > sweepLimit)
                return;
            const double start = f.mode->frequency()->start().toDouble();
            const double span = f.mode->frequency()->span().toDouble();
            const double f0 = harmonic()->fundamentalFreq().toDouble();
            const bool overview = span > f0;
            QVector<double> points(f.mode->sweep()->points(), -100.0);
            const int last = points.size() - 1;
            for (int order = 1; !overview && order <= orderLevels.size(); ++order) {
                const double k = std::round((order * f0 - start) / span * last);
                if (!(k >= 0 && k <= last))
                    continue;
                for (int i = std::max(0, int(k) - 1); i <= std::min(last, int(k) + 1); ++i)
                    points[i] = orderLevels.at(order - 1);
            }
            f.feed(points);
        });
    }

    MeasureFixture &f;
    QObject context;
    QVector<double> orderLevels;
    std::function<void()> interruption;
};

QStringList texts(const QList<QPair<int, QStringList>> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << QString::number(row.first) + ": " + row.second.join(QStringLiteral(" | "));
    return out;
}

} // namespace

// Harmonic distortion: THD, the limits of F0 and N, the step machine against
// recording settings groups and synthetic sweeps, the rows, the record and
// the bars.
class TestHarmonic : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void distortion_data();
    void distortion();
    void startsAtZeroDistortion();
    void orderCountLimitedByTheUpperLimit();
    void ordersBeyondTheRangeKeepTheirRows();
    void rowsNotMeasuredYetShowNoReading();
    void typedOrderCount_data();
    void typedOrderCount();
    void fundamentalWithThePreamplifier();
    void textThatIsNoFrequency();
    void switchingOnPreparesTheSweep();
    void retunesPerOrderAndForTheOverview();
    void ordersNearTheTopAreSweptInsideTheRange_data();
    void ordersNearTheTopAreSweptInsideTheRange();
    void referenceLoopFollowsTheOverflow();
    void referenceLoopEndsAtTheUpperLevel();
    void referenceStaysWhereTheLastCycleSettled();
    void singleOrderInOneStep();
    void switchOffDuringAWaitEndsTheStep();
    void switchOffBetweenStepsLeavesTheNextWaitAlone();
    void newFundamentalRestartsAtOrderOne();
    void noStepStartsInsideAnother();
    void rowsCarryOrderFrequencyAndLevels();
    void recordBothWays();
    void loadKeepsTheNumberInRange();
    void barsStandForTheLevels();
    void barNumbersStandOutOnThePlot_data();
    void barNumbersStandOutOnThePlot();
    void stepWithoutSweepsEndsAtItsBound();

private:
    Harmonic *harmonic() const { return f->measure()->harmonic(); }
    // Switches on and runs steps until the cycle has published its rows;
    // false when a step did not end within its bound.
    bool runCycle(int orders);
    // Starts a step and waits for its end; false when it did not end within
    // five seconds (it is switched off then).
    bool step();

    std::unique_ptr<MeasureFixture> f;
    QStringList notices;
};

void TestHarmonic::init()
{
    DeviceLimits::restoreDefaults();
    DeviceLimits::MAXFREQ = 3.8e9;
    notices.clear();
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
    f = std::make_unique<MeasureFixture>();
}

void TestHarmonic::cleanup()
{
    f.reset();
    SettingNotice::setHandler(nullptr);
    DeviceLimits::restoreDefaults();
}

bool TestHarmonic::runCycle(int orders)
{
    harmonic()->harmonicSwitchSlot(true);
    // The steps are the test's own: the step timer would start one more
    // whenever a busy machine lets half a second pass between two of them.
    for (QTimer *timer : harmonic()->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        timer->stop();
    for (int n = 0; n < orders; ++n) {
        if (!step())
            return false;
    }
    return true;
}

bool TestHarmonic::step()
{
    harmonic()->measHarmonicPower();
    if (QTest::qWaitFor([this] { return !harmonic()->isStepRunning(); }, 5000))
        return true;
    harmonic()->harmonicSwitchSlot(false);
    return false;
}

void TestHarmonic::distortion_data()
{
    QTest::addColumn<QVector<double>>("levels");
    QTest::addColumn<double>("percent");
    QTest::addColumn<double>("dbc");
    QTest::newRow("three orders") << QVector<double>{-10, -40, -50} << 3.3166 << -29.59;
    QTest::newRow("one harmonic 30 dB down") << QVector<double>{0, -30} << 3.1623 << -30.0;
    QTest::newRow("one order") << QVector<double>{-10} << 0.0 << 0.0;
}

void TestHarmonic::distortion()
{
    QFETCH(QVector<double>, levels);
    QFETCH(double, percent);
    QFETCH(double, dbc);
    QMap<int, double> byOrder;
    for (int n = 1; n <= levels.size(); ++n)
        byOrder[n] = levels.at(n - 1);
    const Harmonic::Distortion thd = Harmonic::distortion(byOrder, levels.size());
    QVERIFY2(std::abs(thd.percent - percent) < 5e-5, qPrintable(QString::number(thd.percent)));
    QVERIFY2(std::abs(thd.dbc - dbc) < 5e-3, qPrintable(QString::number(thd.dbc)));
}

void TestHarmonic::startsAtZeroDistortion()
{
    QCOMPARE(harmonic()->thdPercent(), 0.0);
    QCOMPARE(harmonic()->thdDbc(), 0.0);
    QCOMPARE(harmonic()->numberOfOrder(), 5);
    QCOMPARE(harmonic()->fundamentalFreq().toDouble(), 1e6); // the hub's preset
    QVERIFY(!harmonic()->state().isOn());
}

// Orders past the 3.8 GHz limit stay asked for, and the user is told that
// they cannot be measured.
void TestHarmonic::orderCountLimitedByTheUpperLimit()
{
    harmonic()->setFundamentalFreq(1e9);
    QSignalSpy cleared(harmonic(), &Harmonic::clearTable);
    harmonic()->setNumberOfOrder(5);
    QCOMPARE(harmonic()->numberOfOrder(), 5);
    QCOMPARE(harmonic()->measurableOrders(), 3);
    QCOMPARE(notices, QStringList{QStringLiteral("谐波频率超出了可测量的谐波范围")});
    QCOMPARE(cleared.count(), 1);

    notices.clear();
    harmonic()->setNumberOfOrder(3);
    QCOMPARE(harmonic()->numberOfOrder(), 3);
    QCOMPARE(harmonic()->measurableOrders(), 3);
    QVERIFY(notices.isEmpty());
}

// Five orders of 700 MHz on an instrument that ends at 3.2 GHz: orders 2 to
// 4 are measured, order 5 (3.5 GHz) keeps its row with no level and the
// reason, and the distortion holds orders 2 to 4 only: harmonics 30, 40 and
// 50 dB down give sqrt(1e-3 + 1e-4 + 1e-5) = 3.33 %.
void TestHarmonic::ordersBeyondTheRangeKeepTheirRows()
{
    DeviceLimits::MAXFREQ = 3.2e9;
    Bench bench(*f);
    bench.setLevels({-10, -40, -50, -60, -70});
    harmonic()->setFundamentalFreq(700e6);
    harmonic()->setNumberOfOrder(5);
    QVERIFY(runCycle(4));
    QCOMPARE(bench.tunings.mid(0, 4),
             (QVector<QPair<double, double>>{
                 {700e6, 350e6}, {1400e6, 350e6}, {2100e6, 350e6}, {2800e6, 350e6}}));
    const QStringList lastCycle = texts(bench.rows.mid(bench.rows.size() - 5));
    QCOMPARE(lastCycle, (QStringList{
                            "1: 基频 | 700.000000 MHz | -10.00 dBm | *",
                            "2: 2 | 1.400000000 GHz | -40.00 dBm | -30.00 dBc",
                            "3: 3 | 2.100000000 GHz | -50.00 dBm | -40.00 dBc",
                            "4: 4 | 2.800000000 GHz | -60.00 dBm | -50.00 dBc",
                            "5: 5 | 3.500000000 GHz | -- | 超出仪器频率范围",
                        }));
    QCOMPARE(harmonic()->thdOrders(), (QVector<int>{2, 3, 4}));
    const double expected = 100.0 * std::sqrt(1e-3 + 1e-4 + 1e-5);
    QVERIFY2(
        std::abs(harmonic()->thdPercent() - expected) < 1e-3,
        qPrintable(
            QStringLiteral("THD %1 %, expected %2 %").arg(harmonic()->thdPercent()).arg(expected)));
    // The next cycle starts at the fundamental again, not at order 5.
    bench.tunings.clear();
    QVERIFY(step());
    QVERIFY(step());
    QCOMPARE(bench.tunings.first(), (QPair<double, double>{700e6, 350e6}));
    harmonic()->harmonicSwitchSlot(false);
}

// After the first step only the fundamental has a level: the other rows
// show none, and the distortion holds nothing yet.
void TestHarmonic::rowsNotMeasuredYetShowNoReading()
{
    Bench bench(*f);
    bench.setLevels({-10, -40, -50});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(3);
    QVERIFY(runCycle(1));
    QCOMPARE(texts(bench.rows), (QStringList{
                                    "1: 基频 | 100.000000 MHz | -10.00 dBm | *",
                                    "2: 2 | 200.000000 MHz | -- | --",
                                    "3: 3 | 300.000000 MHz | -- | --",
                                }));
    QVERIFY(harmonic()->thdOrders().isEmpty());
    QVERIFY(step());
    QCOMPARE(texts(bench.rows.mid(3)), (QStringList{
                                           "1: 基频 | 100.000000 MHz | -10.00 dBm | *",
                                           "2: 2 | 200.000000 MHz | -40.00 dBm | -30.00 dBc",
                                           "3: 3 | 300.000000 MHz | -- | --",
                                       }));
    QCOMPARE(harmonic()->thdOrders(), QVector<int>{2});
    harmonic()->harmonicSwitchSlot(false);
}

void TestHarmonic::typedOrderCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("orders");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("12 gives the most") << "12" << 0 << 10 << true;
    QTest::newRow("0 gives one") << "0" << 0 << 1 << true;
    QTest::newRow("the first word counts") << "7 orders" << 0 << 7 << true;
    QTest::newRow("no number keeps it") << "many" << 0 << 4 << true;
    QTest::newRow("a unit is ignored") << "8" << 1 << 4 << false;
}

void TestHarmonic::typedOrderCount()
{
    QFETCH(QString, text);
    QFETCH(int, unit);
    QFETCH(int, orders);
    QFETCH(bool, refreshed);
    harmonic()->setNumberOfOrder(4);
    QSignalSpy shown(harmonic(), &Harmonic::showSignal);
    harmonic()->numberOfOrderInputSlot(text, qint8(unit));
    QCOMPARE(harmonic()->numberOfOrder(), orders);
    QCOMPARE(shown.count() > 0, refreshed);
}

void TestHarmonic::fundamentalWithThePreamplifier()
{
    f->mode->ampt()->setPreamp(SwitchVariant(1));
    harmonic()->setFundamentalFreq(50e3);
    QCOMPARE(harmonic()->fundamentalFreq().toDouble(), 100e3);

    f->mode->ampt()->setPreamp(SwitchVariant(0));
    harmonic()->setFundamentalFreq(50e3);
    QCOMPARE(harmonic()->fundamentalFreq().toDouble(), std::max(50e3, DeviceLimits::MINFREQ));
    harmonic()->setFundamentalFreq(10e9);
    QCOMPARE(harmonic()->fundamentalFreq().toDouble(), DeviceLimits::MAXFREQ);
}

void TestHarmonic::textThatIsNoFrequency()
{
    harmonic()->setFundamentalFreq(200e6);
    QSignalSpy shown(harmonic(), &Harmonic::showSignal);
    harmonic()->fundamentalFreqInputSlot(QStringLiteral("loud"), 0);
    QCOMPARE(harmonic()->fundamentalFreq().toDouble(), 200e6);
    QVERIFY(shown.count() > 0);
    harmonic()->fundamentalFreqInputSlot(QStringLiteral("150"), 2);
    QCOMPARE(harmonic()->fundamentalFreq().toDouble(), 150e6);
}

void TestHarmonic::switchingOnPreparesTheSweep()
{
    f->trace()->setState(StateTraceVariant::MaxHold);
    f->mode->bandwidth()->rbwSwitchSlot(false);
    f->mode->ampt()->setRefLevel(AmptVariant(-30.0, AmptVariant::Dbm));
    QSignalSpy shown(harmonic(), &Harmonic::showWidget);
    harmonic()->harmonicSwitchSlot(true);
    QCOMPARE(f->trace()->state().type(), int(StateTraceVariant::Refresh));
    QVERIFY(f->mode->bandwidth()->rbwAuto().isOn());
    QCOMPARE(f->mode->ampt()->refLevel().toDouble(), 0.0);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toBool(), true);

    harmonic()->harmonicSwitchSlot(false);
    harmonic()->harmonicSwitchSlot(false);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(1).at(0).toBool(), false);
}

void TestHarmonic::retunesPerOrderAndForTheOverview()
{
    Bench bench(*f);
    bench.setLevels({-10, -40, -50});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(3);
    QVERIFY(runCycle(3));
    const QVector<QPair<double, double>> expected = {
        {100e6, 50e6}, {200e6, 50e6}, {300e6, 50e6}, {550e6, 1e9}};
    QCOMPARE(bench.tunings, expected);
    QCOMPARE(harmonic()->overviewPoints().size(), f->mode->sweep()->points());
    QVERIFY(std::abs(harmonic()->thdPercent() - 3.3166) < 1e-3);
    QVERIFY(std::abs(harmonic()->thdDbc() + 29.59) < 5e-3);

    // The step after the last order only starts the next cycle.
    bench.tunings.clear();
    harmonic()->measHarmonicPower();
    QVERIFY(bench.tunings.isEmpty());
    harmonic()->measHarmonicPower();
    QCOMPARE(bench.tunings, (QVector<QPair<double, double>>{{100e6, 50e6}}));
    harmonic()->harmonicSwitchSlot(false);
}

// Near the top of the range (3.8 GHz here) a window half a fundamental wide
// centred on the order would reach past it: the window slides down until
// its top is the range's, the level is read at the order's own frequency,
// the overview ends at the top too, and an order beyond is never swept.
void TestHarmonic::ordersNearTheTopAreSweptInsideTheRange_data()
{
    QTest::addColumn<double>("fundamental");
    QTest::addColumn<int>("orders");
    QTest::addColumn<QVector<QPair<double, double>>>("tunings");
    QTest::addColumn<QVector<int>>("thdOrders");
    using Tunings = QVector<QPair<double, double>>;
    QTest::newRow("order 4 on the top")
        << 950e6 << 4
        << Tunings{{950e6, 475e6}, {1.9e9, 475e6}, {2.85e9, 475e6}, {3.5625e9, 475e6},
                   {2.1375e9, 3.325e9}}
        << QVector<int>{2, 3, 4};
    QTest::newRow("order 3 a little below the top, order 4 beyond")
        << 1.25e9 << 4
        << Tunings{{1.25e9, 625e6}, {2.5e9, 625e6}, {3.4875e9, 625e6}, {2.2125e9, 3.175e9}}
        << QVector<int>{2, 3};
}

void TestHarmonic::ordersNearTheTopAreSweptInsideTheRange()
{
    QFETCH(double, fundamental);
    QFETCH(int, orders);
    using Tunings = QVector<QPair<double, double>>;
    QFETCH(Tunings, tunings);
    QFETCH(QVector<int>, thdOrders);
    Bench bench(*f);
    const QVector<double> levels{-10, -40, -50, -60};
    bench.setLevels(levels);
    harmonic()->setFundamentalFreq(fundamental);
    harmonic()->setNumberOfOrder(orders);
    QVERIFY(runCycle(harmonic()->measurableOrders()));
    // Within a hertz: the frequencies travel as text.
    QCOMPARE(bench.tunings.size(), tunings.size());
    for (int i = 0; i < tunings.size(); ++i) {
        const auto asked = bench.tunings.at(i);
        QVERIFY2(std::abs(asked.first - tunings.at(i).first) < 1.0 &&
                     std::abs(asked.second - tunings.at(i).second) < 1.0,
                 qPrintable(QStringLiteral("retune %1: %2 Hz, %3 Hz")
                                .arg(i)
                                .arg(asked.first, 0, 'f', 1)
                                .arg(asked.second, 0, 'f', 1)));
        QVERIFY(asked.first + asked.second / 2 <= DeviceLimits::MAXFREQ + 1.0);
    }
    for (int n = 1; n <= harmonic()->measurableOrders(); ++n) {
        QVERIFY2(harmonic()->isMeasured(n), qPrintable(QString::number(n)));
        QCOMPARE(harmonic()->level(n), levels.at(n - 1));
    }
    for (int n = harmonic()->measurableOrders() + 1; n <= orders; ++n)
        QVERIFY(!harmonic()->isMeasured(n));
    QCOMPARE(harmonic()->thdOrders(), thdOrders);
    QCOMPARE(harmonic()->thdDbc(), Harmonic::distortion(QMap<int, double>{{1, -10},
                                                                          {2, -40},
                                                                          {3, -50},
                                                                          {4, -60}},
                                                        thdOrders)
                                       .dbc);
    harmonic()->harmonicSwitchSlot(false);
}

void TestHarmonic::referenceLoopFollowsTheOverflow()
{
    Bench bench(*f);
    bench.setLevels({-12, -40});
    bench.overflowReplies = QStringList{"1", "1", "0"};
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(2);
    QVERIFY(runCycle(1));
    QCOMPARE(bench.references, (QList<double>{-10, -5, 0}));
    QCOMPARE(f->mode->ampt()->refLevel().toDouble(), 0.0);
    QCOMPARE(bench.rows.size(), 2);
    harmonic()->harmonicSwitchSlot(false);
}

// A fundamental of -12 dBm overloads at -10 dBm and settles at -5: the next
// cycle starts where this one settled instead of going down to -10 and
// climbing again, every cycle; a new fundamental starts afresh.
void TestHarmonic::referenceStaysWhereTheLastCycleSettled()
{
    Bench bench(*f);
    bench.setLevels({-12, -40});
    bench.overflowReplies = QStringList{"1", "0"};
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(2);
    QVERIFY(runCycle(2));
    QCOMPARE(bench.references, (QList<double>{-10, -5}));
    QVERIFY(step());
    bench.references.clear();
    QVERIFY(step());
    QCOMPARE(bench.references, (QList<double>{-5}));
    QCOMPARE(f->mode->ampt()->refLevel().toDouble(), -5.0);

    harmonic()->setFundamentalFreq(200e6);
    bench.references.clear();
    QVERIFY(step());
    QCOMPARE(bench.references, (QList<double>{-10}));
    harmonic()->harmonicSwitchSlot(false);
}

// An overload that no reference level within the amplitude group's range
// removes: the loop stops where the level stops rising, and the step ends
// with its results instead of waiting for ever.
void TestHarmonic::referenceLoopEndsAtTheUpperLevel()
{
    Bench bench(*f);
    bench.setLevels({25, -20});
    for (int i = 0; i < 40; ++i)
        bench.overflowReplies << QStringLiteral("1");
    bench.sweepLimit = 30;
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(2);
    QVERIFY(runCycle(1));
    QVERIFY2(bench.references.size() < 10, qPrintable(QString::number(bench.references.size())));
    const double top = f->mode->ampt()->refLevel().toDouble();
    QCOMPARE(bench.references.last(), top);
    QCOMPARE(bench.references.at(bench.references.size() - 2), top);
    QCOMPARE(bench.rows.size(), 2);
    harmonic()->harmonicSwitchSlot(false);
}

void TestHarmonic::singleOrderInOneStep()
{
    Bench bench(*f);
    bench.setLevels({-20});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(1);
    QVERIFY(runCycle(1));
    QCOMPARE(bench.tunings, (QVector<QPair<double, double>>{{100e6, 50e6}, {550e6, 1e9}}));
    QCOMPARE(bench.references, (QList<double>{-20}));
    QCOMPARE(harmonic()->thdPercent(), 0.0);
    QCOMPARE(harmonic()->thdDbc(), 0.0);
    QCOMPARE(bench.rows.size(), 1);
    QCOMPARE(bench.rows.at(0).first, 1);
    harmonic()->harmonicSwitchSlot(false);
}

void TestHarmonic::switchOffDuringAWaitEndsTheStep()
{
    Bench bench(*f);
    bench.setLevels({-10, -40, -50});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(3);
    harmonic()->harmonicSwitchSlot(true);
    bench.instead([this] { harmonic()->harmonicSwitchSlot(false); });
    QVERIFY2(step(), "the step switched off during its wait did not end");
    QVERIFY(bench.rows.isEmpty());
    QVERIFY(bench.references.isEmpty());
    QCOMPARE(harmonic()->level(1), -200.0);
    QCOMPARE(harmonic()->thdPercent(), 0.0);
}

// The abort of a switch-off is for a wait in progress: with none, the next
// step of the next run still measures.
void TestHarmonic::switchOffBetweenStepsLeavesTheNextWaitAlone()
{
    Bench bench(*f);
    bench.setLevels({-10, -40});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(2);
    harmonic()->harmonicSwitchSlot(true);
    harmonic()->harmonicSwitchSlot(false);
    QVERIFY(runCycle(1));
    QCOMPARE(bench.rows.size(), 2);
    QCOMPARE(harmonic()->level(1), -10.0);
    harmonic()->harmonicSwitchSlot(false);
}

void TestHarmonic::newFundamentalRestartsAtOrderOne()
{
    Bench bench(*f);
    bench.setLevels({-10, -40, -50});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(3);
    QVERIFY(runCycle(1));
    bench.rows.clear();
    bench.tunings.clear();

    // A new fundamental while order 2 waits for its sweep.
    bench.instead([this] { harmonic()->fundamentalFreqInputSlot(QStringLiteral("150 MHz"), 0); });
    QVERIFY2(step(), "the step given a new fundamental during its wait did not end");
    QVERIFY(bench.rows.isEmpty());
    QCOMPARE(harmonic()->level(1), -200.0);

    QVERIFY2(step(), "the first step on the new fundamental did not end");
    QCOMPARE(bench.tunings, (QVector<QPair<double, double>>{{200e6, 50e6}, {150e6, 75e6}}));
    QCOMPARE(bench.rows.size(), 3);
    QCOMPARE(bench.rows.at(0).second.at(1), QStringLiteral("150.000000 MHz"));
    harmonic()->harmonicSwitchSlot(false);
}

// A step lasts several sweeps while the timer keeps ticking: a step asked
// for while one waits does nothing.
void TestHarmonic::noStepStartsInsideAnother()
{
    Bench bench(*f);
    bench.setLevels({-10, -40, -50});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(3);
    harmonic()->harmonicSwitchSlot(true);
    bool runningInside = false;
    bench.instead([&] {
        runningInside = harmonic()->isStepRunning();
        harmonic()->measHarmonicPower();
        f->feedFlat(-100);
    });
    QVERIFY2(step(), "the step asked for again during its wait did not end");
    QVERIFY(runningInside);
    QCOMPARE(bench.tunings, (QVector<QPair<double, double>>{{100e6, 50e6}}));
    QCOMPARE(bench.rows.size(), 3);
    QVERIFY(!harmonic()->isStepRunning());
    harmonic()->harmonicSwitchSlot(false);
}

void TestHarmonic::rowsCarryOrderFrequencyAndLevels()
{
    Bench bench(*f);
    bench.setLevels({-10, -40, -50});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(3);
    QVERIFY(runCycle(3));
    const QStringList lastCycle = texts(bench.rows.mid(bench.rows.size() - 3));
    QCOMPARE(lastCycle, (QStringList{
                            "1: 基频 | 100.000000 MHz | -10.00 dBm | *",
                            "2: 2 | 200.000000 MHz | -40.00 dBm | -30.00 dBc",
                            "3: 3 | 300.000000 MHz | -50.00 dBm | -40.00 dBc",
                        }));
    harmonic()->harmonicSwitchSlot(false);
}

void TestHarmonic::recordBothWays()
{
    harmonic()->setFundamentalFreq(250e6);
    harmonic()->setNumberOfOrder(7);
    harmonic()->harmonicSwitchSlot(true);
    QByteArray record(Harmonic::RecordSize, '\x55');
    harmonic()->saveState(record.data());
    QCOMPARE(PresetBytes::u8(record.constData(), 0), quint8(1));
    QCOMPARE(PresetBytes::i32(record.constData(), 4), 7);
    QCOMPARE(PresetBytes::doubleAt(record.constData(), 8), 250e6);
    harmonic()->harmonicSwitchSlot(false);

    harmonic()->preset();
    QSignalSpy shown(harmonic(), &Harmonic::showWidget);
    harmonic()->loadState(record.constData());
    QCOMPARE(harmonic()->numberOfOrder(), 7);
    QCOMPARE(harmonic()->fundamentalFreq().toDouble(), 250e6);
    // The stored switch is not applied.
    QVERIFY(!harmonic()->state().isOn());
    QCOMPARE(shown.count(), 0);
}

void TestHarmonic::loadKeepsTheNumberInRange()
{
    QByteArray record(Harmonic::RecordSize, '\0');
    PresetBytes::putI32(record.data(), 4, 300);
    PresetBytes::putDouble(record.data(), 8, std::nan(""));
    harmonic()->setFundamentalFreq(10e6);
    harmonic()->loadState(record.constData());
    QCOMPARE(harmonic()->numberOfOrder(), 10);
    QCOMPARE(harmonic()->fundamentalFreq().toDouble(), 10e6);
    PresetBytes::putI32(record.data(), 4, -3);
    harmonic()->loadState(record.constData());
    QCOMPARE(harmonic()->numberOfOrder(), 1);
}

// Reference -10 dBm and a fundamental at -10 dBm: its bar fills the area's
// height; the harmonics, 30 and 40 dB down, 70 % and 60 % of it.
void TestHarmonic::barsStandForTheLevels()
{
    Bench bench(*f);
    bench.setLevels({-10, -40, -50});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(3);
    QVERIFY(runCycle(3));
    QCOMPARE(f->mode->ampt()->refLevel().toDouble(), -10.0);

    QImage image(420, 220, QImage::Format_ARGB32);
    image.fill(Qt::black);
    const QRect area(10, 10, 400, 200); // bars 40 px apart
    QPainter painter(&image);
    harmonic()->paintHarmonics(&painter, area);
    painter.end();
    harmonic()->harmonicSwitchSlot(false);
    const auto filled = [&](int bar, int height) {
        return qGreen(image.pixel(area.left() + 20 + bar * 40, area.bottom() + 1 - height)) > 0;
    };
    for (const auto &bar : {qMakePair(0, 200), qMakePair(1, 140), qMakePair(2, 120)}) {
        QVERIFY2(filled(bar.first, bar.second - 5), qPrintable(QString::number(bar.first)));
        QVERIFY2(!filled(bar.first, bar.second + 5), qPrintable(QString::number(bar.first)));
    }
    // The fundamental's fill is denser than a harmonic's.
    const int y = area.bottom() - 60;
    QVERIFY(qGreen(image.pixel(area.left() + 20, y)) > qGreen(image.pixel(area.left() + 60, y)));
    // No fourth bar.
    QCOMPARE(qGreen(image.pixel(area.left() + 140, area.bottom() - 60)), 0);
    // The distortion box is written inside the area: nothing right of it.
    // It stands above the strongest harmonic's level, 30 dB under the
    // reference on the plot's 100 dB: the trace between the bars and its
    // noise floor stay below that line and never run through the text.
    const int strongestHarmonicY = area.top() + area.height() * 30 / 100;
    int inside = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qRed(image.pixel(x, y)) > 0 && qGreen(image.pixel(x, y)) == 0) {
                QVERIFY2(area.contains(x, y),
                         qPrintable(QString("distortion text at %1,%2 outside the plot").arg(x).arg(y)));
                QVERIFY2(y < strongestHarmonicY,
                         qPrintable(QString("distortion text at %1,%2, below the harmonics' level "
                                            "at y = %3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(strongestHarmonicY)));
                ++inside;
            }
        }
    }
    QVERIFY2(inside > 0, "no distortion text drawn");
}

void TestHarmonic::barNumbersStandOutOnThePlot_data()
{
    QTest::addColumn<QColor>("plot");
    QTest::addColumn<QColor>("markerColour");
    // The plot's background and the marker colour each style sheet sets.
    QTest::newRow("dark") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
}

// Each bar's number is read against the bar's fill behind it: the darkest
// and the lightest pixel of the number's box lie far apart in brightness.
void TestHarmonic::barNumbersStandOutOnThePlot()
{
    QFETCH(QColor, plot);
    QFETCH(QColor, markerColour);
    const QColor before = userMarkerColor;
    userMarkerColor = markerColour;
    Bench bench(*f);
    bench.setLevels({-10, -40, -50});
    harmonic()->setFundamentalFreq(100e6);
    harmonic()->setNumberOfOrder(3);
    QVERIFY(runCycle(3));

    QImage image(420, 220, QImage::Format_ARGB32);
    image.fill(plot);
    const QRect area(10, 10, 400, 200); // bars 40 px apart
    QPainter painter(&image);
    harmonic()->paintHarmonics(&painter, area);
    painter.end();
    harmonic()->harmonicSwitchSlot(false);
    userMarkerColor = before;
    for (int bar = 0; bar < 3; ++bar) {
        int darkest = 255;
        int lightest = 0;
        // The number's box, inside the bar's outline.
        for (int x = area.left() + 6 + bar * 40; x < area.left() + 40 + bar * 40; ++x) {
            for (int y = area.bottom() - 18; y < area.bottom(); ++y) {
                const int grey = qGray(image.pixel(x, y));
                darkest = qMin(darkest, grey);
                lightest = qMax(lightest, grey);
            }
        }
        QVERIFY2(lightest - darkest >= 128,
                 qPrintable(QStringLiteral("bar %1: number and fill %2 grey levels apart")
                                .arg(bar + 1)
                                .arg(lightest - darkest)));
    }
}

// A silent instrument: no sweep comes after the retune. The step ends at
// its bound, a few seconds for this sweep, the measurement goes off and the
// user is told; the guard stands for a wait without end.
void TestHarmonic::stepWithoutSweepsEndsAtItsBound()
{
    harmonic()->setFundamentalFreq(1e6);
    bool guardFired = false;
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [&] {
        guardFired = true;
        harmonic()->harmonicSwitchSlot(false);
    });
    guard.start(30000);
    harmonic()->harmonicSwitchSlot(true);
    notices.clear();
    harmonic()->measHarmonicPower();
    QTRY_VERIFY2_WITH_TIMEOUT(!harmonic()->state().isOn(), "the bound of the step's wait", 30000);
    QVERIFY2(!guardFired, "the step waited without end");
    QVERIFY(!harmonic()->isStepRunning());
    QCOMPARE(notices.size(), 1);
}

QTEST_MAIN(TestHarmonic)
#include "tst_harmonic.moc"
