/*
 * Checks how WindowBase hosts create, show, hide and resize their docks, how live hosts are
 * registered, and how LayoutStore keeps layouts in settings groups per mode. Dock tests pass a map
 * of names with null values to createDocks, which fills in the docks, and then use that map to
 * reach each dock by name. Ratios are measured against the top window, so those tests create a
 * MainWindow beside the host. Two things are shared by the process: the settings path, renewed
 * around each test, and the window registry, which hosts leave when destroyed.
 */
#include "ui/frame/docks/layoutstore.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/frame/docks/windowbase.h"

#include "core/platform/settingsstore.h"

#include <QDockWidget>
#include <QSettings>
#include <QTabBar>
#include <QtTest>

namespace {
// The smallest concrete host; it records what the ratio arithmetic asks of
// the layout instead of letting the toolkit's constraints round it.
class TestHost : public WindowBase
{
public:
    using WindowBase::WindowBase;
    // Left empty, so no default arrangement is applied and a dock sits only where a test puts it.
    void arrangeDocks() override {}
    void defaultLayout() override {}

    // These three lists run in parallel: entry i of each belongs to the same dock. They stay empty
    // until a resize is requested.
    QList<QDockWidget *> resizedDocks;
    QList<int> resizedWidths;
    QList<int> resizedHeights;

protected:
    // Keeps only the latest request and does not call the base class, so the docks themselves are
    // not resized. That makes the computed numbers exact to compare.
    void resizeDocksTo(const QList<QDockWidget *> &docks, const QList<int> &widths,
                       const QList<int> &heights) override
    {
        resizedDocks = docks;
        resizedWidths = widths;
        resizedHeights = heights;
    }
};

// A null value marks a dock still to be created. The map sorts by name, so the order of the list
// does not matter, and a repeated name leaves one entry.
WindowBase::DockMap windowbaseNames(const QStringList &list)
{
    WindowBase::DockMap map;
    for (const QString &name : list)
        map.insert(name, nullptr);
    return map;
}

// Reads back through the store, as a byte array. A key that was not written compares equal to an
// empty array, which modeFallsBackToSharedGroupOnce relies on.
QByteArray stored(const QString &group, const char *key)
{
    return SettingsStore::read(group, QString::fromLatin1(key)).toByteArray();
}

// Opens the file with its own QSettings object rather than through the store, so the answer
// reflects the group names that were really written.
bool groupExists(const QString &group)
{
    QSettings settings(SettingsStore::filePath(), QSettings::IniFormat);
    return settings.childGroups().contains(group);
}
} // namespace

class TestWindowBase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createDocksNamesAndFeatures();
    void secondCreateDocksCreatesNothing();
    void saveLayoutWritesGeometryAndState();
    void restoreLayoutWithMissingGroupChangesNothing();
    void ratiosFollowTheTopWindow();
    void ratiosSkipDocksLeftOfTheHost();
    void showDocksByIndex_data();
    void showDocksByIndex();
    void clearDocksKeepsDocksButForgetsThem();
    void hideDocksSavesThenHides();
    void closeWritesAllThreeGroups();
    void closeWritesTheModesGroupsOnly();
    void registryForgetsDestroyedHosts();
    void groupNames_data();
    void groupNames();
    void modeFallsBackToSharedGroupOnce();
    void modesKeepTheirOwnLayouts();
    void tabbedDocksKeepTheirTitlesWhole();

private:
    QTemporaryDir *m_dir = nullptr;
};

// Gives every test function and data row its own settings file, so checks that a group is absent
// cannot be upset by earlier tests.
void TestWindowBase::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("config/Setting.ini")));
}

// Hosts are locals of the test functions and are gone by now, so none of them can still save into
// the directory being deleted.
void TestWindowBase::cleanup()
{
    SettingsStore::setFilePath(QString());
    delete m_dir;
    m_dir = nullptr;
}

void TestWindowBase::createDocksNamesAndFeatures()
{
    TestHost host;
    // Given in reverse on purpose: the keys and docks() must both come out in name order.
    WindowBase::DockMap map = windowbaseNames({QStringLiteral("B"), QStringLiteral("A")});
    host.createDocks(map);

    QCOMPARE(map.keys(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(map.value(QStringLiteral("A"))->objectName(), QStringLiteral("ADock"));
    QCOMPARE(map.value(QStringLiteral("B"))->objectName(), QStringLiteral("BDock"));
    for (QDockWidget *dock : map) {
        QCOMPARE(dock->parent(), &host);
        // Movable alone means that the user can neither close nor float the dock.
        QCOMPARE(dock->features(), QDockWidget::DockWidgetMovable);
        QVERIFY(dock->autoFillBackground());
    }
    QCOMPARE(host.docks(), map.values());
}

void TestWindowBase::secondCreateDocksCreatesNothing()
{
    TestHost host;
    WindowBase::DockMap first = windowbaseNames({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(first);

    // The extra name D shows that a host with docks ignores new names. The map passed in ends up
    // equal to the first one, with the existing docks and without D.
    WindowBase::DockMap second =
        windowbaseNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D")});
    host.createDocks(second);
    QCOMPARE(second, first);
    QCOMPARE(host.findChildren<QDockWidget *>().size(), 2);
}

void TestWindowBase::saveLayoutWritesGeometryAndState()
{
    TestHost host;
    WindowBase::DockMap map = windowbaseNames({QStringLiteral("A")});
    host.createDocks(map);
    host.addDockWidget(Qt::LeftDockWidgetArea, map.first());
    host.resize(640, 480);

    // The store adds "Layout" to the name, which gives the group MainWindowLayout read below.
    host.saveLayout(QStringLiteral("MainWindow"));
    QCOMPARE(stored(QStringLiteral("MainWindowLayout"), "geometry"), host.saveGeometry());
    QCOMPARE(stored(QStringLiteral("MainWindowLayout"), "windowState"), host.saveState(0));
    QSettings settings(SettingsStore::filePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("MainWindowLayout"));
    // Exactly these two keys may be written; an extra one would fail here.
    QCOMPARE(settings.childKeys(),
             QStringList({QStringLiteral("geometry"), QStringLiteral("windowState")}));
}

void TestWindowBase::restoreLayoutWithMissingGroupChangesNothing()
{
    TestHost host;
    WindowBase::DockMap map = windowbaseNames({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    host.addDockWidget(Qt::LeftDockWidgetArea, map.value(QStringLiteral("A")));
    host.addDockWidget(Qt::RightDockWidgetArea, map.value(QStringLiteral("B")));
    host.resize(640, 480);
    // Saves under another name first, so the restore below meets a filled settings file that
    // merely lacks its group.
    host.saveLayout(QStringLiteral("Other"));
    const QByteArray geometry = host.saveGeometry();
    const QByteArray state = host.saveState();

    host.restoreLayout(QStringLiteral("NeverSaved"));
    QCOMPARE(host.saveGeometry(), geometry);
    QCOMPARE(host.saveState(), state);
    // Looking for a missing layout must not create an empty group for it.
    QVERIFY(!groupExists(QStringLiteral("NeverSavedLayout")));
}

void TestWindowBase::ratiosFollowTheTopWindow()
{
    // Creating a MainWindow makes it the top window. It is the reference for the ratios; the size
    // of the host itself plays no part.
    MainWindow top;
    top.resize(1000, 500);
    TestHost host;
    WindowBase::DockMap map = windowbaseNames({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    host.show();
    QDockWidget *visible = map.value(QStringLiteral("A"));
    visible->resize(250, 500);
    // Ratios are stored for visible docks only, so B gets none and the size below is 1.
    map.value(QStringLiteral("B"))->hide();

    host.storeDockRatios();
    QCOMPARE(host.dockRatios().size(), 1);
    // 250 of 1000 gives 0.25 and 500 of 500 gives 1. Both are exact as floats, so they can be
    // compared directly.
    QCOMPARE(host.dockRatios().value(visible), WindowBase::DockRatio(0.25f, 1.0f));

    top.resize(2000, 1000);
    host.applyDockRatios();
    // With the top window at 2000 by 1000, the same ratios ask for 0.25 * 2000 = 500 and 1 * 1000
    // = 1000.
    QCOMPARE(host.resizedDocks, QList<QDockWidget *>({visible}));
    QCOMPARE(host.resizedWidths, QList<int>({500}));
    QCOMPARE(host.resizedHeights, QList<int>({1000}));
}

// A hidden dock with a ratio takes part; one moved out to the left does not.
void TestWindowBase::ratiosSkipDocksLeftOfTheHost()
{
    MainWindow top;
    top.resize(1000, 500);
    TestHost host;
    WindowBase::DockMap map = windowbaseNames({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    host.show();
    // Both docks are visible at this point, so both get a ratio: 100 of 1000 is 0.1 in width and
    // 100 of 500 is 0.2 in height.
    for (QDockWidget *dock : map)
        dock->resize(100, 100);
    host.storeDockRatios();
    QCOMPARE(host.dockRatios().size(), 2);

    map.value(QStringLiteral("A"))->hide();
    // A negative x leaves the dock out when ratios are applied. Being hidden does not, because
    // visibility counts only while they are stored.
    map.value(QStringLiteral("B"))->move(-5, 0);
    host.applyDockRatios();
    QCOMPARE(host.resizedDocks, QList<QDockWidget *>({map.value(QStringLiteral("A"))}));
    // The top window has not changed, so 0.1 * 1000 returns the old width of 100.
    QCOMPARE(host.resizedWidths, QList<int>({100}));
}

// The indexes are positions in docks(), which is sorted by name. An empty list stands for all
// docks, while an index outside the range matches none and leaves everything hidden.
void TestWindowBase::showDocksByIndex_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QList<bool>>("shown");
    QTest::newRow("empty list shows all") << QList<int>() << QList<bool>({true, true, true});
    QTest::newRow("second in name order") << QList<int>({1}) << QList<bool>({false, true, false});
    QTest::newRow("outside the list") << QList<int>({7}) << QList<bool>({false, false, false});
    QTest::newRow("negative") << QList<int>({-1}) << QList<bool>({false, false, false});
}

void TestWindowBase::showDocksByIndex()
{
    QFETCH(QList<int>, indexes);
    QFETCH(QList<bool>, shown);
    TestHost host;
    // Inserted as C, A, B but listed as A, B, C, so index 1 must pick B.
    WindowBase::DockMap map =
        windowbaseNames({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    host.show();
    // Everything is hidden first, so whatever is visible afterwards was shown by showDocks.
    for (QDockWidget *dock : map)
        dock->hide();

    host.showDocks(indexes);
    QList<bool> actual;
    for (QDockWidget *dock : host.docks())
        actual.append(dock->isVisible());
    QCOMPARE(actual, shown);
}

void TestWindowBase::clearDocksKeepsDocksButForgetsThem()
{
    MainWindow top;
    TestHost host;
    WindowBase::DockMap map = windowbaseNames({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    host.addDockWidget(Qt::LeftDockWidgetArea, map.value(QStringLiteral("A")));
    host.show();
    host.storeDockRatios();
    QVERIFY(!host.dockRatios().isEmpty());
    map.value(QStringLiteral("B"))->hide();

    // Only the bookkeeping is emptied. The docks stay children of the host and keep their dock
    // area.
    host.clearDocks();
    QVERIFY(host.docks().isEmpty());
    QVERIFY(host.dockRatios().isEmpty());
    QCOMPARE(host.findChildren<QDockWidget *>().size(), 2);
    QCOMPARE(host.dockWidgetArea(map.value(QStringLiteral("A"))), Qt::LeftDockWidgetArea);

    // An empty list would show every known dock. B stays hidden because the host no longer knows
    // it.
    host.showDocks({});
    QVERIFY(map.value(QStringLiteral("B"))->isHidden());
}

void TestWindowBase::hideDocksSavesThenHides()
{
    TestHost host;
    WindowBase::DockMap map = windowbaseNames({QStringLiteral("A"), QStringLiteral("B")});
    host.createDocks(map);
    host.addDockWidget(Qt::LeftDockWidgetArea, map.value(QStringLiteral("A")));
    host.addDockWidget(Qt::RightDockWidgetArea, map.value(QStringLiteral("B")));
    host.show();
    // Taken while the docks are visible, because a QMainWindow state also records whether each
    // dock is shown.
    const QByteArray stateWhileShown = host.saveState();

    host.hideDocks(QStringLiteral("CenterWindow"));
    // Shows that saving comes before hiding. In the other order the stored state would describe
    // hidden docks, and restoreDocks could not bring them back.
    QCOMPARE(stored(QStringLiteral("CenterWindowLayout"), "windowState"), stateWhileShown);
    for (QDockWidget *dock : map)
        QVERIFY(!dock->isVisible());

    host.restoreDocks(QStringLiteral("CenterWindow"));
    for (QDockWidget *dock : map)
        QVERIFY(dock->isVisible());
}

void TestWindowBase::closeWritesAllThreeGroups()
{
    TestHost host;
    host.resize(321, 123);
    host.show();
    // Read before closing, to have the value that each of the groups must contain.
    const QByteArray geometry = host.saveGeometry();
    host.close();
    // A host without a layout mode writes its one layout under three names, all without a mode
    // suffix.
    for (const char *group :
         {"10MainWindowLayout", "12CenterWindowLayout", "17CenterInnerWindowLayout"}) {
        QCOMPARE(stored(QString::fromLatin1(group), "geometry"), geometry);
        QVERIFY(!stored(QString::fromLatin1(group), "windowState").isEmpty());
    }
}

void TestWindowBase::closeWritesTheModesGroupsOnly()
{
    TestHost host;
    // The mode turns 10MainWindow into the group 10MainWindowMode3Layout. The plain groups must
    // stay absent, or other modes would pick them up as the shared layout.
    host.setLayoutMode(3);
    host.show();
    host.close();
    for (const char *name : {"10MainWindow", "12CenterWindow", "17CenterInnerWindow"}) {
        QVERIFY(groupExists(QStringLiteral("%1Mode3Layout").arg(QString::fromLatin1(name))));
        QVERIFY(!groupExists(QStringLiteral("%1Layout").arg(QString::fromLatin1(name))));
    }
}

void TestWindowBase::registryForgetsDestroyedHosts()
{
    // Counts from the current size, so the test does not depend on the registry being empty.
    const int before = WindowBase::allWindows().size();
    auto *host = new TestHost;
    auto *main = new MainWindow;
    QCOMPARE(WindowBase::allWindows().size(), before + 2);
    // Hosts are listed in order of creation, so mid(before) yields just the two made here.
    QCOMPARE(WindowBase::allWindows().mid(before), QList<WindowBase *>({host, main}));
    QCOMPARE(WindowBase::topWindow(), main);

    delete host;
    QCOMPARE(WindowBase::allWindows().mid(before), QList<WindowBase *>({main}));
    delete main;
    QCOMPARE(WindowBase::allWindows().size(), before);
    // The top window must become null with its MainWindow and not keep pointing at a deleted
    // object.
    QCOMPARE(WindowBase::topWindow(), nullptr);

    // Ratio arithmetic without a top window does nothing rather than divide by it.
    TestHost orphan;
    WindowBase::DockMap map = windowbaseNames({QStringLiteral("A")});
    orphan.createDocks(map);
    orphan.show();
    orphan.storeDockRatios();
    orphan.applyDockRatios();
    QVERIFY(orphan.dockRatios().isEmpty());
    QVERIFY(orphan.resizedDocks.isEmpty());
}

// A mode of -1 means that none is set. In these rows the names that begin with a number take the
// mode into the group, while MainWindow and InnerWindowDefault keep one group for all modes.
void TestWindowBase::groupNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("group");
    QTest::newRow("no mode") << -1 << "10MainWindow"
                             << "10MainWindowLayout";
    QTest::newRow("main") << 0 << "10MainWindow"
                          << "10MainWindowMode0Layout";
    QTest::newRow("center") << 2 << "12CenterWindow"
                            << "12CenterWindowMode2Layout";
    QTest::newRow("inner") << 3 << "17CenterInnerWindow"
                           << "17CenterInnerWindowMode3Layout";
    QTest::newRow("panels hidden") << 3 << "MainWindow"
                                   << "MainWindowLayout";
    QTest::newRow("default") << 0 << "InnerWindowDefault"
                             << "InnerWindowDefaultLayout";
}

void TestWindowBase::groupNames()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, group);
    LayoutStore store;
    store.setMode(mode);
    QCOMPARE(store.groupFor(name), group);
}

// A file written before the per-mode groups: each mode starts from the shared
// layout and then keeps its own copy.
void TestWindowBase::modeFallsBackToSharedGroupOnce()
{
    const QString name = QStringLiteral("10MainWindow");
    LayoutStore shared;
    shared.save(name, {QByteArray("old geometry"), QByteArray("old state")});

    LayoutStore mode0;
    mode0.setMode(0);
    // The first load finds no group for mode 0, returns the shared layout and also writes it to
    // the mode's own group.
    LayoutStore::Layout first = mode0.load(name);
    QCOMPARE(first.geometry, QByteArray("old geometry"));
    QCOMPARE(first.state, QByteArray("old state"));
    // The state is stored under the key windowState, not under the name of the struct field.
    QCOMPARE(stored(QStringLiteral("10MainWindowMode0Layout"), "state"), QByteArray());
    QCOMPARE(stored(QStringLiteral("10MainWindowMode0Layout"), "windowState"),
             QByteArray("old state"));

    // Mode 0 has its own copy by now, so this later change to the shared layout must not reach it.
    shared.save(name, {QByteArray("newer geometry"), QByteArray("newer state")});
    QCOMPARE(mode0.load(name).state, QByteArray("old state"));

    LayoutStore mode3;
    mode3.setMode(3);
    // Mode 3 has not loaded anything before, so it starts from the shared layout as it is now, not
    // from the copy of mode 0.
    QCOMPARE(mode3.load(name).state, QByteArray("newer state"));
}

void TestWindowBase::modesKeepTheirOwnLayouts()
{
    const QString name = QStringLiteral("12CenterWindow");
    // Both stores use the same file and the same window name; only the mode separates what they
    // write.
    LayoutStore mode0;
    mode0.setMode(0);
    LayoutStore mode2;
    mode2.setMode(2);
    mode0.save(name, {QByteArray("g0"), QByteArray("s0")});
    mode2.save(name, {QByteArray("g2"), QByteArray("s2")});
    QCOMPARE(mode0.load(name).state, QByteArray("s0"));
    QCOMPARE(mode2.load(name).geometry, QByteArray("g2"));
    QVERIFY(!groupExists(QStringLiteral("12CenterWindowLayout")));

    LayoutStore mode3;
    mode3.setMode(3);
    // The fallback looks at the shared group only. Without one, mode 3 gets an empty layout even
    // though modes 0 and 2 have theirs.
    QVERIFY(mode3.load(name).isEmpty());
}

// Tabbed docks in a dock narrower than their titles: no title is cut (the
// short ones used to shrink to "M…"); the bar scrolls instead.
void TestWindowBase::tabbedDocksKeepTheirTitlesWhole()
{
    TestHost host;
    host.setCentralWidget(new QWidget);
    WindowBase::DockMap map =
        windowbaseNames({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    host.createDocks(map);
    const QStringList titles = {QStringLiteral("Measure"), QStringLiteral("More"),
                                QStringLiteral("Sweep Record & Playback"),
                                QStringLiteral("Sweep Settings")};
    // The values come in key order, A to D, so dock i takes title i from the list above.
    QList<QDockWidget *> docks = map.values();
    for (int i = 0; i < docks.size(); ++i) {
        docks.at(i)->setWindowTitle(titles.at(i));
        docks.at(i)->setWidget(new QWidget);
        host.addDockWidget(Qt::RightDockWidgetArea, docks.at(i));
        // Each dock is tabbed onto the one before it, which puts all four into a single group.
        if (i > 0)
            host.tabifyDockWidget(docks.at(i - 1), docks.at(i));
    }
    host.resize(500, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Narrows the dock area to about 200 pixels, too little for the four titles side by side.
    host.resizeDocks({docks.first()}, {200}, Qt::Horizontal);
    // Lets pending layout events run, so the tab bar is measured at its new width.
    QCoreApplication::processEvents();

    QTabBar *bar = nullptr;
    // A main window may hold more than one tab bar, so the right one is picked by being visible
    // and having one tab per dock.
    for (QTabBar *each : host.findChildren<QTabBar *>())
        if (each->isVisible() && each->count() == docks.size())
            bar = each;
    QVERIFY(bar);
    // Makes sure the bar really is too narrow; with enough room the checks below would pass
    // without proving anything.
    QVERIFY(bar->width() < bar->sizeHint().width());
    QCOMPARE(bar->elideMode(), Qt::ElideNone);
    for (int i = 0; i < bar->count(); ++i) {
        const int textWidth = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
        // Each tab must be at least as wide as its full text. On failure the message names the
        // title that was cut.
        QVERIFY2(bar->tabRect(i).width() >= textWidth, qPrintable(bar->tabText(i)));
    }
}

QTEST_MAIN(TestWindowBase)
#include "tst_windowbase.moc"
