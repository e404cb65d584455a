#pragma once

#include "ui/frame/connect/protocolmanager.h"

#include <QDialog>
#include <QPointer>

class ConnectDialogForm;
class DeviceController;
class QListWidgetItem;

namespace Ui {
class ExpandableWindow;
}

// The device manager: lists the saved connection profiles by name, connects
// the chosen one and creates, changes and deletes profiles through the
// connection wizard. The list is read from the settings file on every
// showing and written back whole after every change.
class ExpandableWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ExpandableWindow(QWidget *parent = nullptr);
    ~ExpandableWindow() override;

    // The link that connect hands profiles to, for every device manager that
    // has none of its own. Set once by the application before any is built.
    static void setDefaultDeviceController(DeviceController *controller);
    void setDeviceController(DeviceController *controller);

    void showPage(int index);
    void showDeviceManager();

    const ProtocolManager &protocolManager() const { return manager; }
    // Store position of the profile the last change or delete worked on.
    int selectedStorePosition() const { return selectedRow; }

signals:
    void closeSignal();
    // Just before a wizard runs modally; lets a test drive it.
    void wizardOpened(ConnectDialogForm *dialog);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void updateDeviceInfos();
    void mdDeviceListWidgetDoublePress();
    void on_mdConnectDeviceBtn_clicked();
    void on_mdNewDeviceBtn_clicked();
    void on_mdChangeBtn_clicked();
    void on_mdCloseBtn_clicked();
    void on_mdDeleteDeviceBtn_clicked();
    void on_mdAutoConDevCheck_clicked(bool checked);

private:
    DeviceController *deviceController() const;
    // Store position held by the row; -1 for no row.
    int storePosition(const QListWidgetItem *item) const;
    QString refusalText(const ConnectionProfile &profile, const DeviceController *controller) const;
    // The current row's profile, or the last row's when none is current.
    int editTarget() const;
    void runWizard(ConnectDialogForm *dialog);
    void storeProfile(ConnectDialogForm *dialog, const ConnectionProfile &profile);
    void loadProfiles();
    void saveProfiles();
    void selectStorePosition(int position);
    QString rowToolTip(const ConnectionProfile &profile) const;

    bool autoConnect = false;
    int selectedRow = -1;
    ProtocolManager manager;
    QPointer<DeviceController> m_controller;
    Ui::ExpandableWindow *ui;
};
