#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "hub/configurationmanager.h"
#include "hub/download/filedownload.h"
#include "hub/download/filedownloadmanager.h"
#include "hub/modefactory.h"
#include "hub/spectrum.h"
#include "hub/synchronizationmanager.h"
#include "link/records/linkmetatypes.h"
#include "link/scpi/scpicatalogue.h"
#include "link/worker/devicecontroller.h"
#include "model/mode/modefixture.h"
#include "support/logcapture.h"
#include "support/recordingmessagesink.h"
#include "support/shippedscpiprofile.h"

#include "filecommands.h"
#include "simulatorthread.h"

#include <QtTest>

// Files fetched from the simulated instrument through the real device link:
// byte for byte whatever they hold, an empty one, a cancel in the middle of
// the queue, and the hub's log download with its single restart.
namespace {

const QString identity = QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0");
constexpr double TimingScale = 0.1;
constexpr int WaitMs = 60000;
// Shorter than the product's 5 s; the link has delivered a file's reply
// whole long before.
constexpr int IdleMs = 300;

struct LogFile
{
    const char *local;
    const char *remote;
};
const LogFile logFiles[] = {{"log.log", "log/log"},
                            {"log_0.log", "log/log.0"},
                            {"log_1.log", "log/log.1"},
                            {"log_2.log", "log/log.2"}};

DownloadTask taskFor(const QString &folder, const LogFile &file)
{
    DownloadTask task;
    task.name = QString::fromLatin1(file.local);
    task.code = 0x3010;
    task.command = QStringLiteral(":FILE:GET:SINGLE %1").arg(QString::fromLatin1(file.remote));
    task.localPath = folder + QLatin1Char('/') + task.name;
    return task;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FixtureModeFactory : public ModeFactory
{
public:
    ModeBase *createMode(int systemMode, QObject *parent, RealTimeDataHandle *) override
    {
        if (systemMode != 0)
            return nullptr;
        auto *mode = new TestMode;
        mode->setParent(parent);
        return mode;
    }
    void connectMarkerStates(ModeBase *, Spectrum *) override {}
};

} // namespace

class TestFileDownloadManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queueFetchesEveryFileByteForByte();
    void dialogClosingAtTheEndIsNoCancel();
    void cancelDuringTheSecondFile();
    void fileThatCannotBeOpenedDoesNotStopTheQueue();
    void emptyQueueShowsNothing();
    void aFileSlowerThanTheRequestWaitArrivesWhole();
    void aFileTheInstrumentNeverAnswersFails();
    void hubFetchesTheLogsAndRestartsOnce();

private:
    void connectController();

    std::unique_ptr<SimulatorThread> simulator;
    std::unique_ptr<DeviceController> controller;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<RecordingMessageSink> sink;
};

void TestFileDownloadManager::initTestCase()
{
    registerLinkMetaTypes();
    loadScpiCatalogue();
}

void TestFileDownloadManager::init()
{
    sink = std::make_unique<RecordingMessageSink>();
    dir = std::make_unique<QTemporaryDir>();
    simulator = std::make_unique<SimulatorThread>();
    QVERIFY2(simulator->start(), qPrintable(simulator->errorString()));
    connectController();
}

void TestFileDownloadManager::cleanup()
{
    controller.reset();
    simulator.reset();
    dir.reset();
    sink.reset();
    DeviceLimits::restoreDefaults();
}

void TestFileDownloadManager::connectController()
{
    controller = std::make_unique<DeviceController>();
    controller->setTimingScale(TimingScale);
    ProtocolConfig config;
    config.commType = 3;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = simulator->port();
    QSignalSpy connected(controller.get(), &DeviceController::connected);
    QVERIFY(controller->connectDevice(config));
    QVERIFY(connected.count() > 0 || connected.wait(WaitMs));
    // What the application learns from the identity answer; a connection
    // forgets the previous one.
    controller->setIdentity(identity);
}

void TestFileDownloadManager::queueFetchesEveryFileByteForByte()
{
    FileDownloadManager manager(controller.get());
    manager.setIdleTimeout(IdleMs);
    QSignalSpy started(&manager, &FileDownloadManager::started);
    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    QSignalSpy progress(&manager, &FileDownloadManager::progress);
    for (const LogFile &file : logFiles)
        manager.addTask(taskFor(dir->path(), file));
    manager.start();
    QCOMPARE(started.count(), 1);
    QVERIFY(manager.isRunning());
    QVERIFY(finished.wait(WaitMs));
    QVERIFY(!manager.isRunning());
    QVERIFY(manager.tasks().isEmpty());

    for (const LogFile &file : logFiles) {
        const QByteArray expected = DeviceFiles::content(QString::fromLatin1(file.remote));
        QCOMPARE(readAll(dir->filePath(QString::fromLatin1(file.local))), expected);
    }
    // The samples hold what a text decoding would have changed.
    QVERIFY(DeviceFiles::content("log/log").contains('\0'));
    QVERIFY(DeviceFiles::content("log/log").contains("\xC8\xD5"));
    QVERIFY(DeviceFiles::content("log/log.2").isEmpty());

    // Progress names the file and counts its bytes.
    QVERIFY(!progress.isEmpty());
    const QList<QVariant> last = progress.last();
    QCOMPARE(last.at(0).toString(), QStringLiteral("log_1.log"));
    QCOMPARE(last.at(1).toLongLong(), qlonglong(DeviceFiles::content("log/log.1").size()));

    QCOMPARE(sink->requests.size(), 1);
    QCOMPARE(sink->requests.first().title, QStringLiteral("文件下载状态"));
    QCOMPARE(sink->requests.first().text, QStringLiteral("下载完成"));
    QCOMPARE(sink->requests.first().icon, MessageRequest::Icon::Information);
    QVERIFY(!sink->requests.first().onHostWindow);
    QCOMPARE(finished.count(), 1);
}

// A dialog that closes on finished() reports its closing as a cancel.
void TestFileDownloadManager::dialogClosingAtTheEndIsNoCancel()
{
    FileDownloadManager manager(controller.get());
    manager.setIdleTimeout(IdleMs);
    connect(&manager, &FileDownloadManager::finished, &manager, &FileDownloadManager::cancel);
    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    manager.addTask(taskFor(dir->path(), logFiles[0]));
    manager.start();
    QVERIFY(finished.wait(WaitMs));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(sink->requests.size(), 1);
    // A second queue on the same manager gets its own single finished().
    manager.addTask(taskFor(dir->path(), logFiles[1]));
    manager.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, WaitMs);
    QCOMPARE(readAll(dir->filePath("log_0.log")), DeviceFiles::content("log/log.0"));
    QCOMPARE(sink->requests.size(), 2);
}

// The instrument sends its log at the pace of its flash: a file that takes
// longer than the request's wait, with short pauses only, arrives whole.
void TestFileDownloadManager::aFileSlowerThanTheRequestWaitArrivesWhole()
{
    // One byte every 5 ms: about a second for the log, where the request
    // waits 400 ms at this timing scale.
    controller->send(Message{-1, 0, 0, QStringLiteral(":SIMulator:FAULt SPLit,5")});
    FileDownloadManager manager(controller.get());
    manager.setIdleTimeout(IdleMs);
    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    manager.addTask(taskFor(dir->path(), logFiles[0]));
    manager.start();
    QVERIFY(finished.wait(WaitMs));
    QCOMPARE(readAll(dir->filePath("log.log")), DeviceFiles::content("log/log"));
    QCOMPARE(sink->requests.size(), 1);
    QCOMPARE(sink->requests.first().text, QStringLiteral("下载完成"));
}

// No answer at all is an empty file only when the instrument is there to
// say so: a silent one fails the file, and the user hears which.
void TestFileDownloadManager::aFileTheInstrumentNeverAnswersFails()
{
    controller->send(Message{-1, 0, 0, QStringLiteral(":SIMulator:FAULt SILent")});
    FileDownloadManager manager(controller.get());
    manager.setIdleTimeout(IdleMs);
    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    manager.addTask(taskFor(dir->path(), logFiles[0]));
    manager.start();
    QVERIFY(finished.wait(WaitMs));
    QCOMPARE(sink->requests.size(), 1);
    QCOMPARE(sink->requests.first().icon, MessageRequest::Icon::Warning);
    QVERIFY2(sink->requests.first().text.contains(QStringLiteral("log.log")),
             qPrintable(sink->requests.first().text));
}

void TestFileDownloadManager::cancelDuringTheSecondFile()
{
    FileDownloadManager manager(controller.get());
    manager.setIdleTimeout(IdleMs);
    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    // The user closes the dialog as soon as the second file shows progress.
    connect(&manager, &FileDownloadManager::progress, &manager,
            [&manager](const QString &name, qlonglong) {
                if (name == QLatin1String("log_0.log"))
                    manager.cancel();
            });
    for (const LogFile &file : logFiles)
        manager.addTask(taskFor(dir->path(), file));
    manager.start();
    QVERIFY(finished.wait(WaitMs));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!manager.isRunning());
    QVERIFY(manager.tasks().isEmpty());
    QCOMPARE(manager.download()->state(), FileDownload::Done);
    QCOMPARE(readAll(dir->filePath("log.log")), DeviceFiles::content("log/log"));
    // The aborted file is closed and kept with what it had.
    QVERIFY(QFile::exists(dir->filePath("log_0.log")));
    QVERIFY(!QFile::exists(dir->filePath("log_1.log")));
    QVERIFY(!QFile::exists(dir->filePath("log_2.log")));
    QVERIFY(sink->requests.isEmpty());
    // Nothing of the cancelled queue comes back later: watches for three idle
    // spans, when a stray request would have gone; load can only delay it.
    QTest::qWait(3 * IdleMs);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!QFile::exists(dir->filePath("log_1.log")));
}

void TestFileDownloadManager::fileThatCannotBeOpenedDoesNotStopTheQueue()
{
    FileDownloadManager manager(controller.get());
    manager.setIdleTimeout(IdleMs);
    QSignalSpy fileEnds(manager.download(), &FileDownload::finished);
    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    manager.addTask(taskFor(dir->filePath("no/such/folder"), logFiles[0]));
    manager.addTask(taskFor(dir->path(), logFiles[1]));
    manager.start();
    QVERIFY(finished.wait(WaitMs));
    QCOMPARE(fileEnds.count(), 2);
    QCOMPARE(fileEnds.at(0), (QList<QVariant>{false, QStringLiteral("Cannot open file")}));
    QCOMPARE(fileEnds.at(1), (QList<QVariant>{true, QStringLiteral("Succeed")}));
    QCOMPARE(readAll(dir->filePath("log_0.log")), DeviceFiles::content("log/log.0"));
    QCOMPARE(finished.count(), 1);
    // The end does not claim a complete download.
    QCOMPARE(sink->requests.size(), 1);
    QCOMPARE(sink->requests.first().icon, MessageRequest::Icon::Warning);
    QCOMPARE(sink->requests.first().text, QStringLiteral("以下文件下载失败：log.log"));
}

void TestFileDownloadManager::emptyQueueShowsNothing()
{
    FileDownloadManager manager(controller.get());
    QSignalSpy started(&manager, &FileDownloadManager::started);
    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    manager.start();
    manager.cancel();
    QCOMPARE(started.count(), 0);
    QCOMPARE(finished.count(), 0);
    QVERIFY(!manager.isRunning());
    QVERIFY(sink->requests.isEmpty());
}

void TestFileDownloadManager::hubFetchesTheLogsAndRestartsOnce()
{
    QVERIFY(loadShippedScpiProfile());
    DeviceLimits::restoreDefaults();
    DeviceLimits::MAXFREQ = 3.2e9; // the simulated instrument's, as the probe would find it
    Setting::setModel(QStringLiteral("SA-SIM"));
    FixtureModeFactory factory;
    Spectrum hub(controller.get());
    hub.setModeFactory(&factory);
    hub.switchMode(0);
    LogCapture hubLines(LogCapture::PassOn);
    // The probe is not the subject here; the initial synchronisation runs,
    // and acquisition starts after it.
    emit hub.configurationManager()->configSucceed();
    QTRY_VERIFY_WITH_TIMEOUT(hub.isReady(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(hubLines.texts().contains(QStringLiteral("startRealTimeData")),
                             WaitMs);
    FileDownloadManager *manager = hub.fileDownloadManager();
    manager->setIdleTimeout(IdleMs);
    // The dialog closes when the queue ends and reports that as a cancel.
    connect(manager, &FileDownloadManager::finished, manager, &FileDownloadManager::cancel);
    QSignalSpy finished(manager, &FileDownloadManager::finished);

    // A second request while the first queue runs starts the files anew.
    QVERIFY(hub.downloadDeviceLog(dir->path()));
    QVERIFY(hub.downloadDeviceLog(dir->path()));
    QCOMPARE(manager->tasks().size(), 4);
    QCOMPARE(manager->tasks().at(1).command, QStringLiteral(":FILE:GET:SINGLE log/log.0"));
    const bool ended = finished.wait(WaitMs);
    const int restartLines = hubLines.texts().count(QStringLiteral("startNewRealTimeData"));
    QVERIFY(ended);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(restartLines, 1);
    for (const LogFile &file : logFiles) {
        QCOMPARE(readAll(dir->filePath(QString::fromLatin1(file.local))),
                 DeviceFiles::content(QString::fromLatin1(file.remote)));
    }
    QCOMPARE(sink->requests.size(), 1);
}

QTEST_MAIN(TestFileDownloadManager)
#include "tst_filedownloadmanager.moc"
