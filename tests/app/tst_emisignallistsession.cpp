#include "analysis/limit/limitmarker.h"
#include "application.h"
#include "core/style/usercolors.h"
#include "core/values/amptvariant.h"
#include "core/values/freqvariant.h"
#include "emi/emifixture.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emisearchconfig.h"
#include "emi/emistandardfile.h"
#include "emi/emiteststandard.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/applicationsession.h"
#include "support/instrumentline.h"
#include "support/keeppicture.h"
#include "support/oninstrument.h"
#include "support/panelactions.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "support/shippedscpiprofile.h"
#include "support/simulatorsession.h"
#include "support/tabletexts.h"
#include "ui/frame/appwindow.h"
#include "ui/panels/emi/emimeasurementsform.h"
#include "ui/panels/emi/emisignallistform.h"

#include <QDockWidget>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <optional>

// The signal list panel in the application against the simulated
// instrument, with the example standard loaded. The instrument's list is
// filled through its simulator-only command and the application's with the
// same signals, as a scan and search would leave them; every action on the
// panel is then checked on both lists, the instrument's read back over a
// connection of the test's own. SPECAN_SHOTS_DIR=<folder> keeps the
// pictures.
namespace {
// A signal found on a trace, with its distance to the limit line of its
// detector (Peak) at its frequency; QPeak and Average lie 4 and 9 dB below.
struct FoundSignal
{
    double hz;
    int trace;
    double aboveLimit;
};

const FoundSignal found[] = {{120e3, 1, 3.5},  {2.5e6, 2, -6.2}, {14e6, 1, 1.25},
                             {88e6, 3, -12.0}, {300e6, 1, 8.0},  {650e6, 2, -0.5}};

// "<Hz>:<mark>" for each signal of the instrument's list, in its order.
// The list must not shrink meanwhile.
QStringList instrumentSignalList(InstrumentLine &instrument)
{
    const int count = instrument.ask(QStringLiteral(":SENS:EMI:SIGNALList:COUNt?")).toInt();
    QStringList list;
    for (int n = 1; n <= count; ++n) {
        const QStringList reply = instrument
                                      .ask(QStringLiteral(":SENS:EMI:SIGNALL%1:MARKer:X?;"
                                                          ":SENS:EMI:SIGNALL%1:MARKer?")
                                               .arg(n))
                                      .split(QLatin1Char(';'));
        list << reply.value(0) + QLatin1Char(':') + reply.value(1);
    }
    return list;
}

QStringList applicationList(const EMISearchConfig *search)
{
    QStringList list;
    for (const EMIPeakSignal &signal : *search->signalList())
        list << QString::number(signal.frequency(), 'f', 0) + QLatin1Char(':') +
                    (signal.marked ? QLatin1Char('1') : QLatin1Char('0'));
    return list;
}

// The frequency and mark of each row, as "<Hz>:<mark>" from the texts.
QStringList tableList(const QTableWidget *table, const EMISearchConfig *search)
{
    QStringList list;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString shown = table->item(r, 3)->text();
        const EMIPeakSignal *signal = nullptr;
        for (const EMIPeakSignal &s : *search->signalList())
            if (FreqVariant(s.frequency(), FreqVariant::Hz).toString(true, 0) == shown)
                signal = &s;
        list << (signal ? QString::number(signal->frequency(), 'f', 0) : shown) + QLatin1Char(':') +
                    (table->item(r, 1)->text().isEmpty() ? QLatin1Char('0') : QLatin1Char('1'));
    }
    return list;
}

} // namespace

class TestEmiSignalListSession : public QObject
{
    Q_OBJECT

private slots:
    void signalListAgainstTheInstrument();
};

void TestEmiSignalListSession::signalListAgainstTheInstrument()
{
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

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    onInstrument(sim, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    EMIMeasure *measure = mode->emiMeasure();
    EMISearchConfig *search = measure->searchConfig();
    EMITestStandard *standard =
        EMITestStandard::loadShared(exampleProjectPath(), mode->spectrumData());
    QVERIFY(standard);
    measure->setStandard(standard);
    emit measure->showSignal();

    AppWindow *window = app.appWindow();
    auto *panel = window->findChild<EMISignalListForm *>();
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), WaitMs);
    auto *table = panel->findChild<QTableWidget *>(QStringLiteral("signalListTable"));
    QVERIFY(table);
    // Its dock shares a tab bar with others: its tab in front, for the
    // pictures.
    window->resize(1600, 1000);
    for (QWidget *w = panel; w; w = w->parentWidget()) {
        if (auto *dock = qobject_cast<QDockWidget *>(w)) {
            dock->raise();
            break;
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(table->isVisible() && table->width() > 400, WaitMs);
    InstrumentLine instrument(sim.port());
    QVERIFY(instrument.isConnected());

    // The same signals on both sides, with the levels and limit distances a
    // final measurement leaves.
    const QVector<LimitMarker *> lines = measure->emiLimit()->lines();
    for (const FoundSignal &f : found) {
        EMIPeakSignal signal(mode->spectrumData());
        signal.setFrequency(f.hz);
        signal.traceNumber = f.trace;
        signal.setLimit(lines);
        QVERIFY(signal.hasLimit);
        const double peak = signal.limitLevel().toDouble() + f.aboveLimit;
        signal.measured = {{0, true}, {1, true}, {2, true}};
        signal.setLevel(EmiDetector::Peak, AmptVariant(peak, AmptVariant::Dbm));
        signal.setLevel(EmiDetector::QPeak, AmptVariant(peak - 4, AmptVariant::Dbm));
        signal.setLevel(EmiDetector::Average, AmptVariant(peak - 9, AmptVariant::Dbm));
        search->addSignal(signal);
        // Each detector's distance to its own line, as the receiver judges it.
        instrument.tell(QStringLiteral(":SIMulator:EMI:SIGNal:ADD %1,%2,%3,%4,%5,%6,%7,%8")
                            .arg(f.hz, 0, 'f', 0)
                            .arg(f.trace)
                            .arg(peak)
                            .arg(peak - 4)
                            .arg(peak - 9)
                            .arg(peak - signal.limitLevelFor(EmiDetector::Peak).toDouble())
                            .arg(peak - 4 - signal.limitLevelFor(EmiDetector::QPeak).toDouble())
                            .arg(peak - 9 - signal.limitLevelFor(EmiDetector::Average).toDouble()));
    }
    search->selectSignal(0);
    const int count = int(std::size(found));
    QCOMPARE(table->rowCount(), count);
    QCOMPARE(instrument.ask(QStringLiteral(":SENS:EMI:SIGNALList:COUNt?")), QString::number(count));
    // What the connection's set-up left in the error queue is not the panel's.
    QStringList earlierErrors;
    for (QString e = instrument.ask(QStringLiteral(":SYST:ERR?"));
         !e.startsWith(QLatin1String("0,")) && earlierErrors.size() < 50;
         e = instrument.ask(QStringLiteral(":SYST:ERR?")))
        earlierErrors << e;
    qInfo() << "errors before the panel's actions:" << earlierErrors;

    // Both lists in the order the panel chooses, read back after each step:
    // the count first, so that no query asks for a signal a deletion still
    // on its way is about to remove.
#define SAME_EVERYWHERE()                                                                          \
    do {                                                                                           \
        QTRY_COMPARE_WITH_TIMEOUT(instrument.ask(QStringLiteral(":SENS:EMI:SIGNALList:COUNt?")),   \
                                  QString::number(search->signalList()->size()), WaitMs);          \
        QTRY_COMPARE_WITH_TIMEOUT(instrumentSignalList(instrument), applicationList(search),       \
                                  WaitMs);                                                         \
        QCOMPARE(tableList(table, search), applicationList(search));                               \
    } while (false)
    actOnPanel(panel, QStringLiteral("sortSignalBox"), Choose, QStringLiteral("频率"), 0);
    actOnPanel(panel, QStringLiteral("orderBox"), Choose, QStringLiteral("降序"), 0);
    SAME_EVERYWHERE();
    QCOMPARE(search->signalList()->first().frequency(), 650e6);

    // Each row: its trace and levels, differences above the limit in red.
    for (int r = 0; r < count; ++r) {
        const EMIPeakSignal &s = search->signalList()->at(r);
        QCOMPARE(rowTexts(table, r, 2),
                 QStringList({QString::number(s.traceNumber),
                              FreqVariant(s.frequency(), FreqVariant::Hz).toString(true, 0),
                              s.levelText(EmiDetector::Peak), s.deltaText(EmiDetector::Peak), s.levelText(EmiDetector::QPeak),
                              s.deltaText(EmiDetector::QPeak), s.levelText(EmiDetector::Average), s.deltaText(EmiDetector::Average)}));
        // Within the limit the table's own text colour; above it the
        // style's fail colour.
        const QVariant within;
        const QVariant failing = QBrush(userFailColor);
        const bool above = s.delta(EmiDetector::Peak).toDouble() > 0;
        QCOMPARE(table->item(r, 5)->data(Qt::ForegroundRole), above ? failing : within);
        // The Average level against the Average line, 10 dB or more under
        // the Peak line.
        const bool averageAbove = s.delta(EmiDetector::Average).toDouble() > 0;
        QCOMPARE(table->item(r, 9)->data(Qt::ForegroundRole), averageAbove ? failing : within);
    }
    keepPicture(window, QStringLiteral("emi_signal_list_window.png"));
    keepPicture(panel, QStringLiteral("emi_signal_list.png"));

    // By level, both ways, then by frequency ascending.
    actOnPanel(panel, QStringLiteral("sortSignalBox"), Choose, QStringLiteral("检波结果1"), 0);
    SAME_EVERYWHERE();
    QCOMPARE(search->signalList()->first().frequency(), 120e3);
    actOnPanel(panel, QStringLiteral("orderBox"), Choose, QStringLiteral("升序"), 0);
    SAME_EVERYWHERE();
    QCOMPARE(search->signalList()->last().frequency(), 120e3);
    actOnPanel(panel, QStringLiteral("sortSignalBox"), Choose, QStringLiteral("频率"), 0);
    SAME_EVERYWHERE();
    QCOMPARE(search->signalList()->first().frequency(), 120e3);

    // A click selects a signal; the meter frequency follows on both sides.
    emit table->cellClicked(3, 0);
    QCOMPARE(search->selectedSignal(), 3);
    QCOMPARE(mode->emiFreq()->meterFreq().toDouble(), 88e6);
    QTRY_COMPARE_WITH_TIMEOUT(instrument.ask(QStringLiteral(":SENS:EMI:FREQ:MET?")),
                              QStringLiteral("88000000"), WaitMs);

    actOnPanel(panel, QStringLiteral("signSignalBtn"), Click, QString(), 0);
    emit table->cellClicked(1, 0);
    actOnPanel(panel, QStringLiteral("signSignalBtn"), Click, QString(), 0);
    SAME_EVERYWHERE();
    QCOMPARE(applicationList(search).filter(QStringLiteral(":1")).size(), 2);
    actOnPanel(panel, QStringLiteral("clearSignBtn"), Click, QString(), 0);
    SAME_EVERYWHERE();
    actOnPanel(panel, QStringLiteral("signAllBtn"), Click, QString(), 0);
    SAME_EVERYWHERE();
    actOnPanel(panel, QStringLiteral("clearAllSignBtn"), Click, QString(), 0);
    SAME_EVERYWHERE();
    QVERIFY(applicationList(search).filter(QStringLiteral(":1")).isEmpty());

    // Marked ones deleted, then the selected one.
    emit table->cellClicked(0, 0);
    actOnPanel(panel, QStringLiteral("signSignalBtn"), Click, QString(), 0);
    emit table->cellClicked(4, 0);
    actOnPanel(panel, QStringLiteral("signSignalBtn"), Click, QString(), 0);
    actOnPanel(panel, QStringLiteral("deleteSignBtn"), Click, QString(), 0);
    SAME_EVERYWHERE();
    QCOMPARE(table->rowCount(), count - 2);
    emit table->cellClicked(1, 0);
    actOnPanel(panel, QStringLiteral("deleteSignalBtn"), Click, QString(), 0);
    SAME_EVERYWHERE();
    QCOMPARE(table->rowCount(), count - 3);
    QCOMPARE(rowTexts(table, 2, 0, 0), QStringList{"3"});

    // A measurement detector off and on: its two columns go and return.
    auto *measurements = window->findChild<EMIMeasurementsForm *>();
    QVERIFY(measurements);
    actOnPanel(measurements, QStringLiteral("mscDetectBox"), Choose, QStringLiteral("准峰值"), 0);
    actOnPanel(measurements, QStringLiteral("mscDetectSwitchCheck"), Click, QString(), 0);
    QVERIFY(!search->measDetectSwitch(1).isOn());
    QCOMPARE(headerTexts(table), QStringList({"序号", "频标", "迹线", "频率", "正峰幅度",
                                              "正峰差值△", "有效值平均幅度", "有效值平均差值△"}));
    QCOMPARE(table->item(0, 6)->text(), search->signalList()->at(0).levelText(EmiDetector::Average));
    keepPicture(panel, QStringLiteral("emi_signal_list_qpeak_off.png"));
    actOnPanel(measurements, QStringLiteral("mscDetectSwitchCheck"), Click, QString(), 0);
    QVERIFY(search->measDetectSwitch(1).isOn());
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->horizontalHeaderItem(6)->text(), QString("准峰值幅度"));
    QCOMPARE(table->item(0, 6)->text(), search->signalList()->at(0).levelText(EmiDetector::QPeak));

    // Delete all: the application's list and the instrument's alike.
    actOnPanel(panel, QStringLiteral("deleteAllBtn"), Click, QString(), 0);
    QVERIFY(search->signalList()->isEmpty());
    QCOMPARE(table->rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(instrument.ask(QStringLiteral(":SENS:EMI:SIGNALList:COUNt?")),
                              QStringLiteral("0"), WaitMs);
    QCOMPARE(instrument.ask(QStringLiteral(":SYST:ERR?")), QStringLiteral("0,\"No error\""));
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}
#undef SAME_EVERYWHERE

QTEST_APPLESS_MAIN(TestEmiSignalListSession)
#include "tst_emisignallistsession.moc"
