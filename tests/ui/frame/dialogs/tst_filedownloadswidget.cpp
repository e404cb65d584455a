/*
 * Checks the download dialog alone and when tied to a real download manager that has no link to an
 * instrument. After follow(), the manager's signals open the dialog, fill its labels and close it,
 * while rejecting the dialog stops the manager. Most of the traffic is imitated by emitting the
 * manager's signals or calling its slot, so no data is transferred. Label texts are read straight
 * after each emit, which requires the dialog to react synchronously.
 */
#include "hub/download/filedownloadmanager.h"
#include "ui/frame/dialogs/filedownloadswidget.h"

#include "support/markingtranslator.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestFileDownloadsWidget : public QObject
{
    Q_OBJECT
private slots:
    void formTexts();
    void progressInWholeKilobytes_data();
    void progressInWholeKilobytes();
    void followsTheManager();
    void closingByHandCancels();
    void waitsForTheInstrumentBeforeTheFirstBytes();
    void languageChangeReachesTheHiddenDialog();
    void picture();
};

namespace {
QString labelText(const FileDownloadsWidget &dialog, const char *name)
{
    // The label is found by its object name and used at once, so the name must belong to a QLabel
    // that exists in the dialog.
    return dialog.findChild<QLabel *>(QString::fromLatin1(name))->text();
}
} // namespace

void TestFileDownloadsWidget::formTexts()
{
    FileDownloadsWidget dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("FileDownloadsWidget"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("文件名"));
    QCOMPARE(labelText(dialog, "fileSizeLabel"), QStringLiteral("已下载"));
    QCOMPARE(dialog.maximumSize(), QSize(300, 50));
    auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    QCOMPARE(bar->value(), 24);
    QVERIFY(!bar->isTextVisible());
    QCOMPARE(bar->maximumHeight(), 10);
    // Equal limits of 0 turn a QProgressBar into a busy indicator, which needs no known total
    // size.
    dialog.setRange(0, 0);
    QCOMPARE(bar->maximum(), 0);
}

void TestFileDownloadsWidget::progressInWholeKilobytes_data()
{
    QTest::addColumn<qlonglong>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing") << 0LL << "已下载 0 KB";
    // Bytes are divided by 1024 and rounded down, so 1023 still reads as 0 KB.
    QTest::newRow("just under 1 KB") << 1023LL << "已下载 0 KB";
    QTest::newRow("1 KB") << 1024LL << "已下载 1 KB";
    // The unit stays KB.
    QTest::newRow("1 MB") << 1048576LL << "已下载 1024 KB";
    // This count does not fit in 32 bits. Cut to 32 bits it would be 1073741824 and show 1048576
    // KB instead of 5242880 KB.
    QTest::newRow("5 GB") << 5368709120LL << "已下载 5242880 KB";
}

void TestFileDownloadsWidget::progressInWholeKilobytes()
{
    QFETCH(qlonglong, bytes);
    QFETCH(QString, shown);
    FileDownloadsWidget dialog(nullptr);
    dialog.progress(QStringLiteral("log_0.log"), bytes);
    QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("文件名 log_0.log"));
    QCOMPARE(labelText(dialog, "fileSizeLabel"), shown);
}

void TestFileDownloadsWidget::followsTheManager()
{
    FileDownloadManager manager(nullptr);
    FileDownloadsWidget dialog(nullptr);
    dialog.follow(&manager);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("文件下载"));
    QVERIFY(dialog.isModal());
    // follow() itself puts the bar into the busy state; the test never calls setRange() here.
    QCOMPARE(dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"))->maximum(), 0);

    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    // The signal is emitted by hand with no task queued, so only the dialog's reaction is under
    // test.
    emit manager.started();
    QVERIFY(dialog.isVisible());
    emit manager.progress(QStringLiteral("log.log"), 4096);
    QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("文件名 log.log"));
    QCOMPARE(labelText(dialog, "fileSizeLabel"), QStringLiteral("已下载 4 KB"));
    emit manager.finished();
    QVERIFY(!dialog.isVisible());
    // Closed by the end of the queue: no second finish from the cancel.
    QCOMPARE(finished.count(), 1);
    // The labels keep the last texts for the next run.
    QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("文件名 log.log"));
}

void TestFileDownloadsWidget::closingByHandCancels()
{
    QTemporaryDir dir;
    FileDownloadManager manager(nullptr);
    FileDownloadsWidget dialog(nullptr);
    dialog.follow(&manager);
    DownloadTask task;
    task.name = QStringLiteral("log.log");
    // The target lies in the temporary folder, so whatever the run may write there is removed with
    // it.
    task.localPath = dir.filePath(task.name);
    manager.addTask(task);
    QSignalSpy finished(&manager, &FileDownloadManager::finished);
    // No link: the file waits for data that never come.
    manager.start();
    QVERIFY(dialog.isVisible());
    QVERIFY(manager.isRunning());
    // reject() is the path a QDialog takes for Escape and for its close button. Here it must stop
    // the manager, and the stopped run must still report finished exactly once.
    dialog.reject();
    QVERIFY(!manager.isRunning());
    QCOMPARE(finished.count(), 1);
}

// Each file of the queue says it waits for the instrument until its first
// bytes come, rather than a "0 KB" that looks like a stalled download.
void TestFileDownloadsWidget::waitsForTheInstrumentBeforeTheFirstBytes()
{
    QTemporaryDir dir;
    FileDownloadManager manager(nullptr);
    FileDownloadsWidget dialog(nullptr);
    dialog.follow(&manager);
    // What an earlier run left must not show.
    dialog.progress(QStringLiteral("log_2.log"), 9000);
    // Tasks run in the order they are added, so log.log is the first name shown and log_0.log the
    // second.
    for (const char *name : {"log.log", "log_0.log"}) {
        DownloadTask task;
        task.name = QString::fromLatin1(name);
        task.localPath = dir.filePath(task.name);
        manager.addTask(task);
    }
    manager.start();
    const QString waiting = QStringLiteral("等待设备响应…");
    QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("文件名 log.log"));
    QCOMPARE(labelText(dialog, "fileSizeLabel"), waiting);
    emit manager.progress(QStringLiteral("log.log"), 2048);
    QCOMPARE(labelText(dialog, "fileSizeLabel"), QStringLiteral("已下载 2 KB"));
    // The next file waits again.
    manager.onTaskFinished(true, QString());
    // Reporting the first task as done makes the manager go on to the second. The name must change
    // and the 2 KB of the first file must give way to the waiting text.
    QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("文件名 log_0.log"));
    QCOMPARE(labelText(dialog, "fileSizeLabel"), waiting);
    // The second file is still waiting at this point, so the run is cancelled before the manager
    // and the folder are destroyed.
    dialog.reject();
}

// Made at start-up and shown only later: a language chosen in between is
// the one it opens in, and a change while a file runs keeps the file shown.
void TestFileDownloadsWidget::languageChangeReachesTheHiddenDialog()
{
    FileDownloadManager manager(nullptr);
    FileDownloadsWidget dialog(nullptr);
    dialog.follow(&manager);
    QVERIFY(!dialog.isVisible());
    MarkingTranslator labels("FileDownloadsWidget");
    MarkingTranslator title("FileDownloadManager");
    QCoreApplication::installTranslator(&labels);
    QCoreApplication::installTranslator(&title);
    // The language change reaches widgets through the event loop, so the title is polled. Once it
    // has changed, the labels can be compared directly.
    QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("EN:文件下载"));
    QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("EN:文件名"));
    QCOMPARE(labelText(dialog, "fileSizeLabel"), QStringLiteral("EN:已下载"));

    dialog.waiting(QStringLiteral("log_1.log"));
    QCOMPARE(labelText(dialog, "fileSizeLabel"), QStringLiteral("EN:等待设备响应…"));
    // The name and the waiting state were set under the other language. To pass, the dialog must
    // rebuild both labels from the state it keeps, since the texts on show carry the EN: mark.
    QCoreApplication::removeTranslator(&labels);
    QCoreApplication::removeTranslator(&title);
    QTRY_COMPARE(dialog.windowTitle(), QStringLiteral("文件下载"));
    QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("文件名 log_1.log"));
    QCOMPARE(labelText(dialog, "fileSizeLabel"), QStringLiteral("等待设备响应…"));
}

// Saves a picture for a person to look at and compares nothing. Without a target folder it is
// reported as skipped rather than passed. The 123456 bytes appear as 120 KB.
void TestFileDownloadsWidget::picture()
{
    const QString dir = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (dir.isEmpty())
        QSKIP("SPECAN_SHOTS_DIR names no folder for the pictures");
    FileDownloadManager manager(nullptr);
    FileDownloadsWidget dialog(nullptr);
    dialog.follow(&manager);
    dialog.progress(QStringLiteral("log_1.log"), 123456);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.grab().save(dir + QStringLiteral("/filedownloadswidget.png"));
}

QTEST_MAIN(TestFileDownloadsWidget)
#include "tst_filedownloadswidget.moc"
