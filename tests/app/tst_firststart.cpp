#include "application.h"
#include "support/applicationsession.h"
#include "support/desktopdisplay.h"
#include "support/keeppicture.h"
#include "support/recordingmessagesink.h"
#include "support/settingsfileguard.h"
#include "ui/frame/appwindow.h"
#include "ui/frame/titlebar/titlebar.h"

#include <QAbstractButton>
#include <QFile>
#include <QScreen>
#include <QtTest>

// The program's first start on a laptop's screen of 1024x768, the smallest
// it is made for: the whole window, its title bar's buttons among it, lies
// on the screen, so that it can be maximised and closed.
class TestFirstStart : public QObject
{
    Q_OBJECT
private slots:
    void windowFitsTheScreen();

private:
    DesktopDisplay display{QByteArrayLiteral("1024x768x24")};
};

void TestFirstStart::windowFitsTheScreen()
{
    if (!display.unusableReason().isEmpty())
        QSKIP(qPrintable(display.unusableReason()));
    RecordingMessageSink sink;
    Application app(g_argc, g_argv);
    // No layout of an earlier start.
    SettingsFileGuard settings(app.settingFilePath());
    QFile::remove(app.settingFilePath());
    app.init();
    app.start();
    AppWindow *window = app.appWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect screen = window->screen()->availableGeometry();
    QCOMPARE(window->screen()->geometry().size(), QSize(1024, 768));
    const auto place = [](const QRect &r) {
        return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    QVERIFY2(screen.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("window %1 on a screen of %2")
                            .arg(place(window->frameGeometry()), place(screen))));
    int buttons = 0;
    for (const QAbstractButton *button : window->titleBar()->findChildren<QAbstractButton *>()) {
        if (!button->isVisible())
            continue;
        ++buttons;
        const QRect onScreen(button->mapToGlobal(QPoint()), button->size());
        QVERIFY2(screen.contains(onScreen),
                 qPrintable(QStringLiteral("%1 %2 on a screen of %3")
                                .arg(button->objectName(), place(onScreen), place(screen))));
    }
    QVERIFY(buttons >= 3);
    keepPicture(window, QStringLiteral("first_start_1024x768.png"));
    app.quitApp();
}

QTEST_APPLESS_MAIN(TestFirstStart)

#include "tst_firststart.moc"
