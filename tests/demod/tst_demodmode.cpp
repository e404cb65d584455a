/*
 * Drives a DemodMode without an instrument and checks its state together with what it emits.
 * Commands are captured by signal spies, replies go in through applyDeviceValue(), and waveforms
 * go in either directly through measureWaveform() or as text blocks through a RealTimeDataHandle.
 * Saved state travels through raw preset blocks whose bytes the tests read and alter at fixed
 * offsets. The device limits are shared static values, so init() sets the ones it depends on
 * before it builds and presets a fresh mode for each test. Where a test counts commands, the spy
 * is created or cleared after the set-up calls, so that those do not enter the count.
 */
#include "core/device/devicelimits.h"
#include "core/values/sysmodevariant.h"
#include "demod/demodam.h"
#include "demod/demodbw.h"
#include "demod/demoddepthaxis.h"
#include "demod/demoddeviationaxis.h"
#include "demod/demodfm.h"
#include "demod/demodmode.h"
#include "demod/demodparams.h"
#include "demod/demodphaseaxis.h"
#include "demod/demodpm.h"
#include "demod/demodtimeaxis.h"
#include "demod/demodtrigger.h"
#include "demod/modulationdata.h"
#include "hub/preset/presetbytes.h"
#include "hub/preset/userparamblock.h"
#include "hub/preset/userparamfile.h"
#include "hub/preset/userparamlayout.h"
#include "link/records/commbuffer.h"
#include "link/records/realtimedata.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/realtime/realtimedatahandle.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "support/presetfieldbytes.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

// The demodulation mode as the hub and the panels drive it: preset, type
// and carrier slots with the commands they send, the type read back from
// the instrument, waveforms from the realtime pipeline, and its record in
// the user preset block.
class DemodModeTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around every test function and
    // every data row. A function ending in _data supplies the rows for the test of the same name
    // without that ending, so the two must be renamed together.
    void initTestCase();
    void init();
    void cleanup();
    void presetSendsNothing();
    void pressingTheCurrentTypeKeepsTheStatistics();
    void typeSwitchStartsTheStatisticsAfresh();
    void typeReplyMustBeExact();
    void repliesOutsideTheLimitsAreRefused_data();
    void repliesOutsideTheLimitsAreRefused();
    void anyOtherIndexSelectsPm();
    void carrierWheelStepsOneShownUnit();
    void carrierInputThatDoesNotParseSendsNothing();
    void carrierSlotsRefreshTheShownCarrier_data();
    void carrierSlotsRefreshTheShownCarrier();
    void emptyWaveformChangesNothing();
    void waveformThroughTheRealtimeRunner();
    void heldResultReleasesTheLink();
    void savedRecordAtItsOffsets();
    void userFileRoundTrip();
    void restoringFmRestoresTheDeviationAxisOnly();
    void restoringUnusableCarrierOrBandwidthKeepsThem_data();
    void restoringUnusableCarrierOrBandwidthKeepsThem();
    void presetRegionIsJudged_data();
    void presetRegionIsJudged();

private:
    // Built anew by init() and destroyed by cleanup(), so statistics, trigger state and settings
    // do not carry over from one test or data row to the next.
    std::unique_ptr<DemodMode> mode;
};

namespace {

// Start of the mode's record in the preset block. The offsets written out in the tests count from
// here.
constexpr int region = UserParamLayout::DemodRegion;

// Lists the command texts in the order they were emitted, taken from the first argument of each
// recorded signal. The spy has to be on a signal whose first argument is a Content, a type init()
// registers before any test creates a spy.
QStringList texts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy)
        list << args.at(0).value<Content>().text;
    return list;
}

// An envelope around 1.0 that swings by 0.5, which is 50 % depth. At the 102400 Hz bandwidth the
// tests set, 2048 samples last 20 ms, so the default 20 periods make a 1000 Hz tone. The second
// sine is 0.001 / 0.5 of the tone, about 54 dB below it, and its 317.3 periods do not fit the
// window evenly, so the signal is not a mathematically pure tone.
QVector<double> amTone(double periods = 20)
{
    QVector<double> values(2048);
    for (int i = 0; i < values.size(); ++i)
        values[i] = 1.0 + 0.5 * std::sin(2 * M_PI * periods * i / 2048) +
                    0.001 * std::sin(2 * M_PI * 317.3 * i / 2048);
    return values;
}

// Wraps the values as a definite-length block: "#9", nine digits holding the byte count, then the
// comma-separated numbers. The count covers the numbers and commas but not the closing newline.
// For the values 1 and 2 the data is "1,2" and the result "#90000000031,2" plus the newline.
QByteArray blockOf(const QVector<double> &values)
{
    QByteArray data;
    for (int i = 0; i < values.size(); ++i)
        data += (i ? "," : "") + QByteArray::number(values.at(i), 'g', 9);
    return "#9" + QByteArray::number(data.size()).rightJustified(9, '0') + data + "\n";
}

} // namespace

void DemodModeTest::initTestCase()
{
    loadScpiCatalogue();
}

// The limits have to be in place before preset(), which derives values from them: the carrier
// becomes half of MAXFREQ, 1.9 GHz here, and the capture time follows from the 2048 points. Both
// are set again for every test, so a test that changes them need not restore them.
void DemodModeTest::init()
{
    qRegisterMetaType<Content>();
    DeviceLimits::DEMOD_SWEEP_POINT = 2048;
    DeviceLimits::MAXFREQ = 3.8e9;
    mode = std::make_unique<DemodMode>();
    mode->preset();
}

void DemodModeTest::cleanup()
{
    mode.reset();
}

void DemodModeTest::presetSendsNothing()
{
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    QSignalSpy queried(mode.get(), &SpectrumBase::query);
    // Leaves AM first, so that preset() really has to bring the type back to 0. The clear() below
    // drops the FM command, but the query spy is not cleared, so the press itself must not query
    // either.
    mode->fmPressSlot();
    sent.clear();
    mode->preset();
    QCOMPARE(sent.size(), 0);
    QCOMPARE(queried.size(), 0);
    QCOMPARE(mode->carrier(), 3.8e9 / 2);
    QCOMPARE(mode->demodType(), 0);
    QCOMPARE(mode->currentMeasure(), static_cast<DemodMeasure *>(mode->amMeasure()));
    const double rbw = mode->demodBw()->rbw().toDouble();
    QCOMPARE(rbw, DemodBw::demodClock / DeviceLimits::MIN_DEMOD_CIC);
    // Capture time is in nanoseconds: points times 1e9 over the IF bandwidth. A 30 MHz clock over
    // a decimation of 10 would give 3 MHz, and 2048 points then last about 682667 ns. The
    // modulation data and the time axis each report it and have to agree.
    QCOMPARE(mode->modulationData()->captureTime().toDouble(), 2048 * 1e9 / rbw);
    QCOMPARE(mode->timeAxis()->captureTime().toDouble(), 2048 * 1e9 / rbw);
    // The cast gives the null pointer the type sweep() returns, because QCOMPARE wants both sides
    // to have the same type.
    QCOMPARE(mode->sweep(), static_cast<decltype(mode->sweep())>(nullptr));
}

void DemodModeTest::pressingTheCurrentTypeKeepsTheStatistics()
{
    // 102400 Hz makes the 2048 samples last exactly 20 ms, which turns whole periods in the window
    // into round tone frequencies.
    mode->demodBw()->setRbwShown(102400.0, false);
    mode->measureWaveform(amTone());
    QCOMPARE(mode->amMeasure()->rateStatistics().count(), 1u);
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    mode->amPressSlot();
    // Pressing the current type still sends its command, but the one result counted above and its
    // displayed trace have to survive.
    QCOMPARE(texts(sent), QStringList{":SENSe:DEMod:AM:STATe AM"});
    QCOMPARE(mode->amMeasure()->rateStatistics().count(), 1u);
    QVERIFY(!mode->amMeasure()->displayData().isEmpty());

    mode->fmPressSlot();
    QCOMPARE(texts(sent).last(), QStringLiteral(":SENSe:DEMod:AM:STATe FM"));
    // A real change of type empties the measure that is being left, both its statistics and its
    // trace.
    QCOMPARE(mode->amMeasure()->rateStatistics().count(), 0u);
    QVERIFY(mode->amMeasure()->displayData().isEmpty());
    // The trigger has a type of its own that must follow the mode's; 1 is FM.
    QCOMPARE(mode->trigger()->type(), 1);
}

// After AM -> FM the envelope of an unmodulated carrier still on its way is
// no FM result: the FM statistics hold FM tones only, no 0 Hz, 0 dB or
// 100 % from it. (An envelope with a tone would read as the phase steps of
// an FM carrier off the tuned frequency, which it could be.)
void DemodModeTest::typeSwitchStartsTheStatisticsAfresh()
{
    mode->demodBw()->setRbwShown(102400.0, false);
    mode->measureWaveform(amTone());
    mode->fmPressSlot();
    // The late envelope: a constant 1.0, with no modulation in it. Read as FM it would be a steady
    // phase step of 1 rad per sample, which at 102400 Hz is an offset of about 16.3 kHz and no
    // tone.
    mode->measureWaveform(QVector<double>(2048, 1.0));
    QVector<double> fmTone(2048);
    // FM samples are phase steps in radians per sample: 2 * pi * deviation / sample rate. A peak
    // deviation of 5000 Hz at 102400 Hz gives about 0.307 rad.
    const double increment = 2 * M_PI * 5000.0 / 102400.0;
    for (int i = 0; i < fmTone.size(); ++i)
        fmTone[i] = increment * std::sin(2 * M_PI * 20 * i / 2048);
    mode->measureWaveform(fmTone);
    mode->measureWaveform(fmTone);
    const DemodMeasure *fm = mode->currentMeasure();
    // Three waveforms were measured after the switch but two count, so the flat one was left out.
    QCOMPARE(fm->rateStatistics().count(), 2u);
    // The checks look at the worst value kept, the minimum or for distortion the maximum, because
    // one stray result would show there even when the current reading is right. The expected rate
    // is 20 periods in 20 ms, 1000 Hz.
    QVERIFY2(std::fabs(fm->rateStatistics().min() - 1000.0) <= 1.0,
             qPrintable(QString::number(fm->rateStatistics().min())));
    QVERIFY2(std::fabs(fm->valueStatistics().min() - 5000.0) <= 50.0,
             qPrintable(QString::number(fm->valueStatistics().min())));
    QVERIFY2(fm->sinadStatistics().min() > 40,
             qPrintable(QString::number(fm->sinadStatistics().min())));
    QVERIFY2(fm->distortionStatistics().max() < 1,
             qPrintable(QString::number(fm->distortionStatistics().max())));
}

// Lower-case "fm" must leave the type at AM, while "FM" switches both the type and the current
// measure. Applying a reply sends nothing, otherwise each value read back would go out again as a
// command.
void DemodModeTest::typeReplyMustBeExact()
{
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    mode->applyDeviceValue(0x2509, QStringLiteral("fm"), 0);
    QCOMPARE(mode->demodType(), 0);
    mode->applyDeviceValue(0x2509, QStringLiteral("FM"), 0);
    QCOMPARE(mode->demodType(), 1);
    QCOMPARE(mode->currentMeasure(), static_cast<DemodMeasure *>(mode->fmMeasure()));
    QCOMPARE(sent.size(), 0);
}

void DemodModeTest::repliesOutsideTheLimitsAreRefused_data()
{
    // The codes choose the setting: 0x1101 the carrier, 0x130D the reference level, 0x1501 the IF
    // bandwidth and 0x2509 the type. The test's value() lambda reads the matching setting, so a
    // row with a new code needs a case there, or it is compared with the type.
    QTest::addColumn<quint64>("code");
    QTest::addColumn<QString>("reply");
    // NaN when the reply is refused and the setting must stay as it was.
    QTest::addColumn<double>("expected");
    const double refused = std::numeric_limits<double>::quiet_NaN();

    // The carrier lies within the device's 9 kHz to 3.8 GHz.
    QTest::newRow("carrier -5 Hz") << quint64(0x1101) << "-5" << refused;
    QTest::newRow("carrier below the lowest") << quint64(0x1101) << "8999" << refused;
    QTest::newRow("carrier above the highest") << quint64(0x1101) << "3800000001" << refused;
    QTest::newRow("carrier 1e308 Hz") << quint64(0x1101) << "1e308" << refused;
    // Qt's text-to-number conversion accepts "nan" as a number, so a check that the reply parses
    // is not enough to refuse it.
    QTest::newRow("carrier nan") << quint64(0x1101) << "nan" << refused;
    QTest::newRow("carrier unreadable") << quint64(0x1101) << "1.2.3" << refused;
    QTest::newRow("carrier 100 MHz") << quint64(0x1101) << "100000000" << 1e8;
    QTest::newRow("carrier at the highest") << quint64(0x1101) << "3800000000" << 3.8e9;
    // The reference level: -100 dBm up to 50 dB attenuation above a 20 dBm
    // mixer limit.
    QTest::newRow("reference level 1e308") << quint64(0x130D) << "1e308" << refused;
    QTest::newRow("reference level -1e308") << quint64(0x130D) << "-1e308" << refused;
    QTest::newRow("reference level 31 dBm") << quint64(0x130D) << "31" << refused;
    QTest::newRow("reference level -101 dBm") << quint64(0x130D) << "-101" << refused;
    QTest::newRow("reference level unreadable") << quint64(0x130D) << "high" << refused;
    QTest::newRow("reference level -100 dBm") << quint64(0x130D) << "-100" << -100.0;
    QTest::newRow("reference level -30 dBm") << quint64(0x130D) << "-30" << -30.0;
    // The IF bandwidth: the 30 MHz clock over a decimation of 10 to 6000.
    QTest::newRow("IF bandwidth 1e-300 Hz") << quint64(0x1501) << "1e-300" << refused;
    // The lowest bandwidth is 30 MHz / 6000 = 5 kHz, so 4 kHz falls just outside, and the highest
    // is 30 MHz / 10 = 3 MHz. The accepted 100 kHz further down is a decimation of exactly 300.
    QTest::newRow("IF bandwidth 4 kHz") << quint64(0x1501) << "4000" << refused;
    QTest::newRow("IF bandwidth 1e12 Hz") << quint64(0x1501) << "1e12" << refused;
    QTest::newRow("IF bandwidth 100 kHz") << quint64(0x1501) << "100000" << 1e5;
    // The type names one of the three exactly.
    QTest::newRow("type fm") << quint64(0x2509) << "fm" << refused;
    QTest::newRow("type PM") << quint64(0x2509) << "PM" << 2.0;
}

// A value read back that the device cannot be set to is refused and logged
// like one that does not read, and the setting keeps its value: the
// setters would otherwise clamp it into one the instrument never reported.
void DemodModeTest::repliesOutsideTheLimitsAreRefused()
{
    QFETCH(quint64, code);
    QFETCH(QString, reply);
    QFETCH(double, expected);

    // Copies the shared limits when it is created and writes them back when it goes out of scope.
    // The destructor matters because a failing QCOMPARE returns from the function early, and the
    // changed limits would then reach the tests that follow. MAXFREQ is not among them, since
    // init() sets it for every row.
    struct Limits
    {
        double minFreq = DeviceLimits::MINFREQ;
        qint32 minRef = DeviceLimits::MIN_REFLEVEL_DBM;
        qint32 maxAtt = DeviceLimits::MAX_ATT;
        qint32 rfLimit = DeviceLimits::RF_LIMIT_LEVEL;
        quint64 minCic = DeviceLimits::MIN_DEMOD_CIC;
        quint64 maxCic = DeviceLimits::MAX_DEMOD_CIC;
        ~Limits()
        {
            DeviceLimits::MINFREQ = minFreq;
            DeviceLimits::MIN_REFLEVEL_DBM = minRef;
            DeviceLimits::MAX_ATT = maxAtt;
            DeviceLimits::RF_LIMIT_LEVEL = rfLimit;
            DeviceLimits::MIN_DEMOD_CIC = minCic;
            DeviceLimits::MAX_DEMOD_CIC = maxCic;
        }
    } restore;
    DeviceLimits::MINFREQ = 9000;
    DeviceLimits::MIN_REFLEVEL_DBM = -100;
    DeviceLimits::MAX_ATT = 50;
    DeviceLimits::RF_LIMIT_LEVEL = 20;
    DeviceLimits::MIN_DEMOD_CIC = 10;
    DeviceLimits::MAX_DEMOD_CIC = 6000;
    // Preset again after the limits have changed, so that the starting values come from the new
    // limits and not from those init() ran with. The value taken as "before" is therefore one the
    // rows' limits allow.
    mode->preset();

    // Reads the setting the row is about. The type is an integer and is converted to double, so
    // that one expected column serves all the codes.
    auto value = [&]() -> double {
        switch (code) {
        case 0x1101:
            return mode->carrier();
        case 0x130D:
            return mode->ampt()->refLevel().toDouble();
        case 0x1501:
            return mode->demodBw()->rbw().toDouble();
        default:
            return mode->demodType();
        }
    };
    const double before = value();
    const bool applied = !std::isnan(expected);
    // Besides silencing the warning, this makes the test fail if no matching message arrives, so
    // the log entry is checked as well as the unchanged value. It has to be registered before the
    // reply is applied.
    if (!applied)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused|ignored")));
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    mode->applyDeviceValue(code, reply, 0);
    QCOMPARE(value(), applied ? expected : before);
    QCOMPARE(sent.size(), 0);
}

void DemodModeTest::anyOtherIndexSelectsPm()
{
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    // 5 is past the last type; an index that is neither AM nor FM ends up as type 2, with the PM
    // command sent.
    mode->modeSwitchSlot(5);
    QCOMPARE(mode->demodType(), 2);
    QCOMPARE(texts(sent), QStringList{":SENSe:DEMod:AM:STATe PM"});
}

void DemodModeTest::carrierWheelStepsOneShownUnit()
{
    // 1.5 GHz is shown in GHz, so one wheel notch adds 1 GHz and gives 2.5 GHz. The spy comes
    // after this line, so the list below holds the wheel's command alone.
    mode->setCarrier(1.5e9);
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    mode->carrierWheelSlot(1);
    QCOMPARE(mode->carrier(), 2.5e9);
    QCOMPARE(texts(sent), QStringList{":SENSe:DEMod:AM:CARrier:FREQuency 2500000000.00"});
}

void DemodModeTest::carrierInputThatDoesNotParseSendsNothing()
{
    const double before = mode->carrier();
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    // The second argument is the unit's index: 2 is MHz, as the valid input of 100 further down
    // shows by giving 100e6 Hz. "nan" is tried besides "abc" because it does convert to a number.
    mode->carrierInputSlot(QStringLiteral("abc"), 2);
    mode->carrierInputSlot(QStringLiteral("nan"), 0);
    QCOMPARE(sent.size(), 0);
    QCOMPARE(mode->carrier(), before);
    mode->carrierInputSlot(QStringLiteral("100"), 2);
    QCOMPARE(mode->carrier(), 100e6);
    QCOMPARE(sent.size(), 1);
}

void DemodModeTest::carrierSlotsRefreshTheShownCarrier_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<double>("carrier");
    // All rows start from 1.5 GHz: typing 2 with unit index 3 (GHz) gives 2 GHz, one wheel notch
    // adds 1 GHz, and one step up lands on 2 GHz.
    QTest::newRow("input") << "input" << 2e9;
    QTest::newRow("wheel") << "wheel" << 2.5e9;
    QTest::newRow("step") << "step" << 2e9;
}

// The frequency group's setter emits nothing, so without the mode's own
// refresh the carrier button kept the old value after the user changed it.
void DemodModeTest::carrierSlotsRefreshTheShownCarrier()
{
    QFETCH(QString, slot);
    QFETCH(double, carrier);
    mode->setCarrier(1.5e9);
    // Stays 0 unless showSignal is emitted. The lambda reads the carrier at the moment of the
    // signal, so a refresh emitted before the new carrier is stored would leave the old value here
    // and fail as well.
    double shown = 0;
    connect(mode->frequency(), &Frequency::showSignal, this,
            [this, &shown] { shown = mode->carrier(); });
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    if (slot == QLatin1String("input"))
        mode->carrierInputSlot(QStringLiteral("2"), 3);
    else if (slot == QLatin1String("wheel"))
        mode->carrierWheelSlot(1);
    else
        mode->carrierStepSlot(true);
    QCOMPARE(mode->carrier(), carrier);
    QCOMPARE(shown, carrier);
    QCOMPARE(sent.size(), 1);
}

void DemodModeTest::emptyWaveformChangesNothing()
{
    QSignalSpy updates(mode->amMeasure(), &DemodMeasure::updateTable);
    // An empty waveform must return without a table update and without an entry in the statistics,
    // where it would count as a measurement.
    mode->measureWaveform({});
    QCOMPARE(updates.size(), 0);
    QCOMPARE(mode->amMeasure()->rateStatistics().count(), 0u);
}

void DemodModeTest::waveformThroughTheRealtimeRunner()
{
    mode->demodBw()->setRbwShown(102400.0, false);
    // No controller is attached; the waveform is handed over below through the listener's signal,
    // as if it had been read from the link.
    RealTimeDataHandle handle(nullptr);
    handle.setMode(mode.get(), SysModeVariant(2u));
    QSignalSpy updates(mode->amMeasure(), &DemodMeasure::updateTable);
    auto buffer = QSharedPointer<CommBuffer>::create();
    buffer->append(CommBuffer::Chunk(blockOf(amTone())));
    RealTimeData data;
    data.key.type = RealTimeDataHandle::WaveformStream;
    data.key.index = 0;
    data.buffer = buffer;
    // The block is delivered before start(), so it is already waiting when the runner begins. The
    // result comes later, which is why the check that follows keeps the event loop running until
    // the table updates.
    Q_EMIT handle.listener()->realtimeDataArrived(data);
    handle.start();
    QTRY_COMPARE(updates.size(), 1);
    // Watches for a second table that must not come (one block, read once);
    // a busy machine can only delay a stray one, never add one.
    QTest::qWait(50);
    QCOMPARE(updates.size(), 1);
    // The 1000 Hz of amTone() has to survive the trip through text with nine significant digits
    // and back to numbers.
    QVERIFY(std::fabs(mode->amMeasure()->rateStatistics().current() - 1000.0) < 1.0);
}

// A single trigger that fired holds its result: nothing more is read until
// it is armed again, and then waveforms are read at the display's pace.
void DemodModeTest::heldResultReleasesTheLink()
{
    mode->demodBw()->setRbwShown(102400.0, false);
    // Declared before the handle that is given its address, so it is destroyed after the handle.
    DeviceController controller;
    RealTimeDataHandle handle(&controller);
    handle.setMode(mode.get(), SysModeVariant(2u));
    handle.start();
    // The interval while waveforms are wanted is remembered, because arming the trigger again has
    // to bring back exactly this value.
    const int reading = controller.realtimeInterval();
    QVERIFY2(reading >= 33, qPrintable(QString::number(reading)));
    // Index 1 selects the single trigger. Arming alone holds nothing: the pace stays until a
    // waveform has completed the measurement.
    mode->trigger()->modeSwitchSlot(1);
    QVERIFY(!mode->holdsResult());
    auto buffer = QSharedPointer<CommBuffer>::create();
    buffer->append(CommBuffer::Chunk(blockOf(amTone())));
    RealTimeData data;
    data.key.type = RealTimeDataHandle::WaveformStream;
    data.key.index = 0;
    data.buffer = buffer;
    Q_EMIT handle.listener()->realtimeDataArrived(data);
    QTRY_VERIFY_WITH_TIMEOUT(mode->holdsResult(), 5000);
    // Once the result is held, the controller must have changed to the hold pace without any
    // further call from here.
    QCOMPARE(controller.realtimeInterval(), int(RealtimeRoundPace::hold));
    // Armed again by choosing single once more.
    mode->trigger()->modeSwitchSlot(1);
    QVERIFY(!mode->holdsResult());
    QCOMPARE(controller.realtimeInterval(), reading);
}

void DemodModeTest::savedRecordAtItsOffsets()
{
    mode->fmPressSlot();
    mode->setCarrier(1.25e9);
    mode->demodBw()->setRbwShown(100000.0, false);
    mode->fmMeasure()->deviationAxis()->setDiv(2000.0);
    mode->trigger()->setLevel(300.0);
    // Every byte starts as 0x5a, so a gap that saveState() leaves alone can be told from one it
    // writes. The checks at +5, +136, +288 and -1 look for this value inside the padding and just
    // outside the record.
    QByteArray block(UserParamLayout::BlockSize, char(0x5a));
    mode->saveState(block.data());
    const char *b = block.constData();
    QCOMPARE(PresetBytes::i32(b, region + 0), 1);
    QCOMPARE(PresetBytes::u8(b, region + 4), quint8(0));
    QCOMPARE(PresetBytes::u8(b, region + 5), quint8(0x5a));
    QCOMPARE(PresetBytes::doubleAt(b, region + 8), 1.25e9);
    QCOMPARE(PresetBytes::doubleAt(b, region + 16), 100000.0);
    // 20.48 ms of capture time plus 6, cut.
    QCOMPARE(PresetBytes::doubleAt(b, region + 24), 26.0);
    QCOMPARE(PresetBytes::doubleAt(b, region + 80), 1.25e9); // the frequency record's centre
    QCOMPARE(PresetBytes::u8(b, region + 136), quint8(0x5a));
    // The nested records sit at fixed starts: time axis at 160, deviation axis at 216, trigger at
    // 264, each with its own field offset added. Existing user files depend on these numbers, so a
    // moved field would make them load wrongly.
    QCOMPARE(PresetBytes::doubleAt(b, region + 160 + 8), 2048 * 1e9 / 100000.0);
    QCOMPARE(PresetBytes::doubleAt(b, region + 216 + 16), 2000.0);
    QCOMPARE(PresetBytes::doubleAt(b, region + 264 + 8), 300.0);
    QCOMPARE(PresetBytes::u8(b, region + 288), quint8(0x5a));
    QCOMPARE(PresetBytes::u8(b, region - 1), quint8(0x5a));
}

void DemodModeTest::userFileRoundTrip()
{
    mode->pmPressSlot();
    mode->setCarrier(7.5e8);
    mode->demodBw()->setRbwShown(50000.0, false);
    mode->pmMeasure()->phaseAxis()->setDivAuto(SwitchVariant(0));
    mode->pmMeasure()->phaseAxis()->setDiv(0.5);
    mode->trigger()->modeSwitchSlot(1);
    UserParamBlock block;
    mode->saveState(block.data());
    // The checksum is stamped after saveState(), since it has to match the final contents; a
    // change to the block after this line would make it stale.
    block.stampCrc();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demod.user"));
    QCOMPARE(UserParamFile::save(path, block), UserParamFile::Ok);

    UserParamBlock loaded;
    QCOMPARE(UserParamFile::load(path, &loaded), UserParamFile::Ok);
    // A second, freshly preset mode starts in AM, so the PM type, the carrier and the axis
    // settings found in it must have come from the file.
    DemodMode restored;
    restored.preset();
    QSignalSpy sent(&restored, &SpectrumBase::send);
    restored.restoreParams(loaded.constData());
    QCOMPARE(restored.demodType(), 2);
    QCOMPARE(restored.carrier(), 7.5e8);
    QCOMPARE(restored.demodBw()->requestedRbw().toDouble(), 50000.0);
    QCOMPARE(restored.pmMeasure()->phaseAxis()->div().toDouble(), 0.5);
    QVERIFY(!restored.pmMeasure()->phaseAxis()->divAuto().isOn());
    QVERIFY(restored.trigger()->mode().isSingle());
    // Restoring may send more than these two commands, so the list is searched for them and not
    // compared as a whole.
    const QStringList commands = texts(sent);
    QVERIFY2(commands.contains(":SENSe:DEMod:AM:STATe PM"), qPrintable(commands.join('|')));
    QVERIFY2(commands.contains(":SENSe:DEMod:AM:IFBW 50000"), qPrintable(commands.join('|')));
}

void DemodModeTest::restoringFmRestoresTheDeviationAxisOnly()
{
    mode->fmPressSlot();
    // All three axes get a scale, but with FM as the saved type the deviation scale alone may be
    // taken over.
    mode->amMeasure()->depthAxis()->setDiv(50.0);
    mode->fmMeasure()->deviationAxis()->setDiv(3000.0);
    mode->pmMeasure()->phaseAxis()->setDiv(0.7);
    UserParamBlock block;
    mode->saveState(block.data());

    DemodMode restored;
    restored.preset();
    // The scales the new mode has before the restore are read from it, so the test does not depend
    // on what the presets are.
    const double depthDiv = restored.amMeasure()->depthAxis()->div().toDouble();
    const double phaseDiv = restored.pmMeasure()->phaseAxis()->div().toDouble();
    QSignalSpy sent(&restored, &SpectrumBase::send);
    restored.restoreParams(block.constData());
    QCOMPARE(restored.fmMeasure()->deviationAxis()->div().toDouble(), 3000.0);
    QCOMPARE(restored.amMeasure()->depthAxis()->div().toDouble(), depthDiv);
    QCOMPARE(restored.pmMeasure()->phaseAxis()->div().toDouble(), phaseDiv);
    // The type command goes out before the other restored settings.
    QCOMPARE(texts(sent).first(), QStringLiteral(":SENSe:DEMod:AM:STATe FM"));
}

void DemodModeTest::restoringUnusableCarrierOrBandwidthKeepsThem_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("0") << 0.0;
    QTest::newRow("negative") << -5e6;
}

// A damaged file must not tune the carrier or set the bandwidth the
// capture time and the measurements divide by.
void DemodModeTest::restoringUnusableCarrierOrBandwidthKeepsThem()
{
    QFETCH(double, value);
    mode->setCarrier(1e9);
    mode->demodBw()->setRbwShown(100000.0, false);
    UserParamBlock block;
    mode->saveState(block.data());
    // Overwrites both fields after a good save, leaving the rest of the record intact. The restore
    // goes into the same mode, which already has 1 GHz and 100 kHz, so "keeps" means that these
    // values remain.
    PresetBytes::putDouble(block.data(), region + 8, value);
    PresetBytes::putDouble(block.data(), region + 16, value);
    // The frequency record carries the carrier too: it holds the good value.
    QSignalSpy sent(mode.get(), &SpectrumBase::send);
    mode->restoreParams(block.constData());
    QCOMPARE(mode->carrier(), 1e9);
    QCOMPARE(mode->demodBw()->requestedRbw().toDouble(), 100000.0);
    QCOMPARE(mode->demodBw()->rbw().toDouble(), 100000.0);
    // A refused bandwidth must not reach the instrument either, so no IF bandwidth command may
    // appear among those sent.
    for (const QString &text : texts(sent))
        QVERIFY2(!text.contains(QLatin1String("IFBW")), qPrintable(text));
    // Capture time is 2048 * 1e9 / bandwidth, so a bandwidth of 0 would make it infinite and NaN
    // would carry straight through.
    QVERIFY(std::isfinite(mode->modulationData()->captureTime().toDouble()));
}

void DemodModeTest::presetRegionIsJudged_data()
{
    // In the region; -1: all of it; -2: the region a new block holds, as a
    // file saved before the mode was opened has it.
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("field"); // empty: the region is taken
    // These helpers turn a value into the bytes of its field: a double, a 32-bit or a 16-bit
    // integer. The width must match the field at the row's offset, since the bytes are copied over
    // it as they are.
    const auto number = presetDoubleBytes;
    const auto integer = presetI32Bytes;
    const auto small = presetI16Bytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Empty bytes copy nothing, so the region stays exactly as saveState() wrote it and has to be
    // accepted.
    QTest::newRow("as saved") << 0 << QByteArray() << QString();
    QTest::newRow("as a new block has it") << -2 << QByteArray() << QString();
    // With every byte 0xFF the type reads as -1, outside 0 to 2, and it is the field the refusal
    // has to name although the others are damaged too.
    QTest::newRow("all 0xFF") << -1 << QByteArray() << "demodulation type";
    QTest::newRow("type 3") << 0 << integer(3) << "demodulation type";
    QTest::newRow("type -1") << 0 << integer(-1) << "demodulation type";
    QTest::newRow("carrier NaN") << 8 << number(nan) << "demodulation carrier";
    QTest::newRow("carrier 0") << 8 << number(0) << "demodulation carrier";
    // init() sets the highest frequency to 3.8 GHz, so 4 GHz is a finite, positive number that
    // still has to be refused.
    QTest::newRow("carrier above the instrument") << 8 << number(4e9) << "demodulation carrier";
    QTest::newRow("IF bandwidth negative") << 16 << number(-5e6) << "demodulation IF bandwidth";
    QTest::newRow("amplitude unit 13") << 32 << integer(13) << "demodulation amplitude unit";
    QTest::newRow("reference level infinite")
        << 32 + 8 << number(inf) << "demodulation reference level";
    QTest::newRow("centre NaN") << 80 << number(nan) << "demodulation centre frequency";
    // Offsets written as a sum are the start of a nested record plus the field within it: 160 is
    // the time axis, 192, 216 and 240 the depth, deviation and phase axes, and 264 the trigger.
    QTest::newRow("time position 100") << 160 + 2 << small(100) << "demodulation time position";
    QTest::newRow("capture time negative") << 160 + 8 << number(-1) << "demodulation capture time";
    QTest::newRow("depth scale NaN") << 192 + 16 << number(nan) << "demodulation depth scale";
    QTest::newRow("deviation position -1")
        << 216 + 2 << small(-1) << "demodulation deviation position";
    QTest::newRow("phase reference infinite")
        << 240 + 8 << number(-inf) << "demodulation phase reference";
    QTest::newRow("trigger level NaN") << 264 + 8 << number(nan) << "demodulation trigger level";
    QTest::newRow("trigger delay negative")
        << 264 + 16 << number(-1) << "demodulation trigger delay";
}

// A file with a valid checksum may still hold anything: the mode refuses a
// region with a value out of its range, naming the field, before anything
// of the file is restored.
void DemodModeTest::presetRegionIsJudged()
{
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, field);
    mode->setCarrier(1e9);
    mode->demodBw()->setRbwShown(100000.0, false);
    UserParamBlock block;
    mode->saveState(block.data());
    char *demod = block.data() + region;
    // -2 has to be tested before the general negative case, which would otherwise fill the region
    // with 0xFF instead of copying it from a new block.
    if (at == -2)
        std::memcpy(demod, UserParamBlock().constData() + region, DemodParams::Size);
    else if (at < 0)
        std::memset(demod, 0xFF, DemodParams::Size);
    else
        std::memcpy(demod + at, bytes.constData(), size_t(bytes.size()));
    // presetFault() is given the block directly and the checksum is not stamped, so the verdict
    // rests on the field values alone. An empty text means the region is accepted.
    const QString refusal = mode->presetFault(block.constData());
    if (field.isEmpty())
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
    else
        QVERIFY2(refusal.contains(field),
                 qPrintable(QStringLiteral("expected a refusal naming \"%1\", got \"%2\"")
                                .arg(field, refusal)));
}

// Provides main() and runs the private slots declared above. The .moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DemodModeTest)

#include "tst_demodmode.moc"
