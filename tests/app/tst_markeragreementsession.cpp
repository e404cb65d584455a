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
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

// The marker operations of the measurements panel that change both sides,
// the program's and the instrument's, leave them agreeing: the panel's
// "reset all", "To Span Δ" and "Off", each with the commands it sends, in
// order, and the simulated instrument's markers read afterwards.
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

    // The mode's marker `number` (from 1) switched on, as the instrument
    // then holds it.
    bool switchMarkerOn(int number)
    {
        mode->markerSelectSlot(number - 1);
        mode->markerStateSlot(Marker::NORMal);
        return QTest::qWaitFor(
            [&] { return instrumentMarker(number).mode == QLatin1String("NORMal"); }, WaitMs);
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
    void toSpanDeltaShowsBothMarkers_data();
    void toSpanDeltaShowsBothMarkers();
    void offLeavesTheInstrumentsMarkerOff();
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

// A delta marker over its reference; "To Span Δ" makes the span the delta
// and runs it from the reference to the marker, so that both stand on the
// screen: the span and the centre first, then the delta marker's four
// commands (the marker normal at the reference, then delta with X the
// delta), each inside the new span, where the instrument takes them as
// they are. The instrument's markers read afterwards stand where the
// program shows them.
void TestMarkerAgreementSession::toSpanDeltaShowsBothMarkers_data()
{
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("span");
    QTest::addColumn<double>("reference");
    QTest::addColumn<double>("delta");
    // The new span (550 MHz .. 1.45 GHz about the old centre) would leave
    // the reference out.
    QTest::newRow("900 MHz over 100 MHz, 1.8 GHz about 1 GHz")
        << QStringLiteral("1 GHz") << QStringLiteral("1.8 GHz") << 100e6 << 900e6;
    // The full span: 450 MHz about 1.6 GHz would leave both out.
    QTest::newRow("450 MHz over 100 MHz, the full span")
        << QStringLiteral("1.6 GHz") << QStringLiteral("3.2 GHz") << 100e6 << 450e6;
    QTest::newRow("-300 MHz under 2 GHz, the full span")
        << QStringLiteral("1.6 GHz") << QStringLiteral("3.2 GHz") << 2e9 << -300e6;
}

void TestMarkerAgreementSession::toSpanDeltaShowsBothMarkers()
{
    QFETCH(QString, centre);
    QFETCH(QString, span);
    QFETCH(double, reference);
    QFETCH(double, delta);
    AgreementSession session;
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    AnalyseMode *mode = session.mode;
    mode->frequency()->centerInputSlot(centre);
    mode->frequency()->spanInputSlot(span);
    mode->markerSelectSlot(0);
    mode->markerStateSlot(Marker::NORMal);
    mode->markerInputSlot(QString::number(reference, 'f', 0), 0);
    mode->markerStateSlot(Marker::DELTa);
    mode->markerDeltaInputSlot(QString::number(delta, 'f', 0), 0);
    Marker *marker = mode->currentMarker();
    QVERIFY(marker);
    const double target = reference + delta;
    QCOMPARE(marker->referencePoint()->frequency(), reference);
    QCOMPARE(marker->point()->frequency(), target);
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     const InstrumentState::MarkerSettings m = session.instrumentMarker(1);
                     return m.mode == QLatin1String("DELTa") && m.referenceX == reference &&
                            m.x == target;
                 },
                 WaitMs),
             "the instrument's delta marker never stood where the program put it");

    QStringList *sent = session.recordCommands();
    auto *toSpanDelta = session.panel->findChild<QPushButton *>(QStringLiteral("mToSpanDeltaBtn"));
    QVERIFY(toSpanDelta && toSpanDelta->isEnabled());
    QTest::mouseClick(toSpanDelta, Qt::LeftButton);

    const double newSpan = std::fabs(delta);
    const double newCentre = reference + delta / 2.0;
    const QStringList expected{
        QStringLiteral(":SENSe:FREQuency:SPAN %1").arg(newSpan, 0, 'f', 0),
        QStringLiteral(":SENSe:FREQuency:CENTer %1").arg(newCentre, 0, 'f', 0),
        QStringLiteral(":CALCulate:MARK1:MODE NORMal"),
        QStringLiteral(":CALCulate:MARK1:X %1").arg(reference, 0, 'f', 1),
        QStringLiteral(":CALCulate:MARK1:MODE DELTa"),
        QStringLiteral(":CALCulate:MARK1:X %1").arg(delta, 0, 'f', 1),
    };
    QCOMPARE(*sent, expected);
    // A command sent after them: once the instrument holds it, it has
    // taken every one before.
    QVERIFY2(session.switchMarkerOn(2), "the instrument never took marker 2 on");
    double instrumentCentre = 0;
    double instrumentSpan = 0;
    onInstrument(*session.sim, [&](InstrumentState &s) {
        instrumentCentre = s.center();
        instrumentSpan = s.span();
    });
    QCOMPARE(instrumentSpan, newSpan);
    QCOMPARE(instrumentCentre, newCentre);
    QCOMPARE(mode->frequency()->span().toDouble(), newSpan);
    QCOMPARE(mode->frequency()->center().toDouble(), newCentre);

    const InstrumentState::MarkerSettings m = session.instrumentMarker(1);
    QCOMPARE(m.mode, QStringLiteral("DELTa"));
    QCOMPARE(marker->state(), int(Marker::DELTa));
    // The reference, the marker and the delta where the program has them.
    QCOMPARE(m.referenceX, reference);
    QCOMPARE(m.x, target);
    QCOMPARE(m.deltaX, delta);
    QCOMPARE(marker->referencePoint()->frequency(), reference);
    QCOMPARE(marker->point()->frequency(), target);
    QCOMPARE(marker->deltaValue().frequency(), delta);
    // Both on the screen: the reference at one edge of the plot, the marker
    // at the other.
    const double width = marker->plotRect().right() - marker->plotRect().left() + 1;
    const double left = delta > 0 ? marker->referencePoint()->x() : marker->point()->x();
    const double right = delta > 0 ? marker->point()->x() : marker->referencePoint()->x();
    QVERIFY2(left <= 1.0 && right >= width - 1.0,
             qPrintable(QStringLiteral("left point at x %1, right at x %2 of %3")
                            .arg(left)
                            .arg(right)
                            .arg(width)));
}

// "Off" chosen in the panel's marker type box switches the instrument's
// marker off and sends nothing after it: an X command would switch it on
// again.
void TestMarkerAgreementSession::offLeavesTheInstrumentsMarkerOff()
{
    AgreementSession session;
    const QString failure = session.start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    AnalyseMode *mode = session.mode;
    QVERIFY2(session.switchMarkerOn(1), "the instrument never took marker 1 on");

    QStringList *sent = session.recordCommands();
    auto *typeBox = session.panel->findChild<QComboBox *>(QStringLiteral("mTypeBox"));
    QVERIFY(typeBox && typeBox->isEnabled());
    typeBox->setFocus();
    QTest::keyClick(typeBox, Qt::Key_Home);
    QCOMPARE(mode->currentMarker()->state(), int(Marker::OFF));
    QCOMPARE(*sent, QStringList{QStringLiteral(":CALCulate:MARK1:MODE OFF")});

    // Marker 2 switched on after it: once the instrument holds that, it has
    // taken everything sent for marker 1.
    QVERIFY2(session.switchMarkerOn(2), "the instrument never took marker 2 on");
    QCOMPARE(session.instrumentMarker(1).mode, QStringLiteral("OFF"));
}

QTEST_APPLESS_MAIN(TestMarkerAgreementSession)

#include "tst_markeragreementsession.moc"
