/*
 * Drives an AnalyseMode and a simulated instrument that talk over a local network connection.
 * init() builds a fresh simulator, controller and listener for each test and waits until the
 * controller reports the connection. Text goes out through command() and read(); answers and
 * timeouts come back as signals that fill two lists, and read() runs the event loop until its
 * answer is there. One test applies such answers to a mode and checks the mode's state. The other
 * cuts a trace block out of the realtime stream, puts its values into a mode and compares the
 * exported file with them.
 */
#include "analysis/marker/marker.h"
#include "analysis/mode/analysemode.h"
#include "core/device/devicelimits.h"
#include "core/widgets/filedialogsink.h"
#include "link/records/linkmetatypes.h"
#include "link/records/realtimedata.h"
#include "link/records/realtimerequirement.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "link/worker/devicecontroller.h"
#include "link/worker/listener.h"
#include "model/settings/frequency.h"
#include "model/trace/trace.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"

#include "simulatorthread.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

// The analysis mode against the simulated instrument through the real device
// link: the instrument's trace and marker settings read back and applied,
// and a live trace exported.

namespace {

const QString identity = QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0");

// Answers the save dialog with the path set beforehand and ignores its three arguments, so an
// export runs without a user.
class AnalysemodeendtoendAnsweringFileDialog : public FileDialogSink
{
public:
    QString saveFileName(const QString &, const QString &, const QString &) override
    {
        return path;
    }
    QString path;
};

} // namespace

class TestAnalyseModeEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QtTest runs this once, before the first init(), so the tests share both registrations.
        registerLinkMetaTypes();
        loadScpiCatalogue();
    }

    void init()
    {
        // The limits are static and outlive a test. Each test starts from the defaults with a
        // range of 0 to 3.2 GHz, and cleanup() puts the defaults back.
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        simulator = std::make_unique<SimulatorThread>();
        QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
        controller = std::make_unique<DeviceController>();
        controller->setIdentity(identity);
        QVERIFY(loadShippedScpiProfile());
        listener = std::make_unique<Listener>();
        controller->registerListener(listener.get());
        // With this as the context object, Qt runs both lambdas in the test's own thread, so the
        // two lists need no lock even if the signals come from another thread.
        connect(listener.get(), &Listener::dataArrived, this,
                [this](const Message &m) { answers << m; });
        connect(listener.get(), &Listener::timeoutOccurred, this,
                [this](const Message &m) { timeouts << m; });
        ProtocolConfig config;
        config.commType = 3;
        config.lan.ip = QHostAddress(QHostAddress::LocalHost);
        config.lan.port = simulator->port();
        // The spy exists before connectDevice(), so a signal sent during that call is counted.
        // wait() sees only later signals, hence the count is tested first.
        QSignalSpy connected(controller.get(), &DeviceController::connected);
        QVERIFY(controller->connectDevice(config));
        QVERIFY(connected.count() > 0 || connected.wait(20000));
    }

    void cleanup()
    {
        // The controller goes first: it was given the listener as a plain pointer and is connected
        // to the simulator.
        controller.reset();
        listener.reset();
        simulator.reset();
        // QtTest uses one object for all tests, so old answers and timeouts would otherwise show
        // up in the next one.
        answers.clear();
        timeouts.clear();
        MessageSink::install(nullptr);
        FileDialogSink::install(nullptr);
        DeviceLimits::restoreDefaults();
    }

    // The queries of the analysis mode's own settings, each answered and
    // applied the way the synchronization applies a profile's answers.
    void repliesOfTheInstrumentAreApplied()
    {
        // The instrument is set up before the mode exists, so the mode can learn these values only
        // from the answers.
        for (const char *line : {":TRACe2:MODE MAXHold", ":TRACe1:DETector RMS",
                                 ":CALCulate:MARKer1:MODE NORMal", ":CALCulate:MARKer1:X 1.5 GHz",
                                 ":CALCulate:MARKer1:TRACe 2", ":CALCulate:MARKer1:CPEak ON"})
            command(QString::fromLatin1(line));

        AnalyseMode mode;
        mode.preset();
        // The second trace starts in Refresh, so finding MaxHold there later shows that the answer
        // was applied.
        mode.trace(1)->setState(StateTraceVariant::Refresh);
        // Created after preset(), so the spy counts only what applying the answers sends.
        QSignalSpy sent(&mode, &SpectrumBase::send);
        // Each pair is a setting's code and the number put into its command, counted from 1. The 2
        // in the first pair asks for TRACe2, whose mode is checked at trace(1).
        const QList<QPair<quint64, int>> reads = {{0x1901, 2}, {0x1A01, 1}, {0x1D02, 1},
                                                  {0x1D04, 1}, {0x1D0A, 1}, {0x2006, 1}};
        for (const auto &r : reads) {
            // The number has to follow the right word of the command: the marker node for codes
            // from 0x1D00 up, TRAC or TRACe for those below.
            const QString pattern = r.first >= 0x1D00 ? QString::fromLatin1(scpiMarkerNodePattern)
                                                      : QStringLiteral("TRAC(?:E)?");
            const QString text = read(r.first, r.second, pattern);
            // Only an answer with empty text stops here. For a missing answer read() returns a
            // sentence, which is applied like a value and shows up in the comparisons below.
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(r.first, 16)));
            mode.applyDeviceValue(r.first, text, quint16(r.second));
        }

        QCOMPARE(mode.trace(1)->state().toInt(), int(StateTraceVariant::MaxHold));
        QCOMPARE(mode.trace(0)->detector().toInt(), int(DetectVariant::RmsAverage));
        Marker *marker = mode.markers().at(0);
        QCOMPARE(marker->state(), int(Marker::NORMal));
        // Trace number 2 is trace(1): the marker must be in that trace's list and no longer in the
        // first one's, while traceIndex() counts from 1.
        QVERIFY(mode.trace(1)->markerList().contains(marker));
        QVERIFY(!mode.trace(0)->markerList().contains(marker));
        QCOMPARE(marker->traceIndex(), 2);
        // On continuous peak search the instrument's marker left 1.5 GHz for
        // the highest point of its sweep: the scene's strongest carrier,
        // -20 dBm at 100 MHz, its points far closer than 1 MHz apart.
        QVERIFY2(std::fabs(marker->deltaFreq() - 100e6) < 1e6,
                 qPrintable(QString::number(marker->deltaFreq(), 'f', 0)));
        QVERIFY(marker->peakSearchState().isOn());
        // A value read from the instrument must not be sent back to it.
        QCOMPARE(sent.count(), 0);
        QVERIFY(timeouts.isEmpty());
    }

    void liveTraceExportRoundTrips()
    {
        command(QStringLiteral(":SENSe:FREQuency:STARt 1 GHz"));
        command(QStringLiteral(":SENSe:FREQuency:STOP 1.001 GHz"));
        command(QStringLiteral(":SENSe:SWEep:POINts 801"));
        // Queries are answered in order, so this answer also shows that the three commands before
        // it have been taken in before the stream is requested.
        QCOMPARE(read(0x1105, 0, QString()).toDouble(), 1.001e9);

        // A sweep as the realtime stream brings it: "#9", nine length digits, values.
        QByteArray stream;
        connect(listener.get(), &Listener::realtimeDataArrived, this,
                [&stream](const RealTimeData &data) {
                    for (const CommBuffer::Chunk &chunk : data.buffer->takeAll())
                        stream += chunk.data;
                });
        RealtimeRequirement request;
        request.listenerId = listener->id();
        request.type = 0;
        request.index = 1;
        request.text = QStringLiteral(":TRACe1:DATA?");
        controller->registerRealtime(request);
        QByteArray block;
        // The macro runs firstBlock() again and again while events are processed, so the stream
        // can grow between tries; block is filled on the try that succeeds.
        QTRY_VERIFY_WITH_TIMEOUT(firstBlock(stream, &block), 60000);
        controller->unregisterAllRealtimeTasks();
        QVector<double> values;
        for (const QByteArray &v : block.split(','))
            values << v.trimmed().toDouble();
        QCOMPARE(values.size(), 801);

        QTemporaryDir dir;
        // Both sinks must be in place before traceSaveDataSlot(), which asks for the file name and
        // reports through a message box.
        AnalysemodeendtoendAnsweringFileDialog dialog;
        dialog.path = dir.filePath("live.csv");
        FileDialogSink::install(&dialog);
        RecordingMessageSink boxes;
        MessageSink::install(&boxes);
        AnalyseMode mode;
        mode.preset();
        // This mode is not fed by the link, so the axis sent to the instrument is set again by
        // hand.
        mode.frequency()->setStart(1e9);
        mode.frequency()->setStop(1.001e9);
        mode.currentTrace()->setDisplayData(values);
        // The file is compared with what the trace holds after taking the values, not with the
        // values received.
        const QVector<double> shown = *mode.currentTrace()->dataRef();
        mode.traceSaveDataSlot();

        QFile file(dialog.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Every line ends in a line feed, so split() yields one empty piece after the last point:
        // n points give n + 1 pieces.
        QCOMPARE(lines.size(), shown.size() + 1);
        const int n = shown.size();
        for (int i = 0; i < n; ++i) {
            const QList<QByteArray> fields = lines.at(i).trimmed().split(',');
            QCOMPARE(fields.size(), 2);
            // The points are spread evenly with both ends included. With 801 points the step is 1
            // MHz / 800 = 1250 Hz, and the last point lies at 1.001 GHz.
            QCOMPARE(fields.at(0).toDouble(), 1e9 + i * 1e6 / (n - 1));
            QCOMPARE(fields.at(1).toDouble(), shown.at(i));
        }
        QCOMPARE(boxes.requests.size(), 1);
    }

private:
    // The values of the first complete definite-length block in stream.
    static bool firstBlock(const QByteArray &stream, QByteArray *values)
    {
        // The header takes 11 bytes, "#9" and nine digits. A length of 000000012 therefore needs
        // 11 + 12 = 23 bytes from the start mark. Until they are all there the result is false and
        // values stays untouched, so the caller can try again with more data.
        const int start = stream.indexOf("#9");
        if (start < 0 || stream.size() < start + 11)
            return false;
        const int length = stream.mid(start + 2, 9).toInt();
        if (stream.size() < start + 11 + length)
            return false;
        *values = stream.mid(start + 11, length).trimmed();
        return true;
    }

    void command(const QString &text)
    {
        // No listener is named and no answer awaited; the effect shows only in a later read().
        Message m;
        m.text = text;
        controller->send(m);
    }

    // One query; answered in order after every command sent before it.
    QString read(quint64 code, int number, const QString &pattern)
    {
        Message m;
        m.listenerId = listener->id();
        m.code = code;
        m.channel = quint16(number);
        m.text = pattern.isEmpty() ? scpiCommand(code)
                                   : insertScpiIndex(scpiCommand(code), pattern, number);
        // Answers already in the list may carry the same code, so the search begins behind them.
        const int before = answers.size();
        controller->query(m, 1);
        QString text;
        // An unanswered query reads as a text saying so, which the caller's
        // comparison then reports with the query's context.
        const bool settled = QTest::qWaitFor(
            [&] {
                for (int i = before; i < answers.size(); ++i) {
                    if (answers.at(i).code == code) {
                        text = answers.at(i).text;
                        return true;
                    }
                }
                // A timeout of any query in this test ends the wait. The list is emptied only in
                // cleanup(), so after one timeout later reads no longer wait for their answers.
                return !timeouts.isEmpty();
            },
            20000);
        if (!settled)
            return QStringLiteral("(no answer to %1 within 20 s)").arg(m.text);
        // A text that did arrive is returned even when some query has timed out.
        if (text.isEmpty() && !timeouts.isEmpty())
            return QStringLiteral("(the link gave up on a query)");
        return text;
    }

    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<Listener> listener;
    QList<Message> answers;
    QList<Message> timeouts;
};

QTEST_MAIN(TestAnalyseModeEndToEnd)
#include "tst_analysemodeendtoend.moc"
