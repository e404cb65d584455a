#include "ui/frame/connect/expandablewindow.h"

#include "core/platform/settingsstore.h"
#include "core/widgets/messagesink.h"
#include "link/worker/devicecontroller.h"
#include "ui/frame/connect/connectdialogform.h"

#include "ui_expandablewindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QListWidgetItem>
#include <QSettings>

namespace {
QPointer<DeviceController> g_defaultController;

// The row's data: where its profile sits in the store. Rows are made only for
// the kinds the wizard knows, so a hand-edited profile of another kind would
// shift every row after it off its profile.
constexpr int StorePositionRole = Qt::UserRole;

// Grown where the fonts in use or an input's complaint need more height.
const QSize WizardSize(400, 260);

bool isListed(const ConnectionProfile &profile)
{
    const int kind = profile.comm.commType;
    return kind == 1 || kind == 2 || kind == 3;
}
} // namespace

ExpandableWindow::ExpandableWindow(QWidget *parent) : QDialog(parent), ui(new Ui::ExpandableWindow)
{
    ui->setupUi(this);
    Qt::WindowFlags flags = windowFlags();
    // What sets a tool window apart from a plain one; the window bit stays.
    flags &= ~(Qt::Tool ^ Qt::Window);
    flags &= ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
    setWindowFlags(flags);
    connect(ui->mdDeviceListWidget, &QListWidget::itemDoubleClicked, this,
            &ExpandableWindow::mdDeviceListWidgetDoublePress);
    updateDeviceInfos();
    setWindowModality(Qt::ApplicationModal);
    ui->mdAutoConDevCheck->setChecked(autoConnect);
    setMaximumWidth(300);
}

ExpandableWindow::~ExpandableWindow()
{
    delete ui;
}

void ExpandableWindow::setDefaultDeviceController(DeviceController *controller)
{
    g_defaultController = controller;
}

void ExpandableWindow::setDeviceController(DeviceController *controller)
{
    m_controller = controller;
}

DeviceController *ExpandableWindow::deviceController() const
{
    return m_controller ? m_controller.data() : g_defaultController.data();
}

void ExpandableWindow::showPage(int index)
{
    ui->stackedWidget->setCurrentIndex(index);
    if (index == 0)
        setWindowTitle(tr("设备管理"));
}

void ExpandableWindow::showDeviceManager()
{
    showPage(0);
    show();
}

void ExpandableWindow::closeEvent(QCloseEvent *event)
{
    emit closeSignal();
    QDialog::closeEvent(event);
}

void ExpandableWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    loadProfiles();
    updateDeviceInfos();
}

void ExpandableWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (ui->stackedWidget->currentIndex() == 0)
            setWindowTitle(tr("设备管理"));
        // The tool tips carry translated labels.
        updateDeviceInfos();
    }
    QDialog::changeEvent(event);
}

void ExpandableWindow::loadProfiles()
{
    const QString path = SettingsStore::filePath();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    manager.loadProfiles(settings);
    // They stay stored and are saved again with the list; the user learns why
    // the list holds fewer.
    if (manager.notLoadedCount() > 0)
        MessageSink::warning(tr("设备管理"),
                             tr("设备列表最多显示 %1 个设备，另有 %2 个已保存的设备未显示")
                                 .arg(ProtocolManager::MaxProfiles)
                                 .arg(manager.notLoadedCount()),
                             false);
}

void ExpandableWindow::saveProfiles()
{
    const QString path = SettingsStore::filePath();
    if (path.isEmpty())
        return;
    QSettings settings(path, QSettings::IniFormat);
    manager.saveProfiles(settings);
    settings.sync();
    // The list already shows the change; a file that did not take it would
    // lose it at the next showing without a word.
    if (settings.status() != QSettings::NoError)
        MessageSink::warning(tr("设备管理"), tr("无法保存设备列表：") + path, false);
}

QString ExpandableWindow::rowToolTip(const ConnectionProfile &profile) const
{
    const CommConfig &comm = profile.comm;
    switch (comm.commType) {
    case 1:
        return QStringLiteral("%1:%2\n%3:%4")
            .arg(tr("端口"), tr("波特率"), comm.serial.portName,
                 QString::number(comm.serial.baudRate));
    case 2:
        return QStringLiteral("%1:%2").arg(tr("序列号"), comm.usb.serialNumber);
    default:
        return QStringLiteral("IP:%1\nPort:%2")
            .arg(comm.lan.ip.toString(), QString::number(comm.lan.port));
    }
}

void ExpandableWindow::updateDeviceInfos()
{
    ui->mdDeviceListWidget->clear();
    const QList<ConnectionProfile> &profiles = manager.profiles();
    for (int position = 0; position < profiles.size(); ++position) {
        const ConnectionProfile &profile = profiles.at(position);
        if (!isListed(profile))
            continue;
        auto *item = new QListWidgetItem(profile.deviceName, ui->mdDeviceListWidget);
        item->setToolTip(rowToolTip(profile));
        item->setData(StorePositionRole, position);
    }
}

int ExpandableWindow::storePosition(const QListWidgetItem *item) const
{
    return item ? item->data(StorePositionRole).toInt() : -1;
}

int ExpandableWindow::editTarget() const
{
    const QListWidget *list = ui->mdDeviceListWidget;
    const QListWidgetItem *item = list->currentItem();
    if (!item)
        item = list->item(list->count() - 1);
    return storePosition(item);
}

void ExpandableWindow::selectStorePosition(int position)
{
    QListWidget *list = ui->mdDeviceListWidget;
    for (int row = 0; row < list->count(); ++row) {
        if (storePosition(list->item(row)) == position) {
            list->setCurrentRow(row);
            return;
        }
    }
}

void ExpandableWindow::mdDeviceListWidgetDoublePress()
{
    on_mdConnectDeviceBtn_clicked();
}

void ExpandableWindow::on_mdConnectDeviceBtn_clicked()
{
    const ConnectionProfile profile =
        manager.profileAt(storePosition(ui->mdDeviceListWidget->currentItem()));
    DeviceController *controller = deviceController();
    // The controller refuses kind 0 (no row chosen) and a second connection;
    // whether the attempt then succeeds, the application reports.
    if (controller && controller->connectDevice(profile.comm)) {
        close();
        return;
    }
    MessageSink::information(tr("连接信息"), refusalText(profile, controller), false);
}

// What kept the connection from starting, and what the user can do about it.
QString ExpandableWindow::refusalText(const ConnectionProfile &profile,
                                      const DeviceController *controller) const
{
    if (!controller)
        return tr("连接出错");
    if (profile.comm.commType == 0)
        return tr("未选择仪器。请在列表中选择一台仪器，或新建一台。");
    if (controller->isConnected())
        return tr("已连接到一台仪器。请先断开当前连接，再连接另一台。");
    return tr("上一个连接仍在建立或断开中。请稍候再试。");
}

void ExpandableWindow::on_mdNewDeviceBtn_clicked()
{
    const bool noWizard =
        SettingsStore::read(QStringLiteral("ConnectDeviceWizard"), QStringLiteral("NoUsed"))
            .toBool();
    auto *dialog = new ConnectDialogForm(this);
    dialog->setOpenMode(noWizard ? ConnectDialogForm::DirectMode : ConnectDialogForm::WizardMode);
    dialog->setWindowTitle(tr("向导"));
    dialog->setFixedSize(dialog->sizeFitting(WizardSize));
    runWizard(dialog);
}

void ExpandableWindow::on_mdChangeBtn_clicked()
{
    if (ui->mdDeviceListWidget->count() == 0)
        return;
    selectedRow = editTarget();
    auto *dialog = new ConnectDialogForm(this);
    dialog->setOpenMode(ConnectDialogForm::ChangeMode);
    dialog->setProtocolConfig(manager.profileAt(selectedRow));
    dialog->setFixedSize(dialog->sizeFitting(WizardSize));
    runWizard(dialog);
}

void ExpandableWindow::runWizard(ConnectDialogForm *dialog)
{
    connect(
        dialog, &ConnectDialogForm::protocolConfigChanged, this,
        [this, dialog](const ConnectionProfile &profile) { storeProfile(dialog, profile); },
        Qt::DirectConnection);
    emit wizardOpened(dialog);
    dialog->exec();
    delete dialog;
}

void ExpandableWindow::storeProfile(ConnectDialogForm *dialog, const ConnectionProfile &profile)
{
    int position = selectedRow;
    if (dialog->openMode() == ConnectDialogForm::ChangeMode) {
        manager.replaceProfile(selectedRow, profile);
    } else {
        manager.appendProfile(profile);
        position = manager.profiles().size() - 1;
    }
    saveProfiles();
    updateDeviceInfos();
    // The profile just made or changed is the one the user connects next.
    selectStorePosition(position);
    dialog->close();
}

void ExpandableWindow::on_mdDeleteDeviceBtn_clicked()
{
    if (ui->mdDeviceListWidget->count() == 0)
        return;
    selectedRow = editTarget();
    manager.removeProfile(selectedRow);
    saveProfiles();
    updateDeviceInfos();
}

void ExpandableWindow::on_mdCloseBtn_clicked()
{
    close();
}

void ExpandableWindow::on_mdAutoConDevCheck_clicked(bool checked)
{
    // Offered, but connecting at start-up is not built: nothing stores or reads it.
    Q_UNUSED(checked)
}
