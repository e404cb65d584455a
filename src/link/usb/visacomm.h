#pragma once

#include "link/usb/abstractusbtmccommunication.h"

class Visa;

// USB backend for an instrument on a USBTMC driver: through the VISA library.
class VisaComm : public AbstractUsbTmcCommunication
{
    Q_OBJECT
public:
    explicit VisaComm(const UsbTmcParams &params, QObject *parent = nullptr);

private slots:
    bool connectDevice() override;
    bool disconnectDevice() override;
    QString lastError() override;
    QByteArray readLine() override { return {}; }
    QByteArray readAll() override;
    void write(const QByteArray &data) override;

private:
    Visa *m_visa = nullptr;
};
