/*
 * Drives a real ExpandableWindow by clicking child widgets found by object name, then compares its
 * rows, its messages and the settings file with what is expected. Profiles go into the file
 * through store() before a window is shown, and come back through stored() or a plain QSettings,
 * so the checks see what was saved and not what the window remembers. The settings path and the
 * port scanner are process-wide: init() sets the path before a window exists and cleanup() clears
 * it. A click that opens the wizard returns only once the wizard has closed, so whatever is to act
 * on the wizard must be connected before that click.
 */
#include "core/platform/settingsstore.h"
#include "link/records/linkmetatypes.h"
#include "link/worker/devicecontroller.h"
#include "simulatorthread.h"
#include "support/recordingmessagesink.h"
#include "ui/frame/connect/connectdialogform.h"
#include "ui/frame/connect/expandablewindow.h"
#include "ui/frame/connect/portscanner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// The device manager over a temporary settings file: its rows, the new,
// change and delete flows with the wizard driven while it runs modally, and
// connecting through the real device controller to the simulated instrument.
namespace {
// Upper limit in milliseconds for the connection to come up. The wait ends as soon as the signal
// arrives, so the full minute is spent only when the test is failing.
constexpr int WaitMs = 60000;

// Gives the dialogs the same port and USB lists on every machine. The constructor installs the
// object and the destructor takes it out again, so it has to live as long as any window that may
// scan.
class ExpandablewindowFixedPorts : public PortScanner
{
public:
    ExpandablewindowFixedPorts() { PortScanner::install(this); }
    ~ExpandablewindowFixedPorts() override { PortScanner::install(nullptr); }
    QStringList serialPorts() override { return {QStringLiteral("/dev/ttyUSB0")}; }
    // The ids asked for are ignored. SN-NEW differs from the SN1 in mixedStore(), so a change that
    // took the scanned number in place of the stored one would be noticed.
    QStringList usbSerialNumbers(quint16, quint16) override { return {QStringLiteral("SN-NEW")}; }
};

// Sets only the name and the kind and leaves the rest at the record's defaults. Used alone, it
// makes the entries of kinds 4 and 0.
ConnectionProfile profile(const QString &name, int kind)
{
    ConnectionProfile p;
    p.deviceName = name;
    p.comm.commType = kind;
    return p;
}

ConnectionProfile serial(const QString &name, const QString &port, int baud)
{
    ConnectionProfile p = profile(name, 1);
    p.comm.serial.portName = port;
    p.comm.serial.baudRate = baud;
    return p;
}

ConnectionProfile usb(const QString &name, const QString &number)
{
    ConnectionProfile p = profile(name, 2);
    p.comm.usb.serialNumber = number;
    return p;
}

ConnectionProfile network(const QString &name, const QString &ip, quint16 port)
{
    ConnectionProfile p = profile(name, 3);
    // QHostAddress parses the text and looks nothing up; a text that is no address would give a
    // null address.
    p.comm.lan.ip = QHostAddress(ip);
    p.comm.lan.port = port;
    return p;
}

// A hand-edited file: kinds 4 and 0 get no row but keep their places.
QList<ConnectionProfile> mixedStore()
{
    // Store positions run from 0 to 4, while the rows show only 0, 2 and 4. Row 1 is therefore
    // position 2 and row 2 is position 4, so code that takes a row for a position picks the wrong
    // profile from the second row on.
    return {serial(QStringLiteral("S"), QStringLiteral("COM1"), 115200),
            profile(QStringLiteral("V"), 4), usb(QStringLiteral("U"), QStringLiteral("SN1")),
            profile(QStringLiteral("Z"), 0),
            network(QStringLiteral("N"), QStringLiteral("10.0.0.2"), 5025)};
}

// Reduces a list to names in store order, enough to tell which profiles are left and whether any
// has moved.
QStringList names(const QList<ConnectionProfile> &profiles)
{
    QStringList list;
    for (const ConnectionProfile &p : profiles)
        list.append(p.deviceName);
    return list;
}

// Both the type and the object name must match, at any depth below the parent. qFatal ends the
// whole run, so callers use the result without a null check.
template <class T> T *expandablewindowChild(const QWidget &parent, const char *name)
{
    T *widget = parent.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// Fills a wizard with line-edit texts ("object=text") and presses OK once
// it runs modally; closes it when it is still open afterwards, as a user
// giving up would.
void driveWizard(ExpandableWindow &window, const QStringList &texts, bool pressOk,
                 QList<ConnectDialogForm::PageState> *seen = nullptr)
{
    // The connection lasts as long as the window, so each call adds another driver for every later
    // wizard of that window. The arguments are captured by value because this function has
    // returned by the time the signal comes; what seen points to must still exist then.
    QObject::connect(&window, &ExpandableWindow::wizardOpened, &window,
                     [texts, pressOk, seen](ConnectDialogForm *opened) {
                         // Becomes null if the dialog is destroyed, which may happen while the OK
                         // click below is being handled.
                         QPointer<ConnectDialogForm> dialog(opened);
                         // The zero timer fires from the event loop, which by then is the dialog's
                         // own modal one. Acting directly in the signal handler would touch the
                         // dialog before it runs. With the dialog as context, the timer is dropped
                         // if the dialog goes first.
                         QTimer::singleShot(0, dialog, [dialog, texts, pressOk, seen] {
                             // Recorded before a field is filled in, so it tells the page the
                             // wizard stood on when the driver reached it.
                             if (seen)
                                 seen->append(dialog->pageState());
                             for (const QString &text : texts) {
                                 auto *edit = expandablewindowChild<QLineEdit>(
                                     *dialog, qPrintable(text.section(QLatin1Char('='), 0, 0)));
                                 // Takes everything after the first equals sign:
                                 // "networkPortEdit=6000" puts 6000 into networkPortEdit.
                                 edit->setText(text.section(QLatin1Char('='), 1));
                             }
                             if (pressOk)
                                 expandablewindowChild<QPushButton>(*dialog, "okBtn")->click();
                             // A dialog still visible here has refused the input. Without the
                             // reject its modal loop would go on and the click that opened it
                             // would not return.
                             if (dialog && dialog->isVisible())
                                 dialog->reject();
                         });
                     });
}
} // namespace

// Qt Test runs a slot once for each row its _data slot adds, with init() and cleanup() around
// every row. The folder and the sink are therefore new for each row, while the port scanner stays
// installed for the life of the test object.
class TestExpandableWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void profilesLeftOutAreToldAndKept();
    void rowsCarryTheirStorePosition();
    void emptyListRefusesConnectAndIgnoresEdits();
    void deleteRemovesTheChosenProfile_data();
    void deleteRemovesTheChosenProfile();
    void changeReplacesTheChosenProfile_data();
    void changeReplacesTheChosenProfile();
    void newNetworkProfileIsAppendedAndKept();
    void refusedOrAbandonedWizardStoresNothing();
    void wizardSettingChoosesTheOpenMode_data();
    void wizardSettingChoosesTheOpenMode();
    void closingEmitsCloseSignal();
    void connectsTheSimulatedInstrumentAndRefusesASecondConnection();
    void pictureOfTheList();

private:
    // Usable only between init() and cleanup(), as dir is null outside them.
    QString iniPath() const { return dir->filePath(QStringLiteral("config/Setting.ini")); }
    void store(const QList<ConnectionProfile> &profiles) const;
    QList<ConnectionProfile> stored() const;
    QListWidget *list(const ExpandableWindow &window) const
    {
        return expandablewindowChild<QListWidget>(window, "mdDeviceListWidget");
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<RecordingMessageSink> sink;
    ExpandablewindowFixedPorts ports;
};

void TestExpandableWindow::initTestCase()
{
    registerLinkMetaTypes();
}

void TestExpandableWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("config")));
    // Must come before a test builds its window, so that settings are read from and written to the
    // temporary file and not the user's own.
    SettingsStore::setFilePath(iniPath());
    // A new sink for each test lets the tests count messages from zero.
    sink = std::make_unique<RecordingMessageSink>();
}

void TestExpandableWindow::cleanup()
{
    // The path is cleared before the folder is removed, so the settings store is not left pointing
    // into a deleted folder.
    sink.reset();
    SettingsStore::setFilePath(QString());
    dir.reset();
}

// Uses a manager of its own, so the window under test meets the profiles only through the file.
// The QSettings object writes its pending changes when it is destroyed on return.
void TestExpandableWindow::store(const QList<ConnectionProfile> &profiles) const
{
    QSettings settings(iniPath(), QSettings::IniFormat);
    ProtocolManager manager;
    for (const ConnectionProfile &p : profiles)
        manager.appendProfile(p);
    manager.saveProfiles(settings);
}

// Loads afresh at every call. The load stops at MaxProfiles, so a test that stores more has to
// read the raw count.
QList<ConnectionProfile> TestExpandableWindow::stored() const
{
    QSettings settings(iniPath(), QSettings::IniFormat);
    ProtocolManager manager;
    manager.loadProfiles(settings);
    return manager.profiles();
}

// More stored profiles than the list shows: the user is told, and the file
// keeps them all.
void TestExpandableWindow::profilesLeftOutAreToldAndKept()
{
    QList<ConnectionProfile> many;
    for (int i = 0; i < ProtocolManager::MaxProfiles + 2; ++i)
        many.append(network(QStringLiteral("N%1").arg(i), QStringLiteral("10.0.0.2"), 5025));
    store(many);
    ExpandableWindow window;
    window.showDeviceManager();
    // Two profiles over the limit means two left out, and one message must name that number; it
    // does not come once per profile.
    QCOMPARE(sink->requests.size(), 1);
    QVERIFY2(sink->requests.first().text.contains(QString::number(2)),
             qPrintable(sink->requests.first().text));
    QCOMPARE(list(window)->count(), ProtocolManager::MaxProfiles);
    window.close();

    // Read as plain keys, because a ProtocolManager would again load only MaxProfiles entries.
    // Reading after the close also covers anything the window wrote up to then.
    QSettings raw(iniPath(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Protocols/count")).toInt(), ProtocolManager::MaxProfiles + 2);
}

void TestExpandableWindow::rowsCarryTheirStorePosition()
{
    store(mixedStore());
    ExpandableWindow window;
    window.showDeviceManager();
    QCOMPARE(window.windowTitle(), QStringLiteral("设备管理"));
    QListWidget *rows = list(window);
    QCOMPARE(rows->count(), 3);
    const QStringList tips = {QStringLiteral("端口:波特率\nCOM1:115200"),
                              QStringLiteral("序列号:SN1"),
                              QStringLiteral("IP:10.0.0.2\nPort:5025")};
    const QStringList texts = {"S", "U", "N"};
    // The row's user data holds the index in the full store, with the unlisted kinds counted.
    // Connect, change and delete depend on it to find the right profile.
    const QList<int> positions = {0, 2, 4};
    for (int row = 0; row < rows->count(); ++row) {
        QCOMPARE(rows->item(row)->text(), texts.at(row));
        QCOMPARE(rows->item(row)->toolTip(), tips.at(row));
        QCOMPARE(rows->item(row)->data(Qt::UserRole).toInt(), positions.at(row));
    }
    QVERIFY(window.maximumWidth() <= 300);
    QVERIFY(window.isModal());
    // The file holds nothing but the profiles written by store(), and over such a file the box
    // starts unchecked.
    QVERIFY(!expandablewindowChild<QCheckBox>(window, "mdAutoConDevCheck")->isChecked());
}

void TestExpandableWindow::emptyListRefusesConnectAndIgnoresEdits()
{
    // Declared before the window, so it is destroyed after the window that was given its address.
    DeviceController controller;
    ExpandableWindow window;
    window.setDeviceController(&controller);
    QSignalSpy wizards(&window, &ExpandableWindow::wizardOpened);
    window.showDeviceManager();
    QCOMPARE(list(window)->count(), 0);

    expandablewindowChild<QPushButton>(window, "mdConnectDeviceBtn")->click();
    // Exactly one message also shows that opening the manager without a settings file reports
    // nothing by itself.
    QCOMPARE(sink->requests.size(), 1);
    QCOMPARE(sink->requests.first().title, QStringLiteral("连接信息"));
    // Says what is missing and what to do.
    QCOMPARE(sink->requests.first().text,
             QStringLiteral("未选择仪器。请在列表中选择一台仪器，或新建一台。"));
    QVERIFY(window.isVisible());

    expandablewindowChild<QPushButton>(window, "mdChangeBtn")->click();
    expandablewindowChild<QPushButton>(window, "mdDeleteDeviceBtn")->click();
    // With no row to act on, neither button may open a wizard or save. A save would have created
    // the file, which this test never wrote.
    QCOMPARE(wizards.size(), 0);
    QVERIFY(!QFile::exists(iniPath()));
}

void TestExpandableWindow::deleteRemovesTheChosenProfile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("left");
    // Row -1 means no current row, and the button then acts on the last listed one, N at position
    // 4.
    QTest::newRow("no row chosen: the last listed") << -1 << QStringList{"S", "V", "U", "Z"};
    // Row 1 shows U, stored at position 2. Taking 1 as the position would remove V instead.
    QTest::newRow("row after an unlisted kind") << 1 << QStringList{"S", "V", "Z", "N"};
    QTest::newRow("first row") << 0 << QStringList{"V", "U", "Z", "N"};
}

void TestExpandableWindow::deleteRemovesTheChosenProfile()
{
    QFETCH(int, row);
    QFETCH(QStringList, left);
    store(mixedStore());
    ExpandableWindow window;
    window.showDeviceManager();
    list(window)->setCurrentRow(row);
    expandablewindowChild<QPushButton>(window, "mdDeleteDeviceBtn")->click();
    // The window is still open here, so the file must have been saved by the delete itself and not
    // by a later close.
    QCOMPARE(names(window.protocolManager().profiles()), left);
    QCOMPARE(names(stored()), left);
    QCOMPARE(list(window)->count(), 2);
}

void TestExpandableWindow::changeReplacesTheChosenProfile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("detail");

    // Only the name is typed in. SN1 must survive even though the scanner offers just SN-NEW.
    QTest::newRow("usb row after an unlisted kind")
        << 1 << QStringList{"usbDevNameEdit=U2"} << 2 << QStringLiteral("U2 SN1");
    // The last listed row is N at position 4; its port goes from 5025 to 6000 while its name and
    // address stay.
    QTest::newRow("no row chosen: the last listed")
        << -1 << QStringList{"networkPortEdit=6000"} << 4 << QStringLiteral("N 10.0.0.2:6000");
    // COM1 is not among the scanned ports either, and has to be kept along with its baud rate.
    QTest::newRow("serial row") << 0 << QStringList{"serialDevNameEdit=S2"} << 0
                                << QStringLiteral("S2 COM1@115200");
}

void TestExpandableWindow::changeReplacesTheChosenProfile()
{
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    QFETCH(int, position);
    QFETCH(QString, detail);

    store(mixedStore());
    ExpandableWindow window;
    window.showDeviceManager();
    list(window)->setCurrentRow(row);
    QList<ConnectDialogForm::PageState> seen;
    // Connected before the click, because the click does not return until the wizard is closed.
    driveWizard(window, texts, true, &seen);
    expandablewindowChild<QPushButton>(window, "mdChangeBtn")->click();

    QCOMPARE(seen.size(), 1);
    // The changed profile is still the selected one after the list has been updated.
    QCOMPARE(window.selectedStorePosition(), position);
    const QList<ConnectionProfile> after = stored();
    QCOMPARE(after.size(), 5);
    const ConnectionProfile &changed = after.at(position);
    QString actual = changed.deviceName + QLatin1Char(' ');
    // Builds the text in the form of the detail column, such as "S2 COM1@115200". The default
    // branch serves the network rows, the only other kind the data changes.
    switch (changed.comm.commType) {
    case 1:
        actual += changed.comm.serial.portName + QLatin1Char('@') +
                  QString::number(changed.comm.serial.baudRate);
        break;
    case 2:
        actual += changed.comm.usb.serialNumber;
        break;
    default:
        actual += changed.comm.lan.ip.toString() + QLatin1Char(':') +
                  QString::number(changed.comm.lan.port);
        break;
    }
    QCOMPARE(actual, detail);
    // The others stay where they were.
    QStringList expectedNames = names(mixedStore());
    // Only the changed position takes a new name; a profile that was moved, lost or doubled would
    // break the comparison.
    expectedNames[position] = changed.deviceName;
    QCOMPARE(names(after), expectedNames);
    // The unlisted kind 4 entry went through the window's load and save without losing its kind.
    QCOMPARE(after.at(1).comm.commType, 4);
}

void TestExpandableWindow::newNetworkProfileIsAppendedAndKept()
{
    store({serial(QStringLiteral("S"), QStringLiteral("COM1"), 115200)});
    {
        // The inner scope destroys this window before the file is read and before a second one
        // opens over it.
        ExpandableWindow window;
        window.showDeviceManager();
        QList<ConnectDialogForm::PageState> seen;
        // The user goes from the wizard's first page to the network page...
        QObject::connect(
            &window, &ExpandableWindow::wizardOpened, &window, [](ConnectDialogForm *d) {
                // A failed check here leaves only this lambda: the step to the network page is
                // then skipped, but the driver connected below still runs and closes the wizard.
                QCOMPARE(d->windowTitle(), QStringLiteral("向导"));
                QCOMPARE(d->width(), 400);
                QVERIFY(d->height() >= 260);
                QCOMPARE(d->minimumSize(), d->maximumSize());
                // This handler is connected ahead of driveWizard's, so its click comes first and
                // the driver finds WizardNetwork. In the other order it would record the start
                // page.
                QTimer::singleShot(0, d, [d] { expandablewindowChild<QPushButton>(*d, "nextBtn")->click(); });
            });
        // ...and fills it in.
        driveWizard(window,
                    {"networkDevNameEdit=Lab", "networkIPEdit=10.0.0.2", "networkPortEdit=5025"},
                    true, &seen);
        expandablewindowChild<QPushButton>(window, "mdNewDeviceBtn")->click();
        QCOMPARE(seen,
                 QList<ConnectDialogForm::PageState>{ConnectDialogForm::PageState::WizardNetwork});

        QListWidget *rows = list(window);
        QCOMPARE(rows->count(), 2);
        QCOMPARE(rows->item(1)->text(), QStringLiteral("Lab"));
        QCOMPARE(rows->item(1)->toolTip(), QStringLiteral("IP:10.0.0.2\nPort:5025"));
        // The new row becomes the current one, so connecting next would use the profile just made.
        QCOMPARE(rows->currentRow(), 1);
    }
    // Groups count from 0, so the profile appended behind S is Device_1.
    QSettings raw(iniPath(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Protocols/count")).toInt(), 2);
    QCOMPARE(raw.value(QStringLiteral("Protocols/Device_1/deviceName")).toString(),
             QStringLiteral("Lab"));
    QCOMPARE(raw.value(QStringLiteral("Protocols/Device_1/Lan/ip")).toString(),
             QStringLiteral("10.0.0.2"));

    // A device manager of a later run lists it again.
    ExpandableWindow later;
    later.showDeviceManager();
    QCOMPARE(list(later)->count(), 2);
    QCOMPARE(list(later)->item(1)->text(), QStringLiteral("Lab"));
}

void TestExpandableWindow::refusedOrAbandonedWizardStoresNothing()
{
    store({serial(QStringLiteral("S"), QStringLiteral("COM1"), 115200)});
    ExpandableWindow window;
    window.showDeviceManager();
    // Directly on the network page: an address that is not one.
    SettingsStore::write(QStringLiteral("ConnectDeviceWizard"), QStringLiteral("NoUsed"),
                         QStringLiteral("true"));
    // OK is refused for the three-part address and the wizard stays open; the driver then rejects
    // it, so a single run covers both the refusal and the giving up.
    driveWizard(window, {"networkIPEdit=10.0.0", "networkPortEdit=5025"}, true);
    expandablewindowChild<QPushButton>(window, "mdNewDeviceBtn")->click();
    QCOMPARE(names(stored()), QStringList{"S"});
    QCOMPARE(list(window)->count(), 1);
}

void TestExpandableWindow::wizardSettingChoosesTheOpenMode_data()
{
    QTest::addColumn<QString>("noUsed");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("checked");
    // The empty text stands for a missing key: the test then writes no setting at all.
    QTest::newRow("absent") << QString() << int(ConnectDialogForm::PageState::WizardStart) << false;
    QTest::newRow("false") << QStringLiteral("false")
                           << int(ConnectDialogForm::PageState::WizardStart) << false;
    QTest::newRow("true") << QStringLiteral("true")
                          << int(ConnectDialogForm::PageState::DirectNetwork) << true;
}

void TestExpandableWindow::wizardSettingChoosesTheOpenMode()
{
    QFETCH(QString, noUsed);
    QFETCH(int, state);
    QFETCH(bool, checked);
    if (!noUsed.isEmpty())
        SettingsStore::write(QStringLiteral("ConnectDeviceWizard"), QStringLiteral("NoUsed"),
                             noUsed);
    ExpandableWindow window;
    window.showDeviceManager();
    // Both start at values that cannot match, -1 and the opposite of the expected check, so a
    // wizard that never opens fails the test.
    int seenState = -1;
    bool seenChecked = !checked;
    // Capturing the locals by reference works because the click below blocks until the wizard is
    // closed. The dialog pointer is copied into the inner lambda, since the parameter is gone when
    // the timer fires.
    QObject::connect(&window, &ExpandableWindow::wizardOpened, &window, [&](ConnectDialogForm *d) {
        QTimer::singleShot(0, d, [&, d] {
            seenState = int(d->pageState());
            seenChecked = expandablewindowChild<QCheckBox>(*d, "wizardCheck")->isChecked();
            d->reject();
        });
    });
    expandablewindowChild<QPushButton>(window, "mdNewDeviceBtn")->click();
    QCOMPARE(seenState, state);
    QCOMPARE(seenChecked, checked);
}

// Closing by the button and by close() must each emit the signal exactly once, and the window must
// be usable again in between.
void TestExpandableWindow::closingEmitsCloseSignal()
{
    ExpandableWindow window;
    QSignalSpy closed(&window, &ExpandableWindow::closeSignal);
    window.showDeviceManager();
    expandablewindowChild<QPushButton>(window, "mdCloseBtn")->click();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!window.isVisible());
    window.showDeviceManager();
    window.close();
    QCOMPARE(closed.size(), 2);
}

void TestExpandableWindow::connectsTheSimulatedInstrumentAndRefusesASecondConnection()
{
    SimulatorThread sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // The simulator picks the port, so it has to be started before the profile is stored. The kind
    // 4 entry in front puts the instrument at position 1 while its row is 0.
    store({profile(QStringLiteral("Nothing"), 4),
           network(QStringLiteral("specan-sim"), QStringLiteral("127.0.0.1"), sim.port())});
    DeviceController controller;
    ExpandableWindow window;
    window.setDeviceController(&controller);
    window.showDeviceManager();
    // Created before the double click, so that a connection made at once is still counted.
    QSignalSpy connected(&controller, &DeviceController::connected);

    // Double-clicking the row connects like the button.
    QListWidget *rows = list(window);
    QCOMPARE(rows->count(), 1);
    rows->setCurrentRow(0);
    // Emits the list's signal directly, which needs no mouse events or item geometry.
    emit rows->itemDoubleClicked(rows->item(0));
    // The window hides as soon as the attempt starts, before the connection is known to be up.
    QVERIFY(!window.isVisible());
    // wait() sees only signals that arrive after it is called. The size check accepts one that
    // came earlier.
    QVERIFY(connected.wait(WaitMs) || connected.size() == 1);
    QVERIFY(controller.isConnected());
    QVERIFY(sink->requests.isEmpty());

    window.showDeviceManager();
    rows->setCurrentRow(0);
    expandablewindowChild<QPushButton>(window, "mdConnectDeviceBtn")->click();
    QCOMPARE(sink->requests.size(), 1);
    // Not a bare error: the user learns why and what to do.
    QCOMPARE(sink->requests.first().text,
             QStringLiteral("已连接到一台仪器。请先断开当前连接，再连接另一台。"));
    QVERIFY(window.isVisible());
    // Disconnects while the simulator is still running; being declared first, it is destroyed
    // last.
    controller.disconnectDevice();
}

// SPECAN_SHOTS_DIR keeps the picture for a look.
void TestExpandableWindow::pictureOfTheList()
{
    store(mixedStore());
    ExpandableWindow window;
    window.showDeviceManager();
    list(window)->setCurrentRow(1);
    const QImage image = window.grab().toImage();
    QVERIFY(image.width() <= 300);
    for (const char *name : {"mdNewDeviceBtn", "mdDeleteDeviceBtn", "mdChangeBtn",
                             "mdConnectDeviceBtn", "mdCloseBtn"}) {
        const auto *button = expandablewindowChild<QPushButton>(window, name);
        // Turns the button's own origin into window coordinates, as a button may sit inside nested
        // widgets.
        const QRect box(button->mapTo(&window, QPoint(0, 0)), button->size());
        QVERIFY2(window.rect().contains(box), name);
        // The button must be at least as wide as its text in the font in use, or the caption would
        // be cut off.
        QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()), name);
    }
    const QString folder = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    // With the variable unset or empty no file is written, and the layout checks above still
    // count.
    if (!folder.isEmpty())
        QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("connect-device-manager.png"))));
}

// Widgets need a QApplication, which this macro creates. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestExpandableWindow)
#include "tst_expandablewindow.moc"
