/*
 * Checks the nested dock hosts: the main window, the centre window inside it and the inner window
 * inside that. The usual path is a map of dock names that createDocks() fills with docks, then a
 * panel for each dock, then arrangeDocks(), and only then showing, saving or restoring. The tests
 * compare the default area, tab grouping and allowed areas of each host, and what each does with a
 * saved layout. Saved layouts go through a shared settings store, which is pointed at a fresh
 * temporary folder around every test.
 */
#include "ui/frame/docks/centerinnerwindow.h"
#include "ui/frame/docks/centerwindow.h"
#include "ui/frame/docks/dockwidget.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/frame/docks/titlewidget.h"

#include "core/platform/settingsstore.h"

#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <QtTest>

namespace {
// The values start as null and createDocks() replaces them in the caller's map, so a test can look
// up its docks by name afterwards.
WindowBase::DockMap names(const QStringList &list)
{
    WindowBase::DockMap map;
    for (const QString &name : list)
        map.insert(name, nullptr);
    return map;
}

// Gives every dock a panel so the layout has something to size.
void fillDocks(const WindowBase::DockMap &map)
{
    // Must run after createDocks(), because a value that is still null would be dereferenced here.
    // setWidget() hands the panel over to its dock, so nothing has to delete it.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        auto *panel = new QLabel(it.key());
        panel->setObjectName(it.key());
        panel->setMinimumSize(40, 30);
        it.value()->setWidget(panel);
    }
}

// Counts mouse presses that arrive at the watched object. It returns false, so the events carry on
// as if no filter were there.
class PressCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return false;
    }
};
} // namespace

class TestDockHosts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statusBarChildren();
    void roundedBackground();
    void mainDefaultLayoutTabsOnTheRight();
    void centerDefaultLayoutTabsAtTheBottom();
    void centerWithoutDocksAddsNothing();
    void innerTabbedLayoutIsOneTopTabGroup();
    void innerSideBySideLeadDock_data();
    void innerSideBySideLeadDock();
    void innerDocksHaveEmptyTitleBars();
    void floatingBottomDockLimitsInnerWidth();
    void mainRestoreDocksShowsEveryDock();
    void centerRestoreDocksKeepsSavedVisibility();
    void showAndHideUseTheHostsGroups();
    void languageChangeAsksForConnectionText();

private:
    QTemporaryDir *m_dir = nullptr;
};

// Qt Test calls this before each test function and each data row. A new folder each time keeps a
// layout saved by one test from being restored in another.
void TestDockHosts::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("config/Setting.ini")));
}

void TestDockHosts::cleanup()
{
    // The store is moved off the temporary path before the folder is deleted, so it does not go on
    // naming a folder that is gone.
    SettingsStore::setFilePath(QString());
    delete m_dir;
    m_dir = nullptr;
}

void TestDockHosts::statusBarChildren()
{
    MainWindow host;
    QStatusBar *bar = host.statusBar();
    QVERIFY(!bar->isSizeGripEnabled());
    QCOMPARE(host.protocolIcon()->objectName(), QStringLiteral("protocolIcon"));
    QCOMPARE(host.protocolIcon()->size(), QSize(50, 16));
    // Equal minimum and maximum sizes prove the size is fixed, so the status bar's layout cannot
    // stretch the icon.
    QCOMPARE(host.protocolIcon()->minimumSize(), host.protocolIcon()->maximumSize());
    QVERIFY(host.protocolIcon()->text().isEmpty());
    const QList<QLabel *> labels = {host.protocolIcon(), host.connectStateLabel(),
                                    host.deviceInfoLabel()};
    for (QLabel *label : labels)
        QCOMPARE(label->parent(), bar);

    host.connectStateLabel()->setText(QStringLiteral("未连接"));
    host.deviceInfoLabel()->setText(QStringLiteral("device"));
    host.resize(800, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The layout may still be settling after the window is exposed, so the first position is
    // polled; the second can then be compared at once.
    QTRY_VERIFY(host.protocolIcon()->x() < host.connectStateLabel()->x());
    QVERIFY(host.connectStateLabel()->x() < host.deviceInfoLabel()->x());
}

// Only the host's own paint: the children would cover the corners.
void TestDockHosts::roundedBackground()
{
    MainWindow host;
    host.resize(800, 600);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor(10, 200, 30));
    host.setPalette(palette);
    QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
    // Starting from a transparent image lets alpha 0 mean that the host painted nothing at that
    // pixel.
    image.fill(Qt::transparent);
    host.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);

    const QRgb fill = QColor(10, 200, 30).rgba();
    // The two top corners are square and filled, while the two bottom ones are cut away.
    QCOMPARE(image.pixel(0, 0), fill);
    QCOMPARE(image.pixel(799, 0), fill);
    QCOMPARE(image.pixel(0, 12), fill);
    QCOMPARE(image.pixel(400, 599), fill);
    QCOMPARE(image.pixel(0, 300), fill);
    QCOMPARE(qAlpha(image.pixel(0, 599)), 0);
    QCOMPARE(qAlpha(image.pixel(799, 599)), 0);
    // With radius 13 the arc's centre is at (13, 587). The middle of this pixel is about 14.8 away
    // from it, so it lies just outside the curve.
    QCOMPARE(qAlpha(image.pixel(2, 597)), 0);
    // Radius 13: the curve reaches the edges 13 pixels from the corner.
    QCOMPARE(image.pixel(13, 599), fill);
    QCOMPARE(image.pixel(0, 586), fill);
}

void TestDockHosts::mainDefaultLayoutTabsOnTheRight()
{
    MainWindow top;
    top.resize(1000, 600);
    WindowBase::DockMap map =
        names({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")});
    top.createDocks(map);
    fillDocks(map);
    top.arrangeDocks();
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));

    for (QDockWidget *dock : map) {
        QCOMPARE(top.dockWidgetArea(dock), Qt::RightDockWidgetArea);
        QCOMPARE(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        QCOMPARE(top.dockRatios().value(dock), WindowBase::DockRatio(0.5f, 0.5f));
        QVERIFY(!dock->isHidden());
    }
    // The list leaves out the dock that is asked about, so 2 means all three share one tab group.
    QCOMPARE(top.tabifiedDockWidgets(map.value(QStringLiteral("A"))).size(), 2);
}

void TestDockHosts::centerDefaultLayoutTabsAtTheBottom()
{
    CenterWindow host;
    host.resize(800, 600);
    WindowBase::DockMap map = names({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    fillDocks(map);
    host.arrangeDocks();
    // The window is never shown in this test; the areas, ratios and tab groups are already set
    // once arrangeDocks() returns.
    for (QDockWidget *dock : map) {
        QCOMPARE(host.dockWidgetArea(dock), Qt::BottomDockWidgetArea);
        QCOMPARE(dock->allowedAreas(), Qt::AllDockWidgetAreas);
        QCOMPARE(host.dockRatios().value(dock), WindowBase::DockRatio(0.8f, 0.3f));
    }
    QCOMPARE(host.tabifiedDockWidgets(map.value(QStringLiteral("A"))),
             QList<QDockWidget *>({map.value(QStringLiteral("B"))}));
}

void TestDockHosts::centerWithoutDocksAddsNothing()
{
    CenterWindow host;
    // An empty map is valid input: both calls must accept it and create no dock.
    WindowBase::DockMap empty;
    host.createDocks(empty);
    host.arrangeDocks();
    QVERIFY(host.docks().isEmpty());
    QVERIFY(host.findChildren<QDockWidget *>().isEmpty());
}

void TestDockHosts::innerTabbedLayoutIsOneTopTabGroup()
{
    CenterInnerWindow host;
    QVERIFY(!host.centralWidget());
    // The mode is chosen before arrangeDocks(), the call that builds the layout. Without it the
    // inner window puts its docks side by side on the left, as the lead dock test shows.
    host.setTabbedLayout(true);
    WindowBase::DockMap map =
        names({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    host.createDocks(map);
    fillDocks(map);
    host.arrangeDocks();
    for (QDockWidget *dock : map)
        QCOMPARE(host.dockWidgetArea(dock), Qt::TopDockWidgetArea);
    QCOMPARE(host.tabifiedDockWidgets(map.value(QStringLiteral("A"))).size(), 2);
    // Asking from a second dock confirms that the group is the same seen from either end.
    QCOMPARE(host.tabifiedDockWidgets(map.value(QStringLiteral("C"))).size(), 2);
}

void TestDockHosts::innerSideBySideLeadDock_data()
{
    QTest::addColumn<QString>("lead");
    QTest::addColumn<QString>("left");
    // Without a lead, key order puts MetersForm on the left and WaveForm on the right. Naming
    // WaveForm swaps them, so WaveForm moves to the left.
    QTest::newRow("lead sorts second") << "WaveForm"
                                       << "WaveForm";
    // MetersForm is already first in key order, but being the lead still triggers the swap and
    // sends it to the right. The lead dock is therefore not always the left one.
    QTest::newRow("lead sorts first") << "MetersForm"
                                      << "WaveForm";
    QTest::newRow("no lead") << QString() << "MetersForm";
}

// The first two docks change places whenever the lead dock is among them.
void TestDockHosts::innerSideBySideLeadDock()
{
    QFETCH(QString, lead);
    QFETCH(QString, left);
    CenterInnerWindow host;
    host.resize(800, 400);
    WindowBase::DockMap map = names({QStringLiteral("WaveForm"), QStringLiteral("MetersForm")});
    host.createDocks(map);
    fillDocks(map);
    // Has to come after createDocks(), which supplies the pointer, and before arrangeDocks(),
    // which uses it. In the row without a lead the lookup finds no key and passes null.
    host.setLeadDock(map.value(lead));
    host.arrangeDocks();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    const QString right = left == QLatin1String("WaveForm") ? QStringLiteral("MetersForm")
                                                            : QStringLiteral("WaveForm");
    for (QDockWidget *dock : map)
        QCOMPARE(host.dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    // right() is the last pixel inside the dock, so being strictly less than the neighbour's x
    // means the two do not overlap.
    QTRY_VERIFY(map.value(left)->geometry().right() < map.value(right)->x());
    QVERIFY(host.tabifiedDockWidgets(map.value(left)).isEmpty());
}

void TestDockHosts::innerDocksHaveEmptyTitleBars()
{
    CenterInnerWindow host;
    WindowBase::DockMap map = names({QStringLiteral("A")});
    host.createDocks(map);
    auto *dock = qobject_cast<DockWidget *>(map.first());
    QVERIFY(dock);
    QVERIFY(dock->titleWidget());
    QCOMPARE(dock->titleBarWidget(), dock->titleWidget());
    QCOMPARE(dock->titleWidget()->parent(), dock);
    QVERIFY(dock->titleWidget()->hasMouseTracking());

    fillDocks(map);
    host.arrangeDocks();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Qt passes a mouse press that a widget ignores on to its parent, here the dock. A count of 0
    // shows that the title widget keeps the press, so it cannot start dragging the dock out of the
    // window.
    PressCounter counter;
    dock->installEventFilter(&counter);
    QTest::mousePress(dock->titleWidget(), Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(dock->titleWidget(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(counter.presses, 0);
    QVERIFY(!dock->isFloating());

    // The other hosts keep the toolkit's own title bar.
    CenterWindow center;
    WindowBase::DockMap centerMap = names({QStringLiteral("A")});
    center.createDocks(centerMap);
    // A null title bar widget is how QDockWidget reports that it uses its built-in title bar.
    QVERIFY(!centerMap.first()->titleBarWidget());
}

void TestDockHosts::floatingBottomDockLimitsInnerWidth()
{
    MainWindow main;
    // Each window is made a child of the one around it, so destroying the main window on the stack
    // deletes the other two.
    auto *center = new CenterWindow(&main);
    auto *inner = new CenterInnerWindow(center);
    main.setCenterWindow(center);
    center->setInnerWindow(inner);
    QCOMPARE(main.centerWindow(), center);
    QCOMPARE(center->innerWindow(), inner);

    WindowBase::DockMap innerMap = names({QStringLiteral("Wave")});
    inner->createDocks(innerMap);
    fillDocks(innerMap);
    inner->arrangeDocks();
    WindowBase::DockMap centerMap = names({QStringLiteral("Table")});
    center->createDocks(centerMap);
    fillDocks(centerMap);
    center->arrangeDocks();
    main.resize(900, 600);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // The width cap is compared with the inner window's width, so the test first waits until the
    // layout has given it a real one.
    QTRY_VERIFY(inner->width() > 100);

    QDockWidget *bottom = centerMap.first();
    bottom->setFloating(true);
    // Floating the centre window's dock caps the inner dock at the inner window's present width;
    // docking it again lifts the cap to 65535.
    QCOMPARE(innerMap.first()->maximumWidth(), inner->width());
    bottom->setFloating(false);
    QCOMPARE(innerMap.first()->maximumWidth(), 65535);
}

void TestDockHosts::mainRestoreDocksShowsEveryDock()
{
    MainWindow host;
    WindowBase::DockMap map = names({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    fillDocks(map);
    host.arrangeDocks();
    host.show();
    // B is hidden when the layout is saved, so a plain restore would bring it back hidden. The
    // main window must show it all the same.
    map.value(QStringLiteral("B"))->hide();
    host.saveLayout(QStringLiteral("MainWindow"));

    host.restoreDocks(QStringLiteral("MainWindow"));
    for (QDockWidget *dock : map)
        QVERIFY(dock->isVisible());
}

void TestDockHosts::centerRestoreDocksKeepsSavedVisibility()
{
    CenterWindow host;
    WindowBase::DockMap map = names({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    fillDocks(map);
    host.arrangeDocks();
    host.show();
    map.value(QStringLiteral("B"))->hide();
    host.saveLayout(QStringLiteral("CenterWindow"));
    // B is shown again after saving, so only the restored state can hide it. Unlike the main
    // window, the centre window keeps the saved visibility.
    map.value(QStringLiteral("B"))->show();

    host.restoreDocks(QStringLiteral("CenterWindow"));
    QVERIFY(map.value(QStringLiteral("A"))->isVisible());
    QVERIFY(!map.value(QStringLiteral("B"))->isVisible());
}

// Hiding saves, showing restores, each host under its own group.
void TestDockHosts::showAndHideUseTheHostsGroups()
{
    MainWindow main;
    main.setLayoutMode(0);
    WindowBase::DockMap map = names({QStringLiteral("A"), QStringLiteral("B")});
    main.createDocks(map);
    fillDocks(map);
    main.arrangeDocks();
    main.resize(900, 600);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // B leaves its default place on the right, so the layout saved by hide() differs from what
    // arrangeDocks() built.
    main.addDockWidget(Qt::LeftDockWidgetArea, map.value(QStringLiteral("B")));
    // Created after the first show(), so the count of 1 covers only the second one.
    QSignalSpy shown(&main, &MainWindow::shown);

    main.hide();
    QVERIFY(!SettingsStore::read(QStringLiteral("10MainWindowMode0Layout"),
                                 QStringLiteral("windowState"))
                 .toByteArray()
                 .isEmpty());
    // B is put back on the right while the window is hidden. Finding it on the left after show()
    // proves that the saved layout was read.
    main.addDockWidget(Qt::RightDockWidgetArea, map.value(QStringLiteral("B")));
    main.show();
    QCOMPARE(main.dockWidgetArea(map.value(QStringLiteral("B"))), Qt::LeftDockWidgetArea);
    QCOMPARE(shown.count(), 1);
}

void TestDockHosts::languageChangeAsksForConnectionText()
{
    MainWindow host;
    QSignalSpy spy(&host, &MainWindow::languageChanged);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the stack
    // and no translator has to be installed. The window must answer with exactly one signal.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&host, &change);
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestDockHosts)
#include "tst_dockhosts.moc"
