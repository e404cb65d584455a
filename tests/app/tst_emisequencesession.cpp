#include "application.h"
#include "core/values/freqvariant.h"
#include "core/values/timevariant.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emiscanconfig.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emisweep.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/settingnotice.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/instrumentline.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

// The EMI run against the simulated receiver at the pace of a real one: the
// example project at its default dwell scans for about a minute, and each
// step of "Scan & Search & Meas" waits for what the receiver does, for as
// long as that takes, and no longer than the link lives.
namespace {
// The link's own waits at full length: a silent receiver is not declared
// gone before the pause has reached its bound.
constexpr double FullTiming = 1.0;
constexpr int LinkWaitMs = 60000;
// The scan's own minute, its search, the read-back and the final
// measurement, with room for a loaded machine.
constexpr int RunWaitMs = 300000;
const QString projectName = QStringLiteral("Example_9kHz-1GHz.prj");

} // namespace

class TestEmiSequenceSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theExampleAtItsDefaultDwellCompletesScanSearchAndMeasure_data();
    void theExampleAtItsDefaultDwellCompletesScanSearchAndMeasure();
    void aLostLinkEndsTheRunAndSaysSo_data();
    void aLostLinkEndsTheRunAndSaysSo();
    // Last: the link may not outlive a receiver that fell silent.
    void aPauseThatTheReceiverNeverConfirmsEndsAtItsBound();

private:
    void sendToInstrument(const QString &command);
    // Connects (again, after a lost link) and loads the example project on
    // both sides.
    void connectWithTheExample();
    void setEveryDwell(double ms);

    std::unique_ptr<RecordingMessageSink> sink;
    std::unique_ptr<Application> app;
    std::unique_ptr<SettingsFileGuard> guard;
    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<SimulatorThread> sim;
    EMIMode *mode = nullptr;
    EMIMeasure *measure = nullptr;
    QStringList notices;
};

void TestEmiSequenceSession::initTestCase()
{
    sink = std::make_unique<RecordingMessageSink>();
    app = std::make_unique<Application>(g_argc, g_argv);
    guard = std::make_unique<SettingsFileGuard>(app->settingFilePath());
    app->init();
    limits = std::make_unique<EmiDeviceLimits>();
    app->start();
    QVERIFY(loadShippedScpiProfile());

    // The receiver scans at the pace its dwell times give.
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.limits.emiProjectFolder = QFileInfo(exampleProjectPath()).absolutePath();
    sim = std::make_unique<SimulatorThread>(options);
    QVERIFY2(sim->start(), qPrintable(sim->errorString()));
    onInstrument(*sim, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });
    connectWithTheExample();
    SettingNotice::setHandler([this](const QString &text) { notices << text; });
}

void TestEmiSequenceSession::cleanupTestCase()
{
    SettingNotice::setHandler(nullptr);
    if (app)
        app->quitApp();
    sim.reset();
    guard.reset();
    app.reset();
    limits.reset();
    sink.reset();
}

void TestEmiSequenceSession::connectWithTheExample()
{
    Spectrum *hub = app->spectrum();
    QVERIFY(connectedToSimulator(*app, *sim, FullTiming, LinkWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, LinkWaitMs);
    mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    measure = mode->emiMeasure();
    QVERIFY(measure->loadStandard(exampleProjectPath()));
    measure->sendProjectName(projectName);
    QString loaded;
    QTRY_VERIFY_WITH_TIMEOUT(
        (onInstrument(*sim, [&loaded](InstrumentState &state) { loaded = state.emiProject(); }),
         loaded == projectName),
        LinkWaitMs);
}

// As a user enters it in the scan table: the receiver takes each value.
void TestEmiSequenceSession::setEveryDwell(double ms)
{
    EMIScanConfig *table = measure->scanConfig();
    const QString text = TimeVariant(ms, TimeVariant::Ms).toString(6);
    for (int i = 0; i < table->sectionCount(); ++i) {
        table->setCurrentSection(i);
        table->selectSectionDwellTimeInput(text, -1);
    }
    table->setCurrentSection(0);
    QVector<double> taken;
    QTRY_VERIFY_WITH_TIMEOUT(
        (onInstrument(*sim,
                      [&taken, table](InstrumentState &state) {
                          taken.clear();
                          for (int n = 1; n <= table->sectionCount(); ++n)
                              taken << state.emiTables().segment(n)->dwell;
                      }),
         std::all_of(taken.cbegin(), taken.cend(),
                     [ms](double s) { return std::fabs(s - ms / 1e3) < 1e-9; })),
        LinkWaitMs);
}

void TestEmiSequenceSession::sendToInstrument(const QString &command)
{
    app->deviceController()->send({-1, 0, 0, command});
}

void TestEmiSequenceSession::theExampleAtItsDefaultDwellCompletesScanSearchAndMeasure_data()
{
    QTest::addColumn<double>("dwellMs");
    QTest::addColumn<qint64>("atLeastMs");
    QTest::newRow("as shipped, 1 ms a point") << 1.0 << qint64(12000);
    // The receiver's own default dwell: longer than a minute.
    QTest::newRow("the receiver's default, 5 ms a point") << 5.0 << qint64(60000);
}

// The search waits for the whole scan of the example project, however long
// its dwell makes it, the list comes back from the receiver and every
// signal is measured with every switched-on detector.
void TestEmiSequenceSession::theExampleAtItsDefaultDwellCompletesScanSearchAndMeasure()
{
    QFETCH(double, dwellMs);
    QFETCH(qint64, atLeastMs);
    setEveryDwell(dwellMs);
    EMISearchConfig *search = measure->searchConfig();
    const qint64 scanMs = [this] {
        mode->emiFreq()->buildBands();
        return measure->searchConfig()->scanLengthMs();
    }();
    QVERIFY2(scanMs >= atLeastMs, qPrintable(QStringLiteral("%1 ms a scan").arg(scanMs)));
    mode->emiSweep()->scanSwitchSlot(false);
    measure->sequenceInputSlot(2);
    notices.clear();
    QElapsedTimer clock;
    clock.start();
    measure->startMeasureSlot();
    QVERIFY(!measure->isResume());
    QTRY_VERIFY2_WITH_TIMEOUT(search->isMeasuring() || measure->isResume(),
                              "the final measurement after the scan, the search and the read-back",
                              RunWaitMs);
    const qint64 toFinal = clock.elapsed();
    QTRY_VERIFY2_WITH_TIMEOUT(measure->isResume(), "the end of the final measurement", RunWaitMs);
    // Printed beside the log, which the application keeps to itself.
    std::fprintf(
        stderr, "%s\n",
        qPrintable(QStringLiteral("scan of %1 ms: final measurement after %2 ms, run %3 ms")
                       .arg(scanMs)
                       .arg(toFinal)
                       .arg(clock.elapsed())));
    QVERIFY2(toFinal >= scanMs * 9 / 10,
             qPrintable(QStringLiteral("the search began after %1 ms").arg(toFinal)));
    QCOMPARE(notices, QStringList());
    QCOMPARE(measure->measureState(), 0);

    int instrumentCount = 0;
    onInstrument(*sim, [&instrumentCount](InstrumentState &state) {
        instrumentCount = state.emiTables().signalList().size();
    });
    const QList<EMIPeakSignal> *list = search->signalList();
    QVERIFY(!list->isEmpty());
    QVERIFY2(list->size() <= instrumentCount, qPrintable(QString::number(list->size())));
    for (int i = 0; i < list->size(); ++i) {
        const EMIPeakSignal &signal = list->at(i);
        const double levels[] = {signal.level(EmiDetector::Peak).toDouble(), signal.level(EmiDetector::QPeak).toDouble(),
                                 signal.level(EmiDetector::Average).toDouble()};
        for (int d = 0; d < 3; ++d) {
            if (search->measDetectSwitch(d).isOn())
                QVERIFY2(levels[d] > -180.0,
                         qPrintable(QStringLiteral("signal %1 at %2 Hz, detector %3 unmeasured")
                                        .arg(i + 1)
                                        .arg(signal.frequency())
                                        .arg(d)));
        }
    }

    // The run measured each signal at its own frequency, but it sent no
    // meter frequency: the meters and their label stay at the instrument's.
    // Before, the label read the last signal's frequency.
    InstrumentLine instrument(sim->port());
    const double instrumentMeter = instrument.ask(QStringLiteral(":SENS:EMI:FREQ:MET?")).toDouble();
    QCOMPARE(mode->emiFreq()->meterFreq().toDouble(), instrumentMeter);
    QPushButton *meterLabel = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("meterButton"))
            meterLabel = qobject_cast<QPushButton *>(widget);
    }
    QVERIFY(meterLabel);
    QVERIFY2(meterLabel->text().endsWith(
                 FreqVariant(instrumentMeter, FreqVariant::Hz).toString(true, 0)),
             qPrintable(meterLabel->text()));
    setEveryDwell(1.0);
}

// A receiver that takes the pause but answers nothing more never shows its
// trace standing still: the pause ends at its bound and says so, long
// before the link's heartbeat would give the receiver up.
void TestEmiSequenceSession::aPauseThatTheReceiverNeverConfirmsEndsAtItsBound()
{
    EMIFreq *frequency = mode->emiFreq();
    mode->emiSweep()->scanSwitchSlot(false);
    measure->sequenceInputSlot(0);
    measure->startMeasureSlot();
    QTRY_VERIFY2_WITH_TIMEOUT(frequency->currentBand() >= 1, "the scan's second band", LinkWaitMs);
    notices.clear();
    sendToInstrument(QStringLiteral(":SIMulator:FAULt SILent"));
    measure->startMeasureSlot();
    QVERIFY(measure->isPointsPollRunning());
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY2_WITH_TIMEOUT(measure->isResume(), "the end of the unconfirmed pause", 20000);
    std::fprintf(stderr, "the unconfirmed pause ended after %lld ms\n",
                 static_cast<long long>(clock.elapsed()));
    QVERIFY(!measure->isPointsPollRunning());
    QCOMPARE(measure->measureState(), 0);
    QCOMPARE(notices, QStringList(QStringLiteral("仪器未确认暂停")));
    QVERIFY(app->deviceController()->isConnected());
    sendToInstrument(QStringLiteral(":SIMulator:FAULt NONE"));
}

void TestEmiSequenceSession::aLostLinkEndsTheRunAndSaysSo_data()
{
    QTest::addColumn<bool>("duringTheFinalMeasurement");
    QTest::newRow("the scan") << false;
    QTest::newRow("the final measurement") << true;
}

// The receiver drops the connection in the middle of a step: the run ends
// at once with the notice of the lost link instead of waiting for a scan
// or a level that no longer comes.
void TestEmiSequenceSession::aLostLinkEndsTheRunAndSaysSo()
{
    QFETCH(bool, duringTheFinalMeasurement);
    EMIFreq *frequency = mode->emiFreq();
    EMISearchConfig *search = measure->searchConfig();
    mode->emiSweep()->scanSwitchSlot(false);
    measure->sequenceInputSlot(2);
    measure->startMeasureSlot();
    if (duringTheFinalMeasurement) {
        QTRY_VERIFY2_WITH_TIMEOUT(search->isMeasuring(), "the final measurement", RunWaitMs);
        QVERIFY(search->signalList()->size() > 1);
    } else {
        QTRY_VERIFY2_WITH_TIMEOUT(frequency->currentBand() >= 1, "the scan's second band",
                                  LinkWaitMs);
        QVERIFY(search->isWaitingForScan());
    }
    notices.clear();
    sendToInstrument(QStringLiteral(":SIMulator:FAULt DROP"));
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY2_WITH_TIMEOUT(measure->isResume(), "the end of the run after the lost link",
                              LinkWaitMs);
    std::fprintf(stderr, "the run ended %lld ms after the drop\n",
                 static_cast<long long>(clock.elapsed()));
    QVERIFY(!app->deviceController()->isConnected());
    QVERIFY(!search->isWaitingForScan());
    QVERIFY(!search->isMeasuring());
    QVERIFY(!measure->isWaitingForReadBack());
    QCOMPARE(measure->measureState(), 0);
    QVERIFY2(notices.contains(QStringLiteral("与设备断开连接")), qPrintable(notices.join(" | ")));
    // The disconnect box of the application.
    sink->requests.clear();
    connectWithTheExample();
}

QTEST_APPLESS_MAIN(TestEmiSequenceSession)
#include "tst_emisequencesession.moc"
