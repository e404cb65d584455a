// A recording killed by the system (SIGKILL): between two blocks, and while a
// block is being written. The program starts itself as the recording child.
// Afterwards the file opens, holds every block committed before the kill, and
// its TRACE_INFO row agrees with them.

#include "core/values/sweepindexvariant.h"
#include "recording/file/playbackrecorddatabase.h"
#include "recording/file/pr_tracedatablock.h"
#include "recording/file/recordedtrace.h"
#include "recording/file/recordfilewriter.h"

#include "tracesource.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#endif

namespace {
const quint32 Seed = 3;

// SQLite rolls a journal back only when it is hot: its header written (a
// first byte that is not zero). A journal just created and still empty is
// ignored, and the database file was not touched yet.
bool hotJournal(const QString &path)
{
    QFile journal(path);
    char first = 0;
    return journal.open(QIODevice::ReadOnly) && journal.read(&first, 1) == 1 && first != 0;
}

void say(const char *format, qulonglong value)
{
    std::printf(format, value);
    std::fflush(stdout);
}

// The child: records traces of `points` points into `path`, reporting each
// block before it is written ("writing N") and once it is saved ("saved N").
// With idleAfter blocks saved it adds 50 traces of the next block, says
// "idle" and waits to be killed.
int recordUntilKilled(const QString &path, int points, int idleAfter)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    RecordFileWriter writer;
    if (!writer.create(path))
        return 2;
    qulonglong saved = 0;
    for (qint64 k = 0;; ++k) {
        if (idleAfter > 0 && saved == qulonglong(idleAfter) && k % 200 == 50) {
            say("idle\n", 0);
            for (;;)
                QThread::sleep(1);
        }
        if (k % 200 == 199)
            say("writing %llu\n", saved);
        const auto result = writer.append(makeTrace(Seed, k, points));
        if (result == RecordFileWriter::AppendResult::Failed)
            return 3;
        if (result == RecordFileWriter::AppendResult::BlockCompleted)
            say("saved %llu\n", ++saved);
    }
}

// Reads the child's lines as they come; remembers the last block it saved.
class ChildRecording
{
public:
    ChildRecording(const QString &path, int points, int idleAfter)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {"--record-child", path, QString::number(points),
                         QString::number(idleAfter)});
    }
    ~ChildRecording()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

    // Waits up to `ms` for a line starting with `prefix`.
    bool waitFor(const QString &prefix, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            while (m_process.canReadLine()) {
                if (take(QString::fromLatin1(m_process.readLine()).trimmed()).startsWith(prefix))
                    return true;
            }
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(50);
        }
        return false;
    }

    void kill()
    {
#ifdef Q_OS_UNIX
        ::kill(pid_t(m_process.processId()), SIGKILL);
#endif
        m_process.waitForFinished(30000);
        while (m_process.canReadLine())
            take(QString::fromLatin1(m_process.readLine()).trimmed());
    }

    int saved() const { return m_saved; }
    bool killedBySignal() const { return m_process.exitStatus() == QProcess::CrashExit; }

private:
    QString take(const QString &line)
    {
        if (line.startsWith("saved "))
            m_saved = line.mid(6).toInt();
        return line;
    }

    QProcess m_process;
    int m_saved = 0;
};
} // namespace

class TestRecordingCrash : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // The file as a reader after the crash finds it.
    void verifyFile(const QString &path, int blocks, int points)
    {
        PlaybackRecordDatabase db;
        QVERIFY(db.open(path));
        QList<PlaybackRecordDatabase::Row> info;
        QVERIFY(db.selectRows(info, RecordFileWriter::InfoTable, {"*"}, {}));
        QCOMPARE(info.size(), 1);
        QCOMPARE(info[0].value("TotalBlockSize").toInt(), blocks);
        QCOMPARE(info[0].value("OneBlockSize").toInt(), 200);
        QCOMPARE(info[0].value("EndBlockSize").toInt(), 200);
        QVERIFY(info[0].value("MaxAmptBlockSize").toInt() > 0);
        QCOMPARE(db.rowCount(RecordFileWriter::DataTable), blocks);

        SweepIndexVariant::OneBlockSize = 200;
        for (int b = 0; b < blocks; ++b) {
            PR_TraceDataBlock block;
            QVERIFY(db.select(block, RecordFileWriter::DataTable, PR_TraceDataBlock::columns(),
                              QStringLiteral("BlockID = %1").arg(b)));
            QCOMPARE(block.recordCount(), 200);
            for (int i = 0; i < 200; i += 37) {
                const RecordedTrace expected = makeTrace(Seed, b * 200 + i, points);
                QCOMPARE(block.record(i).index, qint64(b * 200 + i));
                QCOMPARE(block.record(i).timeOffset, expected.timeOffset);
                QCOMPARE(block.record(i).points.size(), points);
            }
        }
        db.close();
        // Reading rolled back what the killed transaction had begun.
        QVERIFY(!QFileInfo::exists(path + "-journal"));
    }

private slots:
    void initTestCase()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs SIGKILL");
#endif
        QVERIFY(m_dir.isValid());
    }

    void killedBetweenBlocks()
    {
        const QString path = m_dir.filePath("RECORD_between.db");
        {
            ChildRecording child(path, 801, 3);
            QVERIFY(child.waitFor("idle", 120000));
            child.kill();
            QVERIFY(child.killedBySignal());
            QCOMPARE(child.saved(), 3);
        }
        QVERIFY(!QFileInfo::exists(path + "-journal"));
        verifyFile(path, 3, 801);
    }

    // Killed while its rollback journal is hot, that is inside the
    // transaction of a block, after it began to change the file. Large traces make that transaction long
    // enough to be caught; a kill that came just too late is tried again.
    void killedWhileWritingABlock()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            const QString path = m_dir.filePath(QStringLiteral("RECORD_during%1.db").arg(attempt));
            const QString journal = path + "-journal";
            bool hot = false;
            int saved = 0;
            {
                ChildRecording child(path, 10001, 0);
                QVERIFY(child.waitFor("saved 1", 120000));
                QVERIFY(child.waitFor("writing", 60000));
                QElapsedTimer timer;
                timer.start();
                while (!hotJournal(journal) && timer.elapsed() < 60000) {
                }
                child.kill();
                QVERIFY(child.killedBySignal());
                hot = hotJournal(journal);
                saved = child.saved();
            }
            if (!hot)
                continue;
            verifyFile(path, saved, 10001);
            return;
        }
        QFAIL("no kill landed inside a block's transaction");
    }
};

int main(int argc, char **argv)
{
    if (argc == 5 && qstrcmp(argv[1], "--record-child") == 0) {
        QCoreApplication app(argc, argv);
        return recordUntilKilled(QString::fromLocal8Bit(argv[2]), atoi(argv[3]), atoi(argv[4]));
    }
    QCoreApplication app(argc, argv);
    TestRecordingCrash test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recordingcrash.moc"
