/*
 * Checks how AppWindow saves pictures and opens its device manager. quickSaveWritesThePicture and
 * manageEntryShowsTheDeviceManager trigger the real menu actions, while the other tests call
 * saveImage() directly. Every test starts with a new window, a temporary settings folder and a
 * message sink whose recorded requests show what the user would have been told.
 */
#include "core/platform/settingsstore.h"
#include "support/recordingmessagesink.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

// The main window's side of the menus: the picture entries reach its save.
class TestAppWindowMenus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void quickSaveWritesThePicture();
    void whitePictureIsTheNegative_data();
    void whitePictureIsTheNegative();
    void failedWriteIsReported();
    void manageEntryShowsTheDeviceManager();

private:
    QTemporaryDir *m_dir = nullptr;
    RecordingMessageSink *m_messages = nullptr;
    AppWindow *m_window = nullptr;
};

void TestAppWindowMenus::init()
{
    m_dir = new QTemporaryDir;
    // The settings path is set before the window is built, so anything it loads or saves goes to
    // the temporary folder.
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("Setting.ini")));
    m_messages = new RecordingMessageSink;
    m_window = new AppWindow;
    m_window->resize(400, 300);
    // A known colour to find in the picture.
    m_window->centralWidget()->setStyleSheet(QStringLiteral("background-color: rgb(20, 40, 60);"));
    m_window->centralWidget()->setAttribute(Qt::WA_StyledBackground);
}

void TestAppWindowMenus::cleanup()
{
    // The window goes first, while the sink and the folder it may still use exist.
    delete m_window;
    delete m_messages;
    delete m_dir;
}

void TestAppWindowMenus::quickSaveWritesThePicture()
{
    // Written after the window was built, so the picture lands here only if the save uses the
    // current setting, not one remembered from construction.
    SettingsStore::write(QStringLiteral("ImageFile"), QStringLiteral("Path"), m_dir->path());
    m_window->titleBar()->customMenu()->action(1, QStringLiteral("quickSave"))->trigger();
    const QStringList written =
        QDir(m_dir->path()).entryList({QStringLiteral("SpectrumImage_*.png")}, QDir::Files);
    // first() below relies on this check: on an empty list QCOMPARE returns from the test before
    // reaching it.
    QCOMPARE(written.size(), 1);
    const QImage picture(m_dir->filePath(written.first()));
    QCOMPARE(picture.size(), m_window->centralWidget()->size());
    QCOMPARE(picture.pixelColor(5, 5), QColor(20, 40, 60));
    QCOMPARE(m_messages->requests.size(), 1);
    QCOMPARE(m_messages->requests.first().title, QStringLiteral("保存图片"));
    QCOMPARE(m_messages->requests.first().text, QStringLiteral("保存成功"));
    QCOMPARE(m_window->statusBar()->currentMessage(),
             QStringLiteral("保存的位置是:") + m_dir->filePath(written.first()));
}

void TestAppWindowMenus::whitePictureIsTheNegative_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("white");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("png") << "a.png" << false << QColor(20, 40, 60);
    // A negative takes each channel from 255, so 20, 40, 60 become 235, 215, 195. PNG and BMP are
    // lossless, so the pixel can be compared exactly.
    QTest::newRow("white png") << "b.png" << true << QColor(235, 215, 195);
    QTest::newRow("white bmp") << "c.bmp" << true << QColor(235, 215, 195);
}

void TestAppWindowMenus::whitePictureIsTheNegative()
{
    QFETCH(QString, name);
    QFETCH(bool, white);
    QFETCH(QColor, expected);
    const QString path = m_dir->filePath(name);
    m_window->saveImage(path, white);
    const QImage picture(path);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.pixelColor(5, 5), expected);
}

void TestAppWindowMenus::failedWriteIsReported()
{
    // The new temporary folder has no missing/folder in it, and saveImage() is not expected to
    // create one, so the write fails.
    m_window->saveImage(m_dir->filePath(QStringLiteral("missing/folder/x.png")), false);
    QCOMPARE(m_messages->requests.size(), 1);
    QCOMPARE(m_messages->requests.first().icon, MessageRequest::Icon::Warning);
    QCOMPARE(m_messages->requests.first().title, QStringLiteral("保存图片"));
    QCOMPARE(m_messages->requests.first().text, QStringLiteral("保存失败"));
    // The status bar names a location only after a successful save.
    QVERIFY(m_window->statusBar()->currentMessage().isEmpty());
}

void TestAppWindowMenus::manageEntryShowsTheDeviceManager()
{
    ExpandableWindow *manager = m_window->deviceManager();
    QVERIFY(manager);
    QVERIFY(!manager->isVisible());
    m_window->titleBar()->customMenu()->action(0, QStringLiteral("manageDevices"))->trigger();
    QVERIFY(manager->isVisible());
    QCOMPARE(manager->windowTitle(), QStringLiteral("设备管理"));
    manager->close();
}

QTEST_MAIN(TestAppWindowMenus)
#include "tst_appwindowmenus.moc"
