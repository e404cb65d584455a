/*
 * Edits a scan table and a signal list through an EMI mode and checks that the simulated
 * instrument's own table and list follow. Commands leave the mode by its send signal and reach the
 * simulator through a DeviceController, while the test queries the simulator over a second,
 * separate TCP socket. The two connections have no common order, so results of mode edits are
 * polled until they match, whereas what the test itself sends on its socket can be queried
 * directly. The segment table belongs to the test object and is lent to the mode, so it is
 * detached before the mode is destroyed.
 */
#include "core/device/setting.h"
#include "emi/emifixture.h"
#include "emi/emimeasure.h"
#include "emi/emimode.h"
#include "emi/emipeaksignal.h"
#include "emi/emiscanconfig.h"
#include "emi/emisearchconfig.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandardprovider.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"

#include "simulatorthread.h"
#include "support/shippedscpiprofile.h"

#include <QTcpSocket>
#include <QtTest>

#include <memory>

// The scan table and the signal list against the simulated instrument: what
// their edits send through the link reaches the instrument's own table and
// list, read back on a connection of the test's own.
class tst_EMITablesEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void segmentEditsReachTheInstrumentsTable();
    void listCommandsActOnTheInstrumentsList();

private:
    // The instrument's answer to the queries of one line.
    QString ask(const QString &line);
    void tell(const QString &line);

    std::unique_ptr<EmiDeviceLimits> limits;
    std::unique_ptr<NoticeRecorder> recorder;
    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<QTcpSocket> probe;
    std::unique_ptr<EMIMode> mode;
    EMITestSEG table;
};

void tst_EMITablesEndToEnd::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
}

void tst_EMITablesEndToEnd::init()
{
    // Each test function gets its own simulator, so segments, signals and errors left by one
    // cannot show up in the next.
    limits = std::make_unique<EmiDeviceLimits>();
    recorder = std::make_unique<NoticeRecorder>();
    Setting::setModel(QStringLiteral("SA-SIM"));
    simulator = std::make_unique<SimulatorThread>();
    QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
    controller = std::make_unique<DeviceController>();
    QVERIFY(loadShippedScpiProfile());
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.count() > 0 || connected.wait(20000));
    controller->setIdentity(QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));

    probe = std::make_unique<QTcpSocket>();
    probe->connectToHost(QHostAddress::LocalHost, simulator->port());
    QVERIFY(probe->waitForConnected(10000));

    mode = std::make_unique<EMIMode>();
    // Only the send signal is forwarded here, unlike in a full sync, and only the text of the
    // Content is passed on.
    connect(mode.get(), &SpectrumBase::send, this, [this](const Content &c) {
        Message m;
        m.text = c.text;
        controller->send(m);
    });
    // The three ranges join at 150 kHz and 30 MHz. The table is filled before the provider
    // receives a pointer to it.
    table.segments() = {makeSegment(9e3, 150e3, 200), makeSegment(150e3, 30e6, 9e3),
                        makeSegment(30e6, 1e9, 120e3)};
    mode->standardProvider()->setSegments(&table);
}

void tst_EMITablesEndToEnd::cleanup()
{
    // init() returns at its first failed check, which can leave the mode unset. The provider holds
    // a plain pointer to the table, so it is cleared while the mode still exists.
    if (mode)
        mode->standardProvider()->setSegments(nullptr);
    mode.reset();
    probe.reset();
    controller.reset();
    simulator.reset();
    recorder.reset();
    limits.reset();
}

// Sends one line and collects bytes until a newline ends the reply, since TCP may deliver it in
// pieces. Several queries joined by ';' come back as one line with the answers joined the same
// way. After 10 s without data it returns a text that equals no expected answer, so the comparison
// fails instead of hanging.
QString tst_EMITablesEndToEnd::ask(const QString &line)
{
    probe->write(line.toUtf8() + '\n');
    QByteArray reply;
    while (!reply.endsWith('\n')) {
        if (!probe->waitForReadyRead(10000))
            return QStringLiteral("(no answer)");
        reply += probe->readAll();
    }
    return QString::fromUtf8(reply).trimmed();
}

// For commands without a reply. It waits until the bytes are written, not until the instrument has
// acted; a later ask() uses the same socket and so travels behind them.
void tst_EMITablesEndToEnd::tell(const QString &line)
{
    probe->write(line.toUtf8() + '\n');
    probe->waitForBytesWritten(10000);
}

void tst_EMITablesEndToEnd::segmentEditsReachTheInstrumentsTable()
{
    EMIScanConfig *scan = mode->emiMeasure()->scanConfig();
    // Sections count from 0 here and segments from 1 in the commands, so section 1 is SEGMent2.
    scan->setCurrentSection(1);
    scan->selectSectionStartInput(QStringLiteral("200 kHz"));
    // The start must be edited first, as the result depends on it: four steps take 596 kHz off 30
    // MHz, 149 kHz each, which is 1/200 of the 29.8 MHz left above the new 200 kHz start.
    scan->selectSectionStopWheel(-4);
    scan->selectSectionRbwWheel(1);
    scan->selectSectionRbwStepStep(true);
    scan->selectSectionDwellTimeInput(QStringLiteral("20 ms"));
    // The fraction is there to show the rounding: the instrument is expected to hold -90.
    scan->peakThresholdInput(QStringLiteral("-90.4"));
    scan->peakOffsetNdbWheel(-4);
    scan->peakNumberWheel(30);
    // The last segment: an edit that the provider clamps.
    scan->setCurrentSection(2);
    scan->selectSectionStopInput(QStringLiteral("9 GHz"));

    const QString segment2 = QStringLiteral(":SENS:EMI:SCAN:SEGMent2");
    // Built from the mode's own values, so a match means that mode and instrument agree.
    // Frequencies use the 'f' format because the default one would turn 29404000 into 2.9404e+07;
    // the dwell time is divided by 1e6 to get from nanoseconds to milliseconds.
    const QString expected =
        QStringList({QString::number(scan->sectionStart(1).toDouble(), 'f', 0),
                     QString::number(scan->sectionStop(1).toDouble(), 'f', 0),
                     QString::number(scan->sectionRbw(1).toDouble(), 'f', 0),
                     QString::number(scan->sectionRbwStep(1)),
                     QString::number(scan->sectionDwellTime(1).toDouble() / 1e6),
                     QString::number(std::round(scan->peakThreshold(1).toDouble())),
                     QString::number(scan->peakOffsetNdb(1).toDouble()),
                     QString::number(scan->peakNumber(1)), QStringLiteral("3200000000")})
            .join(QLatin1Char(';'));
    // Pins the values as well; otherwise a mode and an instrument that were wrong in the same way
    // would pass.
    QCOMPARE(expected, QStringLiteral("200000;29404000;120000;2;20;-90;6;20;3200000000"));
    const QString query = segment2 + ":FREQ:STAR?;" + segment2 + ":FREQ:STOP?;" + segment2 +
                          ":BAND?;" + segment2 + ":BAND:STEP?;" + segment2 + ":DWEL?;" + segment2 +
                          ":PEAK:THR?;" + segment2 + ":PEAK:OFFS?;" + segment2 + ":PEAK:NUMB?;" +
                          ":SENS:EMI:SCAN:SEGM3:FREQ:STOP?";
    // Polled because the edits travel on the controller's connection. The query ends with segment
    // 3's stop, the last edit made, so a match covers the whole sequence.
    QTRY_COMPARE_WITH_TIMEOUT(ask(query), expected, 20000);
    // The first segment is as it was.
    QCOMPARE(ask(QStringLiteral(":SENS:EMI:SCAN:SEGM1:FREQ:STAR?;:SENS:EMI:SCAN:SEGM1:PEAK:THR?")),
             QStringLiteral("9000;-100"));
    // An empty error queue shows that the instrument refused none of the commands.
    QCOMPARE(ask(QStringLiteral(":SYST:ERR?")), QStringLiteral("0,\"No error\""));
}

void tst_EMITablesEndToEnd::listCommandsActOnTheInstrumentsList()
{
    EMISearchConfig *search = mode->emiMeasure()->searchConfig();
    // The same three signals on both sides, highest frequency first.
    for (double hz : {1e9, 30e6, 150e3}) {
        // Formatted with 'f' and no decimals so that 1e9 is sent as 1000000000 and not with an
        // exponent.
        tell(QStringLiteral(":SIMulator:EMI:SIGNal:ADD %1,1").arg(hz, 0, 'f', 0));
        EMIPeakSignal signal(mode->spectrumData());
        signal.setFrequency(hz);
        search->signalList()->append(signal);
    }
    QCOMPARE(ask(QStringLiteral(":SENS:EMI:SIGNALList:COUNt?")), QStringLiteral("3"));

    // Index 2 is 150 kHz, which is deleted; index 0 is then 1 GHz, which gets marked. The
    // instrument should answer with two signals, the first marked, the second unmarked and at 30
    // MHz.
    search->selectSignal(2);
    search->deleteSignalPressSlot();
    search->selectSignal(0);
    search->markerSignalSlot();
    QTRY_COMPARE_WITH_TIMEOUT(
        ask(QStringLiteral(":SENS:EMI:SIGNALList:COUNt?;:SENS:EMI:SIGNALL1:MARKer?;"
                           ":SENS:EMI:SIGNALL2:MARKer?;:SENS:EMI:SIGNALL2:MARKer:X?")),
        QStringLiteral("2;1;0;30000000"), 20000);

    // These two calls leave the list in ascending order, so 30 MHz moves to the front on both
    // sides and the marked 1 GHz signal becomes second.
    search->sortModeSlot(0);
    search->sortSignalListSlot(0);
    QTRY_COMPARE_WITH_TIMEOUT(ask(QStringLiteral(":SENS:EMI:SIGNALL1:MARKer:X?")),
                              QStringLiteral("30000000"), 20000);
    QCOMPARE(search->signalList()->at(0).frequency(), 30e6);

    // That 1 GHz disappears and 30 MHz stays shows that the mark moved with its signal in the sort
    // and did not stay at the first position.
    search->deleteAllMarkerSignalSLot();
    QTRY_COMPARE_WITH_TIMEOUT(ask(QStringLiteral(":SENS:EMI:SIGNALList:COUNt?;"
                                                 ":SENS:EMI:SIGNALL1:MARKer:X?")),
                              QStringLiteral("1;30000000"), 20000);
    QCOMPARE(search->signalList()->size(), 1);

    search->deleteAllSignal(true);
    QTRY_COMPARE_WITH_TIMEOUT(ask(QStringLiteral(":SENS:EMI:SIGNALList:COUNt?")),
                              QStringLiteral("0"), 20000);
    QVERIFY(search->signalList()->isEmpty());
    QCOMPARE(ask(QStringLiteral(":SYST:ERR?")), QStringLiteral("0,\"No error\""));
}

QTEST_MAIN(tst_EMITablesEndToEnd)
#include "tst_emitablesendtoend.moc"
