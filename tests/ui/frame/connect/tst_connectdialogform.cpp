/*
 * Drives the real connection dialog by its child widgets' object names and checks its page, the
 * labels it shows and the profile it emits. FixedPorts stands in for the port scanner, so the
 * device lists are the same on any machine, and OpenDialog opens a fresh dialog with a signal spy
 * for each case. Most tests are tables: a row gives an open mode and a list of text steps, act()
 * plays the steps, and the result is compared as plain text, numbers or rectangles. The scripted
 * ports are shared by all tests for the whole run, so a test that alters them has to put them
 * back, and one that counts searches has to reset the counter first.
 */
#include "ui/frame/connect/connectdialogform.h"
#include "ui/frame/connect/instrumentusbid.h"
#include "ui/frame/connect/portscanner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

// The connection wizard: the page states and their transitions, the profile
// OK builds, the inputs it refuses next to their field, and a change that
// keeps what the user did not touch.
namespace {
using State = ConnectDialogForm::PageState;

// A scripted scanner that registers itself while it lives. The lists can be edited between
// dialogs, and the USB side records how often and with which ids it was asked.
class FixedPorts : public PortScanner
{
public:
    // Registers a raw pointer, so the object has to outlive the dialogs that scan through it. The
    // destructor unregisters it again with nullptr.
    FixedPorts() { PortScanner::install(this); }
    ~FixedPorts() override { PortScanner::install(nullptr); }
    QStringList serialPorts() override { return ports; }
    QStringList usbSerialNumbers(quint16 vendorId, quint16 productId) override
    {
        // Counting here lets a test tell a fresh search from a list that was merely kept: both
        // could show the same two numbers.
        ++usbSearches;
        askedIds = {vendorId, productId};
        return usbNumbers;
    }

    QStringList ports{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("/dev/ttyS0")};
    QStringList usbNumbers{QStringLiteral("SN-A"), QStringLiteral("SN-B")};
    // Adds up over every dialog of the run and is not cleared between tests. Read it only after
    // setting it to 0.
    int usbSearches = 0;
    QPair<quint16, quint16> askedIds;
};

// Finds a descendant by object name and type at any depth. A missing or renamed widget aborts the
// whole test program instead of returning null, so callers use the result unchecked.
template <class T> T *child(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

// Steps a user takes, one per text: "next", "back", "ok", "refresh",
// "protocolBox:<index>", "protocolBox2:<index>", "wizardCheck:<0|1>",
// "set:<line edit>=<text>", "pick:<combo box>=<item text>".
void act(ConnectDialogForm &dialog, const QStringList &steps)
{
    // Steps run strictly in order on the same dialog. A click on a disabled button does nothing in
    // Qt and is not reported here, so a step that had no effect shows up only in the checks that
    // follow.
    for (const QString &step : steps) {
        // Only the first colon splits the step; the argument keeps the later ones.
        // "set:networkIPEdit=fe80::2" gives the name "set" and the argument
        // "networkIPEdit=fe80::2". A step without a colon, such as "next", is its own name with an
        // empty argument.
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (step == QLatin1String("next")) {
            child<QPushButton>(dialog, "nextBtn")->click();
        } else if (step == QLatin1String("back")) {
            child<QPushButton>(dialog, "backBtn")->click();
        } else if (step == QLatin1String("ok")) {
            child<QPushButton>(dialog, "okBtn")->click();
        } else if (step == QLatin1String("refresh")) {
            child<QPushButton>(dialog, "refreshBtn")->click();
        } else if (name == QLatin1String("protocolBox") || name == QLatin1String("protocolBox2")) {
            auto *box = child<QComboBox>(dialog, qPrintable(name));
            box->setCurrentIndex(argument.toInt());
            // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(),
            // so it is emitted by hand to imitate one. It is sent even if the index did not
            // change, as when a user picks the current item again.
            emit box->activated(argument.toInt());
        } else if (name == QLatin1String("wizardCheck")) {
            auto *check = child<QCheckBox>(dialog, "wizardCheck");
            // click() toggles, so it is used only when the box is not yet in the wanted state.
            // "wizardCheck:1" on a checked box therefore does nothing.
            if (check->isChecked() != (argument == QLatin1String("1")))
                check->click();
        } else if (name == QLatin1String("set")) {
            auto *edit =
                child<QLineEdit>(dialog, qPrintable(argument.section(QLatin1Char('='), 0, 0)));
            // As with the address, everything after the first "=" is the text, and an empty
            // remainder clears the field.
            edit->setText(argument.section(QLatin1Char('='), 1));
            // setText() emits textChanged() but not textEdited(), which Qt reserves for typing.
            // Emitting it makes the step count as user input for slots on either signal.
            emit edit->textEdited(edit->text());
        } else if (name == QLatin1String("pick")) {
            auto *box =
                child<QComboBox>(dialog, qPrintable(argument.section(QLatin1Char('='), 0, 0)));
            // The match is exact and case sensitive. A missing item ends the run, so a row cannot
            // pass by leaving the old selection in place.
            const int index = box->findText(argument.section(QLatin1Char('='), 1));
            if (index < 0)
                qFatal("no item %s", qPrintable(step));
            // Unlike the protocol boxes, this step sends no activated(); only the change of index
            // is signalled.
            box->setCurrentIndex(index);
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }
}

// Kind, name and the fields of that kind, as one comparable text.
QString summary(const ConnectionProfile &p)
{
    const CommConfig &c = p.comm;
    QString detail;
    // The kinds stored in a profile are 1 serial, 2 USB, 3 network and 4 VXI-11. This is not the
    // numbering of protocol(), where network is 1, serial 2 and USB 3.
    switch (c.commType) {
    case 1:
        detail = QStringLiteral("%1@%2").arg(c.serial.portName).arg(c.serial.baudRate);
        break;
    case 2:
        detail = QStringLiteral("%1 %2:%3")
                     .arg(c.usb.serialNumber)
                     .arg(c.usb.vendorId)
                     .arg(c.usb.productId);
        break;
    case 3:
        detail = QStringLiteral("%1:%2")
                     .arg(c.lan.ip.isNull() ? QStringLiteral("<null>") : c.lan.ip.toString())
                     .arg(c.lan.port);
        break;
    case 4:
        detail = QStringLiteral("%1 %2 %3").arg(c.vxi11.ip, c.vxi11.deviceName).arg(c.vxi11.port);
        break;
    default:
        // Any other kind leaves the detail empty, so kind 0 named "Stored" reads "0|Stored|".
        break;
    }
    // Name and detail go in with one two-argument call, so a "%3" inside the device name stays
    // text and is not replaced by the detail.
    return QStringLiteral("%1|%2|%3").arg(c.commType).arg(p.deviceName, detail);
}

QString everything(const ConnectionProfile &p)
{
    const CommConfig &c = p.comm;
    return QStringLiteral("%1|%2|%3@%4|%5 %6:%7|%8:%9|")
               .arg(p.deviceName)
               .arg(c.commType)
               .arg(c.serial.portName)
               .arg(c.serial.baudRate)
               .arg(c.usb.serialNumber)
               .arg(c.usb.vendorId)
               .arg(c.usb.productId)
               .arg(c.lan.ip.toString())
               .arg(c.lan.port) +
           QStringLiteral("%1 %2 %3|t%4")
               .arg(c.vxi11.ip, c.vxi11.deviceName)
               .arg(c.vxi11.port)
               .arg(c.lan.timeout);
}

// Returns the visible names in the order of `names`, not in screen order, so expected lists must
// follow that order too. isVisible() also needs every parent to be shown: a label on a stacked
// page that is not current counts as hidden, and so does everything before the dialog is shown. An
// unknown name is simply left out.
QStringList visibleOf(const ConnectDialogForm &dialog, const QStringList &names)
{
    QStringList visible;
    for (const QString &name : names) {
        const QWidget *widget = dialog.findChild<QWidget *>(name);
        if (widget && widget->isVisible())
            visible.append(name);
    }
    return visible;
}

// Widgets that come and go with the open mode and page state. Their order here is the order the
// `shown` column of opening_data() has to use.
const QStringList Optional = {"protocolLabel2", "protocolBox2", "hintLabel", "wizardCheck"};
// One label per input that can be refused. The address comes before the port, which is why rows
// with both write ipError + portError. placesOf() leaves these labels out.
const QStringList ErrorLabels = {"networkIPError", "networkPortError", "serialPortError",
                                 "serialBaudrateError", "usbNumberError"};

// A profile with every kind filled in and only the kind number varying. Its serial port, its baud
// rate 57600 and its USB serial number are deliberately absent from what FixedPorts and the baud
// rate box offer, so a dialog that just read back its boxes would lose them.
ConnectionProfile storedProfile(int kind)
{
    ConnectionProfile profile;
    profile.deviceName = QStringLiteral("Stored");
    profile.comm.commType = kind;
    profile.comm.serial.portName = QStringLiteral("/dev/ttyACM3");
    profile.comm.serial.baudRate = 57600;
    profile.comm.usb.serialNumber = QStringLiteral("SN-GONE");
    profile.comm.usb.vendorId = InstrumentUsbId::VendorId;
    profile.comm.usb.productId = InstrumentUsbId::ProductId;
    profile.comm.lan.ip = QHostAddress(QStringLiteral("10.0.0.7"));
    profile.comm.lan.port = 5555;
    profile.comm.lan.timeout = 5000;
    profile.comm.vxi11.ip = QStringLiteral("10.9.9.9");
    profile.comm.vxi11.deviceName = QStringLiteral("inst3");
    profile.comm.vxi11.port = 111;
    return profile;
}

// A dialog in one of its open modes, shown as the device manager shows it.
struct OpenDialog
{
    // `changedKind` matters only in change mode; the other modes ignore it. The open mode is set
    // before the stored profile is handed over, and the size is fixed after both, so it is worked
    // out for the contents of that mode.
    explicit OpenDialog(int mode, int changedKind = 0)
    {
        dialog.setOpenMode(mode);
        if (mode == ConnectDialogForm::ChangeMode)
            dialog.setProtocolConfig(storedProfile(changedKind));
        // 400 by 260 is the size asked for; the result may be taller, as pagesFitTheDialog()
        // allows. Being fixed, it cannot grow later when a complaint appears.
        dialog.setFixedSize(dialog.sizeFitting(QSize(400, 260)));
        dialog.show();
    }
    // Declared before the spy, which takes its address: members are built in this order and
    // destroyed in reverse, so the spy never outlives the dialog.
    ConnectDialogForm dialog;
    // Already listening when the constructor body runs, so a profile emitted while opening would
    // be counted as well.
    QSignalSpy emitted{&dialog, &ConnectDialogForm::protocolConfigChanged};
};
} // namespace

// Qt Test runs the slots in the order declared, and calls a slot ending in _data first to fill the
// table for its namesake. Each row then runs the test once, with a new OpenDialog.
class TestConnectDialogForm : public QObject
{
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void transitions_data();
    void transitions();
    void serialListsAndUsbSearch();
    void profileBuiltByOk_data();
    void profileBuiltByOk();
    void invalidInputIsRefused_data();
    void invalidInputIsRefused();
    void correctedInputIsAccepted();
    void complaintsKeepTheFieldsInPlace_data();
    void complaintsKeepTheFieldsInPlace();
    void changeKeepsUntouchedFields_data();
    void changeKeepsUntouchedFields();
    void pagesFitTheDialog_data();
    void pagesFitTheDialog();

private:
    // A member, so it is registered before the first test and stays so until the last one has
    // finished.
    FixedPorts ports;
};

// Values are streamed into a row in the order the columns are added, and their types have to
// match. Modes are 0 wizard, 1 direct and 2 change; states travel as int and are cast back only
// for comparing.
void TestConnectDialogForm::opening_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("changedKind");
    QTest::addColumn<int>("state");
    // Index in the stacked widget: 0 first page, 1 network, 2 serial, 3 USB.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("next");

    QTest::newRow("wizard") << 0 << 0 << int(State::WizardStart) << 0 << QStringList{"wizardCheck"}
                            << false << true;
    QTest::newRow("direct") << 1 << 0 << int(State::DirectNetwork) << 1
                            << QStringList{"protocolLabel2", "protocolBox2", "wizardCheck"} << false
                            << false;
    QTest::newRow("change serial")
        << 2 << 1 << int(State::ChangeSerial) << 2 << QStringList{} << false << false;
    QTest::newRow("change usb") << 2 << 2 << int(State::ChangeUsb) << 3 << QStringList{} << false
                                << false;
    QTest::newRow("change network")
        << 2 << 3 << int(State::ChangeNetwork) << 1 << QStringList{} << false << false;
    // VXI-11 shares the network page and state with kind 3. What sets it apart is the address
    // field, which the test expects to be disabled.
    QTest::newRow("change vxi11") << 2 << 4 << int(State::ChangeNetwork) << 1 << QStringList{}
                                  << false << false;
}

void TestConnectDialogForm::opening()
{
    QFETCH(int, mode);
    QFETCH(int, changedKind);
    QFETCH(int, state);
    QFETCH(int, page);
    QFETCH(QStringList, shown);
    QFETCH(bool, back);
    QFETCH(bool, next);

    OpenDialog open(mode, changedKind);
    ConnectDialogForm &dialog = open.dialog;
    QCOMPARE(int(dialog.pageState()), state);
    QCOMPARE(child<QStackedWidget>(dialog, "stackedWidget")->currentIndex(), page);
    QCOMPARE(visibleOf(dialog, Optional), shown);
    QCOMPARE(child<QPushButton>(dialog, "backBtn")->isEnabled(), back);
    QCOMPARE(child<QPushButton>(dialog, "nextBtn")->isEnabled(), next);
    QVERIFY(child<QPushButton>(dialog, "okBtn")->isEnabled());
    QVERIFY(child<QPushButton>(dialog, "refreshBtn")->isVisible());
    // The check box is the switch between wizard and direct mode, so it is set in direct mode
    // alone.
    QCOMPARE(child<QCheckBox>(dialog, "wizardCheck")->isChecked(), mode == 1);
    if (mode == 0)
        QCOMPARE(child<QComboBox>(dialog, "protocolBox")->currentText(), QStringLiteral("网络"));
    // Only the name of a kind the wizard cannot make is open to change.
    QCOMPARE(child<QLineEdit>(dialog, "networkIPEdit")->isEnabled(), changedKind != 4);
    if (changedKind == 3) {
        QCOMPARE(child<QLineEdit>(dialog, "networkIPEdit")->text(), QStringLiteral("10.0.0.7"));
        QCOMPARE(child<QLineEdit>(dialog, "networkPortEdit")->text(), QStringLiteral("5555"));
        QCOMPARE(child<QLineEdit>(dialog, "networkDevNameEdit")->text(), QStringLiteral("Stored"));
    }
}

void TestConnectDialogForm::transitions_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("page");
    // The number protocol() returns, which is the combo box index plus one: "protocolBox:2" gives
    // 3. It equals the page number except on the first page, where the page is 0 and the protocol
    // is the choice made so far.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("hint");

    QTest::newRow("wizard next to network") << 0 << QStringList{"next"} << int(State::WizardNetwork)
                                            << 1 << 1 << QStringLiteral("输入设备的ip地址和端口");
    QTest::newRow("wizard serial")
        << 0 << QStringList{"protocolBox:1", "next"} << int(State::WizardSerial) << 2 << 2
        << QStringLiteral("选择设备的串口和波特率");
    QTest::newRow("wizard usb") << 0 << QStringList{"protocolBox:2", "next"}
                                << int(State::WizardUsb) << 3 << 3
                                << QStringLiteral("选择设备的序列号");
    // The choice counts at once, protocol 3, while the page stays 0 until Next.
    QTest::newRow("choosing does not turn the page")
        << 0 << QStringList{"protocolBox:2"} << int(State::WizardStart) << 0 << 3 << QString();
    QTest::newRow("back keeps the choice") << 0 << QStringList{"protocolBox:1", "next", "back"}
                                           << int(State::WizardStart) << 0 << 2 << QString();
    // Leaving the wizard drops its choice: serial was protocol 2, yet the direct mode opens on
    // network with protocol 1.
    QTest::newRow("check leaves the wizard")
        << 0 << QStringList{"protocolBox:1", "next", "wizardCheck:1"} << int(State::DirectNetwork)
        << 1 << 1 << QString();
    QTest::newRow("uncheck returns to the wizard")
        << 1 << QStringList{"wizardCheck:0"} << int(State::WizardStart) << 0 << 1 << QString();
    QTest::newRow("direct serial")
        << 1 << QStringList{"protocolBox2:1"} << int(State::DirectSerial) << 2 << 2 << QString();
    QTest::newRow("direct usb") << 1 << QStringList{"protocolBox2:2"} << int(State::DirectUsb) << 3
                                << 3 << QString();
    QTest::newRow("direct back to network") << 1 << QStringList{"protocolBox2:2", "protocolBox2:0"}
                                            << int(State::DirectNetwork) << 1 << 1 << QString();
    // Refresh rescans for the current page, so neither the state nor the hint may change.
    QTest::newRow("refresh keeps the page")
        << 0 << QStringList{"protocolBox:1", "next", "refresh"} << int(State::WizardSerial) << 2
        << 2 << QStringLiteral("选择设备的串口和波特率");
}

void TestConnectDialogForm::transitions()
{
    QFETCH(int, mode);
    QFETCH(QStringList, steps);
    QFETCH(int, state);
    QFETCH(int, page);
    QFETCH(int, protocol);
    QFETCH(QString, hint);

    OpenDialog open(mode);
    act(open.dialog, steps);
    QCOMPARE(int(open.dialog.pageState()), state);
    QCOMPARE(child<QStackedWidget>(open.dialog, "stackedWidget")->currentIndex(), page);
    QCOMPARE(open.dialog.protocol(), protocol);
    const QLabel *hintLabel = child<QLabel>(open.dialog, "hintLabel");
    // A hidden label is read as empty text, so a row with an empty hint accepts a label that is
    // hidden, whatever text it still holds.
    QCOMPARE(hintLabel->isVisible() ? hintLabel->text() : QString(), hint);
    // Each box is checked only in the states that use it: after "protocolBox:1", "next", "back"
    // the protocol is 2 and the first page's box must still stand at index 1.
    if (state == int(State::WizardStart))
        QCOMPARE(child<QComboBox>(open.dialog, "protocolBox")->currentIndex(), protocol - 1);
    if (state == int(State::DirectNetwork) || state == int(State::DirectSerial) ||
        state == int(State::DirectUsb))
        QCOMPARE(child<QComboBox>(open.dialog, "protocolBox2")->currentIndex(), protocol - 1);
    // Moving between pages, switching modes and refreshing must not hand out a profile; only OK
    // does.
    QCOMPARE(open.emitted.size(), 0);
}

void TestConnectDialogForm::serialListsAndUsbSearch()
{
    // Earlier tests share the counter and may have opened the direct USB page, so it starts again
    // from 0.
    ports.usbSearches = 0;
    OpenDialog open(ConnectDialogForm::WizardMode);
    act(open.dialog, {"protocolBox:1", "next"});
    auto *portBox = child<QComboBox>(open.dialog, "serialPortBox");
    auto *baudBox = child<QComboBox>(open.dialog, "serialBaudrateBox");
    QCOMPARE(portBox->count(), 2);
    QCOMPARE(portBox->currentText(), QStringLiteral("/dev/ttyUSB0"));
    QStringList rates;
    for (int i = 0; i < baudBox->count(); ++i)
        rates.append(baudBox->itemText(i));
    // The exact list and order matter: 57600 is not in it, which is what makes the stored
    // profile's rate one that the box cannot show by itself.
    QCOMPARE(rates,
             (QStringList{"1200", "2400", "4800", "9600", "19200", "38400", "115200", "2000000"}));
    QCOMPARE(baudBox->currentText(), QStringLiteral("1200"));

    // The wizard's USB page shows the last search of this dialog, none yet.
    auto *usbBox = child<QComboBox>(open.dialog, "usbNumberBox");
    // Goes from the serial page back to the first page and on to USB. Arriving there in the wizard
    // must not search, hence 0 items and 0 searches.
    act(open.dialog, {"back", "protocolBox:2", "next"});
    QCOMPARE(usbBox->count(), 0);
    QCOMPARE(ports.usbSearches, 0);
    act(open.dialog, {"refresh"});
    QCOMPARE(ports.usbSearches, 1);
    QCOMPARE(ports.askedIds, qMakePair(InstrumentUsbId::VendorId, InstrumentUsbId::ProductId));
    QCOMPARE(usbBox->count(), 2);
    // The direct page searches each time it is entered.
    act(open.dialog, {"wizardCheck:1", "protocolBox2:2", "protocolBox2:0", "protocolBox2:2"});
    // One search came from Refresh and two from entering the direct USB page twice. The switch to
    // direct mode lands on the network page and adds none, and neither does going back to network
    // in between.
    QCOMPARE(ports.usbSearches, 3);
}

void TestConnectDialogForm::profileBuiltByOk_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("steps");
    // Written in the form of summary(): kind, name, then that kind's fields. Rows that leave the
    // name field alone expect a default name for the kind, such as "Device_Net".
    QTest::addColumn<QString>("profile");

    QTest::newRow("network, empty name")
        << 0
        << QStringList{"next", "set:networkIPEdit=192.168.0.5", "set:networkPortEdit=5025", "ok"}
        << QStringLiteral("3|Device_Net|192.168.0.5:5025");
    QTest::newRow("network, blanks around the inputs")
        << 1
        << QStringList{"set:networkDevNameEdit=Lab", "set:networkIPEdit= 10.0.0.2 ",
                       "set:networkPortEdit= 5025", "ok"}
        << QStringLiteral("3|Lab|10.0.0.2:5025");
    // 65535 is the highest port accepted, the upper edge of the range; 70000 is refused in another
    // table.
    QTest::newRow("network ipv6") << 1
                                  << QStringList{"set:networkIPEdit=fe80::2",
                                                 "set:networkPortEdit=65535", "ok"}
                                  << QStringLiteral("3|Device_Net|fe80::2:65535");
    // The box index 1 becomes protocol 2 in the dialog but kind 1 in the profile.
    QTest::newRow("serial") << 0
                            << QStringList{"protocolBox:1", "next", "pick:serialPortBox=/dev/ttyS0",
                                           "pick:serialBaudrateBox=9600", "ok"}
                            << QStringLiteral("1|Device_Serial|/dev/ttyS0@9600");
    // SN-B can be picked without a Refresh because entering the direct page has already searched.
    // The same pick in the wizard would find an empty list and abort.
    QTest::newRow("direct usb searches")
        << 1
        << QStringList{"protocolBox2:2", "pick:usbNumberBox=SN-B", "set:usbDevNameEdit=Rack", "ok"}
        << QStringLiteral("2|Rack|SN-B %1:%2")
               .arg(InstrumentUsbId::VendorId)
               .arg(InstrumentUsbId::ProductId);
    // Nothing is picked, so the first number found, SN-A, is the one taken.
    QTest::newRow("wizard usb after refresh")
        << 0 << QStringList{"protocolBox:2", "next", "refresh", "ok"}
        << QStringLiteral("2|Device_Usbtmc|SN-A %1:%2")
               .arg(InstrumentUsbId::VendorId)
               .arg(InstrumentUsbId::ProductId);
}

void TestConnectDialogForm::profileBuiltByOk()
{
    QFETCH(int, mode);
    QFETCH(QStringList, steps);
    QFETCH(QString, profile);

    OpenDialog open(mode);
    act(open.dialog, steps);
    // QCOMPARE leaves the test when it fails, so first() below is never called on an empty list.
    QCOMPARE(open.emitted.size(), 1);
    QCOMPARE(summary(open.emitted.first().first().value<ConnectionProfile>()), profile);
    // Stores nothing and stays open: the device manager closes it.
    QVERIFY(open.dialog.isVisible());
}

void TestConnectDialogForm::invalidInputIsRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("serialPorts");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("state");
    // The complete set of labels expected to show, in the order of ErrorLabels. A complaint too
    // many fails the row just like a missing one.
    QTest::addColumn<QStringList>("errors");

    const QStringList somePorts{"/dev/ttyUSB0"};
    // Builds the three steps of a network row: fill in both fields, then press OK.
    const auto network = [](const QString &ip, const QString &port) {
        return QStringList{"set:networkIPEdit=" + ip, "set:networkPortEdit=" + port, "ok"};
    };
    const QStringList ipError{"networkIPError"};
    const QStringList portError{"networkPortError"};
    QTest::newRow("empty inputs") << 1 << somePorts << network("", "") << int(State::DirectNetwork)
                                  << (ipError + portError);
    QTest::newRow("host name") << 1 << somePorts << network("lab-analyser", "5025")
                               << int(State::DirectNetwork) << ipError;
    QTest::newRow("three parts") << 1 << somePorts << network("192.168.1", "5025")
                                 << int(State::DirectNetwork) << ipError;
    QTest::newRow("part above 255")
        << 1 << somePorts << network("300.1.1.1", "5025") << int(State::DirectNetwork) << ipError;
    QTest::newRow("any address") << 1 << somePorts << network("0.0.0.0", "5025")
                                 << int(State::DirectNetwork) << ipError;
    // Cut to 16 bits, 70000 would become 4464 (70000 - 65536), so the range has to be checked
    // before the number is narrowed.
    QTest::newRow("port 70000") << 1 << somePorts << network("10.0.0.2", "70000")
                                << int(State::DirectNetwork) << portError;
    QTest::newRow("port 0") << 1 << somePorts << network("10.0.0.2", "0")
                            << int(State::DirectNetwork) << portError;
    // In an unsigned 16-bit port -1 would turn into 65535, which is a valid port.
    QTest::newRow("port negative")
        << 1 << somePorts << network("10.0.0.2", "-1") << int(State::DirectNetwork) << portError;
    QTest::newRow("port with letters")
        << 1 << somePorts << network("10.0.0.2", "50x") << int(State::DirectNetwork) << portError;
    // OK on the first page leads to the kind's page and says what is missing.
    QTest::newRow("ok on the first page, network")
        << 0 << somePorts << QStringList{"ok"} << int(State::WizardNetwork)
        << (ipError + portError);
    QTest::newRow("ok on the first page, serial without ports")
        << 0 << QStringList{} << QStringList{"protocolBox:1", "ok"} << int(State::WizardSerial)
        << QStringList{"serialPortError"};
    // A port is available, so there is nothing to complain about, yet OK still only turns to the
    // serial page: the user sees the port and baud rate before a profile is made from them.
    QTest::newRow("ok on the first page, serial shows the page first")
        << 0 << somePorts << QStringList{"protocolBox:1", "ok"} << int(State::WizardSerial)
        << QStringList{};
    QTest::newRow("serial without ports")
        << 1 << QStringList{} << QStringList{"protocolBox2:1", "ok"} << int(State::DirectSerial)
        << QStringList{"serialPortError"};
    // The wizard does not search on its own, so the list is still empty and OK has no serial
    // number to use.
    QTest::newRow("usb before any search")
        << 0 << somePorts << QStringList{"protocolBox:2", "next", "ok"} << int(State::WizardUsb)
        << QStringList{"usbNumberError"};
}

void TestConnectDialogForm::invalidInputIsRefused()
{
    QFETCH(int, mode);
    QFETCH(QStringList, serialPorts);
    QFETCH(QStringList, steps);
    QFETCH(int, state);
    QFETCH(QStringList, errors);

    const QStringList keptPorts = ports.ports;
    // Set before the dialog is built, so that every scan it makes, from opening onwards, sees the
    // row's ports.
    ports.ports = serialPorts;
    OpenDialog open(mode);
    act(open.dialog, steps);
    // Put back before the first check: a failing QCOMPARE returns at once and would leave the
    // changed list to the tests that follow.
    ports.ports = keptPorts;

    QCOMPARE(open.emitted.size(), 0);
    QCOMPARE(int(open.dialog.pageState()), state);
    // Labels on other pages count as hidden, so this covers the page that OK ended on.
    QCOMPARE(visibleOf(open.dialog, ErrorLabels), errors);
    for (const QString &name : errors)
        QVERIFY(!child<QLabel>(open.dialog, qPrintable(name))->text().isEmpty());
}

void TestConnectDialogForm::correctedInputIsAccepted()
{
    OpenDialog open(ConnectDialogForm::DirectMode);
    act(open.dialog, {"set:networkIPEdit=10.0.0", "set:networkPortEdit=5025", "ok"});
    QCOMPARE(visibleOf(open.dialog, ErrorLabels), QStringList{"networkIPError"});
    // The refused field should get the focus. Without an active window, as on some headless
    // platforms, no widget has it, and that is accepted.
    QVERIFY(child<QLineEdit>(open.dialog, "networkIPEdit")->hasFocus() ||
            !QApplication::focusWidget());
    // Typing a valid address clears the complaint straight away, before OK is pressed again.
    act(open.dialog, {"set:networkIPEdit=10.0.0.9"});
    QCOMPARE(visibleOf(open.dialog, ErrorLabels), QStringList{});
    act(open.dialog, {"ok"});
    // The spy has been counting since the dialog opened, so exactly 1 also proves that the first,
    // refused OK emitted nothing.
    QCOMPARE(open.emitted.size(), 1);
    QCOMPARE(summary(open.emitted.first().first().value<ConnectionProfile>()),
             QStringLiteral("3|Device_Net|10.0.0.9:5025"));
}

// Where every shown input, button and label other than a complaint stands.
QMap<QString, QRect> placesOf(ConnectDialogForm &dialog)
{
    // Showing or hiding a widget only posts a layout request. Activating the layout applies it
    // now; otherwise the old positions would be read and a shift missed.
    dialog.layout()->activate();
    QMap<QString, QRect> places;
    const auto widgets = dialog.findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        const QString name = widget->objectName();
        // Leaves out hidden and unnamed widgets, Qt's own inner parts, whose names start with
        // "qt_", and the complaints, which are meant to appear and go.
        if (!widget->isVisible() || name.isEmpty() || name.startsWith(QLatin1String("qt_")) ||
            ErrorLabels.contains(name))
            continue;
        // Positions are taken relative to the dialog, so a page that moves as a whole is noticed
        // too. The size is kept as well: a field that shrinks to make room counts as a change.
        places.insert(name, QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()));
    }
    return places;
}

void TestConnectDialogForm::complaintsKeepTheFieldsInPlace_data()
{
    QTest::addColumn<int>("mode");
    // Steps that reach the page and fill in what is not under test. They run before the positions
    // are first recorded, since turning a page does change what is shown.
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("corrected");

    QTest::newRow("network, both complaints")
        << 1 << QStringList{} << QStringList{"ok"}
        << QStringList{"set:networkIPEdit=10.0.0.2", "set:networkPortEdit=5025"};
    // The port is valid from the start, so the address is the only input left to refuse.
    QTest::newRow("network wizard, address only")
        << 0 << QStringList{"next", "set:networkPortEdit=5025"}
        << QStringList{"set:networkIPEdit=10.0", "ok"}
        << QStringList{"set:networkIPEdit=10.0.0.2"};
    // Nothing is typed here: Refresh fills the list, and that alone has to remove the complaint.
    QTest::newRow("usb before any search")
        << 0 << QStringList{"protocolBox:2", "next"} << QStringList{"ok"}
        << QStringList{"refresh"};
}

// A complaint appearing next to its field, or going once the field is
// corrected, moves no other field, button or label of the page.
void TestConnectDialogForm::complaintsKeepTheFieldsInPlace()
{
    QFETCH(int, mode);
    QFETCH(QStringList, page);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, corrected);

    OpenDialog open(mode);
    act(open.dialog, page);
    const QMap<QString, QRect> before = placesOf(open.dialog);
    act(open.dialog, refused);
    QVERIFY(!visibleOf(open.dialog, ErrorLabels).isEmpty());
    // The maps compare by name and rectangle, so a widget that vanished or newly appeared fails
    // this as well as one that moved.
    QCOMPARE(placesOf(open.dialog), before);
    act(open.dialog, corrected);
    QCOMPARE(visibleOf(open.dialog, ErrorLabels), QStringList{});
    QCOMPARE(placesOf(open.dialog), before);
}

void TestConnectDialogForm::changeKeepsUntouchedFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps");
    // The whole profile in the form of everything(), made by changing a copy of the stored one in
    // just the fields the steps touch.
    QTest::addColumn<QString>("changed");

    ConnectionProfile usb = storedProfile(2);
    QTest::newRow("usb without refresh keeps its serial number")
        << 2 << QStringList{"ok"} << everything(usb);
    ConnectionProfile usbPicked = usb;
    usbPicked.comm.usb.serialNumber = QStringLiteral("SN-B");
    QTest::newRow("usb picked after refresh")
        << 2 << QStringList{"refresh", "pick:usbNumberBox=SN-B", "ok"} << everything(usbPicked);

    // /dev/ttyACM3 and 57600 are in neither list, but an untouched OK has to return both.
    ConnectionProfile serial = storedProfile(1);
    QTest::newRow("serial port gone and odd baud rate kept")
        << 1 << QStringList{"ok"} << everything(serial);
    // Picking 9600 must not drag the port along: /dev/ttyACM3 stays although the port list does
    // not contain it.
    ConnectionProfile serialBaud = serial;
    serialBaud.comm.serial.baudRate = 9600;
    serialBaud.deviceName = QStringLiteral("Renamed");
    QTest::newRow("serial only what was changed")
        << 1 << QStringList{"pick:serialBaudrateBox=9600", "set:serialDevNameEdit=Renamed", "ok"}
        << everything(serialBaud);

    // The stored time-out of 5000 has to come back although only the port goes from 5555 to 5026.
    ConnectionProfile network = storedProfile(3);
    network.comm.lan.port = 5026;
    QTest::newRow("network keeps its time-out and the other kinds' fields")
        << 3 << QStringList{"set:networkPortEdit=5026", "ok"} << everything(network);

    // Edited on the network page, yet the kind must remain 4 and not become 3.
    ConnectionProfile vxi = storedProfile(4);
    vxi.deviceName = QStringLiteral("VXI renamed");
    QTest::newRow("vxi11 stays vxi11")
        << 4 << QStringList{"set:networkDevNameEdit=VXI renamed", "ok"} << everything(vxi);
    // A kind outside 1 to 4 belongs to no page of its own, and OK still has to return it
    // unchanged.
    QTest::newRow("kind 0 stays kind 0") << 0 << QStringList{"ok"} << everything(storedProfile(0));
}

void TestConnectDialogForm::changeKeepsUntouchedFields()
{
    QFETCH(int, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, changed);

    OpenDialog open(ConnectDialogForm::ChangeMode, kind);
    act(open.dialog, steps);
    QCOMPARE(open.emitted.size(), 1);
    QCOMPARE(everything(open.emitted.first().first().value<ConnectionProfile>()), changed);
}

void TestConnectDialogForm::pagesFitTheDialog_data()
{
    // The middle part of the file name: "wizard-start" is saved as connect-wizard-start.png.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("changedKind");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("first page") << "wizard-start" << 0 << 0 << QStringList{};
    // The address is left empty and the port is out of range, so both complaints show at once, the
    // fullest form of this page.
    QTest::newRow("network refused") << "wizard-network-refused" << 0 << 0
                                     << QStringList{"next", "set:networkPortEdit=70000", "ok"};
    QTest::newRow("serial") << "wizard-serial" << 0 << 0 << QStringList{"protocolBox:1", "next"};
    QTest::newRow("usb refused") << "wizard-usb-refused" << 0 << 0
                                 << QStringList{"protocolBox:2", "next", "ok"};
    QTest::newRow("direct network") << "direct-network" << 1 << 0 << QStringList{};
    QTest::newRow("direct serial") << "direct-serial" << 1 << 0 << QStringList{"protocolBox2:1"};
    QTest::newRow("direct usb") << "direct-usb" << 1 << 0 << QStringList{"protocolBox2:2"};
    QTest::newRow("change serial") << "change-serial" << 2 << 1 << QStringList{};
}

// Every shown input and complaint lies wholly inside the fixed-size dialog.
// SPECAN_SHOTS_DIR keeps the pictures for a look.
void TestConnectDialogForm::pagesFitTheDialog()
{
    QFETCH(QString, picture);
    QFETCH(int, mode);
    QFETCH(int, changedKind);
    QFETCH(QStringList, steps);

    OpenDialog open(mode, changedKind);
    act(open.dialog, steps);
    // A complaint may have just appeared; the pending layout has to be applied before any geometry
    // is read.
    open.dialog.layout()->activate();
    const QRect inside = open.dialog.rect();
    const auto widgets = open.dialog.findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!widget->isVisible() || widget->objectName().isEmpty() ||
            widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect box(widget->mapTo(&open.dialog, QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(box), qPrintable(widget->objectName()));
        // A squeezed layout overlaps rows: no widget may get less than it needs.
        const QSize needed = QWidgetItem(const_cast<QWidget *>(widget)).minimumSize();
        // Text for a failure only. It also gives the height the whole dialog would need, which
        // tells a single squeezed row from a dialog that is too low altogether.
        const QString squeezed = QStringLiteral("%1 %2x%3 < %4x%5, dialog needs %6")
                                     .arg(widget->objectName())
                                     .arg(widget->width())
                                     .arg(widget->height())
                                     .arg(needed.width())
                                     .arg(needed.height())
                                     .arg(open.dialog.layout()->minimumSize().height());
        QVERIFY2(widget->height() >= needed.height(), qPrintable(squeezed));
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            // A wrapping label runs out of height, one on a single line out of width. With
            // wrapping on, the height its text needs at the present width is what counts.
            const bool fits = label->wordWrap()
                                  ? label->height() >= label->heightForWidth(label->width())
                                  : label->width() >= label->sizeHint().width();
            QVERIFY2(fits, qPrintable(widget->objectName()));
        }
    }
    const QImage image = open.dialog.grab().toImage();
    // The width has to stay at the 400 asked for, while the height may exceed 260. The picture is
    // measured in device pixels, so this holds at a scale factor of 1.
    QCOMPARE(image.width(), 400);
    QVERIFY(image.height() >= 260);
    // Unset or empty means no picture is written. The folder has to exist already: save() does not
    // create it, and a failed save fails the row.
    const QString folder = qEnvironmentVariable("SPECAN_SHOTS_DIR");
    if (!folder.isEmpty())
        QVERIFY(image.save(QDir(folder).filePath(QStringLiteral("connect-") + picture + ".png")));
}

// Creates the application object first and the test object after it, so FixedPorts and the dialogs
// are made with Qt already running.
QTEST_MAIN(TestConnectDialogForm)
#include "tst_connectdialogform.moc"
