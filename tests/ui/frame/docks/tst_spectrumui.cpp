/*
 * Runs SpectrumUI through its modes with interfaces made of coloured dummy panels, and checks
 * which interface is current, how its nested windows hold their docks, and which layouts come back
 * after a restart. Tests usually create a build counter, pass it to holder, pick an interface with
 * setMode, and read it through currentUI. Where visibility or pixels matter, showCurrent must
 * expose the page first, and it needs a current interface. The settings path is shared by the
 * whole process, so init points it into a temporary directory before each test and cleanup resets
 * it.
 */
#include "ui/frame/docks/baseui.h"
#include "ui/frame/docks/centerinnerwindow.h"
#include "ui/frame/docks/centerwindow.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/frame/docks/modeuifactory.h"
#include "ui/frame/docks/spectrumui.h"

#include "core/platform/settingsstore.h"

#include <QLabel>
#include <QStatusBar>
#include <QtTest>

namespace {
// The object name is also the key under which the panel's dock is looked up, so it must match the
// name used in the tests. The solid colour lets the picture test recognise a panel by a single
// pixel. The label has no parent until attachWidgets passes it on.
QLabel *dummyPanel(const QString &name, const QColor &color)
{
    auto *panel = new QLabel(name);
    panel->setObjectName(name);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumSize(60, 40);
    // A label does not paint its Window colour by default; without this the parent's background
    // would show through.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    return panel;
}

// A mode interface with dummy panels, built in the order every mode
// interface follows. Every mode gets the same panel names, so a layout that
// leaked from one mode to another would be taken up.
class DemoUI : public BaseUI
{
public:
    // The order matters. Panels are registered before createDocks so that there are names to make
    // docks for, and the lead dock, the attached panels and the titles all need docks that exist.
    // The overrides called from here resolve to the ones in this class, because its constructor is
    // the one running.
    DemoUI(bool withCenterPanels, QObject *parent) : BaseUI(parent)
    {
        // Positions count: 0 and 1 go to the main host, 2 and 3 to the inner host, and
        // currentWaveForm returns number 2.
        m_panels = {dummyPanel(QStringLiteral("SweepSettingsForm"), QColor(70, 90, 120)),
                    dummyPanel(QStringLiteral("MarkerForm"), QColor(90, 70, 120)),
                    dummyPanel(QStringLiteral("WaveForm"), QColor(20, 30, 40)),
                    dummyPanel(QStringLiteral("MetersForm"), QColor(40, 60, 40))};
        registerPanel(m_mainDocks, m_panels.at(0));
        registerPanel(m_mainDocks, m_panels.at(1));
        registerPanel(m_innerDocks, m_panels.at(2));
        registerPanel(m_innerDocks, m_panels.at(3));
        // Appended last, so the four fixed positions hold with or without it. When it is left out,
        // the center map stays empty.
        if (withCenterPanels) {
            m_panels.append(dummyPanel(QStringLiteral("ResultTableForm"), QColor(120, 90, 60)));
            registerPanel(m_centerDocks, m_panels.last());
        }
        centerInnerWindow()->setTabbedLayout(false);
        createDocks();
        centerInnerWindow()->setLeadDock(dockByName(QStringLiteral("WaveForm")));
        attachWidgets();
        connectShowSignals();
        retranslateDocks();
        arrangeDocks();
    }

    void attachWidgets() override
    {
        for (QWidget *panel : qAsConst(m_panels))
            attachPanel(panel);
    }
    // Counts calls instead of changing docks, so a test can tell which interface was asked to
    // restore.
    void restoreDockVisibility() override { ++visibilityRestores; }
    // Uses the object names as titles. The lookup result is dereferenced directly, so every panel
    // must have its dock by now; an unknown name would give null.
    void retranslateDocks() override
    {
        for (QWidget *panel : qAsConst(m_panels))
            dockByName(panel->objectName())->setWindowTitle(panel->objectName());
    }
    void connectShowSignals() override {}
    QWidget *currentWaveForm() override { return m_panels.at(2); }

    int visibilityRestores = 0;

private:
    QList<QWidget *> m_panels;
};

// Supplies DemoUI objects and records each request per mode, which lets tests tell a reused
// interface from a rebuilt one.
class DemoFactory : public ModeUiFactory
{
public:
    explicit DemoFactory(QMap<int, int> *builds) : m_builds(builds) {}
    // The map operator inserts 0 for a mode seen for the first time, so the first build leaves 1.
    // A mode that was never requested has no key at all, and tests rely on that too.
    BaseUI *create(int mode, QObject *parent) override
    {
        ++(*m_builds)[mode];
        // The demodulation interface has no center panels.
        return new DemoUI(mode != 2, parent);
    }

private:
    // Not owned. It must outlive the factory, so tests declare the map before the holder and it is
    // destroyed after it.
    QMap<int, int> *m_builds;
};

std::unique_ptr<SpectrumUI> holder(QMap<int, int> *builds)
{
    return std::make_unique<SpectrumUI>(std::make_unique<DemoFactory>(builds));
}

// Puts the current interface's page on screen.
MainWindow *showCurrent(SpectrumUI &ui)
{
    // Dereferences currentUI, so a mode that has an interface must have been set first.
    MainWindow *page = ui.currentUI()->mainWindow();
    page->resize(1000, 640);
    page->show();
    // A null result means the window was not exposed in time, and the caller's QVERIFY then stops
    // the test before it reads visibility or pixels.
    return QTest::qWaitForWindowExposed(page) ? page : nullptr;
}
} // namespace

class TestSpectrumUI : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buildsEachModeOnce();
    void otherModesKeepTheCurrentInterface_data();
    void otherModesKeepTheCurrentInterface();
    void noFactoryBuildsNothing();
    void nestedHostsAndDocks();
    void emptyMapLeavesItsHostWithoutDocks();
    void showAndCloseByName();
    void shownPageRestoresCurrentDockVisibility();
    void layoutsSurviveCloseAndReopenPerMode();
    void demoWindowLooksRight();

private:
    QTemporaryDir *m_dir = nullptr;
};

// Runs before every test function and every data row. The fresh directory keeps a layout saved by
// one test from being restored in the next.
void TestSpectrumUI::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("config/Setting.ini")));
}

// Runs after failures as well. The path is changed before the directory is deleted, so the store
// does not keep pointing into a removed directory.
void TestSpectrumUI::cleanup()
{
    SettingsStore::setFilePath(QString());
    delete m_dir;
    m_dir = nullptr;
}

// Visits modes 0, 3, 0, 2 and 3. Returning to a mode must yield the same pointer as before, and
// the holder must be the parent of what it built.
void TestSpectrumUI::buildsEachModeOnce()
{
    QMap<int, int> builds;
    auto ui = holder(&builds);
    QVERIFY(!ui->currentUI());

    ui->setMode(0);
    BaseUI *analysis = ui->currentUI();
    QVERIFY(analysis);
    QCOMPARE(analysis->parent(), ui.get());
    ui->setMode(3);
    BaseUI *emi = ui->currentUI();
    QVERIFY(emi && emi != analysis);
    ui->setMode(0);
    QCOMPARE(ui->currentUI(), analysis);
    ui->setMode(2);
    ui->setMode(3);
    QCOMPARE(ui->currentUI(), emi);
    // Five switches but three builds: the second visits to 0 and 3 add nothing to their counts.
    QCOMPARE(builds, (QMap<int, int>{{0, 1}, {2, 1}, {3, 1}}));
}

void TestSpectrumUI::otherModesKeepTheCurrentInterface_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("1") << 1;
    QTest::newRow("4") << 4;
    QTest::newRow("negative") << -1;
}

// Each mode is tried twice: with no interface yet, where the current one must stay null, and after
// mode 3, where it must stay in place.
void TestSpectrumUI::otherModesKeepTheCurrentInterface()
{
    QFETCH(int, mode);
    QMap<int, int> builds;
    auto ui = holder(&builds);
    ui->setMode(mode);
    QVERIFY(!ui->currentUI());
    ui->setMode(3);
    BaseUI *emi = ui->currentUI();
    ui->setMode(mode);
    QCOMPARE(ui->currentUI(), emi);
    // The factory adds a key for each mode it is asked for, so a size of 1 shows that only mode 3
    // reached it.
    QCOMPARE(builds.size(), 1);
}

void TestSpectrumUI::noFactoryBuildsNothing()
{
    SpectrumUI ui;
    // Must come before setMode. It also makes the test fail if the warning is not printed.
    QTest::ignoreMessage(QtWarningMsg, "SpectrumUI: no interface factory for mode 0");
    ui.setMode(0);
    QVERIFY(!ui.currentUI());
}

void TestSpectrumUI::nestedHostsAndDocks()
{
    QMap<int, int> builds;
    auto ui = holder(&builds);
    ui->setMode(0);
    BaseUI *base = ui->currentUI();
    // Having no parent makes the main host a top-level window, while the other two hosts live
    // inside it.
    QVERIFY(!base->mainWindow()->parent());
    // Each host sits in the central area of the one around it.
    QCOMPARE(base->centerWindow()->parentWidget(), base->mainWindow()->centralWidget());
    QCOMPARE(base->centerInnerWindow()->parentWidget(), base->centerWindow()->centralWidget());
    QCOMPARE(base->mainWindow()->centerWindow(), base->centerWindow());
    QCOMPARE(base->centerWindow()->innerWindow(), base->centerInnerWindow());
    QCOMPARE(WindowBase::topWindow(), base->mainWindow());

    QDockWidget *wave = base->dockByName(QStringLiteral("WaveForm"));
    QCOMPARE(wave->objectName(), QStringLiteral("WaveFormDock"));
    QCOMPARE(wave->parent(), base->centerInnerWindow());
    QCOMPARE(wave->widget()->objectName(), QStringLiteral("WaveForm"));
    QCOMPARE(base->dockByName(QStringLiteral("MarkerForm"))->parent(), base->mainWindow());
    QCOMPARE(base->dockByName(QStringLiteral("ResultTableForm"))->parent(), base->centerWindow());
    QCOMPARE(base->centerInnerWindow()->leadDock(), wave);
    QVERIFY(!base->dockByName(QStringLiteral("Unknown")));
}

void TestSpectrumUI::emptyMapLeavesItsHostWithoutDocks()
{
    QMap<int, int> builds;
    auto ui = holder(&builds);
    ui->setMode(2);
    QVERIFY(ui->currentUI()->centerWindow()->docks().isEmpty());
    // Limited to direct children because the inner host sits inside the center window, and a
    // recursive search would find its docks too.
    QVERIFY(ui->currentUI()
                ->centerWindow()
                ->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly)
                .isEmpty());
    QCOMPARE(ui->currentUI()->mainWindow()->docks().size(), 2);

    // A second createDocks finds every dock made and creates nothing.
    const int docks = ui->currentUI()->mainWindow()->findChildren<QDockWidget *>().size();
    // The count before and after is recursive from the main host, so a dock added to any of the
    // nested hosts would show up.
    ui->currentUI()->createDocks();
    QCOMPARE(ui->currentUI()->mainWindow()->findChildren<QDockWidget *>().size(), docks);
}

void TestSpectrumUI::showAndCloseByName()
{
    QMap<int, int> builds;
    auto ui = holder(&builds);
    ui->setMode(0);
    BaseUI *base = ui->currentUI();
    // A widget is visible only if its ancestors are shown, so the page must be on screen before
    // the checks below mean anything.
    QVERIFY(showCurrent(*ui));
    QDockWidget *marker = base->dockByName(QStringLiteral("MarkerForm"));

    base->closeWidgetByName(QStringLiteral("MarkerForm"));
    QVERIFY(!marker->isVisible());
    // Unknown names must be ignored, leaving the closed marker dock closed.
    base->showWidgetByName(QStringLiteral("Unknown"));
    base->closeWidgetByName(QStringLiteral("Unknown"));
    QVERIFY(!marker->isVisible());
    base->showWidgetByName(QStringLiteral("MarkerForm"));
    QVERIFY(marker->isVisible());

    base->closeAllDocks();
    // The recursive search reaches the docks of the center and inner hosts as well.
    for (QDockWidget *dock : base->mainWindow()->findChildren<QDockWidget *>())
        QVERIFY(!dock->isVisible());
}

void TestSpectrumUI::shownPageRestoresCurrentDockVisibility()
{
    QMap<int, int> builds;
    auto ui = holder(&builds);
    ui->setMode(3);
    // The cast holds because DemoFactory builds nothing but DemoUI.
    auto *emi = static_cast<DemoUI *>(ui->currentUI());
    ui->setMode(0);
    auto *analysis = static_cast<DemoUI *>(ui->currentUI());
    QVERIFY(showCurrent(*ui));
    // Both interfaces exist, but only the page of mode 0 was shown, so only that one restores, and
    // once.
    QCOMPARE(analysis->visibilityRestores, 1);
    QCOMPARE(emi->visibilityRestores, 0);
}

// A layout changed in one mode comes back after a restart in that mode only.
void TestSpectrumUI::layoutsSurviveCloseAndReopenPerMode()
{
    const QString moved = QStringLiteral("MarkerForm");
    {
        QMap<int, int> builds;
        auto ui = holder(&builds);
        ui->setMode(0);
        MainWindow *page = showCurrent(*ui);
        QVERIFY(page);
        // Moves the dock away from its default right area, which mode 3 still shows below. Both
        // modes use the same dock names, so a mixed-up layout would be noticed.
        page->addDockWidget(Qt::LeftDockWidgetArea, ui->currentUI()->dockByName(moved));
        page->hide();

        ui->setMode(3);
        page = showCurrent(*ui);
        QVERIFY(page);
        QCOMPARE(page->dockWidgetArea(ui->currentUI()->dockByName(moved)), Qt::RightDockWidgetArea);
        page->hide();
    }

    // The first holder is gone at this point, which stands in for a restart. The untouched mode is
    // opened first, so it would reveal a left-hand layout leaking out of mode 0.
    QMap<int, int> builds;
    auto ui = holder(&builds);
    ui->setMode(3);
    MainWindow *page = showCurrent(*ui);
    QVERIFY(page);
    QCOMPARE(page->dockWidgetArea(ui->currentUI()->dockByName(moved)), Qt::RightDockWidgetArea);
    page->hide();

    ui->setMode(0);
    page = showCurrent(*ui);
    QVERIFY(page);
    QCOMPARE(page->dockWidgetArea(ui->currentUI()->dockByName(moved)), Qt::LeftDockWidgetArea);
}

// Set SPECAN_SNAPSHOT_DIR to keep the picture for a look.
void TestSpectrumUI::demoWindowLooksRight()
{
    QMap<int, int> builds;
    auto ui = holder(&builds);
    ui->setMode(3);
    BaseUI *base = ui->currentUI();
    base->mainWindow()->connectStateLabel()->setText(QStringLiteral("未连接"));
    base->mainWindow()->deviceInfoLabel()->setText(QStringLiteral("Demo,SA-1,000123,1.0"));
    base->mainWindow()->protocolIcon()->setStyleSheet(QStringLiteral("background: #3a7bd5;"));
    MainWindow *page = showCurrent(*ui);
    QVERIFY(page);
    // Docks can still be settling after the window is exposed, so this polls until the inner host
    // has a usable width.
    QTRY_VERIFY(base->centerInnerWindow()->width() > 200);

    // Rendered into an image with alpha: a grab keeps no alpha where the
    // platform's window format has none, and the rounded corners would vanish.
    QImage picture(page->size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Clearing it makes a corner that nothing paints read as
    // alpha 0.
    picture.fill(Qt::transparent);
    page->render(&picture);
    const QByteArray dir = qgetenv("SPECAN_SNAPSHOT_DIR");
    if (!dir.isEmpty())
        picture.save(QString::fromLocal8Bit(dir) + QStringLiteral("/demo_mode3.png"));

    // The three hosts nest: right docks of the main host, the bottom dock of
    // the center host, the waveform on the left of the inner host.
    const QRect wave = base->dockByName(QStringLiteral("WaveForm"))->geometry();
    const QRect meters = base->dockByName(QStringLiteral("MetersForm"))->geometry();
    // Both rectangles are relative to the inner host, so they compare directly. The points below
    // come from different hosts and are first mapped to the page.
    QVERIFY(wave.right() < meters.left());
    // Clear of the panel's centred name.
    const QPoint waveOnPage =
        base->dockByName(QStringLiteral("WaveForm"))->mapTo(page, QPoint(10, wave.height() - 10));
    const QPoint tableOnPage =
        base->dockByName(QStringLiteral("ResultTableForm"))->mapTo(page, QPoint(5, 5));
    const QPoint markerOnPage =
        base->dockByName(QStringLiteral("MarkerForm"))->mapTo(page, QPoint(5, 5));
    QVERIFY(waveOnPage.y() < tableOnPage.y());
    QVERIFY(waveOnPage.x() < markerOnPage.x());
    QVERIFY(tableOnPage.x() < markerOnPage.x());
    QVERIFY(page->statusBar()->geometry().top() > tableOnPage.y());

    QCOMPARE(picture.pixelColor(waveOnPage), QColor(20, 30, 40));
    // Pixel indexes end one before the size: a page of 1000 by 640 has its last pixel at 999, 639.
    const int bottom = picture.height() - 1;
    const int right = picture.width() - 1;
    // Only the bottom corners are cut away; the top corners and the middle of the bottom edge must
    // be opaque.
    QCOMPARE(picture.pixelColor(0, bottom).alpha(), 0);
    QCOMPARE(picture.pixelColor(right, bottom).alpha(), 0);
    QCOMPARE(picture.pixelColor(0, 0).alpha(), 255);
    QCOMPARE(picture.pixelColor(right, 0).alpha(), 255);
    QCOMPARE(picture.pixelColor(picture.width() / 2, bottom).alpha(), 255);
    // The status texts stay clear of the rounded corner.
    QVERIFY(base->mainWindow()->deviceInfoLabel()->mapTo(page, QPoint(0, 0)).x() +
                base->mainWindow()->deviceInfoLabel()->width() <=
            right - MainWindow::cornerRadius / 2);
}

QTEST_MAIN(TestSpectrumUI)
#include "tst_spectrumui.moc"
