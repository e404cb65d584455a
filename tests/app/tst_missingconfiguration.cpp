#include "application.h"
#include "link/worker/devicecontroller.h"
#include "support/applicationsession.h"
#include "support/loopbackprofile.h"
#include "support/recordingmessagesink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QtTest>

#include <memory>

// The program reads its command texts and the analyzer's limits from the
// files beside it. Started without one of them it would send empty commands
// (a bare "?") and wait for their answers; it must instead refuse to
// connect and name the file.
namespace {

QString configFile(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/config/") + name;
}

// Puts a configuration file out of the program's reach, as broken as a row
// says, and back when the test ends however it ends.
class FileOutOfReach
{
public:
    FileOutOfReach(const QString &path, bool folderInItsPlace)
        : path(path), aside(path + QStringLiteral(".aside"))
    {
        QFile::remove(aside);
        moved = QFile::rename(path, aside);
        if (moved && folderInItsPlace)
            QDir().mkpath(path);
    }
    ~FileOutOfReach()
    {
        QDir(path).removeRecursively();
        if (moved)
            QFile::rename(aside, path);
    }
    bool isOutOfReach() const { return moved; }

private:
    QString path;
    QString aside;
    bool moved = false;
};

} // namespace

class TestMissingConfiguration : public QObject
{
    Q_OBJECT
private slots:
    void missingFileStopsTheConnection_data();
    void missingFileStopsTheConnection();
};

void TestMissingConfiguration::missingFileStopsTheConnection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("command texts missing") << "ScpiCmd.ini" << false;
    QTest::newRow("device limits missing") << "device.ini" << false;
    QTest::newRow("command texts unreadable") << "ScpiCmd.ini" << true;
}

void TestMissingConfiguration::missingFileStopsTheConnection()
{
    QFETCH(QString, name);
    QFETCH(bool, folderInItsPlace);
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    // The program folder is known once the application object exists; the
    // file is gone before the program reads its configuration.
    const QString path = configFile(name);
    auto outOfReach = std::make_unique<FileOutOfReach>(path, folderInItsPlace);
    QVERIFY2(outOfReach->isOutOfReach(), qPrintable(path + " was not there to begin with"));
    app.init();
    app.start();
    // Stands for the instrument: every connection is counted.
    QTcpServer instrument;
    QVERIFY(instrument.listen(QHostAddress::LocalHost));
    int connections = 0;
    connect(&instrument, &QTcpServer::newConnection, this, [&] {
        while (instrument.nextPendingConnection())
            ++connections;
    });

    QVERIFY(!app.deviceController()->connectDevice(loopback(instrument.serverPort())));
    QVERIFY(!app.deviceController()->isConnected());
    QCOMPARE(sink.requests.size(), 1);
    QCOMPARE(sink.requests.first().title, QStringLiteral("连接信息"));
    QCOMPARE(sink.requests.first().text,
             QStringLiteral("连接失败:配置文件缺失或无法读取：") + QDir::toNativeSeparators(path));
    QCOMPARE(connections, 0);

    // With the file back the same instrument is reached, so the watch above
    // would have seen a connection.
    outOfReach.reset();
    QVERIFY(app.deviceController()->connectDevice(loopback(instrument.serverPort())));
    QTRY_COMPARE_WITH_TIMEOUT(connections, 1, WaitMs);
    app.deviceController()->disconnectDevice();
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestMissingConfiguration)

#include "tst_missingconfiguration.moc"
