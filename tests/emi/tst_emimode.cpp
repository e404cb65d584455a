/*
 * Drives one EMIMode with Qt Test through simulated instrument replies, the slots behind panel
 * actions, meter readings and preset blocks, then checks its settings and the commands it emits.
 * init() builds a new fixture for each test or data row, and watch() appends the text of the
 * mode's two send signals to m_sent, so a test clears that list just before the action whose
 * commands it compares. The preset tests write the mode into a byte block with saveState(), read
 * or overwrite bytes at fixed offsets, and then ask presetFault() for a verdict or load the block
 * into the mode of a second fixture.
 */
#include "analysis/limit/limitmarkerbase.h"
#include "analysis/marker/marker.h"
#include "analysis/marker/markerstate.h"
#include "core/device/setting.h"
#include "core/plot/amptparams.h"
#include "core/plot/frequencyparams.h"
#include "core/values/statetracevariant.h"
#include "core/values/sysmodevariant.h"
#include "emi/antennaeinfo.h"
#include "emi/emibw.h"
#include "emi/emibwparams.h"
#include "emi/emifreqparams.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimodefixture.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emisweep.h"
#include "emi/emisweepparams.h"
#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamlayout.h"
#include "link/scpi/scpicatalogue.h"
#include "model/realtime/emirealtimesource.h"
#include "model/trace/traceparams.h"
#include "support/presetfieldbytes.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Base of the offsets written as "region + n" in the tests below. stateGoldenOffsets() spells out
// absolute positions instead: the current marker is region + 4 here and 9276 there, so both hold
// when the region starts at 9272.
constexpr int region = UserParamLayout::EmiRegion;

// Copies the bytes instead of casting the pointer, because an offset in a byte array promises no
// alignment for T. T must be trivially copyable, and the caller must keep offset + sizeof(T)
// inside the block, since nothing is checked here.
template <typename T> T readAt(const QByteArray &block, int offset)
{
    T value;
    std::memcpy(&value, block.constData() + offset, sizeof value);
    return value;
}

// data() detaches a shared QByteArray, so the write reaches this copy alone. Callers name T
// explicitly, as in writeAt<qint32>, because its size decides how many bytes are overwritten. As
// in readAt(), the range is the caller's duty.
template <typename T> void writeAt(QByteArray &block, int offset, const T &value)
{
    std::memcpy(block.data() + offset, &value, sizeof value);
}

// The position of the first trace holding the marker; -1 for none.
int carrierOf(EMIMode *mode, int marker)
{
    return mode->traceIndexOfMarker(marker, nullptr);
}

// How many traces hold the marker.
int carriersOf(EMIMode *mode, int marker)
{
    // carrierOf() stops at the first trace, so a marker left behind on its old trace could go
    // unseen there. The tests therefore pair the two: the count must be 1 for a placed marker and
    // 0 for one that is on no trace.
    int n = 0;
    for (BaseTrace *t : mode->traces())
        n += t->markerList().contains(mode->markers().at(marker)) ? 1 : 0;
    return n;
}

} // namespace

// The EMI mode controller: what it is built of, the values it reads back
// from the instrument, its marker and meter slots, its reactions to its
// groups' changes, its units and its region of the user preset block.
class tst_EMIMode : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test gives the first three slots their meaning by name: initTestCase() runs once, init()
    // and cleanup() run around each test and each data row. A slot ending in _data fills the table
    // for the test it is named after and is not run as a test itself.
    void initTestCase();
    void init();
    void cleanup();
    void constructionBuildsTracesMarkersAndMeters();
    void repliesAreApplied_data();
    void repliesAreApplied();
    void markerLevelOfThePoll_data();
    void markerLevelOfThePoll();
    void deltaXOfANormalMarkerChangesNothing();
    void markerTraceReplyMovesTheMarker();
    void markerToMeter();
    void meterToMarkerSendsWithoutOffset();
    void markerToPeakList();
    void markerPlaceTrace();
    void automaticRbwFollowsTheMeasuredBand();
    void unitNamesAndRadiation();
    void presetInTheEmiSystemMode();
    void presetPutsEveryMarkerOnOneTrace();
    void fieldStrengthStandardGivesFarField();
    void meterReadingsAndPolling();
    void meterSettingsResetTheMaximumHold();
    void meterSingleHoldsUntilMeasuredAgain_data();
    void meterSingleHoldsUntilMeasuredAgain();
    void meterSingleWaitsForTheDwellTime();
    void restartMeasurePauses();
    void stateGoldenOffsets();
    void stateRoundTrip();
    void stateMarkerOnNoTrace();
    void stateIndicesOutOfRange();
    void presetRegionIsJudged_data();
    void presetRegionIsJudged();
    void restoreStateJudgesTheBlock_data();
    void restoreStateJudgesTheBlock();

private:
    QStringList sent() const { return m_sent; }
    void watch(EMIMode *mode);

    // Owns the mode under test. Tests that restore a block build a second, local EmiModeFixture
    // beside it, so what they find there must have travelled through the block.
    std::unique_ptr<EmiModeFixture> fixture;
    // Records the notices raised while a test runs; some tests compare the list, others print it
    // to explain a failed load.
    std::unique_ptr<NoticeRecorder> notices;
    // Command texts in the order of emission, from each mode passed to watch(). stateRoundTrip()
    // watches a second mode as well, and both then append to this one list.
    QStringList m_sent;
    // Borrowed from the fixture, not owned. It dangles between cleanup() and the next init(), so
    // nothing may use it there.
    EMIMode *mode = nullptr;
};

// Loads the catalogue once for the whole run, before the first init() and thus before any mode
// exists.
void tst_EMIMode::initTestCase()
{
    loadScpiCatalogue();
}

void tst_EMIMode::init()
{
    // The system mode is set before the fixture is built, so the mode's constructor already runs
    // under it. cleanup() sets it back to 0.
    Setting::setCurrentMode(SysModeVariant(3u));
    // Created before the fixture and destroyed after it, so the recorder is there for the mode's
    // whole life, construction and destruction included.
    notices = std::make_unique<NoticeRecorder>();
    fixture = std::make_unique<EmiModeFixture>();
    mode = fixture->mode.get();
    // Qt Test uses one tst_EMIMode object for all tests, so the commands of the previous test
    // would still be in the list without this.
    m_sent.clear();
    watch(mode);
}

// Runs after a failed test too, so an early return from a QVERIFY leaves nothing behind for the
// next one. The fixture goes first: setStandard() was given raw pointers obtained from
// loadShared(), and the mode must be gone before the registry of standards is cleared.
void tst_EMIMode::cleanup()
{
    fixture.reset();
    notices.reset();
    EMITestStandard::clearRegistry();
    Setting::setCurrentMode(SysModeVariant(0u));
}

// Feeds both signals into one list, which keeps the order between ordinary and synchronous
// commands but drops the scope of the latter. Passing this as context ends the connection with
// either object. Call it once per mode: a lambda connection is not recognised as a duplicate, so a
// second call would record each command twice.
void tst_EMIMode::watch(EMIMode *m)
{
    connect(m, &SpectrumBase::send, this, [this](Content c) { m_sent << c.text; });
    connect(m, &SpectrumBase::sendSync, this, [this](Content c, SyncScope) { m_sent << c.text; });
}

void tst_EMIMode::constructionBuildsTracesMarkersAndMeters()
{
    const QVector<BaseTrace *> traces = mode->traces();
    QCOMPARE(traces.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Two ways of counting meet here and run through all the tests: index() is the number
        // shown to the instrument and starts at 1, while trace(i), colorIndex() and the select
        // slots take positions from 0.
        QCOMPARE(int(traces.at(i)->index()), i + 1);
        QCOMPARE(traces.at(i)->colorIndex(), i);
        QCOMPARE(mode->trace(i), traces.at(i));
    }
    QCOMPARE(mode->currentTrace(), mode->trace(0));
    QCOMPARE(mode->markers().size(), 8);
    for (int j = 0; j < 8; ++j) {
        // The list holds a base type, so the cast also proves that the mode built real Marker
        // objects; the QVERIFY after it ends the test before a null pointer could be used.
        auto *marker = dynamic_cast<Marker *>(mode->markers().at(j));
        QVERIFY(marker);
        QCOMPARE(int(marker->index()), j + 1);
        // The marker's own idea of its trace is a number from 1, carrierOf() gives a position from
        // 0. Both name the first trace, and both sides of the link are checked since each could be
        // wrong alone.
        QCOMPARE(marker->traceIndex(), 1);
        QCOMPARE(carrierOf(mode, j), 0);
        QCOMPARE(carriersOf(mode, j), 1);
    }
    QCOMPARE(mode->currentMarker()->index(), quint16(1));
    QVERIFY(mode->antennaLine());
    QVERIFY(!mode->hasTestStandard());
    QVERIFY(!mode->creatorMeasReport(QStringLiteral("report.pdf")));

    // The realtime pipeline finds the receiver on the bound mode.
    QObject *bound = mode;
    // Starting from a QObject pointer makes the cast depend on the object's real class: it gives
    // null unless that class also derives from EmiRealtimeSource.
    auto *source = dynamic_cast<EmiRealtimeSource *>(bound);
    QVERIFY(source);
    QCOMPARE(source->measureState(), 0);
    QCOMPARE(source->meters().size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(source->meters().at(i).on);
        QCOMPARE(source->meters().at(i).index, i);
        QCOMPARE(source->meters().at(i).detector, i);
    }
    // The two bands have different point counts, so the comparison below also shows that the
    // counts come back in band order.
    fixture->freq()->setBands({scanBand(1e6, 2e6, 401), scanBand(2e6, 3e6, 201)});
    fixture->freq()->setCurrentBand(1);
    QCOMPARE(source->bandPointCounts(), (QVector<int>{401, 201}));
    QCOMPARE(source->currentBand(), 1);
    mode->ampt()->setUnitIndex(AmptVariant::DbuV);
    QCOMPARE(source->amplitudeUnit(), int(AmptVariant::DbuV));
}

void tst_EMIMode::repliesAreApplied_data()
{
    // The code selects the setting and the channel is the number, from 1, of the trace or marker
    // addressed; rows for settings without one use 0. "read" names what repliesAreApplied() looks
    // at afterwards. For a refused reply the expected value is the one that was there before it,
    // such as 5 for a blanked trace.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QVariant>("expected");

    // What each "read" gives before any reply: trace 2 WRITe-state after
    // the preset is BLANk, detectors POSitive, markers OFF on trace 1.
    QTest::newRow("trace mode") << 0x1901 << "MAXHold\n" << 2 << "trace2State" << QVariant(1);
    QTest::newRow("trace mode, digits and blanks dropped")
        << 0x1901 << " AVERage1 " << 2 << "trace2State" << QVariant(3);
    QTest::newRow("trace mode, no keyword")
        << 0x1901 << "maxhold" << 2 << "trace2State" << QVariant(5);
    // Channels 4 and 0 lie just outside the trace numbers 1 to 3, so a reply for them must not
    // reach trace 2 nor be used as a position in the list.
    QTest::newRow("trace mode, channel 4")
        << 0x1901 << "MAXHold" << 4 << "trace2State" << QVariant(5);
    QTest::newRow("trace mode, channel 0")
        << 0x1901 << "MAXHold" << 0 << "trace2State" << QVariant(5);
    QTest::newRow("detector") << 0x1A01 << "QPEak" << 2 << "trace2Detector" << QVariant(6);
    QTest::newRow("detector, unknown") << 0x1A01 << "PEAK" << 2 << "trace2Detector" << QVariant(0);
    QTest::newRow("detector, channel 4") << 0x1A01 << "RMS" << 4 << "trace2Detector" << QVariant(0);
    QTest::newRow("marker mode") << 0x1D02 << "DELTa" << 3 << "marker3State" << QVariant(2);
    // Keywords are accepted in the long and in the short form, whose letters are the capitals:
    // NORM for NORMal. An unknown word such as ON leaves the state as it was.
    QTest::newRow("marker mode, short form")
        << 0x1D02 << "NORM" << 3 << "marker3State" << QVariant(1);
    QTest::newRow("marker mode, unknown") << 0x1D02 << "ON" << 3 << "marker3State" << QVariant(0);
    QTest::newRow("marker mode, channel 9")
        << 0x1D02 << "NORMal" << 9 << "marker3State" << QVariant(0);
    // The reply carries a trace number and the check a position, so "3" must end up as 2. The rows
    // with 4, 0, text or marker 9 leave marker 3 on the first trace, position 0.
    QTest::newRow("marker trace") << 0x1D04 << "3" << 3 << "marker3Carrier" << QVariant(2);
    QTest::newRow("marker trace 4") << 0x1D04 << "4" << 3 << "marker3Carrier" << QVariant(0);
    QTest::newRow("marker trace 0") << 0x1D04 << "0" << 3 << "marker3Carrier" << QVariant(0);
    QTest::newRow("marker trace, no number")
        << 0x1D04 << "two" << 3 << "marker3Carrier" << QVariant(0);
    QTest::newRow("marker trace, marker 9")
        << 0x1D04 << "3" << 9 << "marker3Carrier" << QVariant(0);
    QTest::newRow("marker X") << 0x1D0A << "1500000" << 3 << "marker3Delta" << QVariant(1.5e6);
    QTest::newRow("marker X, no number") << 0x1D0A << "x" << 3 << "marker3Delta" << QVariant(0.0);
    QTest::newRow("marker X, nan") << 0x1D0A << "nan" << 3 << "marker3Delta" << QVariant(0.0);
    QTest::newRow("continuous peak") << 0x2006 << "1" << 3 << "marker3Peak" << QVariant(true);
    QTest::newRow("continuous peak, no number")
        << 0x2006 << "on" << 3 << "marker3Peak" << QVariant(false);
    QTest::newRow("peak excursion") << 0x200A << "6" << 2 << "trace2Excursion" << QVariant(6.0);
    QTest::newRow("peak excursion, no number")
        << 0x200A << "six" << 2 << "trace2Excursion" << QVariant(10.0);
    QTest::newRow("peak excursion, channel 4")
        << 0x200A << "6" << 4 << "trace2Excursion" << QVariant(10.0);
    QTest::newRow("meter frequency")
        << 0x5001 << "250000000" << 0 << "meterFreq" << QVariant(250e6);
    QTest::newRow("meter frequency, no number")
        << 0x5001 << "abc" << 0 << "meterFreq" << QVariant(165e6);
    // The reply is in milliseconds and the setting in nanoseconds: 25 becomes 25 * 1e6 = 25e6.
    QTest::newRow("meter dwell time in ms")
        << 0x5003 << "25" << 0 << "meterDwell" << QVariant(25e6);
    QTest::newRow("meter dwell time, no number")
        << 0x5003 << "" << 0 << "meterDwell" << QVariant(10e6);
    QTest::newRow("meter single") << 0x5005 << "SINGLE" << 0 << "meterSingle" << QVariant(true);
    QTest::newRow("meter single, unknown")
        << 0x5005 << "ONCE" << 0 << "meterSingle" << QVariant(false);
    QTest::newRow("scan single") << 0x5007 << "SINGLE" << 0 << "scanSingle" << QVariant(true);
    // 100 kHz lies 20 kHz below 120 kHz and 91 kHz above 9 kHz, so it snaps to 120 kHz. Among the
    // refused values further down, 9223372036854775808 is 2^63, one more than a qint64 can hold,
    // and the saved block keeps the meter RBW as a qint64.
    QTest::newRow("meter RBW snapped") << 0x5009 << "100000" << 0 << "meterRbw" << QVariant(120e3);
    QTest::newRow("meter RBW, no number") << 0x5009 << "wide" << 0 << "meterRbw" << QVariant(9e3);
    // Outside the EMI bandwidth table's range a reply is refused, never
    // snapped to the nearest end of the table.
    for (const char *outside : {"9.91E37", "1e308", "9223372036854775808", "-1", "0", "NaN", "INF"})
        QTest::newRow(qPrintable(QStringLiteral("meter RBW refused: %1").arg(outside)))
            << 0x5009 << outside << 0 << "meterRbw" << QVariant(9e3);
    QTest::newRow("single count") << 0x500D << "250" << 0 << "singleCount" << QVariant(250);
    // A count above the range is clamped to its upper end of 100000, unlike a meter RBW out of
    // range, which is refused and changes nothing.
    QTest::newRow("single count limited")
        << 0x500D << "1000000" << 0 << "singleCount" << QVariant(100000);
    // The count is read as an integer, and "1e3" is not one in that notation, so the value left by
    // the preset, 1, stays.
    QTest::newRow("single count, no number")
        << 0x500D << "1e3" << 0 << "singleCount" << QVariant(1);
    QTest::newRow("radiation far field") << 0x5011 << "1" << 0 << "radiation" << QVariant(true);
    QTest::newRow("radiation, unknown") << 0x5011 << "far" << 0 << "radiation" << QVariant(false);
    QTest::newRow("common: centre frequency")
        << 0x1101 << "500000000" << 0 << "center" << QVariant(500e6);
}

void tst_EMIMode::repliesAreApplied()
{
    QFETCH(int, code);
    QFETCH(QString, reply);
    QFETCH(int, channel);
    QFETCH(QString, read);
    QFETCH(QVariant, expected);

    // The preset and the setters below fix the starting values that the rows for refused replies
    // expect to find again: 165 MHz, 9 kHz, 10 ms and a blanked trace 2. Changing one of them
    // means changing those rows.
    mode->preset();
    mode->emiFreq()->setMeterFreq(165e6);
    mode->emiBw()->setMeterRbw(9e3);
    mode->emiSweep()->setMeterDwellTime(10e6);
    mode->trace(1)->setState(StateTraceVariant::Blank);
    mode->applyDeviceValue(quint64(code), reply, quint16(channel));

    auto *marker3 = dynamic_cast<Marker *>(mode->markers().at(2));
    // A "read" name that matches no branch leaves this invalid, and an invalid QVariant differs
    // from each expected value, so a mistyped row fails instead of passing unnoticed.
    QVariant actual;
    if (read == QLatin1String("trace2State"))
        actual = mode->trace(1)->state().toInt();
    else if (read == QLatin1String("trace2Detector"))
        actual = mode->trace(1)->detector().toInt();
    else if (read == QLatin1String("trace2Excursion"))
        actual = mode->trace(1)->peakExcursion().toDouble();
    else if (read == QLatin1String("marker3State"))
        actual = marker3->state();
    else if (read == QLatin1String("marker3Carrier"))
        actual = carrierOf(mode, 2);
    else if (read == QLatin1String("marker3Delta"))
        actual = marker3->deltaFreq();
    else if (read == QLatin1String("marker3Peak"))
        actual = marker3->peakSearchState().isOn();
    else if (read == QLatin1String("meterFreq"))
        actual = mode->emiFreq()->meterFreq().toDouble();
    else if (read == QLatin1String("meterDwell"))
        actual = mode->emiSweep()->meterDwellTime().toDouble();
    else if (read == QLatin1String("meterSingle"))
        actual = mode->emiSweep()->meterMode().isOn();
    else if (read == QLatin1String("scanSingle"))
        actual = mode->emiSweep()->scanMode().isOn();
    else if (read == QLatin1String("meterRbw"))
        actual = mode->emiBw()->meterRbw().toDouble();
    else if (read == QLatin1String("singleCount"))
        actual = mode->emiSweep()->singleCount();
    else if (read == QLatin1String("radiation"))
        actual = mode->isRadiationMeasEnabled();
    else if (read == QLatin1String("center"))
        actual = mode->frequency()->center().toDouble();
    QCOMPARE(actual, expected);
}

void tst_EMIMode::markerLevelOfThePoll_data()
{
    // "reported" is what hasOffset() must give on the marker's point. The value counts as a
    // correction when both conditions hold, a polled reply and a marker that is on; otherwise it
    // is taken as the level itself.
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("polled");
    QTest::addColumn<bool>("reported");

    QTest::newRow("polled, marker on: a correction") << true << true << true;
    QTest::newRow("polled, marker off: the level") << false << true << false;
    QTest::newRow("queried, marker on: the level") << true << false << false;
}

void tst_EMIMode::markerLevelOfThePoll()
{
    QFETCH(bool, on);
    QFETCH(bool, polled);
    QFETCH(bool, reported);

    auto *marker = dynamic_cast<Marker *>(mode->markers().at(2));
    marker->setState(on ? Marker::NORMal : Marker::OFF);
    // The top bit of the channel tells a polled reply from a queried one, and the low bits stay
    // the marker number: marker 3 polled is 3 | 0x8000 = 0x8003. The mode has to strip the bit
    // before it looks up the marker.
    const quint16 channel = quint16(3 | (polled ? 0x8000 : 0));
    mode->applyDeviceValue(0x1D0B, QStringLiteral("-42.5"), channel);
    QCOMPARE(marker->point()->hasOffset(), reported);
    // The number is stored in both cases; what differs is whether it is flagged as an offset.
    QCOMPARE(marker->point()->amplitude().toDouble(), -42.5);
    // A reply that is no number changes nothing.
    mode->applyDeviceValue(0x1D0B, QStringLiteral("n/a"), channel);
    QCOMPARE(marker->point()->amplitude().toDouble(), -42.5);
}

void tst_EMIMode::deltaXOfANormalMarkerChangesNothing()
{
    auto *marker = dynamic_cast<Marker *>(mode->markers().at(0));
    marker->setState(Marker::NORMal);
    marker->setFreq(2e6);
    // Read back instead of assumed to be 2 MHz, so the test does not depend on where setFreq()
    // puts the point within the current range.
    const double before = marker->point()->frequency();
    // A delta X reply has a meaning for a delta marker alone. On a NORMal marker it must move
    // neither the point nor the reference, which stays at 0 Hz.
    mode->applyDeviceValue(0x1D0C, QStringLiteral("1000000"), 1);
    QCOMPARE(marker->point()->frequency(), before);
    QCOMPARE(marker->referencePoint()->frequency(), 0.0);
}

void tst_EMIMode::markerTraceReplyMovesTheMarker()
{
    // Channel 4 is marker 4, at position 3, and the reply "2" is the trace at position 1. The
    // count of 1 shows that the marker was taken off its old trace and not merely added to the new
    // one.
    mode->applyDeviceValue(0x1D04, QStringLiteral("2"), 4);
    QCOMPARE(carrierOf(mode, 3), 1);
    QCOMPARE(carriersOf(mode, 3), 1);
    QVERIFY(!mode->trace(0)->markerList().contains(mode->markers().at(3)));
    // The second move starts from a trace other than the initial one, so removal has to work from
    // wherever the marker is and not just from the first trace.
    mode->applyDeviceValue(0x1D04, QStringLiteral("3"), 4);
    QCOMPARE(carrierOf(mode, 3), 2);
    QCOMPARE(carriersOf(mode, 3), 1);
}

void tst_EMIMode::markerToMeter()
{
    // The slot takes a position: 7 selects the marker whose number is 8.
    mode->markerSelectSlot(7);
    auto *marker = mode->currentMarker();
    QCOMPARE(int(marker->index()), 8);
    marker->setState(Marker::NORMal);
    marker->setFreq(100e6);
    // A meter frequency different from the marker's makes the copy visible. The list is cleared
    // after the setup, because the setters may send commands of their own.
    mode->emiFreq()->setMeterFreq(30e6);
    m_sent.clear();
    mode->markerToMeterSlot();
    QCOMPARE(mode->emiFreq()->meterFreq().toDouble(), 100e6);
    QCOMPARE(sent(), QStringList{":SENSe:EMI:FREQuency:METer 100000000"});

    // The meter is put back to 30 MHz first, so that a copy from the marker that is now OFF would
    // show both in the value and in the sent commands.
    marker->setState(Marker::OFF);
    mode->emiFreq()->setMeterFreq(30e6);
    m_sent.clear();
    mode->markerToMeterSlot();
    QCOMPARE(mode->emiFreq()->meterFreq().toDouble(), 30e6);
    QVERIFY2(sent().isEmpty(), qPrintable(QStringLiteral("nothing sent expected, sent: ") +
                                          sent().join(QStringLiteral(" | "))));
}

void tst_EMIMode::meterToMarkerSendsWithoutOffset()
{
    fixture->setRange(1e6, 1e9);
    // With an offset of 1 MHz the display and the instrument count differently: the meter's 50 MHz
    // is shown as 51 MHz on the marker, while the command must still carry 50000000. Sending the
    // displayed value would move the instrument's marker by the offset.
    mode->frequency()->setOffset(FreqVariant(1e6, FreqVariant::Hz));
    mode->emiFreq()->setMeterFreq(50e6);
    Marker *marker = mode->currentMarker();
    // Starting from DELTa shows that the slot also turns the marker into a NORMal one.
    marker->setState(Marker::DELTa);
    m_sent.clear();
    mode->meterToMarkerSlot();
    QCOMPARE(marker->state(), int(Marker::NORMal));
    QCOMPARE(marker->point()->frequency(), 51e6);
    QCOMPARE(sent(), QStringList{":CALCulate:MARK1:X 50000000"});

    // An OFF marker stays where it is.
    marker->setState(Marker::OFF);
    m_sent.clear();
    mode->meterToMarkerSlot();
    QCOMPARE(marker->state(), int(Marker::OFF));
    QVERIFY2(sent().isEmpty(), qPrintable(QStringLiteral("nothing sent expected, sent: ") +
                                          sent().join(QStringLiteral(" | "))));
}

void tst_EMIMode::markerToPeakList()
{
    Marker *marker = mode->currentMarker();
    marker->setState(Marker::NORMal);
    marker->setFreq(5e6);
    // Without a standard the slot raises a notice and must leave the signal list empty.
    mode->markerToPeakListSlot();
    QCOMPARE(notices->notices, QStringList{QStringLiteral("请导入CISPR!")});
    QVERIFY(mode->emiMeasure()->searchConfig()->signalList()->isEmpty());

    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), mode->spectrumData());
    QVERIFY(standard);
    mode->emiMeasure()->setStandard(standard);
    // The entry takes its detector from the trace that carries the marker, so a quasi-peak trace
    // must give a QPeak signal.
    mode->trace(0)->setDetector(DetectVariant(DetectVariant::QuasiPeak));
    mode->markerToPeakListSlot();
    const QList<EMIPeakSignal> &found = *mode->emiMeasure()->searchConfig()->signalList();
    // Checked before found.at(0) is used, since QCOMPARE leaves the test on failure and at() on an
    // empty list would assert.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0).traceNumber, 1);
    QCOMPARE(found.at(0).detector, EmiDetector::QPeak);
    QCOMPARE(found.at(0).frequency(), marker->point()->frequency());
    // The one notice is the one from the first attempt; the second, with a standard set, adds
    // none.
    QCOMPARE(notices->notices.size(), 1);
}

void tst_EMIMode::markerPlaceTrace()
{
    mode->preset();
    mode->markerSelectSlot(1);
    m_sent.clear();
    // The slot takes a position and the command carries numbers: marker position 1 on trace
    // position 2 is sent as MARK2 and TRACe 3.
    mode->markerPlaceTraceSlot(2);
    QCOMPARE(carrierOf(mode, 1), 2);
    QCOMPARE(carriersOf(mode, 1), 1);
    QCOMPARE(mode->markerTrace(), mode->trace(2));
    QCOMPARE(sent(), QStringList{":CALCulate:MARK2:TRACe 3"});
    m_sent.clear();
    // 3 and -1 are the nearest values outside positions 0 to 2. Both must be ignored: no command,
    // and the marker stays where the valid call put it.
    mode->markerPlaceTraceSlot(3);
    mode->markerPlaceTraceSlot(-1);
    QVERIFY2(sent().isEmpty(), qPrintable(QStringLiteral("nothing sent expected, sent: ") +
                                          sent().join(QStringLiteral(" | "))));
    QCOMPARE(carrierOf(mode, 1), 2);
}

void tst_EMIMode::automaticRbwFollowsTheMeasuredBand()
{
    EMIFreq *freq = mode->emiFreq();
    freq->setBands({scanBand(30e6, 126e6, 801)});
    freq->setCurrentBand(0);
    // The measure state is set before automatic RBW is switched on, because it decides which span
    // counts: in state 1 the measured band is used, and the second half of the test repeats the
    // switch in state 0.
    mode->emiMeasure()->setMeasureState(1);
    // 48 kHz is 39 kHz away from 9 kHz and 72 kHz away from 120 kHz, so "nearest" goes by
    // difference. By ratio 120 kHz would win, being 2.5 times as much against 5.3 times.
    mode->emiBw()->setRbwAuto(AutoVariant(1));
    // 96 MHz / 2000 = 48 kHz; the nearest key of the table is 9 kHz.
    QCOMPARE(mode->emiBw()->rbw().toDouble(), 9e3);

    // Automatic is switched off and a manual 1 MHz set first, so the 200 Hz found at the end is a
    // new result and not the 9 kHz left from before.
    mode->emiBw()->setRbwAuto(AutoVariant(0));
    mode->emiMeasure()->setMeasureState(0);
    mode->emiBw()->setRbwManual(1e6);
    mode->emiBw()->setRbwAuto(AutoVariant(1));
    QCOMPARE(mode->emiBw()->rbw().toDouble(), 200.0);
}

void tst_EMIMode::unitNamesAndRadiation()
{
    mode->setRadiationMeas(RadiationMeasVariant(0));
    // The lists are compared with their order. Far field replaces the power and voltage units by
    // the three field units instead of adding to them.
    QCOMPARE(mode->unitNames(),
             (QStringList{QStringLiteral("dBm"), QStringLiteral("dBµW"), QStringLiteral("dBµA"),
                          QStringLiteral("dBmV"), QStringLiteral("dBµV"), QStringLiteral("W")}));
    mode->setRadiationMeas(RadiationMeasVariant(1));
    QVERIFY(mode->isRadiationMeasEnabled());
    QCOMPARE(mode->unitNames(), (QStringList{QStringLiteral("dBµV/m"), QStringLiteral("dBµA/m"),
                                             QStringLiteral("dBpT")}));
}

void tst_EMIMode::presetInTheEmiSystemMode()
{
    // Unit, radiation and sequence are moved away from what the preset gives, so that each check
    // below proves a reset.
    mode->ampt()->setUnitIndex(AmptVariant::Dbm);
    mode->setRadiationMeas(RadiationMeasVariant(1));
    mode->emiMeasure()->setMeasSequence(3);
    mode->preset();
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuV));
    QVERIFY(!mode->isRadiationMeasEnabled());
    QCOMPARE(mode->emiMeasure()->measSequence().type(), 0);
    QVERIFY(mode->emiMeasure()->isResume());
    QCOMPARE(mode->trace(0)->state().toInt(), int(StateTraceVariant::Refresh));
    QCOMPARE(mode->markerTrace(), mode->trace(0));
}

void tst_EMIMode::presetPutsEveryMarkerOnOneTrace()
{
    // Scatters the markers before the preset: marker 1 goes to trace 2 and marker 5 to trace 3 by
    // way of replies.
    mode->applyDeviceValue(0x1D04, QStringLiteral("2"), 1);
    mode->applyDeviceValue(0x1D04, QStringLiteral("3"), 5);
    // Adds marker 7 to trace 2 without taking it off trace 1. The preset therefore has to clear
    // the marker from all traces before placing it, or the count below would not be 1.
    mode->trace(1)->addMarker(mode->markers().at(6));
    mode->markerSelectSlot(4);
    mode->preset();
    for (int j = 0; j < 8; ++j) {
        QCOMPARE(carrierOf(mode, j), 0);
        QCOMPARE(carriersOf(mode, j), 1);
    }
    QCOMPARE(mode->currentMarker()->index(), quint16(1));
}

void tst_EMIMode::fieldStrengthStandardGivesFarField()
{
    // The directory and the project in it are deleted when this object goes out of scope, so it
    // has to live as long as the path is in use.
    QTemporaryDir dir;
    const QString path = writeFieldStrengthProject(dir);
    QVERIFY(!path.isEmpty());
    EMITestStandard *fieldStrength = EMITestStandard::loadShared(path, mode->spectrumData());
    // A failed load returns null, and the notices recorded so far are printed as the likely
    // reason.
    QVERIFY2(fieldStrength, qPrintable(notices->notices.join('|')));
    // Setting the standard is enough: far field and the unit dBµV/m must follow without another
    // call.
    mode->emiMeasure()->setStandard(fieldStrength);
    QVERIFY(mode->hasTestStandard());
    QCOMPARE(mode->testStandardName(), QStringLiteral("FieldStrength.prj"));
    QVERIFY(mode->isFieldStrengthStandard());
    QVERIFY(mode->isRadiationMeasEnabled());
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuVm));

    EMITestStandard *plain =
        EMITestStandard::loadShared(exampleProjectPath(), mode->spectrumData());
    QVERIFY(plain);
    // A standard without field strength has to undo both, so the far field state must not outlast
    // the standard that brought it.
    mode->emiMeasure()->setStandard(plain);
    QVERIFY(!mode->isFieldStrengthStandard());
    QVERIFY(!mode->isRadiationMeasEnabled());
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuV));
}

void tst_EMIMode::meterReadingsAndPolling()
{
    QSignalSpy changed(mode, &ModeBase::realTimeStateChanged);
    EMIMeterConfig *config = mode->emiMeasure()->meterConfig();
    mode->setMeterValue(1, -50.0);
    mode->setMeterValue(1, -40.0);
    // There are three meters, so index 7 must be dropped without touching another one. Of the two
    // readings for meter position 1 the later one stays.
    mode->setMeterValue(7, -10.0);
    QCOMPARE(config->meters().at(1)->value().toDouble(), -40.0);
    QVERIFY2(changed.isEmpty(),
             qPrintable(QStringLiteral("the realtime state changed %1 time(s), never expected")
                            .arg(changed.count())));

    // What the pipeline polls changes with a switch or a detector only.
    config->meterSelSlot(1);
    QVERIFY2(changed.isEmpty(),
             qPrintable(QStringLiteral("the realtime state changed %1 time(s), never expected")
                            .arg(changed.count())));
    // The switch slot works on the selected meter, here position 1, and the detector slot below
    // does the same with position 2. The spy counts on, which is why 2 is expected after the
    // second change.
    config->meterSwitchSlot(false);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!mode->meters().at(1).on);
    config->meterSelSlot(2);
    config->meterDetectorSelSlot(0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(mode->meters().at(2).detector, 0);
}

void tst_EMIMode::meterSettingsResetTheMaximumHold()
{
    EMIMeterMeasure *meter = mode->emiMeasure()->meterConfig()->meters().at(0);
    // The reading lifts the maximum hold off its floor of -180, so finding the floor again proves
    // a reset.
    meter->setValue(-30.0);
    mode->emiFreq()->setMeterFreq(200e6);
    mode->emiBw()->setMeterRbw(120e3);
    QCOMPARE(meter->maxHold().toDouble(), -180.0);
    QCOMPARE(mode->emiFreq()->appliedMeterFreq().toDouble(), 200e6);
    // Without a new reading the hold would still be at its floor from the previous reset, and the
    // check after the dwell time would prove nothing.
    meter->setValue(-30.0);
    mode->emiSweep()->setMeterDwellTime(50e6);
    QCOMPARE(meter->maxHold().toDouble(), -180.0);
}

namespace {

// What makes the receiver's meters measure again, as the meter page and its
// panels do it.
enum MeterTrigger
{
    SinglePressedAgain,
    MeterFrequency,
    MeterRbw,
    MeterDwellTime,
    MeterDetector,
    MeterSwitchedOn,
    MaximumHoldReset,
    MeterPageEntered,
};

} // namespace

void tst_EMIMode::meterSingleHoldsUntilMeasuredAgain_data()
{
    // The trigger travels as an int because a column of the enum type would need a metatype
    // declaration for it.
    QTest::addColumn<int>("trigger");
    QTest::newRow("single pressed again") << int(SinglePressedAgain);
    QTest::newRow("meter frequency") << int(MeterFrequency);
    QTest::newRow("meter RBW") << int(MeterRbw);
    QTest::newRow("meter dwell time") << int(MeterDwellTime);
    QTest::newRow("meter detector") << int(MeterDetector);
    QTest::newRow("meter switched on") << int(MeterSwitchedOn);
    QTest::newRow("maximum hold reset") << int(MaximumHoldReset);
    QTest::newRow("measurement ended, back on the meters") << int(MeterPageEntered);
}

// Once every meter read has a reading from after the dwell time, nothing
// more is wanted; whatever makes the meters measure again wants readings
// again, and says so to the pipeline.
void tst_EMIMode::meterSingleHoldsUntilMeasuredAgain()
{
    QFETCH(int, trigger);
    EMIMeterConfig *config = mode->emiMeasure()->meterConfig();
    // Switching a meter on is a change only if it was off, so this case turns meter position 1 off
    // beforehand. Until then it is neither read nor waited for.
    if (trigger == MeterSwitchedOn) {
        config->meterSelSlot(1);
        config->meterSwitchSlot(false);
    }
    // Stands for one pass of the pipeline: it gives a reading to each meter that is on and skips
    // the others, as a meter that is off must not keep the mode from holding.
    const auto readAll = [this] {
        for (const EmiRealtimeSource::Meter &meter : mode->meters()) {
            if (meter.on)
                mode->setMeterValue(meter.index, -40.0);
        }
    };
    // 1e6 ns is 1 ms, short enough for the waits below to end quickly.
    mode->emiSweep()->setMeterDwellTime(1e6);
    readAll();
    QVERIFY(!mode->holdsMeterReadings()); // continuous
    mode->emiSweep()->meterSingleSlot();
    // The readings handed over before single was pressed do not count; new ones are needed from
    // here on.
    QVERIFY(!mode->holdsMeterReadings());
    // The macro evaluates its expression again on each try, so the comma operator delivers a new
    // round of readings before each question, for up to 2000 ms. One round given up front could
    // fall within the dwell time and would never lead to a hold. The inner parentheses keep the
    // comma from splitting the macro's arguments.
    QTRY_VERIFY2_WITH_TIMEOUT((readAll(), mode->holdsMeterReadings()),
                              "held after readings past the dwell time", 2000);

    // Created after the hold is reached, so changes signalled during the setup cannot satisfy the
    // check after the trigger.
    QSignalSpy changed(mode, &ModeBase::realTimeStateChanged);
    switch (trigger) {
    case SinglePressedAgain:
        mode->emiSweep()->meterSingleSlot();
        break;
    case MeterFrequency:
        mode->emiFreq()->meterInputSlot(QStringLiteral("300 MHz"));
        break;
    case MeterRbw:
        mode->emiBw()->meterRbwInputSlot(QStringLiteral("9 kHz"));
        break;
    case MeterDwellTime:
        mode->emiSweep()->meterDTStepSlot(true);
        break;
    case MeterDetector:
        config->meterSelSlot(0);
        config->meterDetectorSelSlot(2);
        break;
    case MeterSwitchedOn:
        config->meterSelSlot(1);
        config->meterSwitchSlot(true);
        break;
    case MaximumHoldReset:
        config->resetMaxHold();
        break;
    case MeterPageEntered:
        mode->emiMeasure()->setResume(SwitchVariant(1));
        break;
    }
    // No reading is delivered between the trigger and this check: the hold has to fall at once,
    // not with the next reading.
    QVERIFY(!mode->holdsMeterReadings());
    QVERIFY2(!changed.isEmpty(), "the realtime state did not change");
    // The dwell time case has stepped the time up, so it is put back to 1 ms; otherwise the second
    // wait could take longer in that row than in the others.
    mode->emiSweep()->setMeterDwellTime(1e6);
    QTRY_VERIFY2_WITH_TIMEOUT((readAll(), mode->holdsMeterReadings()),
                              "held again after new readings past the dwell time", 2000);

    // Continuous meters are always read.
    mode->emiSweep()->meterContSlot();
    readAll();
    readAll();
    QVERIFY(!mode->holdsMeterReadings());
}

// Readings handed over within the dwell time may be of the measurement under
// way: they hold nothing.
void tst_EMIMode::meterSingleWaitsForTheDwellTime()
{
    // 1e9 ns is one second, and the loops below finish far sooner. All three meters get readings,
    // so time is the one condition left unmet.
    mode->emiSweep()->setMeterDwellTime(1e9);
    mode->emiSweep()->meterSingleSlot();
    for (int round = 0; round < 3; ++round) {
        for (int meter = 0; meter < 3; ++meter)
            mode->setMeterValue(meter, -40.0);
    }
    QVERIFY(!mode->holdsMeterReadings());
}

void tst_EMIMode::restartMeasurePauses()
{
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), mode->spectrumData());
    QVERIFY(standard);
    mode->emiMeasure()->setStandard(standard);
    // Set to false and checked, so that the true found after the restart must come from
    // restartMeasure().
    mode->emiMeasure()->setResume(false);
    QVERIFY(!mode->emiMeasure()->isResume());
    EMIMeterMeasure *meter = mode->emiMeasure()->meterConfig()->meters().at(2);
    meter->setValue(-20.0);
    mode->restartMeasure();
    QVERIFY(mode->emiMeasure()->isResume());
    // The -20 stored above is gone: a restart drops the maximum hold of the meters as well.
    QCOMPARE(meter->maxHold().toDouble(), -180.0);
}

// Pins the saved layout to literal positions. Blocks written earlier are read back by these
// offsets, so a failure here after a change to a saved struct means that such blocks would be
// misread; the numbers must not simply be adjusted to match.
void tst_EMIMode::stateGoldenOffsets()
{
    mode->preset();
    mode->emiFreq()->setMeterFreq(123e6);
    mode->ampt()->setUnitIndex(AmptVariant::DbuV);
    mode->emiBw()->setMeterRbw(120e3);
    mode->emiSweep()->setMeterDwellTime(25e6);
    mode->trace(2)->setState(StateTraceVariant::MaxHold);
    mode->traceSelectTraceSlot(1);
    mode->markerSelectSlot(2);
    mode->markerPlaceTraceSlot(2);
    mode->currentMarker()->setState(Marker::NORMal);
    mode->emiMeasure()->setMeasSequence(4);
    mode->emiMeasure()->meterConfig()->meterSelSlot(1);
    mode->emiMeasure()->meterConfig()->meterDetectorSelSlot(2);

    // The filler differs from zero, so a byte that saveState() leaves alone can be told from one
    // it sets to 0, as in the first check.
    QByteArray block(UserParamLayout::BlockSize, char(0x5A));
    mode->saveState(block.data());
    QCOMPARE(readAt<quint8>(block, 9272), quint8(0));
    QCOMPARE(readAt<qint32>(block, 9276), 2); // current marker
    QCOMPARE(readAt<qint32>(block, 9280), 2); // marker trace number - 1
    QCOMPARE(readAt<qint32>(block, 9284), 1); // selected trace
    // The frequency part starts at 9288, which is region + 16, and holds the meter frequency 56
    // bytes in. That is the region offset 72 used in presetRegionIsJudged_data().
    QCOMPARE(readAt<double>(block, 9288 + 56), 123e6);
    QCOMPARE(readAt<qint32>(block, 9352), int(AmptVariant::DbuV));
    QCOMPARE(readAt<qint64>(block, 9400 + 16), qint64(120000));
    QCOMPARE(readAt<double>(block, 9424 + 24), 25e6);
    // Trace records are 40 bytes each from 9456, so the third one starts at 9456 + 80 = 9536.
    // Marker records have the same stride from 9576, with the state first and the trace position 4
    // bytes after it.
    QCOMPARE(readAt<qint32>(block, 9456 + 2 * 40), int(StateTraceVariant::MaxHold));
    QCOMPARE(readAt<qint32>(block, 9576 + 2 * 40), int(Marker::NORMal));
    QCOMPARE(readAt<qint32>(block, 9576 + 2 * 40 + 4), 2); // on trace position 2
    QCOMPARE(readAt<qint32>(block, 9576 + 0 * 40 + 4), 0);
    QCOMPARE(readAt<qint32>(block, 9896), 4);               // sequence
    QCOMPARE(readAt<qint32>(block, 31128), 1);              // selected meter
    // 8 bytes of header, then 16 per meter with the detector at 4: 31128 + 8 + 16 + 4 = 31156. The
    // slot was given the choice at position 2, while the block holds the detector's value, 5.
    QCOMPARE(readAt<qint32>(block, 31128 + 8 + 16 + 4), 5); // meter 2: RMS average
    // Nothing beyond the EMI region's end is touched.
    QCOMPARE(quint8(block.at(UserParamLayout::CrcOffset)), quint8(0x5A));
}

void tst_EMIMode::stateRoundTrip()
{
    mode->preset();
    fixture->setRange(1e6, 1e9);
    mode->emiFreq()->setMeterFreq(80e6);
    mode->ampt()->setUnitIndex(AmptVariant::DbuV);
    mode->ampt()->setRefLevel(AmptVariant(97.0, AmptVariant::DbuV));
    mode->emiBw()->setMeterRbw(1e6);
    mode->emiSweep()->setMeterMode(SweepModeVariant(1));
    mode->emiSweep()->setSingleCount(7);
    mode->trace(1)->setState(StateTraceVariant::Average);
    mode->trace(1)->setDetector(DetectVariant(DetectVariant::QuasiPeak));
    mode->traceSelectTraceSlot(2);
    mode->markerSelectSlot(5);
    mode->markerPlaceTraceSlot(1);
    mode->currentMarker()->setState(Marker::NORMal);
    mode->emiMeasure()->meterConfig()->meterSelSlot(2);
    mode->emiMeasure()->meterConfig()->meterSwitchSlot(false);
    QByteArray block(UserParamLayout::BlockSize, char(0));
    mode->saveState(block.data());

    // A second mode has none of the values set above, so whatever it shows after the restore came
    // through the block.
    EmiModeFixture other;
    EMIMode *restored = other.mode.get();
    restored->preset();
    // Cleared and watched after the preset, so the commands found further down belong to the
    // restore and not to the preset.
    m_sent.clear();
    watch(restored);
    restored->restoreState(block.constData());
    QCOMPARE(restored->emiFreq()->meterFreq().toDouble(), 80e6);
    QCOMPARE(restored->emiBw()->meterRbw().toDouble(), 1e6);
    QVERIFY(restored->emiSweep()->meterMode().isOn());
    QCOMPARE(restored->emiSweep()->singleCount(), 7);
    QCOMPARE(restored->ampt()->unitIndex(), int(AmptVariant::DbuV));
    // Both sides pass through AmptVariant's conversion, so the test needs no converted figure for
    // a level of 97.
    QCOMPARE(restored->ampt()->refLevel().toDouble(), AmptVariant(97.0, 4).toDouble());
    QCOMPARE(restored->trace(1)->state().toInt(), int(StateTraceVariant::Average));
    QCOMPARE(restored->trace(1)->detector().toInt(), int(DetectVariant::QuasiPeak));
    QCOMPARE(restored->currentTrace(), restored->trace(2));
    QCOMPARE(restored->currentMarker()->index(), quint16(6));
    QCOMPARE(restored->currentMarker()->state(), int(Marker::NORMal));
    QCOMPARE(restored->markerTrace(), restored->trace(1));
    QCOMPARE(carrierOf(restored, 5), 1);
    QCOMPARE(carriersOf(restored, 5), 1);
    // Marker 6 was moved to the second trace; marker 1 was not and must still be on the first.
    QCOMPARE(carrierOf(restored, 0), 0);
    QVERIFY(!restored->emiMeasure()->meterConfig()->meterSwitch(2).isOn());
    QCOMPARE(restored->emiMeasure()->meterConfig()->currentIndex(), 2);
    // The restored settings are sent.
    QVERIFY2(sent().contains(QStringLiteral(":SENSe:EMI:FREQuency:METer 80000000")),
             qPrintable(QStringLiteral("the meter frequency was not sent; sent: ") +
                        sent().join(QStringLiteral(" | "))));
    // This test never changes the detector of meter 2, yet its command is expected: the restore
    // sends this setting as well, and not just the ones altered before the save.
    QVERIFY2(sent().contains(QStringLiteral(":SENSe:EMI:METer2:DETect QPEak")),
             qPrintable(QStringLiteral("meter 2's detector was not sent; sent: ") +
                        sent().join(QStringLiteral(" | "))));
    QVERIFY2(!sent().filter(QStringLiteral(":UNIT:POW")).isEmpty(),
             qPrintable(QStringLiteral("no unit was sent; sent: ") +
                        sent().join(QStringLiteral(" | "))));
}

void tst_EMIMode::stateMarkerOnNoTrace()
{
    mode->preset();
    for (BaseTrace *t : mode->traces())
        t->removeMarker(mode->markers().at(3));
    QByteArray block(UserParamLayout::BlockSize, char(0));
    mode->saveState(block.data());
    // A marker on no trace is saved as position -1. Its field is the fourth record's second
    // integer: 304 + 3 * 40 + 4 = 428 bytes into the region.
    QCOMPARE(readAt<qint32>(block, region + 304 + 3 * 40 + 4), -1);

    EmiModeFixture other;
    EMIMode *restored = other.mode.get();
    restored->restoreParams(block.constData());
    // The marker must stay without a trace; placing it on the first one by default would lose what
    // was saved.
    QCOMPARE(carriersOf(restored, 3), 0);
    for (int j : {0, 1, 2, 4, 5, 6, 7})
        QCOMPARE(carriersOf(restored, j), 1);
}

void tst_EMIMode::stateIndicesOutOfRange()
{
    mode->preset();
    QByteArray block(UserParamLayout::BlockSize, char(0));
    mode->saveState(block.data());
    // The block is altered after a valid save, so each wrong index stands among otherwise usable
    // values.
    writeAt<qint32>(block, region + 4, 99);            // current marker
    writeAt<qint32>(block, region + 8, 7);             // marker trace
    writeAt<qint32>(block, region + 12, -5);           // selected trace
    writeAt<qint32>(block, region + 304 + 4, 42);      // marker 1's trace
    writeAt<qint32>(block, region + 304 + 40 + 4, -3); // marker 2's trace

    EmiModeFixture other;
    EMIMode *restored = other.mode.get();
    // The second mode is first moved off trace 1 and marker 1, so that finding them selected
    // afterwards proves a fallback and not an untouched default.
    restored->traceSelectTraceSlot(2);
    restored->markerSelectSlot(4);
    // restoreParams() is called directly because restoreState() refuses a block that presetFault()
    // objects to. Here the indices have to be handled one by one: selections fall back to the
    // first entry, and a marker with an impossible trace ends up on none.
    restored->restoreParams(block.constData());
    QCOMPARE(restored->currentTrace(), restored->trace(0));
    QCOMPARE(restored->markerTrace(), restored->trace(0));
    QCOMPARE(restored->currentMarker()->index(), quint16(1));
    QCOMPARE(carriersOf(restored, 0), 0);
    QCOMPARE(carriersOf(restored, 1), 0);
    // Marker 3 was saved properly and keeps its trace beside the two damaged records.
    QCOMPARE(carrierOf(restored, 2), 0);
}

void tst_EMIMode::presetRegionIsJudged_data()
{
    QTest::addColumn<bool>("project"); // a CISPR project is loaded before the save
    // In the region; -1: all of it, -2: the measurement's part; -3: the
    // region a new block holds, as a file saved before the mode was opened has it.
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("field"); // empty: the region is taken
    // Each helper gives the bytes of one value in its own width, so a row overwrites exactly the
    // field it names and leaves its neighbours as saved.
    const auto number = presetDoubleBytes;
    const auto integer = presetI32Bytes;
    const auto small = presetI16Bytes;
    const auto wide = presetI64Bytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Where the parts lie in the region.
    const int trace = 184;
    // Eight marker records of 40 bytes take 320 bytes and end at 624, where the measurement
    // sequence is stored.
    const int marker = 304;
    const int antenna = 632;
    // 3208 bytes are 8 for the header and 3200 for points of 32 bytes, room for 100. Three lines
    // end at 3848 + 3 * 3208 = 13472, the start of the scan part.
    const int limitLine = 3848; // then one every 3208 bytes
    const int scan = 13472;
    // 80 bytes per segment for 100 segments lead from 13472 + 312 to 21784, where the search part
    // begins. This is why a segment count of 101 and a selected segment 100 are refused below.
    const int segment = scan + 312; // then one every 80 bytes
    const int search = 21784;
    const int meter = 21856 + 8; // then one every 16 bytes

    QTest::newRow("as saved") << true << 0 << QByteArray() << QString();
    QTest::newRow("as saved without a project") << false << 0 << QByteArray() << QString();
    QTest::newRow("as a new block has it") << false << -3 << QByteArray() << QString();
    // Bytes of 0xFF read as NaN in a double and as -1 in a signed integer. The refusal names the
    // centre frequency, the double at offset 16.
    QTest::newRow("all 0xFF") << true << -1 << QByteArray() << "EMI centre frequency";
    QTest::newRow("measurement all 0xFF")
        << true << -2 << QByteArray() << "EMI measurement sequence";
    // The first value past the end: positions run from 0 to 7 for markers and, in the next row,
    // from 0 to 2 for traces.
    QTest::newRow("current marker 8") << true << 4 << integer(8) << "EMI current marker";
    QTest::newRow("marker trace 3") << true << 8 << integer(3) << "EMI marker trace";
    QTest::newRow("centre NaN") << true << 16 << number(nan) << "EMI centre frequency";
    QTest::newRow("meter frequency above the instrument")
        << true << 72 << number(4e9) << "EMI meter frequency";
    // offsetof follows the struct if its fields move, while the 16 in front of it, the start of
    // the frequency part in the region, is a literal.
    QTest::newRow("start frequency 1e300")
        << true << 16 + int(offsetof(FrequencyParams, startFreq)) << number(1e300)
        << "EMI start frequency";
    QTest::newRow("stop frequency below 0 Hz")
        << true << 16 + int(offsetof(FrequencyParams, stopFreq)) << number(-1e6)
        << "EMI stop frequency";
    QTest::newRow("amplitude unit 13") << true << 80 << integer(13) << "EMI amplitude unit";
    QTest::newRow("reference level infinite") << true << 88 << number(inf) << "EMI reference level";
    QTest::newRow("meter RBW negative") << true << 144 << wide(-1) << "EMI meter RBW";
    QTest::newRow("single count 0") << true << 156 << integer(0) << "EMI single scan count";
    QTest::newRow("meter dwell time NaN") << true << 176 << number(nan) << "EMI meter dwell time";
    QTest::newRow("trace 2 state 6") << true << trace + 40 << integer(6) << "EMI trace 2 state";
    // The average count is a 16-bit field, so it is written with the two-byte helper; a wider
    // write would spill into what follows it.
    QTest::newRow("trace 3 average count 0")
        << true << trace + 80 + 8 << small(0) << "EMI trace 3 average count";
    QTest::newRow("marker 1 on trace 3")
        << true << marker + 4 << integer(3) << "EMI marker 1 trace";
    QTest::newRow("marker 8 peak N dB infinite")
        << true << marker + 7 * 40 + 24 << number(inf) << "EMI marker 8 peak N dB";
    QTest::newRow("marker 2 frequency 1e300")
        << true << marker + 40 + int(offsetof(MarkerState, freq)) << number(1e300)
        << "EMI marker 2 frequency";
    QTest::newRow("marker 1 reference frequency below 0 Hz")
        << true << marker + int(offsetof(MarkerState, referenceFreq)) << number(-5e6)
        << "EMI marker 1 reference frequency";
    QTest::newRow("sequence 6") << true << 624 << integer(6) << "EMI measurement sequence";
    QTest::newRow("antenna line count negative")
        << true << antenna << integer(-1) << "EMI antenna factor line point count";
    QTest::newRow("edited limit line 3") << true << 3844 << integer(3) << "EMI edited limit line";
    // Within a point of 32 bytes the frequency is at 8 and the level at 16, both counted from the
    // point's start after the line's 8-byte header.
    QTest::newRow("limit line 1 level NaN")
        << true << limitLine + 8 + 16 << number(nan) << "EMI limit line 1 point level";
    // Third line, second point: 3848 + 2 * 3208 + 8 + 32 + 8 = 10312. A fault beyond the first
    // point has to be found too.
    QTest::newRow("limit line 3 second frequency infinite")
        << true << limitLine + 2 * 3208 + 8 + 32 + 8 << number(-inf)
        << "EMI limit line 3 point frequency";
    QTest::newRow("limit line 1 frequency below 0 Hz")
        << true << limitLine + 8 + 8 << number(-30e6) << "EMI limit line 1 point frequency";
    QTest::newRow("limit line 2 level 1e9 dBm")
        << true << limitLine + 3208 + 8 + 16 << number(1e9) << "EMI limit line 2 point level";
    // The path field runs from scan + 4 to the selected segment at scan + 304. 300 letters fill it
    // completely and leave no terminating zero, so reading it as a string would run on into the
    // next fields.
    QTest::newRow("project path without its end")
        << true << scan + 4 << QByteArray(300, '\x41') << "EMI project path";
    QTest::newRow("selected segment 100")
        << true << scan + 304 << integer(100) << "EMI selected segment";
    QTest::newRow("segment count 101") << true << scan + 308 << integer(101) << "EMI segment count";
    // Zero segments are refused when a project was loaded before the save; the block saved without
    // a project passes, as an earlier row shows.
    QTest::newRow("no segment with a project")
        << true << scan + 308 << integer(0) << "EMI segment count";
    // 200 MHz is acceptable as a frequency in itself. The row fails because the stop frequency is
    // left as saved, and it lies below that, so the two must be judged together.
    QTest::newRow("segment 1 starts past its stop")
        << true << segment + 8 << number(2e8) << "EMI segment 1 frequency range";
    QTest::newRow("segment 1 stop above the instrument")
        << true << segment + 16 << number(4e9) << "EMI segment 1 stop frequency";
    QTest::newRow("segment 2 RBW 0")
        << true << segment + 80 + 24 << number(0) << "EMI segment 2 RBW";
    QTest::newRow("segment 2 RBW step NaN")
        << true << segment + 80 + 32 << number(nan) << "EMI segment 2 RBW step";
    QTest::newRow("segment 3 dwell time 0")
        << true << segment + 160 + 40 << number(0) << "EMI segment 3 dwell time";
    QTest::newRow("segment 3 attenuation negative")
        << true << segment + 160 + 48 << number(-10) << "EMI segment 3 attenuation";
    QTest::newRow("segment 1 threshold -200 dBm")
        << true << segment + 56 << number(-200) << "EMI segment 1 peak threshold";
    QTest::newRow("segment 1 peak offset NaN")
        << true << segment + 64 << number(nan) << "EMI segment 1 peak offset";
    QTest::newRow("segment 1 peak number 21")
        << true << segment + 72 << integer(21) << "EMI segment 1 peak number";
    // The example project has three segments: the records after them are not read.
    QTest::newRow("a record past the segment count")
        << true << segment + 3 * 80 + 8 << number(nan) << QString();
    // Without a project the records are not restored.
    QTest::newRow("segments without a project")
        << false << segment + 24 << number(nan) << QString();
    QTest::newRow("search detector 3") << true << search << integer(3) << "EMI search detector";
    QTest::newRow("selected signal negative")
        << true << search + 4 << integer(-1) << "EMI selected signal";
    QTest::newRow("signals measured 3")
        << true << search + 8 << integer(3) << "EMI signals measured";
    QTest::newRow("sort key 8") << true << search + 12 << integer(8) << "EMI signal sort key";
    // The records of the search detectors start at 24 and are 16 bytes long, with the dwell time 8
    // bytes in. Three of them end at 24 + 48 = 72, where the meter part begins.
    QTest::newRow("search detector 2 dwell time 0")
        << true << search + 24 + 16 + 8 << number(0) << "EMI search detector 2 dwell time";
    QTest::newRow("selected meter 3") << true << 21856 << integer(3) << "EMI selected meter";
    // The detector's value 1 is refused although the larger 5 is a meter's saved detector in
    // stateGoldenOffsets(), so comparing against an upper limit would not be enough.
    QTest::newRow("meter 2 negative peak detector")
        << true << meter + 16 + 4 << integer(1) << "EMI meter 2 detector";
    QTest::newRow("meter 3 limit NaN")
        << true << meter + 32 + 8 << number(nan) << "EMI meter 3 limit";
}

// A file with a valid checksum may still hold anything: the mode refuses a
// region with a value out of its range, naming the field, before anything
// of the file is restored.
void tst_EMIMode::presetRegionIsJudged()
{
    QFETCH(bool, project);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, field);
    mode->preset();
    // Loaded after the preset and before the save, so that the block holds the project's path and
    // its segments.
    if (project)
        QVERIFY(mode->emiMeasure()->loadStandard(exampleProjectPath()));
    UserParamBlock block;
    mode->saveState(block.data());
    char *emi = block.data() + region;
    // The negative codes replace a whole stretch of the region. For -2 the part before the
    // measurement stays valid, so the fault has to be found in the measurement itself. The other
    // rows copy their bytes over the saved ones, and a row without bytes copies none and leaves
    // the block as saved.
    if (at == -1)
        std::memset(emi, 0xFF, UserParamLayout::EmiRegionSize);
    else if (at == -3)
        std::memcpy(emi, UserParamBlock().constData() + region,
                    size_t(UserParamLayout::EmiRegionSize));
    else if (at == -2)
        std::memset(emi + UserParamLayout::EmiMeasurement, 0xFF,
                    size_t(UserParamLayout::EmiRegionSize - UserParamLayout::EmiMeasurement));
    else
        std::memcpy(emi + at, bytes.constData(), size_t(bytes.size()));
    // An empty answer means that the region is accepted. The block is passed in directly after the
    // change, without going through a file or its checksum.
    const QString refusal = mode->presetFault(block.constData());
    if (field.isEmpty())
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    else
        QVERIFY2(refusal.contains(field),
                 qPrintable(QStringLiteral("expected a refusal naming \"%1\", got \"%2\"")
                                .arg(field, refusal)));
}

void tst_EMIMode::restoreStateJudgesTheBlock_data()
{
    namespace L = UserParamLayout;
    QTest::addColumn<int>("at"); // in the region
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("field");
    // Points follow the 8-byte header of the antenna line, as they do in the limit lines, so this
    // is the first point.
    const int antennaPoint = L::EmiAntennaLine + 8;
    QTest::newRow("centre NaN") << 16 << presetDoubleBytes(std::nan("")) << "EMI centre frequency";
    QTest::newRow("trace 2 state 6") << 184 + 40 << presetI32Bytes(6) << "EMI trace 2 state";
    // 121 here, and -500 and -1 below, are refused, while the 20 dB point that the test saves
    // passes.
    QTest::newRow("antenna gain 121 dB")
        << antennaPoint + L::LimitPointLevel << presetDoubleBytes(121.0)
        << "EMI antenna factor line point level";
    QTest::newRow("antenna gain -500 dB")
        << antennaPoint + L::LimitPointLevel << presetDoubleBytes(-500.0)
        << "EMI antenna factor line point level";
    // Inside what a limit line's points may hold, outside an antenna factor.
    QTest::newRow("antenna gain -1 dB")
        << antennaPoint + L::LimitPointLevel << presetDoubleBytes(-1.0)
        << "EMI antenna factor line point level";
    QTest::newRow("antenna frequency 4 GHz")
        << antennaPoint + L::LimitPointFreq << presetDoubleBytes(4e9)
        << "EMI antenna factor line point frequency";
    QTest::newRow("antenna frequency 9.91E37")
        << antennaPoint + L::LimitPointFreq << presetDoubleBytes(9.91e37)
        << "EMI antenna factor line point frequency";
}

// A block that reaches the mode without the hub's judge is judged by the
// mode itself: a refused one changes no setting at all, not even the ones
// the block holds right.
void tst_EMIMode::restoreStateJudgesTheBlock()
{
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, field);
    mode->preset();
    // A valid value that differs from the preset's. If a refused block were applied in part, this
    // 7 would show up in the second mode.
    mode->emiSweep()->setSingleCount(7);
    LimitMarkerBase *antenna = mode->emiMeasure()->antennaeInfo()->antennaeLine();
    // One point has to be saved, because the rows alter the first point's bytes and those have to
    // belong to a point the line counts.
    antenna->setPoints({LimitMarkerBase::makePoint(30e6, 20.0)});
    UserParamBlock block;
    mode->saveState(block.data());
    // The unaltered block must pass, so the refusal that follows can be put down to the changed
    // bytes.
    QCOMPARE(mode->presetFault(block.constData()), QString());
    std::memcpy(block.data() + region + at, bytes.constData(), size_t(bytes.size()));
    const QString refusal = mode->presetFault(block.constData());
    QVERIFY2(
        refusal.contains(field),
        qPrintable(
            QStringLiteral("expected a refusal naming \"%1\", got \"%2\"").arg(field, refusal)));

    EmiModeFixture other;
    EMIMode *restored = other.mode.get();
    restored->preset();
    // Taken after the preset and before the restore: these are the values that must still be there
    // once the block has been refused.
    const int singleCount = restored->emiSweep()->singleCount();
    const int traceState = restored->trace(1)->state().toInt();
    const double centre = restored->emiFreq()->center().toDouble();
    // Guards the test itself. Should the preset's count ever become 7, the comparison below could
    // no longer tell a refusal from a restore.
    QVERIFY(singleCount != 7);
    restored->restoreState(block.constData());
    QCOMPARE(restored->emiSweep()->singleCount(), singleCount);
    QCOMPARE(restored->trace(1)->state().toInt(), traceState);
    QCOMPARE(restored->emiFreq()->center().toDouble(), centre);
    // The saved line had one point. Finding none shows that the restore stopped before the
    // measurement's data too.
    QCOMPARE(restored->emiMeasure()->antennaeInfo()->antennaeLine()->pointCount(), 0);
}

// Creates the application object, which the timed waits need to process events, and runs the
// private slots. The include after it brings in the moc output, needed here because a class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_EMIMode)
#include "tst_emimode.moc"
