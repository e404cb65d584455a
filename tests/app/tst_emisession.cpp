#include "analysis/marker/marker.h"
#include "application.h"
#include "emi/emibw.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimode.h"
#include "emi/emisweep.h"
#include "emi/emitrace.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/realtimeroundpace.h"
#include "model/settings/ampt.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/logcapture.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <optional>

// The EMI receiver against the simulated instrument, through the real link,
// synchronisation and realtime pipeline: the instrument's EMI settings read
// back, the meters reading the carrier at the meter frequency, and a user
// preset bringing the EMI settings back and sending them; the meter page in
// single showing what the receiver measured once, then asking no more until
// a meter setting changes.
namespace {
QString instrumentValue(SimulatorThread &sim, const QString &key)
{
    QString value;
    onInstrument(sim, [&](InstrumentState &state) { value = state.values().value(key); });
    return value;
}

} // namespace

class TestEmiSession : public QObject
{
    Q_OBJECT

private slots:
    void receiverAgainstTheInstrument();
    void meterSingleIsReadThenHeld();

private:
    // A peak, quasi-peak or average reading of a steady tone is its level;
    // the noise floor through 120 kHz lies far below the tones read.
    static constexpr double toneToleranceDb = 0.5;
    static bool allMetersRead(const QVector<EMIMeterMeasure *> &meters, double dbm)
    {
        for (const EMIMeterMeasure *meter : meters) {
            if (std::fabs(meter->value().toDouble() - dbm) > toneToleranceDb)
                return false;
        }
        return true;
    }
    static QString meterReadings(const QVector<EMIMeterMeasure *> &meters)
    {
        QStringList texts;
        for (const EMIMeterMeasure *meter : meters)
            texts << QString::number(meter->value().toDouble());
        return texts.join(QLatin1Char(' '));
    }
};

void TestEmiSession::receiverAgainstTheInstrument()
{
    RecordingMessageSink sink;
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    // The test's program folder ships no device tables: those of the
    // instrument's own files.
    limits.emplace();
    app.start();
    QVERIFY(loadShippedScpiProfile());

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) {
        state.setMode(QStringLiteral("EMI"));
        state.values().insert(QStringLiteral(":UNIT:POWer"), QStringLiteral("DBUV"));
        state.values().insert(QStringLiteral("EMI/meter/frequency"), QStringLiteral("100000000"));
        state.values().insert(QStringLiteral("EMI/meter/bandwidth"), QStringLiteral("120000"));
        state.trace(2).detector = QStringLiteral("QPEak");
        state.trace(3).mode = QStringLiteral("MAXHold");
        state.marker(2).mode = QStringLiteral("NORMal");
        state.marker(2).trace = 3;
        state.marker(2).x = 250e6;
    });
    Spectrum *hub = app.spectrum();
    app.deviceController()->setTimingScale(TimingScale);
    QVERIFY(app.deviceController()->connectDevice(loopback(sim.port())));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);

    // The initial synchronisation read the receiver back.
    QCOMPARE(mode->emiFreq()->meterFreq().toDouble(), 100e6);
    QCOMPARE(mode->emiBw()->meterRbw().toDouble(), 120e3);
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuV));
    QCOMPARE(mode->trace(1)->detector().toInt(), int(DetectVariant::QuasiPeak));
    QCOMPARE(mode->trace(2)->state().toInt(), int(StateTraceVariant::MaxHold));
    auto *marker2 = dynamic_cast<Marker *>(mode->markers().at(1));
    QCOMPARE(marker2->state(), int(Marker::NORMal));
    QCOMPARE(mode->traceIndexOfMarker(1, nullptr), 2);
    QCOMPARE(marker2->deltaFreq(), 250e6);
    QVERIFY(!mode->isRadiationMeasEnabled());

    // The meters read the 100 MHz carrier (-20 dBm) through the pipeline.
    const QVector<EMIMeterMeasure *> meters = mode->emiMeasure()->meterConfig()->meters();
    QTRY_VERIFY_WITH_TIMEOUT(meters.at(0)->value().toDouble() > -25.0, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(meters.at(1)->value().toDouble() > -25.0, WaitMs);
    QVERIFY2(meters.at(0)->value().toDouble() < -15.0,
             qPrintable(QString::number(meters.at(0)->value().toDouble())));
    QVERIFY(meters.at(0)->maxHold().toDouble() >= meters.at(1)->maxHold().toDouble());

    // Off the carrier a meter reads the noise.
    EMIMeterConfig *config = mode->emiMeasure()->meterConfig();
    mode->emiFreq()->meterInputSlot(QStringLiteral("300 MHz"));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/frequency")),
                              QStringLiteral("300000000"), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(meters.at(0)->value().toDouble() < -60.0 &&
                                 meters.at(0)->value().toDouble() > -179.0,
                             WaitMs);

    // A user preset keeps the EMI settings and sends them back.
    config->meterSelSlot(2);
    config->meterDetectorSelSlot(0);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/3/detector")),
                              QStringLiteral("POSitive"), WaitMs);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("emi.user"));
    QVERIFY(hub->saveUserParamSlot(file));

    mode->emiFreq()->meterInputSlot(QStringLiteral("50 MHz"));
    config->meterDetectorSelSlot(2);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/3/detector")),
                              QStringLiteral("RMS"), WaitMs);
    QVERIFY(hub->loadUserParamSlot(file));
    QCOMPARE(mode->emiFreq()->meterFreq().toDouble(), 300e6);
    QCOMPARE(config->meterDetector(2).type(), 0);
    QCOMPARE(config->currentIndex(), 2);
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuV));
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/frequency")),
                              QStringLiteral("300000000"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(instrumentValue(sim, QStringLiteral("EMI/meter/3/detector")),
                              QStringLiteral("POSitive"), WaitMs);
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

void TestEmiSession::meterSingleIsReadThenHeld()
{
    // The receiver's carriers: -20 dBm at 100 MHz and -35 dBm at 1 GHz.
    constexpr double firstToneDbm = -20.0;
    constexpr double secondToneDbm = -35.0;
    RecordingMessageSink sink;
    // Set after the program folder's device limits are read, and put back
    // only once the application is gone: its threads read them until then.
    std::optional<EmiDeviceLimits> limits;
    Application app(g_argc, g_argv);
    SettingsFileGuard guard(app.settingFilePath());
    app.init();
    limits.emplace();
    app.start();
    QVERIFY(loadShippedScpiProfile());
    QLoggingCategory::setFilterRules(QStringLiteral("specan.sim.debug=true"));
    LogCapture instrumentLog("specan.sim");
    // Meter readings the simulated receiver was asked for; it logs every
    // command it takes on its own thread.
    const QRegularExpression meterQuery(QStringLiteral("MET\\w*:DET\\w*:VAL\\w*\\?"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto meterReads = [&] { return instrumentLog.texts().filter(meterQuery).size(); };

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) {
        state.setMode(QStringLiteral("EMI"));
        state.values().insert(QStringLiteral("EMI/meter/frequency"), QStringLiteral("100000000"));
        state.values().insert(QStringLiteral("EMI/meter/bandwidth"), QStringLiteral("120000"));
    });
    Spectrum *hub = app.spectrum();
    DeviceController *link = app.deviceController();
    link->setTimingScale(TimingScale);
    QVERIFY(link->connectDevice(loopback(sim.port())));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hub->isReady(), WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    QCOMPARE(mode->emiMeasure()->measureState(), 0);
    const QVector<EMIMeterMeasure *> meters = mode->emiMeasure()->meterConfig()->meters();
    QTRY_VERIFY2_WITH_TIMEOUT(meterReads() > 0, "the meters being read", WaitMs);

    // Single: the meters show the tone the receiver measured once, and
    // nothing more is asked.
    mode->emiSweep()->meterSingleSlot();
    QTRY_VERIFY2_WITH_TIMEOUT(link->realtimeInterval() == int(RealtimeRoundPace::hold),
                              "the link held after the meter's single measurement", WaitMs);
    QVERIFY2(allMetersRead(meters, firstToneDbm), qPrintable(meterReadings(meters)));
    // A round under way at the hold still ends, reading each meter at most
    // once more, however slowly; no round follows it while a second passes.
    const int readsAtHold = meterReads();
    QTest::qWait(1000);
    const int heldAt = meterReads();
    QVERIFY2(heldAt <= readsAtHold + meters.size(),
             qPrintable(QStringLiteral("%1 meter readings after the hold, at most %2 expected "
                                       "(one unfinished round)")
                            .arg(heldAt - readsAtHold)
                            .arg(meters.size())));
    QVERIFY2(allMetersRead(meters, firstToneDbm), qPrintable(meterReadings(meters)));

    // A new meter frequency is measured once more, shown and held.
    mode->emiFreq()->meterInputSlot(QStringLiteral("1 GHz"));
    QVERIFY(link->realtimeInterval() != int(RealtimeRoundPace::hold));
    QTRY_VERIFY2_WITH_TIMEOUT(meterReads() > heldAt, "the meters read again", WaitMs);
    QTRY_VERIFY2_WITH_TIMEOUT(link->realtimeInterval() == int(RealtimeRoundPace::hold),
                              "the link held after the new frequency's measurement", WaitMs);
    QVERIFY2(allMetersRead(meters, secondToneDbm), qPrintable(meterReadings(meters)));

    // Continuous: the meters are read without end.
    mode->emiSweep()->meterContSlot();
    const int resumedAt = meterReads();
    QTRY_VERIFY2_WITH_TIMEOUT(meterReads() > resumedAt + 30, "continuous meter readings", WaitMs);
    QVERIFY(link->realtimeInterval() != int(RealtimeRoundPace::hold));
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestEmiSession)
#include "tst_emisession.moc"
