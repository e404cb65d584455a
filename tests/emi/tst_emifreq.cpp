#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emitestsegparam.h"

#include <QtTest>

#include <memory>

namespace {

// 200 Hz at factor 1 and 801 points: 160 kHz a band.
constexpr double narrowBand = 160e3;

} // namespace

class tst_EMIFreq : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkScanBands_data();
    void checkScanBands();
    void segmentWithoutBandWidth_data();
    void segmentWithoutBandWidth();

private:
    std::unique_ptr<EmiDeviceLimits> m_limits;
    std::unique_ptr<NoticeRecorder> m_recorder;
};

void tst_EMIFreq::init()
{
    m_limits = std::make_unique<EmiDeviceLimits>();
    m_recorder = std::make_unique<NoticeRecorder>();
}

void tst_EMIFreq::cleanup()
{
    m_recorder.reset();
    m_limits.reset();
}

void tst_EMIFreq::checkScanBands_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("stop");
    QTest::addColumn<QVector<EMITestSEGParam>>("segments");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("passes");

    const QVector<EMITestSEGParam> one = {makeSegment(9e3, 3.2e9, 200)};
    // ((stop - start) - 99) / bw, rounded up.
    QTest::newRow("no segments") << 30e6 << 1e9 << QVector<EMITestSEGParam>() << 0 << true;
    QTest::newRow("30 MHz to 1 GHz at 120 kHz, factor 1")
        << 30e6 << 1e9 << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3)} << 11 << true;
    QTest::newRow("factor 4 cuts four times as many")
        << 30e6 << 1e9 << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3, 4.0)} << 41
        << true;
    QTest::newRow("exactly 100 bands") << 1e6 << 1e6 + 100 * narrowBand + 99 << one << 100 << true;
    QTest::newRow("101 bands") << 1e6 << 1e6 + 100 * narrowBand + 100 << one << 101 << false;
    QTest::newRow("three segments")
        << 9e3 << 1e9
        << QVector<EMITestSEGParam>{makeSegment(9e3, 150e3, 200), makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3)}
        << 1 + 5 + 11 << true;
    QTest::newRow("start inside the second segment")
        << 1e6 << 1e9
        << QVector<EMITestSEGParam>{makeSegment(9e3, 150e3, 200), makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3)}
        << 5 + 11 << true;
    QTest::newRow("stop beyond the last segment uses its band width")
        << 150e3 << 1.126e9
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3), makeSegment(30e6, 1e9, 120e3)}
        << 5 + 12 << true;
    QTest::newRow("a piece narrower than the minimum span adds nothing")
        << 30e6 - 50 << 1e9
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3), makeSegment(30e6, 1e9, 120e3)}
        << 11 << true;
    QTest::newRow("many segments stop counting past the limit")
        << 9e3 << 3.2e9
        << QVector<EMITestSEGParam>{makeSegment(9e3, 1e9, 200), makeSegment(1e9, 3.2e9, 200)} << 101
        << false;
}

void tst_EMIFreq::checkScanBands()
{
    QFETCH(double, start);
    QFETCH(double, stop);
    QFETCH(QVector<EMITestSEGParam>, segments);
    QFETCH(int, count);
    QFETCH(bool, passes);

    QCOMPARE(EMIFreq::scanBandCount(start, stop, segments), count);
    QCOMPARE(EMIFreq::checkScanBands(start, stop, segments), passes);
    QCOMPARE(m_recorder->notices, passes ? QStringList() : QStringList{"超出最大扫描点数"});
}

void tst_EMIFreq::segmentWithoutBandWidth_data()
{
    QTest::addColumn<QVector<EMITestSEGParam>>("segments");
    QTest::addColumn<quint32>("sweepPoints");

    QTest::newRow("RBW step 0") << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3, 0.0)}
                                << 801u;
    QTest::newRow("RBW 0") << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 0.0)} << 801u;
    QTest::newRow("RBW step below 0, second segment")
        << QVector<EMITestSEGParam>{makeSegment(150e3, 30e6, 9e3),
                                    makeSegment(30e6, 1e9, 120e3, -1.0)}
        << 801u;
    QTest::newRow("one point a sweep")
        << QVector<EMITestSEGParam>{makeSegment(30e6, 1e9, 120e3)} << 1u;
}

// Such a list never passes EMITestSEG::checkSegments; the count must still end.
void tst_EMIFreq::segmentWithoutBandWidth()
{
    QFETCH(QVector<EMITestSEGParam>, segments);
    QFETCH(quint32, sweepPoints);
    DeviceLimits::SWEEP_POINTS = sweepPoints;

    QCOMPARE(EMIFreq::scanBandCount(150e3, 1e9, segments), -1);
    QTest::ignoreMessage(QtWarningMsg, "CISPR Config band: a segment without band width");
    QVERIFY(!EMIFreq::checkScanBands(150e3, 1e9, segments));
}

QTEST_GUILESS_MAIN(tst_EMIFreq)
#include "tst_emifreq.moc"
