/*
 * Drives the antenna table of the EMI page through clicks and typed entries, and checks the
 * results in the application's limit line and on the simulated instrument. actOnPanel changes the
 * panel; applicationPoints and antennaPoints then turn the two sides into the same text form, so
 * one expected list serves for both. The far-field choice has to come first, since adding points
 * is disabled before it. The steps build on one another: the first save supplies the file that the
 * final load restores after the table has been changed.
 */
#include "analysis/limit/limitmarkerbase.h"
#include "application.h"
#include "core/values/amptvariant.h"
#include "emi/antennaeinfo.h"
#include "emi/emifixture.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"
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
#include "ui/panels/emi/emiantennaform.h"

#include <QComboBox>
#include <QDateTime>
#include <QDockWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <optional>

// The antenna panel in the application against the simulated instrument,
// in far field: the table is edited point by point on both sides, stored
// twice as named configurations, and the first one loaded back; the
// instrument's points are read back over a connection of the test's own.
// SPECAN_SHOTS_DIR=<folder> keeps the pictures.
namespace {
// The instrument's antenna points as "<Hz> <dB>", the numbers rounded.
QStringList antennaPoints(InstrumentLine &instrument)
{
    const QString block = instrument.ask(QStringLiteral(":SENS:EMI:MEAS:ANT:GAIN:PAR:CONF?"));
    QStringList list;
    // A reply without this header is handed back whole as the one entry, so a failed comparison
    // prints what came.
    if (!block.startsWith(QLatin1String("#9")))
        return {block};
    // The header is '#', the digit 9 and nine digits of length, 11 characters in all, so the
    // points begin at index 11.
    const QString text = block.mid(11);
    // Splitting an empty text would give one empty entry, read below as the point "0 0.00", where
    // no points have to give an empty list.
    if (text.isEmpty())
        return list;
    for (const QString &pair : text.split(QLatin1Char(','))) {
        const QStringList fields = pair.split(QLatin1Char(' '));
        list << QString::number(fields.value(0).toDouble(), 'f', 0) + QLatin1Char(' ') +
                    QString::number(fields.value(1).toDouble(), 'f', 2);
    }
    return list;
}

// Drains the queue: each query takes one entry off, until the reply starts with "0,", which stands
// for no error.
QStringList errorQueue(InstrumentLine &instrument)
{
    QStringList list;
    // The bound of 50 ends the loop when "0," never comes, as with replies that stay empty.
    for (QString e = instrument.ask(QStringLiteral(":SYST:ERR?"));
         !e.startsWith(QLatin1String("0,")) && list.size() < 50;
         e = instrument.ask(QStringLiteral(":SYST:ERR?")))
        list << e;
    return list;
}

// Formats as antennaPoints does, so the lists compare as text: 200 MHz with 12.25 dB becomes
// "200000000 12.25".
QStringList applicationPoints(const LimitMarkerBase *line)
{
    QStringList list;
    for (const LimitPoint &p : line->points())
        list << QString::number(p.frequency, 'f', 0) + QLatin1Char(' ') +
                    QString::number(p.level, 'f', 2);
    return list;
}

} // namespace

class TestEmiAntennaSession : public QObject
{
    Q_OBJECT

private slots:
    // One slot for the whole session, since each step needs the points, files and selection left
    // by the one before.
    void antennaTableOnTheInstrument();
};

void TestEmiAntennaSession::antennaTableOnTheInstrument()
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
    QStringList notices;
    SettingNotice::setHandler([&notices](const QString &text) { notices << text; });

    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // The instrument is in EMI before the connection is made, so the application has to take the
    // mode over from it; nothing here switches it on the application's side.
    onInstrument(sim, [](InstrumentState &state) { state.setMode(QStringLiteral("EMI")); });
    Spectrum *hub = app.spectrum();
    QVERIFY(connectedToSimulator(app, sim, TimingScale, WaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(hub->currentSystemMode(), 3, WaitMs);
    auto *mode = qobject_cast<EMIMode *>(hub->currentMode());
    QVERIFY(mode);
    LimitMarkerBase *line = mode->emiMeasure()->antennaeInfo()->antennaeLine();

    AppWindow *window = app.appWindow();
    window->resize(1600, 1000);
    auto *panel = window->findChild<EMIAntennaForm *>();
    QVERIFY(panel);
    // Raises the dock that holds the panel, in case it is tabbed behind another: the table must be
    // visible for the check and the mouse click below.
    for (QWidget *w = panel; w; w = w->parentWidget()) {
        if (auto *dock = qobject_cast<QDockWidget *>(w)) {
            dock->raise();
            break;
        }
    }
    auto *table = panel->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    auto *files = panel->findChild<QComboBox *>(QStringLiteral("antennaeFilesBox"));
    auto *add = panel->findChild<QPushButton *>(QStringLiteral("addLimitBtn"));
    QVERIFY(table && files && add);
    QTRY_VERIFY_WITH_TIMEOUT(table->isVisible() && table->width() > 300, WaitMs);
    InstrumentLine instrument(sim.port());
    QVERIFY(instrument.isConnected());
    // Reading the queue also empties it, so the check at the end sees only errors raised from here
    // on.
    qInfo() << "errors before the panel's actions:" << errorQueue(instrument);

    // Near field: nothing to edit here.
    emit mode->showSignal();
    QVERIFY(!add->isEnabled());
    keepPicture(panel, QStringLiteral("emi_antenna_near.png"));
    actOnPanel(panel, QStringLiteral("measureWayBox"), Choose, QStringLiteral("远场"), 0);
    QTRY_VERIFY_WITH_TIMEOUT(add->isEnabled(), WaitMs);
    QCOMPARE(mode->ampt()->unitIndex(), int(AmptVariant::DbuVm));

    // Three points of a horn, edited one by one.
    actOnPanel(panel, QStringLiteral("clearAllLimitBtn"), Click, QString(), 0);
    const QString typedPoints[][2] = {{"30 MHz", "18.5"}, {"200 MHz", "12.25"}, {"1 GHz", "24"}};
    // The point is added before its values are typed, because the two editors write to the
    // selected row.
    for (const auto &point : typedPoints) {
        actOnPanel(panel, QStringLiteral("addLimitBtn"), Click, QString(), 0);
        actOnPanel(panel, QStringLiteral("freqEdit"), Typed, point[0], 0);
        actOnPanel(panel, QStringLiteral("antennaDivisorEdit"), Typed, point[1], 0);
    }
    const QStringList horn = {"30000000 18.50", "200000000 12.25", "1000000000 24.00"};
    QCOMPARE(applicationPoints(line), horn);
    // The application holds the points at once, but the instrument gets them over the link, so it
    // is asked again until they match.
    QTRY_COMPARE_WITH_TIMEOUT(antennaPoints(instrument), horn, WaitMs);
    // Rows count from 0 here and from 1 in the table's first column, so row 1 is the point
    // numbered 2.
    QCOMPARE(rowTexts(table, 1), QStringList({"2", "200.000000 MHz", "12.25 dB"}));

    // Stored under the panel's name; the list read back shows it.
    const QDateTime first(QDate(2026, 12, 15), QTime(9, 30, 0));
    // A fixed clock makes the file name predictable: 09:30:00 ends it in "_093000".
    panel->setClock([first] { return first; });
    actOnPanel(panel, QStringLiteral("saveLineBtn"), Click, QString(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(files->count(), 1, WaitMs);
    QCOMPARE(files->itemText(0), QStringLiteral("antGain_20261215_093000.ant"));
    QTRY_VERIFY_WITH_TIMEOUT(notices.contains(QStringLiteral("保存天线配置成功")), WaitMs);

    // The second point changed on both sides, then stored again.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 2)).center());
    // Checked before typing, since the new factor would otherwise land on another point.
    QCOMPARE(line->selectedRow(), 1);
    actOnPanel(panel, QStringLiteral("antennaDivisorEdit"), Typed, QStringLiteral("40"), 0);
    const QStringList changed = {"30000000 18.50", "200000000 40.00", "1000000000 24.00"};
    QTRY_COMPARE_WITH_TIMEOUT(antennaPoints(instrument), changed, WaitMs);
    // 65 seconds later is 09:31:05, which gives a second file name, so the list grows to two.
    const QDateTime second = first.addSecs(65);
    panel->setClock([second] { return second; });
    // The first save left the same notice in the list; without clearing it, the wait below would
    // pass at once.
    notices.clear();
    actOnPanel(panel, QStringLiteral("saveLineBtn"), Click, QString(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(files->count(), 2, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(notices.contains(QStringLiteral("保存天线配置成功")), WaitMs);
    keepPicture(panel, QStringLiteral("emi_antenna_far.png"));
    keepPicture(window, QStringLiteral("emi_antenna_window.png"));

    // The first configuration chosen survives the mode's refreshes and is
    // loaded: as many points as before, the old factors in the rows.
    actOnPanel(panel, QStringLiteral("antennaeFilesBox"), Choose,
               QStringLiteral("antGain_20261215_093000.ant"), 0);
    emit mode->showSignal();
    QCOMPARE(files->currentText(), QStringLiteral("antGain_20261215_093000.ant"));
    actOnPanel(panel, QStringLiteral("loadBtn"), Click, QString(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(applicationPoints(line), horn, WaitMs);
    // Compared without a wait: once the application shows the loaded points, the instrument has to
    // hold them already.
    QCOMPARE(antennaPoints(instrument), horn);
    // Loading has to replace the points; appending them would give six rows.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(rowTexts(table, 1), QStringList({"2", "200.000000 MHz", "12.25 dB"}));
    keepPicture(panel, QStringLiteral("emi_antenna_loaded.png"));
    QCOMPARE(errorQueue(instrument), QStringList());
    // The handler refers to the local list of notices, so it is taken off before that list goes
    // out of scope.
    SettingNotice::setHandler({});
    QVERIFY2(sink.requests.isEmpty(), qPrintable(sink.requests.value(0).text));
    app.quitApp();
}

// The slot builds its own Application, so this main must not create an application object first.
QTEST_APPLESS_MAIN(TestEmiAntennaSession)
#include "tst_emiantennasession.moc"
