#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "application.h"
#include "hub/spectrum.h"
#include "link/records/content.h"
#include "model/settings/frequency.h"
#include "model/trace/markerpoint.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/oninstrument.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/analysis/measurementsform.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The marker operations of the measurements panel that change both sides,
// the program's and the instrument's, leave them agreeing: the panel's
// "reset all" and "To Span Δ", each with the commands it sends, in order,
// and the simulated instrument's markers read afterwards.
namespace {

struct AgreementSession
{
    AgreementSession() : app(g_argc, g_argv), guard(app.settingFilePath())
    {
        app.init();
        app.start();
    }
    ~AgreementSession()
    {
        sim.reset();
        app.quitApp();
    }

    QString start()
    {
        if (!loadShippedScpiProfile())
            return QStringLiteral("the shipped SCPI profile did not load");
        sim = std::make_unique<SimulatorThread>();
        if (!sim->start())
            return sim->errorString();
        if (!connectedToSimulator(app, *sim, TimingScale, WaitMs))
            return QStringLiteral("the hub did not synchronise with the instrument");
        mode = qobject_cast<AnalyseMode *>(app.spectrum()->analyseMode());
        panel = app.appWindow()->findChild<MeasurementsForm *>();
        if (!mode || !panel)
            return QStringLiteral("no analysis mode or measurements panel");
        return QString();
    }

    InstrumentState::MarkerSettings instrumentMarker(int number)
    {
        InstrumentState::MarkerSettings marker;
        onInstrument(*sim, [&marker, number](InstrumentState &s) { marker = s.marker(number); });
        return marker;
    }

    // Every command the mode sends from now on, in order.
    QStringList *recordCommands()
    {
        auto record = [this](const Content &content) { sent.append(content.text); };
        QObject::connect(mode, &SpectrumBase::send, mode, record);
        QObject::connect(mode, &SpectrumBase::sendSync, mode,
                         [record](const Content &content, SyncScope) { record(content); });
        return &sent;
    }

    RecordingMessageSink sink;
    Application app;
    SettingsFileGuard guard;
    std::unique_ptr<SimulatorThread> sim;
    AnalyseMode *mode = nullptr;
    MeasurementsForm *panel = nullptr;
    QStringList sent;
};

} // namespace

class TestMarkerAgreementSession : public QObject
{
    Q_OBJECT
private slots:
    void resetSwitchesTheInstrumentsMarkersOff_data();
    void resetSwitchesTheInstrumentsMarkersOff();
    void toSpanDeltaKeepsTheReference();
};

// Marker 1 normal with its continuous peak on, marker 2 normal: after
// "reset all" or "reset markers" the program shows every marker off, and
// so does the instrument.
void TestMarkerAgreementSession::resetSwitchesTheInstrumentsMarkersOff_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("after");
    // Reset all ends with the selected trace back to clear write.
    QTest::newRow("reset all") << QStringLiteral("resetAll")
                               << QStringList{QStringLiteral(":TRAC1:MODE WRITe")};
    QTest::newRow("reset markers") << QStringLiteral("resetMarker") << QStringList();
}

void TestMarkerAgreementSession::resetSwitchesTheInstrumentsMarkersOff()
{
    QFETCH(QString, action);
    QFETCH(QStringList, after);
    AgreementSession session;
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    AnalyseMode *mode = session.mode;
    mode->markerSelectSlot(0);
    mode->markerStateSlot(Marker::NORMal);
    mode->markerContinuePeakSlot(true);
    mode->markerSelectSlot(1);
    mode->markerStateSlot(Marker::NORMal);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return session.instrumentMarker(1).continuousPeak &&
                            session.instrumentMarker(2).mode == QLatin1String("NORMal");
                 },
                 WaitMs),
             "the instrument never took markers 1 and 2 on");

    QStringList *sent = session.recordCommands();
    QAction *reset = session.panel->resetAction(action);
    QVERIFY(reset);
    reset->trigger();

    for (Marker *marker : mode->markers())
        QCOMPARE(marker->state(), int(Marker::OFF));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     for (int number = 1; number <= mode->markers().size(); ++number) {
                         const InstrumentState::MarkerSettings m = session.instrumentMarker(number);
                         if (m.mode != QLatin1String("OFF") || m.continuousPeak)
                             return false;
                     }
                     return true;
                 },
                 WaitMs),
             qPrintable(QStringLiteral("the instrument kept a marker on: marker 1 %1%2")
                            .arg(session.instrumentMarker(1).mode)
                            .arg(session.instrumentMarker(1).continuousPeak
                                     ? QStringLiteral(", continuous peak on")
                                     : QString())));
    // Marker 1's continuous peak off, then every marker of the mode off.
    QStringList expected{QStringLiteral(":CALCulate:MARK1:CPEak:STATe OFF")};
    for (int number = 1; number <= mode->markers().size(); ++number)
        expected << QStringLiteral(":CALCulate:MARK%1:MODE OFF").arg(number);
    expected << after;
    QCOMPARE(*sent, expected);
}

// A delta marker at 1 GHz over its reference at 100 MHz, on a span of
// 1.8 GHz about 1 GHz. "To Span Δ" makes the span the delta, 900 MHz, which
// leaves the reference off the new axis (550 MHz .. 1.45 GHz). The program
// keeps the reference's frequency; the instrument, which puts a marker set
// outside its span at the nearer edge, must be told of it while the span
// still holds it. The conversation: the delta marker's four commands (the
// marker normal at the reference, then delta with X the delta), then the
// span.
void TestMarkerAgreementSession::toSpanDeltaKeepsTheReference()
{
    AgreementSession session;
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    AnalyseMode *mode = session.mode;
    mode->frequency()->centerInputSlot(QStringLiteral("1 GHz"));
    mode->frequency()->spanInputSlot(QStringLiteral("1.8 GHz"));
    mode->markerSelectSlot(0);
    mode->markerStateSlot(Marker::NORMal);
    mode->markerInputSlot(QStringLiteral("100 MHz"), 0);
    mode->markerStateSlot(Marker::DELTa);
    mode->markerDeltaInputSlot(QStringLiteral("900 MHz"), 0);
    Marker *marker = mode->currentMarker();
    QVERIFY(marker);
    QCOMPARE(marker->referencePoint()->frequency(), 100e6);
    QCOMPARE(marker->point()->frequency(), 1e9);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const InstrumentState::MarkerSettings m = session.instrumentMarker(1);
                     return m.mode == QLatin1String("DELTa") && m.referenceX == 100e6 && m.x == 1e9;
                 },
                 WaitMs),
             "the instrument's delta marker never stood at 1 GHz over 100 MHz");

    QStringList *sent = session.recordCommands();
    auto *toSpanDelta = session.panel->findChild<QPushButton *>(QStringLiteral("mToSpanDeltaBtn"));
    QVERIFY(toSpanDelta && toSpanDelta->isEnabled());
    toSpanDelta->click();

    const QStringList expected{
        QStringLiteral(":CALCulate:MARK1:MODE NORMal"),
        QStringLiteral(":CALCulate:MARK1:X 100000000.0"),
        QStringLiteral(":CALCulate:MARK1:MODE DELTa"),
        QStringLiteral(":CALCulate:MARK1:X 900000000.0"),
        QStringLiteral(":SENSe:FREQuency:SPAN 900000000"),
    };
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     double span = 0;
                     onInstrument(*session.sim, [&span](InstrumentState &s) { span = s.span(); });
                     return span == 900e6;
                 },
                 WaitMs),
             "the instrument never took the 900 MHz span");
    const InstrumentState::MarkerSettings m = session.instrumentMarker(1);
    QCOMPARE(m.mode, QStringLiteral("DELTa"));
    QCOMPARE(marker->state(), int(Marker::DELTa));
    // The reference and the marker where the program has them.
    QCOMPARE(m.referenceX, marker->referencePoint()->frequency());
    QCOMPARE(m.x, marker->point()->frequency());
    QCOMPARE(m.referenceX, 100e6);
    QCOMPARE(*sent, expected);
}

QTEST_APPLESS_MAIN(TestMarkerAgreementSession)

#include "tst_markeragreementsession.moc"
