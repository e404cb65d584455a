/*
 * Drives CustomMenu through its actions and slots and checks what comes out: signals, recorded
 * calls, dialog requests, messages and stored settings. The fakes for the application services and
 * the file dialogs register themselves when built and stand between the menu and the rest of the
 * program, so a triggered action ends in a list that the test can compare. Each data row gets its
 * own menu, fakes and settings file from init(), and cleanup() takes them down with the menu
 * first. A test therefore sets the fakes' answers, triggers an entry, then reads the lists and the
 * settings. Menus are addressed by index: 0 device, 1 file, 2 edit, 3 mode, 4 help.
 */
#include "core/platform/settingsstore.h"
#include "core/widgets/filedialogsink.h"
#include "hub/spectrum.h"
#include "link/worker/devicecontroller.h"
#include "support/recordingmessagesink.h"
#include "ui/frame/menu/applicationservices.h"
#include "ui/frame/menu/custommenu.h"
#include "ui/frame/menu/drivertool.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {

// Records what the menus ask of the application object.
class FakeServices : public ApplicationServices
{
public:
    // Registration lasts exactly as long as the object, so the fake has to be built before code
    // that calls the services and destroyed after it.
    FakeServices() { install(this); }
    ~FakeServices() override { install(nullptr); }

    Spectrum *spectrum() override { return hub; }
    bool isDeviceConnected() override { return connected; }
    int currentSystemMode() override { return mode; }
    void disconnectDevice() override { ++disconnects; }
    // Recorded as plain integers so that tests can compare with literal lists. The call does not
    // change `mode`, so the fake keeps reporting the mode that the test set.
    void switchMode(SysModeVariant::ModeType newMode) override { switches << int(newMode); }
    void loadLanguage(int index) override { languages << index; }
    // The text arrives as a callable and is evaluated here, so the list holds the wording of the
    // language active at the moment of the call.
    void showStatusMessage(StatusText text, int ms) override { status << qMakePair(text(), ms); }
    // No file is written. The menu learns success or failure from the returned flag alone, which
    // the test sets through `reportWritten`.
    bool createEmiReport(const QString &path) override
    {
        reports << path;
        return reportWritten;
    }

    // Not owned. A test that points this at a local hub sets it back to null before that hub goes
    // out of scope.
    Spectrum *hub = nullptr;
    bool connected = false;
    // Numbers as the mode tests use them: 0 sweep, 2 modulation, 3 EMI.
    int mode = 0;
    bool reportWritten = true;
    int disconnects = 0;
    QList<int> switches;
    QList<int> languages;
    QList<QPair<QString, int>> status;
    QStringList reports;
};

// One recorded call of a file dialog. For a save dialog `folder` is more than a folder: it carries
// the proposed file name too, such as ".../Log20260101_120000".
struct DialogRequest
{
    QString kind;
    QString caption;
    QString folder;
    QString filter;
};

// Answers every file dialog with the prepared path (empty: cancelled).
class FakeDialogs : public FileDialogSink
{
public:
    FakeDialogs() { install(this); }
    ~FakeDialogs() override { install(nullptr); }

    QString saveFileName(const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        // The request is recorded even when the answer means cancelled, so tests can check how a
        // dialog was asked without accepting it. The answer goes back unchanged; a missing suffix
        // is added outside this override.
        requests << DialogRequest{QStringLiteral("save"), caption, folder, filter};
        return answer;
    }
    QString openFileName(const QString &caption, const QString &folder,
                         const QString &filter) override
    {
        requests << DialogRequest{QStringLiteral("open"), caption, folder, filter};
        return answer;
    }

    // Stays in force for all later dialogs until a test changes it. Left unset it is empty, so a
    // test that prepares nothing cancels its dialogs.
    QString answer;
    QList<DialogRequest> requests;
};

// Every text of the menus' context in "English": its source with a prefix.
class PrefixTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded file counts as empty, and installing an empty one sends no
    // LanguageChange event. Returning false here is what makes the installation trigger a
    // retranslation.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override
    {
        // A null string tells Qt that there is no translation here, so texts of other contexts
        // keep their source wording.
        if (qstrcmp(context, "CustomMenu") != 0)
            return QString();
        return QStringLiteral("EN:") + QString::fromUtf8(sourceText);
    }
};

// Date and time as eight digits, an underscore and six digits, for example 20260101_120000. It has
// no anchors; each test puts "^" and "$" around the whole expression it builds.
const QString stampPattern = QStringLiteral("\\d{8}_\\d{6}");

// A value that was never written comes back as an empty string, which is how the tests recognise
// that nothing was remembered.
QString setting(const char *group, const char *key)
{
    return SettingsStore::read(QString::fromLatin1(group), QString::fromLatin1(key)).toString();
}

// A path of exactly `length` characters below `root`, in folders short
// enough for any file system.
QString pathOfLength(const QString &root, int length)
{
    // `length` has to exceed the length of `root`; otherwise the loop does not run and `root`
    // comes back unchanged.
    QString path = root;
    while (path.size() < length) {
        // One character is set aside for the slash. With a root of 20 characters and a length of
        // 299 the rounds give 121, 222 and 299 characters, the last folder having 76 letters. If
        // just one character is missing, `left` is 0 and the path ends in a slash.
        const int left = length - path.size() - 1;
        path += QLatin1Char('/') + QString(qMin(left, 100), QLatin1Char('d'));
    }
    return path;
}

} // namespace

// Qt Test finds the tests as private slots and runs them in declaration order. A slot ending in
// `_data` fills the table for the test of the same name, which then runs once per row.
class TestCustomMenu : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before and cleanup() after each row of a test, not just once per
    // function, so rows cannot see each other's recorded requests or settings.
    void init();
    void cleanup();

    void entriesInOrder_data();
    void entriesInOrder();
    void actionKeysTextsAndState_data();
    void actionKeysTextsAndState();
    void disabledEntriesDoNothing();
    void languageEntriesLoadTheLanguage_data();
    void languageEntriesLoadTheLanguage();
    void modeEntriesSwitchOnlyToAnotherMode_data();
    void modeEntriesSwitchOnlyToAnotherMode();
    void editEntriesEmitTheirSignals_data();
    void editEntriesEmitTheirSignals();
    void deviceEntriesReachTheApplication();
    void longPathsAreRefused_data();
    void longPathsAreRefused();
    void logWithoutReadyInstrumentKeepsTheFolder();
    void imageEntriesRememberTheirFolder_data();
    void imageEntriesRememberTheirFolder();
    void aNameWithoutSuffixGetsTheFiltersSuffix_data();
    void aNameWithoutSuffixGetsTheFiltersSuffix();
    void aFailedPictureRemembersNoFolder();
    void filterSuffix_data();
    void filterSuffix();
    void presetEntriesAskWithTheirDialog_data();
    void presetEntriesAskWithTheirDialog();
    void quickSaveNamesTheFileAfterTheTime_data();
    void quickSaveNamesTheFileAfterTheTime();
    void emiReport_data();
    void emiReport();
    void driverEntries_data();
    void driverEntries();
    void aboutBox();
    void languageChangeRetranslates();
    void popupOpensTheMenuAtThePoint();

private:
    // Created anew in init() and deleted in cleanup(). Plain pointers keep the order of
    // destruction explicit there.
    QTemporaryDir *m_dir = nullptr;
    FakeServices *m_services = nullptr;
    FakeDialogs *m_dialogs = nullptr;
    RecordingMessageSink *m_messages = nullptr;
    CustomMenu *m_menu = nullptr;
};

void TestCustomMenu::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Set before the menu is built, so that its settings go to a file in the temporary folder.
    // Each row thus starts with nothing remembered and the user's own settings stay untouched.
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("Setting.ini")));
    m_services = new FakeServices;
    m_dialogs = new FakeDialogs;
    m_messages = new RecordingMessageSink;
    // Comes last because the fakes have to be registered before the menu can use them.
    m_menu = new CustomMenu;
}

void TestCustomMenu::cleanup()
{
    // The reverse of the order in init(): the menu goes while the services, dialogs and message
    // sink are still there to be called. The temporary folder is removed last, together with the
    // settings file and whatever a test wrote into it.
    delete m_menu;
    delete m_messages;
    delete m_dialogs;
    delete m_services;
    delete m_dir;
}

void TestCustomMenu::entriesInOrder_data()
{
    // The index is the menu's position, and the entries are the object names of its actions from
    // top to bottom.
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("entries");
    // "|" is a separator.
    QTest::newRow("device") << 0
                            << QStringList{"getDeviceLog", "manageDevices", "disconnect",
                                           "installDriver", "uninstallDriver"};
    QTest::newRow("file") << 1
                          << QStringList{"loadConfig", "saveConfig", "|", "saveImage",
                                         "saveWhiteBg", "quickSave", "|", "creatorMeasReport"};
    QTest::newRow("edit") << 2
                          << QStringList{"defaultLayout", "hidePanels", "showPanels", "language"};
    QTest::newRow("mode") << 3
                          << QStringList{"sweep", "realtime", "zeroSpan", "modulation",
                                         "demodulation", "emi"};
    QTest::newRow("help") << 4 << QStringList{"about"};
}

void TestCustomMenu::entriesInOrder()
{
    QFETCH(int, index);
    QFETCH(QStringList, entries);
    QStringList shown;
    for (QAction *action : m_menu->menu(index)->actions())
        shown << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    // Compared before sorting, since this is the check of the visible order, separators included.
    QCOMPARE(shown, entries);
    // The map of a menu holds its own keys only.
    QStringList keys = entries;
    // removeAll() is needed because the file menu has two separators. The keys are then sorted
    // because actionKeys() is expected in alphabetical order: for the file menu creatorMeasReport,
    // loadConfig, quickSave, saveConfig, saveImage, saveWhiteBg.
    keys.removeAll(QStringLiteral("|"));
    keys.sort();
    QCOMPARE(m_menu->actionKeys(index), keys);
    // The mode entries are included here: the menu does not mark the current mode with a check.
    for (QAction *action : m_menu->menu(index)->actions())
        QVERIFY(!action->isCheckable());
}

void TestCustomMenu::actionKeysTextsAndState_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    // Has to be a QString column: Qt Test turns the literals below into QString from UTF-8, which
    // keeps the Chinese source texts intact.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("getDeviceLog") << 0 << "getDeviceLog" << "获取设备日志..." << true;
    QTest::newRow("manageDevices") << 0 << "manageDevices" << "设备管理..." << true;
    QTest::newRow("disconnect") << 0 << "disconnect" << "断开连接" << true;
    QTest::newRow("installDriver") << 0 << "installDriver" << "安装驱动程序" << true;
    QTest::newRow("uninstallDriver") << 0 << "uninstallDriver" << "卸载驱动程序" << true;
    QTest::newRow("loadConfig") << 1 << "loadConfig" << "加载用户配置..." << true;
    QTest::newRow("saveConfig") << 1 << "saveConfig" << "保存用户配置..." << true;
    QTest::newRow("saveImage") << 1 << "saveImage" << "保存为图片..." << true;
    QTest::newRow("saveWhiteBg") << 1 << "saveWhiteBg" << "保存为图片(以白色为底)..." << true;
    QTest::newRow("quickSave") << 1 << "quickSave" << "快速保存图片" << true;
    QTest::newRow("creatorMeasReport") << 1 << "creatorMeasReport" << "生成EMI测试报告" << true;
    QTest::newRow("defaultLayout") << 2 << "defaultLayout" << "默认布局" << true;
    QTest::newRow("hidePanels") << 2 << "hidePanels" << "隐藏控制面板" << true;
    QTest::newRow("showPanels") << 2 << "showPanels" << "显示控制面板" << true;
    QTest::newRow("language") << 2 << "language" << "语言" << true;
    QTest::newRow("sweep") << 3 << "sweep" << "扫描" << true;
    // Real-time, zero span and demodulation are the three disabled entries.
    // disabledEntriesDoNothing() names the same keys, so enabling one means changing both tests.
    QTest::newRow("realtime") << 3 << "realtime" << "实时" << false;
    QTest::newRow("zeroSpan") << 3 << "zeroSpan" << "零扫宽" << false;
    QTest::newRow("modulation") << 3 << "modulation" << "调制分析" << true;
    QTest::newRow("demodulation") << 3 << "demodulation" << "模拟解调" << false;
    QTest::newRow("emi") << 3 << "emi" << "EMI" << true;
    QTest::newRow("about") << 4 << "about" << "关于Kelvanor" << true;
}

void TestCustomMenu::actionKeysTextsAndState()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QAction *action = m_menu->action(index, key);
    // An unknown key has to end the test here, before the pointer is used below.
    QVERIFY(action);
    QCOMPARE(action->text(), text);
    // The fake reports no connected device in this test, so the rows also fix that "disconnect" is
    // enabled without a connection.
    QCOMPARE(action->isEnabled(), enabled);
    // For an action this means that it is not hidden; the menu itself need not be open.
    QVERIFY(action->isVisible());
}

void TestCustomMenu::disabledEntriesDoNothing()
{
    // Connected and in EMI mode, so a missing connection or an already active mode cannot be the
    // reason why no switch is requested.
    m_services->connected = true;
    m_services->mode = 3;
    for (const char *key : {"realtime", "zeroSpan", "demodulation"})
        m_menu->action(3, QString::fromLatin1(key))->trigger();
    // A disabled QAction emits nothing when triggered, so the loop above never reaches the slots.
    // Calling them directly shows that they do nothing by themselves either.
    m_menu->realTimeSlot();
    m_menu->zeroSpanSlot();
    m_menu->demodulationSlot();
    QVERIFY(m_services->switches.isEmpty());
    QVERIFY(m_messages->requests.isEmpty());
    QVERIFY(m_dialogs->requests.isEmpty());
}

void TestCustomMenu::languageEntriesLoadTheLanguage_data()
{
    QTest::addColumn<QString>("entry");
    // The number passed to loadLanguage(), which is not the position in the submenu: Spanish is
    // the seventh entry but has number 8, because 6 and 7 belong to Japanese and Korean.
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << "中文" << 0;
    QTest::newRow("English") << "English" << 1;
    QTest::newRow("German") << "Deutsch" << 2;
    QTest::newRow("Italian") << "Italiano" << 3;
    QTest::newRow("French") << "Français" << 4;
    QTest::newRow("Russian") << "Русский" << 5;
    QTest::newRow("Spanish") << "Español" << 8;
}

void TestCustomMenu::languageEntriesLoadTheLanguage()
{
    QFETCH(QString, entry);
    QFETCH(int, language);
    QMenu *languages = m_menu->languageMenu();
    // The "language" entry of the edit menu opens this submenu, so the two accessors have to agree
    // on the same object.
    QCOMPARE(m_menu->action(2, QStringLiteral("language"))->menu(), languages);
    QCOMPARE(languages->actions().size(), 7);
    QAction *found = nullptr;
    // Looked up by the visible text, because each language is listed under its own name whatever
    // the interface language.
    for (QAction *action : languages->actions()) {
        if (action->text() == entry)
            found = action;
    }
    QVERIFY(found);
    found->trigger();
    QCOMPARE(m_services->languages, QList<int>{language});

    // Japanese and Korean only through their slots.
    m_menu->japaneseSlot();
    m_menu->koreanSlot();
    // The list still holds the first request. For the German row it is therefore 2, 6, 7.
    QCOMPARE(m_services->languages, (QList<int>{language, 6, 7}));
}

void TestCustomMenu::modeEntriesSwitchOnlyToAnotherMode_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("key");
    // An empty list means that the entry noticed that its mode is already active and asked for
    // nothing. From EMI (3), for example, "sweep" requests 0, while from sweep (0) it requests
    // nothing.
    QTest::addColumn<QList<int>>("switches");
    QTest::newRow("sweep from EMI") << 3 << "sweep" << QList<int>{0};
    QTest::newRow("sweep in sweep") << 0 << "sweep" << QList<int>{};
    QTest::newRow("modulation from sweep") << 0 << "modulation" << QList<int>{2};
    QTest::newRow("modulation in modulation") << 2 << "modulation" << QList<int>{};
    QTest::newRow("EMI from modulation") << 2 << "emi" << QList<int>{3};
    QTest::newRow("EMI in EMI") << 3 << "emi" << QList<int>{};
}

void TestCustomMenu::modeEntriesSwitchOnlyToAnotherMode()
{
    QFETCH(int, current);
    QFETCH(QString, key);
    QFETCH(QList<int>, switches);
    // Has to be set before the trigger, as the comparison is made with what currentSystemMode()
    // returns at that moment.
    m_services->mode = current;
    m_menu->action(3, key)->trigger();
    QCOMPARE(m_services->switches, switches);
}

void TestCustomMenu::editEntriesEmitTheirSignals_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("signal");
    // The signal names are matched as text, so they have to be spelled exactly as CustomMenu
    // declares them, "Pannels" included.
    QTest::newRow("defaultLayout") << "defaultLayout" << QByteArray(SIGNAL(restoreDefaultLayout()));
    QTest::newRow("hidePanels") << "hidePanels" << QByteArray(SIGNAL(hidePannels()));
    QTest::newRow("showPanels") << "showPanels" << QByteArray(SIGNAL(showPannels()));
}

void TestCustomMenu::editEntriesEmitTheirSignals()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, signal);
    // All three spies are in place before the trigger. A sum of 1 then proves that the entry
    // emitted one signal and neither of the others.
    QSignalSpy restore(m_menu, SIGNAL(restoreDefaultLayout()));
    QSignalSpy hide(m_menu, SIGNAL(hidePannels()));
    QSignalSpy show(m_menu, SIGNAL(showPannels()));
    m_menu->action(2, key)->trigger();
    QCOMPARE(restore.count() + hide.count() + show.count(), 1);
    // SIGNAL() puts a code character before the name, so the text is searched for a part instead
    // of being compared as a whole. "hidePannels()" contains "hide" and picks that spy; what
    // matches neither test falls to `show`.
    QSignalSpy *expected = signal.contains("restore") ? &restore
                           : signal.contains("hide") ? &hide
                                                     : &show;
    QCOMPARE(expected->count(), 1);
}

void TestCustomMenu::deviceEntriesReachTheApplication()
{
    // Outside a main window there is no device manager to show.
    m_menu->action(0, QStringLiteral("manageDevices"))->trigger();
    // The fake reports no connection here, yet the request is passed on: the entry does not check
    // the connection first.
    m_menu->action(0, QStringLiteral("disconnect"))->trigger();
    QCOMPARE(m_services->disconnects, 1);
}

void TestCustomMenu::longPathsAreRefused_data()
{
    QTest::addColumn<QString>("key");
    // Length of the complete path in characters. 299 is the longest accepted and 300 the shortest
    // refused, so the rows sit on both sides of the limit.
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Without a ready instrument the log download is refused after the
    // length check; the preset save, without a hub, says nothing.
    QTest::newRow("log 299") << "getDeviceLog" << 299 << "保存日志" << "设备未连接";
    QTest::newRow("log 300") << "getDeviceLog" << 300 << "保存日志" << "文件路径过长";
    // Empty title and text mean that no message may appear at all.
    QTest::newRow("preset 299") << "saveConfig" << 299 << "" << "";
    QTest::newRow("preset 300") << "saveConfig" << 300 << "保存用户配置" << "文件路径过长";
}

void TestCustomMenu::longPathsAreRefused()
{
    QFETCH(QString, key);
    QFETCH(int, length);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // A preset's name comes with its suffix, which is counted too.
    const QString suffix = key == QLatin1String("saveConfig") ? QStringLiteral(".user") : QString();
    // The suffix is taken off the length first and then appended: for 300 characters, 295 of
    // folders plus the 5 of ".user". As the name already has its suffix, none is added later that
    // would shift the length.
    m_dialogs->answer = pathOfLength(m_dir->path(), length - suffix.size()) + suffix;
    // Guards the test itself: a temporary folder whose own path is too long would show up here and
    // not as a puzzling result further down.
    QCOMPARE(m_dialogs->answer.size(), length);
    m_menu->action(key == QLatin1String("getDeviceLog") ? 0 : 1, key)->trigger();
    // A refused path is reported and not asked for again, so there is exactly one dialog in either
    // case.
    QCOMPARE(m_dialogs->requests.size(), 1);
    if (text.isEmpty()) {
        QVERIFY(m_messages->requests.isEmpty());
    } else {
        QCOMPARE(m_messages->requests.size(), 1);
        QCOMPARE(m_messages->requests.first().title, title);
        QCOMPARE(m_messages->requests.first().text, text);
        QCOMPARE(m_messages->requests.first().icon, MessageRequest::Icon::Information);
    }
    // Only an accepted log path becomes a folder.
    if (key == QLatin1String("getDeviceLog"))
        QCOMPARE(QFileInfo::exists(m_dialogs->answer), length <= CustomMenu::maxPathLength);
    // Nothing was downloaded or saved in these rows, so even an accepted path must not become the
    // remembered folder.
    QVERIFY(setting("FilePath", "LogPath").isEmpty());
    QVERIFY(setting("UserConfig", "Path").isEmpty());
}

void TestCustomMenu::logWithoutReadyInstrumentKeepsTheFolder()
{
    // A hub that has not configured and synchronised an instrument.
    DeviceController controller;
    // Declared after the controller it is given, so it is destroyed before it.
    Spectrum hub(&controller);
    m_services->hub = &hub;
    // The remembered folder differs from the parent of the path chosen below, which is ".../logs".
    // An unwanted update would therefore be visible in the final comparison.
    SettingsStore::write(QStringLiteral("FilePath"), QStringLiteral("LogPath"), m_dir->path());
    m_dialogs->answer = m_dir->filePath(QStringLiteral("logs/Log20260101_120000"));
    m_menu->saveDeviceLogSlot();
    // value(0) yields an empty request if no dialog was asked, so the comparisons fail normally
    // instead of running into an invalid index.
    const DialogRequest request = m_dialogs->requests.value(0);
    QCOMPARE(request.kind, QStringLiteral("save"));
    QCOMPARE(request.caption, QStringLiteral("日志文件保存目录"));
    QVERIFY(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(m_dir->path())
                               + QStringLiteral("/Log") + stampPattern + QStringLiteral("$"))
                .match(request.folder)
                .hasMatch());
    // With no filter there is no suffix to add, which suits a name that becomes a folder.
    QVERIFY(request.filter.isEmpty());
    // Neither "logs" nor the folder below it existed before, so the slot creates the whole path.
    // It does so before the instrument is found not to be ready, and the folder stays.
    QVERIFY(QFileInfo(m_dialogs->answer).isDir());
    QCOMPARE(m_messages->requests.value(0).text, QStringLiteral("设备未连接"));
    QCOMPARE(setting("FilePath", "LogPath"), m_dir->path());

    // Cancelled: nothing asked, nothing written.
    m_messages->requests.clear();
    // An empty path is what a cancelled dialog returns.
    m_dialogs->answer.clear();
    m_menu->saveDeviceLogSlot();
    QVERIFY(m_messages->requests.isEmpty());

    // A folder that cannot be made is said at once; the hub is not asked.
    QFile blocker(m_dir->filePath(QStringLiteral("file")));
    // An ordinary file now stands where the path needs a folder, so creating the folder below it
    // has to fail.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    m_dialogs->answer = m_dir->filePath(QStringLiteral("file/Log20260101_120000"));
    m_menu->saveDeviceLogSlot();
    // Exactly one message: the one about the folder, without a second one about the missing
    // device.
    QCOMPARE(m_messages->requests.size(), 1);
    QCOMPARE(m_messages->requests.first().text,
             QStringLiteral("无法创建文件夹 ") + m_dialogs->answer);
    QCOMPARE(setting("FilePath", "LogPath"), m_dir->path());
    // The hub is a local object, while the menu lives on until cleanup(), so the pointer must not
    // outlast this function.
    m_services->hub = nullptr;
}

void TestCustomMenu::imageEntriesRememberTheirFolder_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("cancel");
    // Expected value of the second signal argument, the one thing that tells the two image entries
    // apart; caption, filter and proposed name are the same.
    QTest::addColumn<bool>("white");
    QTest::newRow("image") << "saveImage" << false << false;
    QTest::newRow("white image") << "saveWhiteBg" << false << true;
    QTest::newRow("image cancelled") << "saveImage" << true << false;
    QTest::newRow("white image cancelled") << "saveWhiteBg" << true << true;
}

void TestCustomMenu::imageEntriesRememberTheirFolder()
{
    QFETCH(QString, key);
    QFETCH(bool, cancel);
    QFETCH(bool, white);
    QSignalSpy saved(m_menu, SIGNAL(saveImage(QString, bool)));
    const QString chosen = m_dir->filePath(QStringLiteral("pictures/shot.jpg"));
    m_dialogs->answer = cancel ? QString() : chosen;
    // The window writes the picture inside the signal.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("pictures"))));
    // Sender and receiver are in the same thread, so the lambda runs during the emission and the
    // file exists when the menu continues. Without it the folder would not be remembered, as
    // aFailedPictureRemembersNoFolder() shows.
    const QMetaObject::Connection writer = connect(
        m_menu, &CustomMenu::saveImage, this, [](const QString &path, bool) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        });
    m_menu->action(1, key)->trigger();
    disconnect(writer);

    const DialogRequest request = m_dialogs->requests.value(0);
    QCOMPARE(request.caption, QStringLiteral("保存为图片"));
    QCOMPARE(request.filter, QStringLiteral("Images (*.png *.jpg *.bmp);"));
    // Nothing remembered yet: the program folder.
    QVERIFY(QRegularExpression(QStringLiteral("^")
                               + QRegularExpression::escape(QCoreApplication::applicationDirPath())
                               + QStringLiteral("/SpectrumImage_") + stampPattern + QStringLiteral("$"))
                .match(request.folder)
                .hasMatch());
    // A cancelled dialog leads neither to a signal nor to a remembered folder.
    if (cancel) {
        QCOMPARE(saved.count(), 0);
        QVERIFY(setting("ImageFile", "Path").isEmpty());
        return;
    }
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(0).toString(), chosen);
    QCOMPARE(saved.first().at(1).toBool(), white);
    // Just the folder is stored, without the file name.
    QCOMPARE(setting("ImageFile", "Path"), m_dir->filePath(QStringLiteral("pictures")));
}

// The desktop's own dialog adds no suffix: a name given without one gets
// the filter's, so the picture can be written and the file shows in the
// load dialog's filter.
void TestCustomMenu::aNameWithoutSuffixGetsTheFiltersSuffix_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no suffix") << "shot" << "shot.png";
    // The suffix is compared without regard to case and the name is kept as typed.
    QTest::newRow("a suffix of the filter") << "shot.JPG" << "shot.JPG";
    // ".2" is not one of the filter's suffixes, so it counts as part of the name and the filter's
    // first suffix, ".png", is added.
    QTest::newRow("a dot in the name") << "run.2" << "run.2.png";
}

void TestCustomMenu::aNameWithoutSuffixGetsTheFiltersSuffix()
{
    QFETCH(QString, given);
    QFETCH(QString, saved);
    QSignalSpy images(m_menu, SIGNAL(saveImage(QString, bool)));
    m_dialogs->answer = m_dir->filePath(given);
    m_menu->action(1, QStringLiteral("saveImage"))->trigger();
    // No picture is written here. The signal carries the completed path, whatever the receiver
    // then does with it.
    QCOMPARE(images.count(), 1);
    QCOMPARE(images.first().at(0).toString(), m_dir->filePath(saved));
}

void TestCustomMenu::filterSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    // The filter is given in the forms in use: with a description, parentheses and a closing
    // semicolon as here, or as a bare pattern as in the "limit" row. Both have to yield the
    // suffix.
    QTest::newRow("preset") << "/a/mine" << "Config File(*.user);" << "/a/mine.user";
    QTest::newRow("report") << "/a/r" << "PDF (*.pdf);" << "/a/r.pdf";
    // The suffix is already there and must not be doubled.
    QTest::newRow("limit") << "/a/l.limit" << "*.limit" << "/a/l.limit";
    QTest::newRow("no filter") << "/a/Log1" << "" << "/a/Log1";
    // An empty path has to stay empty. If it became ".pdf", a cancelled dialog would look like an
    // accepted one.
    QTest::newRow("cancelled") << "" << "PDF (*.pdf);" << "";
}

void TestCustomMenu::filterSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QFETCH(QString, result);
    QCOMPARE(FileDialogSink::withFilterSuffix(path, filter), result);
}

// A picture that could not be written leaves the remembered folder alone.
void TestCustomMenu::aFailedPictureRemembersNoFolder()
{
    // The folder "nowhere" does not exist and nothing is connected to saveImage, so no file can
    // appear at the chosen path.
    m_dialogs->answer = m_dir->filePath(QStringLiteral("nowhere/shot.png"));
    m_menu->action(1, QStringLiteral("saveImage"))->trigger();
    QVERIFY(setting("ImageFile", "Path").isEmpty());
}

void TestCustomMenu::presetEntriesAskWithTheirDialog_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    // Regular expression for what follows the remembered folder in the dialog's start path. Empty
    // for loading, which starts in the folder itself; saving also proposes a name with the time in
    // it.
    QTest::addColumn<QString>("startPattern");
    QTest::addColumn<QString>("filter");
    QTest::newRow("load") << "loadConfig" << "open" << "加载用户配置" << "" << "*.user";
    QTest::newRow("save") << "saveConfig" << "save" << "保存用户配置"
                          << "/UserConfig_" + stampPattern << "Config File(*.user);";
}

void TestCustomMenu::presetEntriesAskWithTheirDialog()
{
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QString, startPattern);
    QFETCH(QString, filter);
    const QString folder = m_dir->filePath(QStringLiteral("presets"));
    // The folder is never created; the dialog is given the stored text as it is.
    SettingsStore::write(QStringLiteral("UserConfig"), QStringLiteral("Path"), folder);
    // No answer was prepared, so both dialogs count as cancelled.
    m_menu->action(1, key)->trigger();
    QCOMPARE(m_dialogs->requests.size(), 1);
    const DialogRequest request = m_dialogs->requests.first();
    QCOMPARE(request.kind, kind);
    QCOMPARE(request.caption, caption);
    QCOMPARE(request.filter, filter);
    QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(folder)
                                + startPattern + QStringLiteral("$"))
                 .match(request.folder)
                 .hasMatch(),
             qPrintable(request.folder));
    // Cancelled: nothing said, nothing written.
    QVERIFY(m_messages->requests.isEmpty());
    // Status bar messages are recorded by the fake services, apart from the message boxes checked
    // above.
    QVERIFY(m_services->status.isEmpty());
    QCOMPARE(setting("UserConfig", "Path"), folder);
}

void TestCustomMenu::quickSaveNamesTheFileAfterTheTime_data()
{
    QTest::addColumn<bool>("remembered");
    QTest::newRow("remembered folder") << true;
    QTest::newRow("program folder") << false;
}

void TestCustomMenu::quickSaveNamesTheFileAfterTheTime()
{
    QFETCH(bool, remembered);
    // With nothing remembered the folder of the program is used, as in the image dialog.
    const QString folder = remembered ? m_dir->filePath(QStringLiteral("shots"))
                                      : QCoreApplication::applicationDirPath();
    if (remembered)
        SettingsStore::write(QStringLiteral("ImageFile"), QStringLiteral("Path"), folder);
    QSignalSpy saved(m_menu, SIGNAL(saveImage(QString, bool)));
    m_menu->action(1, QStringLiteral("quickSave"))->trigger();
    // Quick save composes the complete path itself, suffix included, and asks nothing.
    QVERIFY(m_dialogs->requests.isEmpty());
    QCOMPARE(saved.count(), 1);
    const QString path = saved.first().at(0).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(folder)
                                + QStringLiteral("/SpectrumImage_") + stampPattern
                                + QStringLiteral("\\.png$"))
                 .match(path)
                 .hasMatch(),
             qPrintable(path));
    // The second argument is the white background, which quick save does not use.
    QCOMPARE(saved.first().at(1).toBool(), false);
    // Quick save only reads the folder.
    QCOMPARE(setting("ImageFile", "Path"), remembered ? folder : QString());
}

void TestCustomMenu::emiReport_data()
{
    // `connected`, `mode`, `answer` and `written` prepare the fakes; the remaining columns are the
    // expected outcome.
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("remembered");
    // The outcome of a written or failed report comes without waiting: a
    // modal box held the Mode menu until it was closed.
    QTest::addColumn<bool>("presented");
    // 0 dialogs: a report that cannot be made is refused before a path is asked for.
    QTest::newRow("not connected")
        << false << 3 << "r.pdf" << true << 0 << "设备未连接，无法生成报告" << false << false;
    QTest::newRow("connected in analysis") << true << 0 << "r.pdf" << true << 0
                                           << "当前系统不在EMI模式，无法生成报告" << false << false;
    // Cancelling is silent: no report, no message, nothing remembered.
    QTest::newRow("cancelled") << true << 3 << "" << true << 1 << "" << false << false;
    // "%1" stands for the chosen path, which the test fills in because it lies in the temporary
    // folder.
    QTest::newRow("written") << true << 3 << "r.pdf" << true << 1 << "生成EMI测量报告成功: %1"
                             << true << true;
    QTest::newRow("failed") << true << 3 << "r.pdf" << false << 1 << "生成EMI测量报告失败" << false
                            << true;
}

void TestCustomMenu::emiReport()
{
    QFETCH(bool, connected);
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QFETCH(bool, written);
    QFETCH(int, dialogs);
    QFETCH(QString, text);
    QFETCH(bool, remembered);
    QFETCH(bool, presented);
    m_services->connected = connected;
    m_services->mode = mode;
    m_services->reportWritten = written;
    // The folder "r" is never created and the fake writes no file. Unlike with pictures, the
    // folder is remembered because createEmiReport() returned true, not because a file was found.
    const QString path = answer.isEmpty() ? QString() : m_dir->filePath(QStringLiteral("r/") + answer);
    m_dialogs->answer = path;
    m_menu->action(1, QStringLiteral("creatorMeasReport"))->trigger();

    QCOMPARE(m_dialogs->requests.size(), dialogs);
    if (dialogs) {
        QCOMPARE(m_dialogs->requests.first().caption, QStringLiteral("保存EMI测量报告"));
        QCOMPARE(m_dialogs->requests.first().filter, QStringLiteral("PDF (*.pdf);"));
        QVERIFY(m_dialogs->requests.first().folder.contains(
            QRegularExpression(QStringLiteral("/EMI_MEAS_Report_") + stampPattern + "$")));
    }
    // The report is requested once if a path was chosen, also in the row where writing it fails.
    QCOMPARE(m_services->reports.size(), dialogs && !path.isEmpty() ? 1 : 0);
    if (text.isEmpty()) {
        QVERIFY(m_messages->requests.isEmpty());
    } else {
        QCOMPARE(m_messages->requests.size(), 1);
        QCOMPARE(m_messages->requests.first().title, QStringLiteral("EMI测量报告"));
        QCOMPARE(m_messages->requests.first().text,
                 text.contains(QLatin1String("%1")) ? text.arg(path) : text);
    }
    // A message presented without waiting is counted in both lists, while the refusals appear in
    // `requests` alone.
    QCOMPARE(m_messages->presented.size(), presented ? 1 : 0);
    // After a failed report the setting stays empty, although a path had been chosen.
    QCOMPARE(setting("EMIMeasReport", "Path"),
             remembered ? m_dir->filePath(QStringLiteral("r")) : QString());
}

void TestCustomMenu::driverEntries_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("connected");
    QTest::newRow("install") << "installDriver" << false;
    QTest::newRow("install while connected") << "installDriver" << true;
    QTest::newRow("uninstall") << "uninstallDriver" << false;
    QTest::newRow("uninstall while connected") << "uninstallDriver" << true;
}

void TestCustomMenu::driverEntries()
{
    QFETCH(QString, key);
    QFETCH(bool, connected);
    m_services->connected = connected;
    // Pins the exact text of the identifier, independent of the row and of the platform.
    QCOMPARE(DriverTool::usbIdentifier(), QStringLiteral("0x1209:0x0001:00"));
    const bool install = key == QLatin1String("installDriver");
    // The expected outcome depends on the platform. Where no driver is needed, both entries
    // explain this with a text naming udev, and the rest of the test does not apply.
    if (!DriverTool::isNeededOnThisSystem()) {
        // No driver to install here: said, whatever the connection.
        m_menu->action(0, key)->trigger();
        QCOMPARE(m_messages->requests.size(), 1);
        QCOMPARE(m_messages->requests.first().title,
                 install ? QStringLiteral("安装驱动程序") : QStringLiteral("卸载驱动程序"));
        QVERIFY(m_messages->requests.first().text.contains(QStringLiteral("udev")));
        return;
    }
    // Has to be announced before the trigger. Qt Test also fails the test if the expected warning
    // never arrives, so this line proves that the missing tool is logged.
    if (!connected)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The program does not exist"));
    m_menu->action(0, key)->trigger();
    // With a device connected, each entry shows its own request to disconnect first, under the
    // common title of a warning.
    if (connected) {
        QCOMPARE(m_messages->requests.first().title, QStringLiteral("警告"));
        QCOMPARE(m_messages->requests.first().text,
                 install ? QStringLiteral("需断开连接才能安装驱动程序")
                         : QStringLiteral("当前连接协议为USB，需断开连接才能卸载驱动程序"));
    } else {
        // A missing tool is only logged.
        QVERIFY(m_messages->requests.isEmpty());
    }
}

void TestCustomMenu::aboutBox()
{
    QDialog *about = m_menu->aboutDialog();
    QVERIFY(about);
    // Without a parent the box is a window of its own, and Qt's object tree does not delete it.
    QVERIFY(!about->parent());
    QCOMPARE(about->windowTitle(), QStringLiteral("关于Kelvanor"));
    // Equal minimum and maximum sizes make the box impossible to resize.
    QCOMPARE(about->minimumSize(), QSize(300, 160));
    QCOMPARE(about->maximumSize(), QSize(300, 160));
    QVERIFY(!(about->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(about->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(about->windowFlags() & Qt::WindowContextHelpButtonHint));
    // Found by object name, as is the logo below, so these names are part of what the dialog has
    // to keep.
    auto *text = about->findChild<QTextEdit *>(QStringLiteral("aboutTextEdit"));
    QVERIFY(text);
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->toPlainText(),
             QStringLiteral("Kelvanor\n软件版本: 3.4.5\n发布日期: 2024/11/1\n支持文档: -\n用户手册: -\n"));
    auto *logo = about->findChild<QLabel *>(QStringLiteral("aboutLogo"));
    // The pointer is tested first, so a missing label fails the check instead of crashing. A null
    // pixmap would mean that the picture was not loaded.
    QVERIFY(logo && !logo->pixmap(Qt::ReturnByValue).isNull());

    // The entry runs the box modally.
    QTimer::singleShot(0, about, [about] {
        QVERIFY(about->isVisible());
        about->accept();
    });
    m_menu->action(4, QStringLiteral("about"))->trigger();
    QVERIFY(!about->isVisible());

    // Optional: with this variable set to an existing folder, a picture of the box is stored
    // there. A normal run skips it.
    if (!qEnvironmentVariableIsEmpty("SPECAN_SHOTS_DIR")) {
        about->show();
        about->grab().save(qEnvironmentVariable("SPECAN_SHOTS_DIR") + QStringLiteral("/about.png"));
        about->hide();
    }
}

void TestCustomMenu::languageChangeRetranslates()
{
    PrefixTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Qt passes a language change on to the widgets as posted events. They are delivered here, so
    // that the texts are already renewed when they are read below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
    QCOMPARE(m_menu->action(0, QStringLiteral("getDeviceLog"))->text(),
             QStringLiteral("EN:获取设备日志..."));
    QCOMPARE(m_menu->action(1, QStringLiteral("quickSave"))->text(), QStringLiteral("EN:快速保存图片"));
    // "EMI" and the names of the languages carry no prefix: they stay the same in every interface
    // language.
    QCOMPARE(m_menu->action(3, QStringLiteral("emi"))->text(), QStringLiteral("EMI"));
    QCOMPARE(m_menu->languageMenu()->actions().first()->text(), QStringLiteral("中文"));
    // The label is translated, while the product name and the version number are put in unchanged.
    QVERIFY(m_menu->aboutText().startsWith(QStringLiteral("Kelvanor\nEN:软件版本: 3.4.5\n")));
    QCOMPARE(m_menu->aboutDialog()->windowTitle(), QStringLiteral("EN:关于Kelvanor"));
    // Removing the translator announces another language change, after which the source texts have
    // to be back. This also ends its use before the local object is destroyed.
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(m_menu->action(2, QStringLiteral("hidePanels"))->text(), QStringLiteral("隐藏控制面板"));
}

void TestCustomMenu::popupOpensTheMenuAtThePoint()
{
    // The menus have the indexes 0 to 4, so 5 and -1 lie just outside on either side. Both calls
    // have to be ignored without opening a menu.
    m_menu->popupMenu(5, QPoint(10, 10));
    m_menu->popupMenu(-1, QPoint(10, 10));
    for (int index = 0; index < CustomMenu::MenuCount; ++index)
        QVERIFY(!m_menu->menu(index)->isVisible());
    m_menu->popupMenu(1, QPoint(40, 50));
    // Opening may need the event loop, so the check is repeated while events are processed, for up
    // to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_menu->menu(1)->isVisible(), 10000);
    // The point is taken as a screen position: the popup is a window of its own and its corner
    // lies exactly there.
    QCOMPARE(m_menu->menu(1)->pos(), QPoint(40, 50));
    // An open popup holds the mouse and keyboard input, so it is closed before the test ends.
    m_menu->menu(1)->close();
    // The holder itself is never shown.
    QVERIFY(m_menu->isHidden());
}

// Builds the QApplication that the menus and dialogs need and runs the slots of the class. The
// include after it is required because a class with Q_OBJECT is declared in a source file and not
// in a header.
QTEST_MAIN(TestCustomMenu)
#include "tst_custommenu.moc"
