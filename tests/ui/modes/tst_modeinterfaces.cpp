/*
 * Runs Qt tests on the per-mode user interfaces: which docks sit in which of three nested host
 * windows, how they are titled, shown, hidden and laid out, and how they are torn down. Interfaces
 * are built either directly or through a SpectrumUI holder that asks a factory for them. Both ways
 * rely on init() having put a display fixture and an empty settings directory in place, and on
 * cleanup() removing them again. Tests that check geometry or focus show the page first and wait
 * for the window system, since neither is settled before that.
 */
#include "ui/display/displayfixture.h"

#include "core/platform/settingsstore.h"

#include "emi/emimeasure.h"
#include "emi/emimeterconfig.h"
#include "ui/frame/docks/centerinnerwindow.h"
#include "ui/frame/docks/centerwindow.h"
#include "ui/frame/docks/mainwindow.h"
#include "ui/frame/docks/spectrumui.h"
#include "ui/widgets/lineedit.h"
#include "ui/modes/analyseui.h"
#include "ui/modes/emiui.h"
#include "ui/modes/modeinterfacefactory.h"
#include "ui/modes/modulationui.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Keeps the order of docks(), and callers compare the whole list, so an extra, missing or
// reordered dock fails the test.
QStringList modeinterfacesDockNames(const WindowBase *host)
{
    QStringList names;
    for (const QDockWidget *dock : host->docks())
        names << dock->objectName();
    return names;
}

// Reads isHidden() rather than isVisible(): a dock in a page that was never shown is not visible,
// yet counts as shown here unless it was hidden itself. An unknown name gives false, the same
// answer as a hidden dock.
bool dockShown(BaseUI *ui, const QString &name)
{
    QDockWidget *dock = ui->dockByName(name);
    return dock && !dock->isHidden();
}

// Stands in for a loaded translation by prefixing source texts of one context with "EN:", so a
// test can tell a retranslated title from an untouched one.
class ModeinterfacesMarkingTranslator : public QTranslator
{
public:
    // Keeps the pointer without copying, so the context must outlive the translator; the tests
    // pass string literals.
    explicit ModeinterfacesMarkingTranslator(const char *context) : m_context(context) {}
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no match, so texts of other contexts
        // fall through to the next translator or to the source text.
        if (qstrcmp(context, m_context) != 0)
            return QString();
        return QStringLiteral("EN:") + QString::fromUtf8(source);
    }
    // The base class reports itself empty while no translation file is loaded, and
    // installTranslator() then skips announcing a language change.
    bool isEmpty() const override { return false; }

private:
    const char *m_context;
};

// Counts every commit of every value editor of an interface, and whether it
// came while the interface was being torn down.
struct CommitWatch
{
    // Commits during teardown count in both totals, so commitsWhileDestroying never exceeds
    // commits.
    int commits = 0;
    int commitsWhileDestroying = 0;
    bool destroying = false;

    // Finds editors at any depth, but only those that exist at the time of the call. The
    // connections capture this object, so it has to outlive the last signal of the watched
    // editors; a second call on the same page would count each commit twice.
    void watch(QWidget *page)
    {
        for (LineEdit *edit : page->findChildren<LineEdit *>())
            QObject::connect(edit, &LineEdit::returnPressed, qApp, [this] {
                ++commits;
                if (destroying)
                    ++commitsWhileDestroying;
            });
    }
};
} // namespace

// Qt Test runs each private slot as a test, except init(), cleanup() and the _data slots. A _data
// slot feeds its rows to the test of the same name, and init() and cleanup() run around every row.
class TestModeInterfaces : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emiDocksSitInTheirHostsUnderTheirNames();
    void emiDockTitles_data();
    void emiDockTitles();
    void emiMetersDockFollowsTheMeterConfiguration();
    void emiTableDocksReturnWhenThePageIsShown();
    void modulationDocks();
    void factoryBuildsEachModeOnce_data();
    void factoryBuildsEachModeOnce();
    void destroyedWithAFocusedEditor_data();
    void destroyedWithAFocusedEditor();
    void panelDeletedWithAFocusedEditor_data();
    void panelDeletedWithAFocusedEditor();
    void pagesLookRight_data();
    void pagesLookRight();

private:
    std::unique_ptr<DisplayFixture> fixture;
    // The hosts save and restore their layouts; each test starts from none.
    std::unique_ptr<QTemporaryDir> settingsDir;
};

void TestModeInterfaces::init()
{
    // The settings path moves to the new directory before the fixture exists, so nothing built
    // afterwards picks up a layout left by an earlier test.
    settingsDir = std::make_unique<QTemporaryDir>();
    SettingsStore::setFilePath(settingsDir->filePath(QStringLiteral("Setting.ini")));
    fixture = std::make_unique<DisplayFixture>();
    // EMI is entered and left again, so tests start with both the hub and Setting on Spectrum.
    fixture->switchToEmi();
    fixture->hub->switchMode(SysModeVariant::Spectrum);
    Setting::setCurrentMode(SysModeVariant(SysModeVariant::Spectrum));
}

void TestModeInterfaces::cleanup()
{
    // factoryBuildsEachModeOnce() registers a factory that lives on its stack. Clearing it here
    // also covers a test that returned early on a failed check.
    SpectrumUI::setDefaultFactory(nullptr);
    // Reverse order of init(): the fixture goes while the settings path still points into the
    // temporary directory, and the directory is deleted last.
    fixture.reset();
    SettingsStore::setFilePath(QString());
    settingsDir.reset();
}

void TestModeInterfaces::emiDocksSitInTheirHostsUnderTheirNames()
{
    EMIUI ui;
    QCOMPARE(modeinterfacesDockNames(ui.mainWindow()),
             (QStringList{"EMIMeasurementsFormDock", "EMISettingsFormDock"}));
    QCOMPARE(modeinterfacesDockNames(ui.centerWindow()),
             (QStringList{"EMIAntennaFormDock", "EMICISPRListFormDock", "EMILimitFormDock",
                          "EMISignalListFormDock"}));
    QCOMPARE(modeinterfacesDockNames(ui.centerInnerWindow()), (QStringList{"EMIMetersFormDock", "WaveFormDock"}));
    QVERIFY(!ui.centerInnerWindow()->isTabbedLayout());
    for (const WindowBase *host : std::initializer_list<const WindowBase *>{
             ui.mainWindow(), ui.centerWindow(), ui.centerInnerWindow()}) {
        // Ties the two naming schemes together: a form called WaveForm sits in a dock called
        // WaveFormDock. dockByName() is given the form's name, while the host lists hold the
        // dock's.
        for (QDockWidget *dock : host->docks())
            QCOMPARE(dock->widget()->objectName() + QStringLiteral("Dock"), dock->objectName());
    }
    QCOMPARE(ui.currentWaveForm()->metaObject()->className(), "EMIWaveForm");

    // The display leads: its dock on the left, the meters beside it.
    ui.mainWindow()->resize(1200, 800);
    ui.mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui.mainWindow(), 10000));
    // Exposure does not mean the nested hosts have their final size, so the width is polled before
    // positions are compared.
    QTRY_VERIFY_WITH_TIMEOUT(ui.centerInnerWindow()->width() > 300, 10000);
    QDockWidget *wave = ui.dockByName(QStringLiteral("WaveForm"));
    QDockWidget *meters = ui.dockByName(QStringLiteral("EMIMetersForm"));
    QCOMPARE(ui.centerInnerWindow()->dockWidgetArea(wave), Qt::LeftDockWidgetArea);
    // Both docks belong to the same inner host, so their geometries share one coordinate system
    // and can be compared directly.
    QVERIFY(wave->geometry().right() < meters->geometry().left());
}

// Titles are the untranslated source texts. An empty title marks a dock that must stay untitled
// after retranslation too.
void TestModeInterfaces::emiDockTitles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::newRow("settings") << "EMISettingsForm"
                              << "EMI设置";
    QTest::newRow("measurements") << "EMIMeasurementsForm"
                                  << "EMI测量";
    QTest::newRow("antenna") << "EMIAntennaForm"
                             << "天线配置";
    QTest::newRow("CISPR bands") << "EMICISPRListForm"
                                 << "CISPR频段";
    QTest::newRow("limits") << "EMILimitForm"
                            << "Limit";
    QTest::newRow("signal list") << "EMISignalListForm"
                                 << "信号表";
    QTest::newRow("display, untitled") << "WaveForm"
                                       << "";
    QTest::newRow("meters, untitled") << "EMIMetersForm"
                                      << "";
}

// Checks the title twice, first as built and then after retranslateDocks() under the marking
// translator: "EMI设置" has to become "EN:EMI设置".
void TestModeInterfaces::emiDockTitles()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    EMIUI ui;
    QDockWidget *dock = ui.dockByName(name);
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), title);
    ModeinterfacesMarkingTranslator marking("EMIUI");
    QCoreApplication::installTranslator(&marking);
    ui.retranslateDocks();
    // Removed before the comparison, because a failing QCOMPARE leaves the function at once. No
    // event loop runs in between, so the title compared is the one retranslateDocks() set.
    QCoreApplication::removeTranslator(&marking);
    // An untitled dock must stay empty rather than turn into a bare "EN:".
    QCOMPARE(dock->windowTitle(), title.isEmpty() ? title : QStringLiteral("EN:") + title);
}

// Drives the meter configuration directly and watches the dock follow. The page is never shown,
// which works because dockShown() looks only at the dock's own hidden state.
void TestModeInterfaces::emiMetersDockFollowsTheMeterConfiguration()
{
    EMIUI ui;
    const QString meters = QStringLiteral("EMIMetersForm");
    QVERIFY(dockShown(&ui, meters));
    // The mode is tested before it is dereferenced, so a hub without EMI fails the next check
    // instead of crashing.
    EMIMeterConfig *config =
        fixture->hub->emiMode() ? DisplayHub::emiMode()->emiMeasure()->meterConfig() : nullptr;
    QVERIFY(config);
    config->closeAllMeter();
    QVERIFY(!dockShown(&ui, meters));
    config->meterSwitchSlot(true);
    QVERIFY(dockShown(&ui, meters));
    // The table docks do not follow it.
    config->closeAllMeter();
    // Checked with all meters closed, the state that hides the meters dock.
    QVERIFY(dockShown(&ui, QStringLiteral("EMISignalListForm")));
}

void TestModeInterfaces::emiTableDocksReturnWhenThePageIsShown()
{
    // The holder takes ownership of this factory, so no default factory needs to be installed.
    SpectrumUI holder(std::make_unique<ModeInterfaceFactory>());
    holder.setMode(SysModeVariant::EMI);
    BaseUI *ui = holder.currentUI();
    QVERIFY(qobject_cast<EMIUI *>(ui));
    MainWindow *page = ui->mainWindow();
    page->resize(1200, 800);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page, 10000));
    // Hidden while in view, so the layout saved on hiding keeps them hidden.
    const QStringList tables = {"EMIAntennaForm", "EMICISPRListForm", "EMILimitForm",
                                "EMISignalListForm"};
    for (const QString &name : tables)
        ui->closeWidgetByName(name);
    // Serves as the control: it is closed the same way as the tables, but must still be hidden
    // after the page returns.
    ui->closeWidgetByName(QStringLiteral("EMISettingsForm"));
    page->hide();

    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page, 10000));
    for (const QString &name : tables)
        QVERIFY2(dockShown(ui, name), qPrintable(name));
    // Only the tables come back on their own.
    QVERIFY(!dockShown(ui, QStringLiteral("EMISettingsForm")));
}

void TestModeInterfaces::modulationDocks()
{
    ModulationUI ui;
    QCOMPARE(modeinterfacesDockNames(ui.mainWindow()), QStringList{"ModulationSettingsFormDock"});
    QVERIFY(ui.centerWindow()->docks().isEmpty());
    QCOMPARE(modeinterfacesDockNames(ui.centerInnerWindow()), QStringList{"ModulationFormDock"});
    QCOMPARE(ui.dockByName(QStringLiteral("ModulationSettingsForm"))->windowTitle(),
             QStringLiteral("调制测量"));
    QVERIFY(ui.dockByName(QStringLiteral("ModulationForm"))->windowTitle().isEmpty());
    QCOMPARE(ui.currentWaveForm(), ui.dockByName(QStringLiteral("ModulationForm"))->widget());

    ModeinterfacesMarkingTranslator marking("ModulationUI");
    QCoreApplication::installTranslator(&marking);
    ui.retranslateDocks();
    QCoreApplication::removeTranslator(&marking);
    QCOMPARE(ui.dockByName(QStringLiteral("ModulationSettingsForm"))->windowTitle(),
             QStringLiteral("EN:调制测量"));

    // The display fills the inner host; the middle host shows no dock.
    ui.mainWindow()->resize(1200, 800);
    ui.mainWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui.mainWindow(), 10000));
    QWidget *display = ui.currentWaveForm();
    // Allows for less than 30 pixels of difference in width: in a host 800 wide, the display
    // passes from 771 on.
    QTRY_VERIFY_WITH_TIMEOUT(display->width() > ui.centerInnerWindow()->width() - 30, 10000);
    QVERIFY(display->height() > ui.centerInnerWindow()->height() - 60);
}

void TestModeInterfaces::factoryBuildsEachModeOnce_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("className");
    QTest::newRow("analysis") << int(SysModeVariant::Spectrum) << "AnalyseUI";
    QTest::newRow("demodulation") << int(SysModeVariant::Modulation) << "ModulationUI";
    QTest::newRow("EMI") << int(SysModeVariant::EMI) << "EMIUI";
}

void TestModeInterfaces::factoryBuildsEachModeOnce()
{
    QFETCH(int, mode);
    QFETCH(QString, className);
    // The application installs the factory once; a holder without its own uses it.
    ModeInterfaceFactory factory;
    SpectrumUI::setDefaultFactory(&factory);
    SpectrumUI holder;
    holder.setMode(mode);
    BaseUI *built = holder.currentUI();
    QVERIFY(built);
    QCOMPARE(QString::fromLatin1(built->metaObject()->className()), className);
    // Being a child of the holder, the interface is deleted along with it.
    QCOMPARE(built->parent(), &holder);
    // Mode 1 must leave the current interface in place rather than replace or clear it.
    holder.setMode(1);
    QCOMPARE(holder.currentUI(), built);
    // Picks a detour that differs from the row's mode: 3 for mode 0, otherwise 0. Coming back must
    // yield the same object, not a new one.
    holder.setMode(mode == 0 ? 3 : 0);
    holder.setMode(mode);
    QCOMPARE(holder.currentUI(), built);
    // A mode the factory does not build gives null.
    QCOMPARE(factory.create(4, &holder), nullptr);
}

void TestModeInterfaces::destroyedWithAFocusedEditor_data()
{
    // Panels are named by their form, without the "Dock" suffix, as dockByName() expects.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("panel");
    QTest::newRow("analysis") << int(SysModeVariant::Spectrum) << "SweepSettingsForm";
    QTest::newRow("demodulation") << int(SysModeVariant::Modulation) << "ModulationSettingsForm";
    QTest::newRow("EMI") << int(SysModeVariant::EMI) << "EMISettingsForm";
}

// An editor that loses the focus commits its text. Tearing a page down moves
// the focus from editor to editor; none of those commits may leave a panel
// that is being destroyed, or they reach models and panels half gone.
void TestModeInterfaces::destroyedWithAFocusedEditor()
{
    QFETCH(int, mode);
    QFETCH(QString, panel);
    // Held by pointer so the test can destroy the whole interface at a chosen moment and count
    // commits while that happens.
    auto holder = std::make_unique<SpectrumUI>(std::make_unique<ModeInterfaceFactory>());
    holder->setMode(mode);
    BaseUI *ui = holder->currentUI();
    QVERIFY(ui);
    MainWindow *page = ui->mainWindow();
    page->resize(1200, 800);
    page->show();
    // A widget gets the keyboard focus only in an active window, so the focus checks below depend
    // on this.
    QApplication::setActiveWindow(page);
    QVERIFY(QTest::qWaitForWindowActive(page, 10000));

    QDockWidget *dock = ui->dockByName(panel);
    QVERIFY(dock && dock->widget());
    const QList<LineEdit *> editors = dock->widget()->findChildren<LineEdit *>();
    QVERIFY2(editors.size() >= 2, "the panel needs editors the focus can move between");
    editors.first()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editors.first()->hasFocus(), 10000);

    // Connected only after the first editor has the focus, so the count starts at zero and the
    // next move must bring it to exactly 1.
    CommitWatch watch;
    watch.watch(page);
    // While alive, a focus change does commit: the watch sees it.
    editors.at(1)->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editors.at(1)->hasFocus(), 10000);
    // Without this check, the zero expected below could also come from a watch that sees nothing.
    QCOMPARE(watch.commits, 1);

    watch.destroying = true;
    // The second editor still holds the focus here, so deleting the page forces the focus to move
    // during destruction.
    holder.reset();
    QCOMPARE(watch.commitsWhileDestroying, 0);
}

void TestModeInterfaces::panelDeletedWithAFocusedEditor_data()
{
    destroyedWithAFocusedEditor_data();
}

// The same for a panel that goes on its own while its page stays.
void TestModeInterfaces::panelDeletedWithAFocusedEditor()
{
    QFETCH(int, mode);
    QFETCH(QString, panel);
    SpectrumUI holder(std::make_unique<ModeInterfaceFactory>());
    holder.setMode(mode);
    BaseUI *ui = holder.currentUI();
    MainWindow *page = ui->mainWindow();
    page->resize(1200, 800);
    page->show();
    QApplication::setActiveWindow(page);
    QVERIFY(QTest::qWaitForWindowActive(page, 10000));

    QWidget *form = ui->dockByName(panel)->widget();
    const QList<LineEdit *> editors = form->findChildren<LineEdit *>();
    QVERIFY(editors.size() >= 2);
    editors.last()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editors.last()->hasFocus(), 10000);
    CommitWatch watch;
    // Watches just the form, since the page's other editors stay alive and are not under test.
    watch.watch(form);
    watch.destroying = true;
    // Deleting the form directly is fine for its dock: a destroyed widget removes itself from its
    // parent, so the page does not delete it again later.
    delete form;
    QCOMPARE(watch.commitsWhileDestroying, 0);
}

void TestModeInterfaces::pagesLookRight_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("file");
    QTest::newRow("analysis") << int(SysModeVariant::Spectrum) << "mode-analysis.png";
    QTest::newRow("demodulation") << int(SysModeVariant::Modulation) << "mode-demodulation.png";
    QTest::newRow("EMI") << int(SysModeVariant::EMI) << "mode-emi.png";
}

// SPECAN_SHOTS_DIR keeps the pictures for a look.
void TestModeInterfaces::pagesLookRight()
{
    QFETCH(int, mode);
    QFETCH(QString, file);
    SpectrumUI holder(std::make_unique<ModeInterfaceFactory>());
    holder.setMode(mode);
    BaseUI *ui = holder.currentUI();
    MainWindow *page = ui->mainWindow();
    // Sets a fixed text so the label reads the same in the pictures.
    page->connectStateLabel()->setText(QStringLiteral("未连接"));
    page->resize(1280, 800);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page, 10000));
    QWidget *display = ui->currentWaveForm();
    QTRY_VERIFY_WITH_TIMEOUT(display->isVisible() && display->width() > 400, 10000);

    // Grabbed and saved before the position checks, so a picture is there to look at even when one
    // of them fails.
    const QImage picture = page->grab().toImage();
    const QString folder = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    // With the variable unset or empty, nothing is written and only the layout is checked.
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        QVERIFY(picture.save(folder + QLatin1Char('/') + file));
    }

    // The display takes the upper left of the page; the settings docks sit
    // on its right.
    const QRect onPage(display->mapTo(page, QPoint()), display->size());
    // On the 1280 by 800 page, the display's corner must lie left of 320 and above 200. The
    // position was mapped to the page because the display sits inside nested hosts.
    QVERIFY(onPage.left() < page->width() / 4);
    QVERIFY(onPage.top() < page->height() / 4);
    // The first dock in the page's own list; for EMI that is EMIMeasurementsFormDock, by the order
    // checked in the first test.
    QDockWidget *settings = page->docks().first();
    QVERIFY(settings->isVisible());
    // QRect::right() is left + width - 1, so a dock starting on the display's last pixel column
    // still passes.
    QVERIFY2(settings->geometry().left() >= onPage.right(), qPrintable(settings->objectName()));
}

QTEST_MAIN(TestModeInterfaces)
#include "tst_modeinterfaces.moc"
