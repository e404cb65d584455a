/*
 * Drives the connection form as a state machine: enterState() resets the shared controls, switches
 * the stacked page and fills it, and the buttons and boxes call it directly or through the
 * enter...Page() helpers. m_protocol carries the chosen kind between pages, while m_noWizard
 * decides whether a show starts directly or at the wizard's first page. OK passes through
 * inputErrors(), then either showInputErrors() or profileFromPage(), whose result goes out by
 * signal. The open mode and stored profile must be set before the dialog is shown, because
 * showEvent() acts on them.
 */
#include "ui/frame/connect/connectdialogform.h"

#include "ui/frame/connect/instrumentusbid.h"
#include "ui/frame/connect/portscanner.h"

#include "ui_connectdialogform.h"

#include <QComboBox>
#include <QHostAddress>
#include <QStyle>

namespace {
constexpr int WizardStartPage = 0;

// Gives the stacked widget's index for a kind; index 0 is the wizard's first page, so the kinds
// start at 1. The page order in the form must match these numbers. An unknown kind lands on the
// network page.
int pageOf(int protocol)
{
    switch (protocol) {
    case ConnectDialogForm::SerialProtocol:
        return 2;
    case ConnectDialogForm::UsbProtocol:
        return 3;
    default:
        return 1;
    }
}

// Accepts only an address a link can be opened to, written in full: Qt's
// parser would also take "10.1" as 10.0.0.1, which is never what a user means.
bool parseInstrumentAddress(const QString &text, QHostAddress &address)
{
    if (!address.setAddress(text) || address.isNull())
        return false;
    if (address.protocol() == QAbstractSocket::IPv4Protocol && text.count(QLatin1Char('.')) != 3)
        return false;
    // Wildcard and broadcast addresses parse well but do not name a single device to connect to.
    return address != QHostAddress(QHostAddress::AnyIPv4) &&
           address != QHostAddress(QHostAddress::AnyIPv6) &&
           address != QHostAddress(QHostAddress::Broadcast);
}

// Writes port only on success, so the caller's value survives a refused text.
bool parsePort(const QString &text, quint16 &port)
{
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // The range is checked on the wide value, before the cast: 70000 would otherwise wrap to 4464
    // and pass as a port. Empty or non-numeric text leaves ok false.
    if (!ok || value == 0 || value > 65535)
        return false;
    port = quint16(value);
    return true;
}
} // namespace

ConnectDialogForm::ConnectDialogForm(QWidget *parent)
    : QDialog(parent), ui(new Ui::ConnectDialogForm)
{
    // For queued receivers and signal spies of protocolConfigChanged.
    qRegisterMetaType<ConnectionProfile>("ConnectionProfile");
    for (int rate : {1200, 2400, 4800, 9600, 19200, 38400, 115200, 2000000})
        m_baudRates.append(QString::number(rate));
    // Has to come before the first use of a widget. It also connects the on_..._... slots by their
    // names, so renaming a widget or a slot silently breaks that link.
    ui->setupUi(this);
    ui->refreshBtn->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    // A complaint that appears or goes keeps the rows where they were: its
    // room stays reserved, so the next click still lands on the field aimed at.
    for (QLabel *label : complaintLabels()) {
        // The style sheets give a complaint its red; the form's layout has
        // polished the label already, so it is polished again.
        label->setProperty("complaint", true);
        label->style()->unpolish(label);
        label->style()->polish(label);
        // The text is set while the label is still hidden, so the room reserved for it is measured
        // from the real wording.
        label->setText(complaint(label));
        QSizePolicy policy = label->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        label->setSizePolicy(policy);
        label->hide();
    }
    // A corrected field drops its complaint at once.
    connect(ui->networkIPEdit, &QLineEdit::textEdited, ui->networkIPError, &QLabel::hide);
    // textEdited fires for the user's typing but not for setText(), so filling the page from a
    // profile does not touch the complaints.
    connect(ui->networkPortEdit, &QLineEdit::textEdited, ui->networkPortError, &QLabel::hide);
}

ConnectDialogForm::~ConnectDialogForm()
{
    // The Ui object is a plain class without a parent, so it is freed by hand; the widgets it
    // points to belong to the dialog.
    delete ui;
}

void ConnectDialogForm::setOpenMode(int mode)
{
    m_openMode = mode;
    m_noWizard = mode == DirectMode;
}

void ConnectDialogForm::setProtocolConfig(const ConnectionProfile &profile)
{
    m_config = profile;
}

// Picks the starting page at each show. Outside a change, m_noWizard wins over the mode set
// earlier, so a tick made in wizardCheck decides how the same dialog opens next time.
void ConnectDialogForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_openMode == ChangeMode) {
        enterChangeState();
        return;
    }
    if (m_noWizard) {
        m_openMode = DirectMode;
        enterDirectPage(m_protocol);
    } else {
        m_openMode = WizardMode;
        enterState(PageState::WizardStart);
    }
    // setChecked() does not emit clicked, so on_wizardCheck_clicked() does not run and the page
    // just entered stays.
    ui->wizardCheck->setChecked(m_noWizard);
}

// Translates the link's commType into the dialog's own numbering, which differs: commType 1 is
// serial, yet SerialProtocol is 2. Mixing the two would open the wrong page.
void ConnectDialogForm::enterChangeState()
{
    switch (m_config.comm.commType) {
    case 1:
        m_protocol = SerialProtocol;
        enterState(PageState::ChangeSerial);
        break;
    case 2:
        m_protocol = UsbProtocol;
        enterState(PageState::ChangeUsb);
        break;
    default:
        // Kinds the wizard cannot make (none, VXI-11) keep their link
        // parameters: only the name can be changed here.
        m_protocol = NetworkProtocol;
        enterState(PageState::ChangeNetwork);
        break;
    }
}

// An unknown kind leaves the current page as it is, unlike enterDirectPage(), which falls back to
// the network page.
void ConnectDialogForm::enterWizardPage(int protocol)
{
    switch (protocol) {
    case SerialProtocol:
        enterState(PageState::WizardSerial);
        break;
    case UsbProtocol:
        enterState(PageState::WizardUsb);
        break;
    case NetworkProtocol:
        enterState(PageState::WizardNetwork);
        break;
    default:
        break;
    }
}

void ConnectDialogForm::enterDirectPage(int protocol)
{
    switch (protocol) {
    case SerialProtocol:
        enterState(PageState::DirectSerial);
        break;
    case UsbProtocol:
        enterState(PageState::DirectUsb);
        break;
    default:
        enterState(PageState::DirectNetwork);
        break;
    }
}

// Starts from one common base (no complaints, header, hint or check box; buttons and network
// fields enabled), and each case then adds what its page needs. Without that base, fields locked
// by one state would stay locked in the next.
void ConnectDialogForm::enterState(PageState state)
{
    m_state = state;
    clearInputErrors();
    ui->protocolLabel2->hide();
    ui->protocolBox2->hide();
    ui->hintLabel->hide();
    ui->wizardCheck->hide();
    ui->refreshBtn->show();
    ui->refreshBtn->setEnabled(true);
    ui->okBtn->show();
    ui->okBtn->setEnabled(true);
    ui->networkIPEdit->setEnabled(true);
    ui->networkPortEdit->setEnabled(true);

    const auto showHint = [this](const QString &hint) {
        ui->hintLabel->setText(hint);
        ui->hintLabel->show();
    };
    const auto showHeader = [this](int item) {
        ui->protocolLabel2->show();
        ui->protocolBox2->show();
        // Setting the index from code does not emit activated, so on_protocolBox2_activated() is
        // not called back and the state is not entered twice.
        ui->protocolBox2->setCurrentIndex(item);
    };
    bool back = false;
    bool next = false;
    switch (state) {
    case PageState::WizardStart:
        ui->stackedWidget->setCurrentIndex(WizardStartPage);
        ui->wizardCheck->show();
        next = true;
        // The box counts from 0 and the kinds from 1: SerialProtocol, 2, selects item 1.
        ui->protocolBox->setCurrentIndex(m_protocol - 1);
        break;
    case PageState::WizardNetwork:
        ui->stackedWidget->setCurrentIndex(pageOf(NetworkProtocol));
        showHint(tr("输入设备的ip地址和端口"));
        ui->wizardCheck->show();
        back = true;
        break;
    case PageState::WizardSerial:
        ui->stackedWidget->setCurrentIndex(pageOf(SerialProtocol));
        showHint(tr("选择设备的串口和波特率"));
        ui->wizardCheck->show();
        back = true;
        fillSerialLists();
        break;
    case PageState::WizardUsb:
        ui->stackedWidget->setCurrentIndex(pageOf(UsbProtocol));
        showHint(tr("选择设备的序列号"));
        ui->wizardCheck->show();
        back = true;
        fillUsbList();
        break;
    case PageState::DirectNetwork:
        ui->stackedWidget->setCurrentIndex(pageOf(NetworkProtocol));
        showHeader(0);
        ui->wizardCheck->show();
        m_protocol = NetworkProtocol;
        break;
    case PageState::DirectSerial:
        ui->stackedWidget->setCurrentIndex(pageOf(SerialProtocol));
        showHeader(1);
        ui->wizardCheck->show();
        fillSerialLists();
        m_protocol = SerialProtocol;
        break;
    case PageState::DirectUsb:
        ui->stackedWidget->setCurrentIndex(pageOf(UsbProtocol));
        showHeader(2);
        ui->wizardCheck->show();
        // The search has to precede the fill, since fillUsbList() merely copies the numbers found
        // last.
        searchUsb();
        fillUsbList();
        m_protocol = UsbProtocol;
        break;
    case PageState::ChangeNetwork: {
        ui->stackedWidget->setCurrentIndex(pageOf(NetworkProtocol));
        ui->networkDevNameEdit->setText(m_config.deviceName);
        // For any other kind the address and port are shown but locked, matching
        // profileFromPage(), which then takes over the name alone.
        const bool network = m_config.comm.commType == 3;
        const QHostAddress &ip = m_config.comm.lan.ip;
        ui->networkIPEdit->setText(ip.isNull() ? QString() : ip.toString());
        ui->networkPortEdit->setText(QString::number(m_config.comm.lan.port));
        ui->networkIPEdit->setEnabled(network);
        ui->networkPortEdit->setEnabled(network);
        break;
    }
    case PageState::ChangeSerial:
        ui->stackedWidget->setCurrentIndex(pageOf(SerialProtocol));
        ui->serialDevNameEdit->setText(m_config.deviceName);
        fillSerialLists();
        // Must follow fillSerialLists(), which empties both boxes and would drop a value put back
        // earlier.
        selectOrKeep(ui->serialPortBox, m_config.comm.serial.portName);
        selectOrKeep(ui->serialBaudrateBox, QString::number(m_config.comm.serial.baudRate));
        break;
    case PageState::ChangeUsb:
        ui->stackedWidget->setCurrentIndex(pageOf(UsbProtocol));
        ui->usbDevNameEdit->setText(m_config.deviceName);
        fillUsbList();
        selectOrKeep(ui->usbNumberBox, m_config.comm.usb.serialNumber);
        break;
    }
    ui->backBtn->setEnabled(back);
    ui->nextBtn->setEnabled(next);
}

// Selects the value, inserting it at the top if it is missing. A stored rate of 57600 is not among
// m_baudRates, so findText() gives -1, the rate becomes item 0 and is selected. An empty value is
// inserted in the same way.
void ConnectDialogForm::selectOrKeep(QComboBox *box, const QString &value)
{
    int index = box->findText(value, Qt::MatchExactly);
    if (index < 0) {
        box->insertItem(0, value);
        index = 0;
    }
    box->setCurrentIndex(index);
}

void ConnectDialogForm::fillSerialLists()
{
    ui->serialPortBox->clear();
    ui->serialBaudrateBox->clear();
    ui->serialPortBox->addItems(PortScanner::current()->serialPorts());
    ui->serialBaudrateBox->addItems(m_baudRates);
    // The complaint was about the old list; the next OK judges the new one.
    ui->serialPortError->hide();
}

void ConnectDialogForm::fillUsbList()
{
    ui->usbNumberBox->clear();
    ui->usbNumberBox->addItems(m_usbSerialNumbers);
    ui->usbNumberError->hide();
}

// Refreshes the remembered numbers only. The box keeps its old entries until fillUsbList() runs.
void ConnectDialogForm::searchUsb()
{
    m_usbSerialNumbers = PortScanner::current()->usbSerialNumbers(InstrumentUsbId::VendorId,
                                                                  InstrumentUsbId::ProductId);
}

void ConnectDialogForm::on_protocolBox_activated(int index)
{
    // Just remembers the kind; the page changes on Next or OK, whereas protocolBox2 switches at
    // once.
    m_protocol = index + 1;
}

void ConnectDialogForm::on_protocolBox2_activated(int index)
{
    m_protocol = index + 1;
    enterDirectPage(m_protocol);
}

void ConnectDialogForm::on_nextBtn_clicked()
{
    enterWizardPage(m_protocol);
}

void ConnectDialogForm::on_backBtn_clicked()
{
    // m_protocol is kept, so the first page shows the kind chosen before.
    enterState(PageState::WizardStart);
}

void ConnectDialogForm::on_wizardCheck_clicked(bool checked)
{
    // Ticking opens the network page whatever kind was chosen, and enterState() sets m_protocol to
    // match. Unticking keeps the kind and returns to the first page. m_openMode follows at the
    // next show.
    if (checked)
        enterState(PageState::DirectNetwork);
    else
        enterState(PageState::WizardStart);
    m_noWizard = checked;
}

void ConnectDialogForm::on_refreshBtn_clicked()
{
    // Both boxes are refilled whichever page is showing, so the search result must be in place
    // first.
    searchUsb();
    // Keeps a change's stored values selectable, as on entering its page.
    fillSerialLists();
    fillUsbList();
    if (m_state == PageState::ChangeSerial) {
        selectOrKeep(ui->serialPortBox, m_config.comm.serial.portName);
        selectOrKeep(ui->serialBaudrateBox, QString::number(m_config.comm.serial.baudRate));
    } else if (m_state == PageState::ChangeUsb) {
        selectOrKeep(ui->usbNumberBox, m_config.comm.usb.serialNumber);
    }
}

void ConnectDialogForm::on_okBtn_clicked()
{
    // Reads the kind from the box in use. On a wizard's later pages and in a change neither branch
    // applies, and m_protocol stands as set on the way there.
    if (m_noWizard)
        m_protocol = ui->protocolBox2->currentIndex() + 1;
    else if (ui->protocolBox->isVisible())
        m_protocol = ui->protocolBox->currentIndex() + 1;

    // The first page has no inputs to build a profile from: OK leads to the
    // kind's page, which says what is still missing.
    if (m_state == PageState::WizardStart) {
        // The page is entered first because enterState() clears complaints and fills the lists
        // that inputErrors() inspects. With nothing missing, the page simply appears and a second
        // OK emits the profile.
        enterWizardPage(m_protocol);
        showInputErrors(inputErrors());
        return;
    }
    const QList<InputError> errors = inputErrors();
    if (!errors.isEmpty()) {
        showInputErrors(errors);
        return;
    }
    // The dialog stays open here; the receiver closes it after storing.
    emit protocolConfigChanged(profileFromPage());
}

// True for a change of a profile whose kind has no page of its own, such as commType 0. Both
// inputErrors() and profileFromPage() ask this, so such a profile can be renamed without its link
// inputs being checked or written.
bool ConnectDialogForm::changesUnknownKind() const
{
    const int kind = m_config.comm.commType;
    return m_openMode == ChangeMode && kind != 1 && kind != 2 && kind != 3;
}

ConnectionProfile ConnectDialogForm::profileFromPage() const
{
    // A change starts from the stored profile, so every field the page does
    // not show (time-outs, the other kinds' parameters) survives it.
    ConnectionProfile profile = m_openMode == ChangeMode ? m_config : ConnectionProfile();
    if (changesUnknownKind()) {
        const QString name = ui->networkDevNameEdit->text();
        // An empty name keeps the stored one, while the kinds below fall back to a default name.
        if (!name.isEmpty())
            profile.deviceName = name;
        return profile;
    }
    switch (m_protocol) {
    case NetworkProtocol: {
        profile.comm.commType = 3;
        profile.deviceName = ui->networkDevNameEdit->text();
        if (profile.deviceName.isEmpty())
            profile.deviceName = QStringLiteral("Device_Net");
        QHostAddress address;
        // The same trimming and parsing as in inputErrors(), so what passed there is what is
        // stored. A text that fails leaves the profile's address untouched.
        if (parseInstrumentAddress(ui->networkIPEdit->text().trimmed(), address))
            profile.comm.lan.ip = address;
        quint16 port = 0;
        if (parsePort(ui->networkPortEdit->text().trimmed(), port))
            profile.comm.lan.port = port;
        break;
    }
    case SerialProtocol:
        profile.comm.commType = 1;
        profile.deviceName = ui->serialDevNameEdit->text();
        if (profile.deviceName.isEmpty())
            profile.deviceName = QStringLiteral("Device_Serial");
        profile.comm.serial.portName = ui->serialPortBox->currentText();
        profile.comm.serial.baudRate = ui->serialBaudrateBox->currentText().toInt();
        break;
    case UsbProtocol:
        profile.comm.commType = 2;
        profile.deviceName = ui->usbDevNameEdit->text();
        if (profile.deviceName.isEmpty())
            profile.deviceName = QStringLiteral("Device_Usbtmc");
        profile.comm.usb.serialNumber = ui->usbNumberBox->currentText();
        // The ids come from the constants searched for, not from the stored profile, so a change
        // rewrites them too.
        profile.comm.usb.vendorId = InstrumentUsbId::VendorId;
        profile.comm.usb.productId = InstrumentUsbId::ProductId;
        break;
    default:
        break;
    }
    return profile;
}

// Finds the wording by the label's identity; the final return serves usbNumberError. It translates
// at each call, so the text follows the language in use.
QString ConnectDialogForm::complaint(const QLabel *label) const
{
    if (label == ui->networkIPError)
        return tr("IP地址无效，例如 192.168.1.10");
    if (label == ui->networkPortError)
        return tr("端口应为 1 到 65535 的整数");
    if (label == ui->serialPortError)
        return tr("无可用串口：接好设备后刷新");
    if (label == ui->serialBaudrateError)
        return tr("请选择波特率");
    return tr("未找到设备：接好设备后刷新");
}

// The shared list for setting up, clearing and measuring. A new complaint label belongs here and
// in complaint(); left out, it would not be hidden or counted in the size.
QList<QLabel *> ConnectDialogForm::complaintLabels() const
{
    return {ui->networkIPError, ui->networkPortError, ui->serialPortError, ui->serialBaudrateError,
            ui->usbNumberError};
}

// Checks the current kind's inputs without changing the form. The order matters: showInputErrors()
// focuses the field of the first entry.
QList<ConnectDialogForm::InputError> ConnectDialogForm::inputErrors() const
{
    QList<InputError> errors;
    if (changesUnknownKind())
        return errors;
    switch (m_protocol) {
    case NetworkProtocol: {
        QHostAddress address;
        if (!parseInstrumentAddress(ui->networkIPEdit->text().trimmed(), address))
            errors.append({ui->networkIPError, ui->networkIPEdit});
        quint16 port = 0;
        if (!parsePort(ui->networkPortEdit->text().trimmed(), port))
            errors.append({ui->networkPortError, ui->networkPortEdit});
        break;
    }
    case SerialProtocol:
        if (ui->serialPortBox->currentText().isEmpty())
            errors.append({ui->serialPortError, ui->serialPortBox});
        // toInt() gives 0 for empty or non-numeric text, so this one test covers those as well.
        if (ui->serialBaudrateBox->currentText().toInt() <= 0)
            errors.append({ui->serialBaudrateError, ui->serialBaudrateBox});
        break;
    case UsbProtocol:
        // An instrument without a serial number is listed with an empty one
        // and is a valid choice; an empty list is not.
        if (ui->usbNumberBox->count() == 0)
            errors.append({ui->usbNumberError, ui->usbNumberBox});
        break;
    default:
        break;
    }
    return errors;
}

void ConnectDialogForm::showInputErrors(const QList<InputError> &errors)
{
    // Clears first, so a complaint from an earlier OK disappears once its input is valid.
    clearInputErrors();
    for (const InputError &error : errors) {
        error.label->setText(complaint(error.label));
        error.label->show();
    }
    if (!errors.isEmpty())
        errors.first().field->setFocus();
}

void ConnectDialogForm::clearInputErrors()
{
    for (QLabel *label : complaintLabels())
        label->hide();
}

// Measures by briefly putting the form into its tallest state, then restores what was hidden. The
// stacked widget's minimum spans its pages, so it can be called before a page is chosen.
QSize ConnectDialogForm::sizeFitting(const QSize &wanted)
{
    // The tallest state: the direct header above a page that shows every
    // complaint at once. The hint never shows together with the header.
    const bool hintHidden = ui->hintLabel->isHidden();
    // isHidden() reports the widget's own flag; isVisible() would be false for everything while
    // the dialog is not yet shown, and the restore below would go wrong.
    const bool headerHidden = ui->protocolBox2->isHidden();
    ui->hintLabel->setHidden(true);
    ui->protocolLabel2->setHidden(false);
    ui->protocolBox2->setHidden(false);
    QList<QLabel *> labels = complaintLabels();
    QList<bool> hidden;
    for (QLabel *label : labels) {
        hidden.append(label->isHidden());
        label->setText(complaint(label));
        label->setHidden(false);
    }
    // Drops cached sizes so that the minimum reflects the labels just shown; the second call below
    // does the same for the restored state.
    layout()->invalidate();
    const int width = qMax(wanted.width(), layout()->totalMinimumSize().width());
    const int height = layout()->totalMinimumSize().height();
    for (int i = 0; i < labels.size(); ++i)
        labels.at(i)->setHidden(hidden.at(i));
    ui->hintLabel->setHidden(hintHidden);
    ui->protocolLabel2->setHidden(headerHidden);
    ui->protocolBox2->setHidden(headerHidden);
    layout()->invalidate();
    // Grows but does not shrink: a wanted 400 by 260 with a minimum of 380 by 300 gives 400 by
    // 300.
    return {width, qMax(wanted.height(), height)};
}
