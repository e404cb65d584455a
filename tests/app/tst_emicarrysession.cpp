#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emicarrier.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "model/settings/frequency.h"
#include "model/settings/settingnotice.h"
#include "model/trace/markerpoint.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

// The EMI page as the analysis page leaves the instrument: a 5 MHz span
// around the scene's 100 MHz tone (-20 dBm) with marker 1 on it, then the
// switch to EMI and the example project (9 kHz to 1 GHz) loaded.
class TestEmiCarrySession : public QObject
{
    Q_OBJECT
private slots:
    void typedRangeThenStart();
    void rangeChangedDuringARun();
};

namespace {

constexpr double carryToneHz = 100e6;
constexpr int carryRunMs = 300000;

struct CarrySession
{
    CarrySession() : app(g_argc, g_argv), guard(app.settingFilePath())
    {
        app.init();
        // The test's program folder ships no device tables: those of the
        // instrument's own files, set after the program folder's were read.
        limits.emplace();
        app.start();
    }
    ~CarrySession()
    {
        SettingNotice::setHandler(nullptr);
        sim.reset();
        app.quitApp();
    }

    bool instrumentHolds(const std::function<bool(InstrumentState &)> &test)
    {
        bool holds = false;
        onInstrument(*sim, [&](InstrumentState &s) { holds = test(s); });
        return holds;
    }

    // Empty when the EMI page stands with the example project loaded on
    // both sides, else what did not come.
    QString start()
    {
        if (!loadShippedScpiProfile())
            return QStringLiteral("the shipped SCPI profile did not load");
        SimulatorServer::Options options = SimulatorThread::defaultOptions();
        options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
        sim = std::make_unique<SimulatorThread>(options);
        if (!sim->start())
            return sim->errorString();
        app.deviceController()->setTimingScale(TimingScale);
        if (!app.deviceController()->connectDevice(loopback(sim->port())))
            return QStringLiteral("no connection");
        Spectrum *hub = app.spectrum();
        if (!QTest::qWaitFor([hub] { return hub->isReady(); }, WaitMs))
            return QStringLiteral("the first synchronisation never ended");
        auto *analysis = qobject_cast<AnalyseMode *>(hub->analyseMode());
        analysis->frequency()->centerInputSlot(QStringLiteral("100 MHz"));
        analysis->frequency()->spanInputSlot(QStringLiteral("5 MHz"));
        auto *marker = dynamic_cast<Marker *>(analysis->markers().at(0));
        marker->stateSwitchSlot(Marker::NORMal);
        marker->freqSlot(carryToneHz);
        if (!QTest::qWaitFor(
                [this] {
                    return instrumentHolds([](InstrumentState &s) {
                        return s.center() == carryToneHz && s.span() == 5e6 &&
                               s.marker(1).x == carryToneHz &&
                               s.marker(1).mode == QLatin1String("NORMal");
                    });
                },
                WaitMs))
            return QStringLiteral("the instrument never took the analysis span and marker");

        app.modeSwitchSlot(SysModeVariant::EMI);
        if (!QTest::qWaitFor(
                [hub] {
                    return hub->currentSystemMode() == int(SysModeVariant::EMI) && hub->isReady();
                },
                WaitMs))
            return QStringLiteral("the EMI mode never came up");
        mode = qobject_cast<EMIMode *>(hub->currentMode());
        if (!mode)
            return QStringLiteral("no EMI mode");
        const QString name = QFileInfo(exampleProjectPath()).fileName();
        if (!mode->emiMeasure()->loadStandard(exampleProjectPath()))
            return QStringLiteral("the example project did not load");
        mode->emiMeasure()->sendProjectName(name);
        if (!QTest::qWaitFor(
                [this, &name] {
                    return instrumentHolds(
                        [&name](InstrumentState &s) { return s.emiProject() == name; });
                },
                WaitMs))
            return QStringLiteral("the receiver never loaded the example project");
        SettingNotice::setHandler([this](const QString &text) { notices << text; });
        return QString();
    }

    std::optional<EmiDeviceLimits> limits;
    Application app;
    SettingsFileGuard guard;
    RecordingMessageSink sink;
    std::unique_ptr<SimulatorThread> sim;
    EMIMode *mode = nullptr;
    QStringList notices;
};

} // namespace

// The range typed just before Start: the instrument's read-back of it
// comes while the run is under way and changes nothing, so the run scans
// the range to its end and finds the receiver's emissions in it (78, 174
// and 270 MHz), each once, where it is and at the levels its detectors
// read, without a notice.
void TestEmiCarrySession::typedRangeThenStart()
{
    CarrySession session;
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    EMIMeasure *measure = session.mode->emiMeasure();
    measure->sequenceInputSlot(2);
    session.mode->emiFreq()->startInputSlot(QStringLiteral("30 MHz"));
    session.mode->emiFreq()->stopInputSlot(QStringLiteral("300 MHz"));
    QSignalSpy pauses(measure, &EMIMeasure::sweepPauseChanged);
    measure->startMeasureSlot();
    QVERIFY(!measure->isResume());
    for (int changes = 0; !measure->isResume() && changes < 20; ++changes)
        QVERIFY2(pauses.wait(carryRunMs), "the end of Scan & Search & Meas");
    QVERIFY2(session.notices.isEmpty(), qPrintable(session.notices.join(QStringLiteral(" | "))));
    QCOMPARE(session.mode->emiFreq()->start().toDouble(), 30e6);
    QCOMPARE(session.mode->emiFreq()->stop().toDouble(), 300e6);
    const QList<EMIPeakSignal> *found = measure->searchConfig()->signalList();
    QStringList listed;
    for (const EMIPeakSignal &signal : *found)
        listed << QStringLiteral("%1 Hz (trace %2)")
                      .arg(signal.frequency(), 0, 'f', 0)
                      .arg(signal.traceNumber);
    QVector<EmiCarrier> inRange;
    for (const EmiCarrier &carrier : EmiCarrier::equipment()) {
        if (carrier.frequency >= 30e6 && carrier.frequency <= 300e6)
            inRange << carrier;
    }
    QCOMPARE(inRange.size(), 3);
    QVERIFY2(found->size() == inRange.size(),
             qPrintable(QStringLiteral("%1 signals expected, listed: %2")
                            .arg(inRange.size())
                            .arg(listed.join(QStringLiteral(", ")))));
    // The range lies in the example project's 30 MHz to 1 GHz segment: a
    // 120 kHz RBW stepped by one RBW, so a listed signal lies within half a
    // step of its emission.
    const double halfStepHz = 60e3;
    // The receiver reads each emission at the peak, quasi-peak and average
    // levels the equipment gives off; the noise under a 120 kHz RBW (about
    // 8 dBuV) lies 15 dB and more below the weakest reading (the average of
    // the 78 MHz emission, 25 dBuV) and adds a few tenths of a dB at most.
    const double toleranceDb = 1.0;
    const double carryDbuvPerDbm = 107.0;
    for (const EmiCarrier &c : inRange) {
        const EMIPeakSignal *signal = nullptr;
        for (const EMIPeakSignal &s : *found) {
            if (std::fabs(s.frequency() - c.frequency) <= halfStepHz)
                signal = &s;
        }
        QVERIFY2(signal, qPrintable(QStringLiteral("no signal within %1 Hz of %2 Hz; listed: %3")
                                        .arg(halfStepHz)
                                        .arg(c.frequency)
                                        .arg(listed.join(QStringLiteral(", ")))));
        const double truth[3] = {c.dbuv, c.dbuv - c.quasiPeakDrop, c.dbuv - c.averageDrop};
        const EmiDetector detectors[3] = {EmiDetector::Peak, EmiDetector::QPeak,
                                          EmiDetector::Average};
        for (int d = 0; d < 3; ++d) {
            const double level = signal->level(detectors[d]).toDouble() + carryDbuvPerDbm;
            QVERIFY2(std::fabs(level - truth[d]) < toleranceDb,
                     qPrintable(QStringLiteral("%1 Hz, detector %2: %3 dBuV, true %4 dBuV")
                                    .arg(c.frequency)
                                    .arg(d)
                                    .arg(level, 0, 'f', 2)
                                    .arg(truth[d], 0, 'f', 2)));
        }
    }
}

// A range changed while a run is under way ends it, and says so.
void TestEmiCarrySession::rangeChangedDuringARun()
{
    CarrySession session;
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    EMIMeasure *measure = session.mode->emiMeasure();
    measure->sequenceInputSlot(0);
    measure->startMeasureSlot();
    QVERIFY(!measure->isResume());
    session.mode->emiFreq()->stopInputSlot(QStringLiteral("500 MHz"));
    QVERIFY(measure->isResume());
    QCOMPARE(session.notices,
             QStringList{QCoreApplication::translate("EMIMode", "扫描范围已改变，测量已停止")});
}

QTEST_APPLESS_MAIN(TestEmiCarrySession)

#include "tst_emicarrysession.moc"
