#pragma once

#include "ui/frame/connect/connectionprofile.h"

#include <QDialog>
#include <QSize>
#include <QStringList>

class QComboBox;
class QLabel;
class QWidget;

namespace Ui {
class ConnectDialogForm;
}

// The dialog that creates or changes one connection profile: as a wizard (a
// first page picks the link kind), directly (a box above the page picks it)
// or for a change (the profile's own page, the kind fixed). OK emits the
// profile once every input on the page is valid; the dialog stores nothing
// and leaves closing to whoever stores the profile.
class ConnectDialogForm : public QDialog
{
    Q_OBJECT
public:
    enum OpenMode
    {
        WizardMode = 0,
        DirectMode = 1,
        ChangeMode = 2
    };
    // Kinds as the protocol boxes list them; not the link's commType.
    enum Protocol
    {
        NetworkProtocol = 1,
        SerialProtocol = 2,
        UsbProtocol = 3
    };
    enum class PageState
    {
        WizardStart,
        WizardNetwork,
        WizardSerial,
        WizardUsb,
        DirectNetwork,
        DirectSerial,
        DirectUsb,
        ChangeNetwork,
        ChangeSerial,
        ChangeUsb
    };

    explicit ConnectDialogForm(QWidget *parent = nullptr);
    ~ConnectDialogForm() override;

    // Before the dialog is shown.
    void setOpenMode(int mode);
    int openMode() const { return m_openMode; }
    // The profile a change starts from; before the dialog is shown.
    void setProtocolConfig(const ConnectionProfile &profile);

    // The size to fix the dialog at: the wanted one, grown where the form
    // needs more room in its tallest state (a complaint under every input)
    // with the fonts and language in use.
    QSize sizeFitting(const QSize &wanted);

    int protocol() const { return m_protocol; }
    PageState pageState() const { return m_state; }
    const QStringList &baudRates() const { return m_baudRates; }

signals:
    void protocolConfigChanged(ConnectionProfile cfg);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_protocolBox_activated(int index);
    void on_protocolBox2_activated(int index);
    void on_nextBtn_clicked();
    void on_backBtn_clicked();
    void on_okBtn_clicked();
    void on_refreshBtn_clicked();
    void on_wizardCheck_clicked(bool checked);

private:
    struct InputError
    {
        QLabel *label;
        QWidget *field;
    };

    void enterState(PageState state);
    void enterWizardPage(int protocol);
    void enterDirectPage(int protocol);
    void enterChangeState();
    void fillSerialLists();
    void fillUsbList();
    void searchUsb();
    // Puts back a stored value the system no longer lists, so that OK
    // without touching the box keeps it.
    static void selectOrKeep(QComboBox *box, const QString &value);

    ConnectionProfile profileFromPage() const;
    QList<InputError> inputErrors() const;
    QString complaint(const QLabel *label) const;
    QList<QLabel *> complaintLabels() const;
    void showInputErrors(const QList<InputError> &errors);
    void clearInputErrors();
    bool changesUnknownKind() const;

    bool m_noWizard = false;
    int m_openMode = WizardMode;
    int m_protocol = NetworkProtocol;
    ConnectionProfile m_config;
    QStringList m_baudRates;
    QStringList m_usbSerialNumbers;
    PageState m_state = PageState::DirectNetwork;
    Ui::ConnectDialogForm *ui;
};
