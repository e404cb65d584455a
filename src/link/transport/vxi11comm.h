#pragma once

#include "link/transport/abstractcommunication.h"
#include "link/transport/vxi11params.h"

// VXI-11 is not supported yet: this transport never connects. It keeps fixed
// defaults rather than the profile's address, device name and port.
class Vxi11Comm : public AbstractCommunication
{
    Q_OBJECT
public:
    explicit Vxi11Comm(const CommParams &params, QObject *parent = nullptr);

    const Vxi11Params &vxi11Params() const { return fixedParams; }

private slots:
    bool connectDevice() override { return false; }
    bool disconnectDevice() override { return false; }
    QString lastError() override { return QString(""); }
    QByteArray readLine() override { return {}; }
    QByteArray readAll() override { return {}; }
    void write(const QByteArray &) override {}
    bool lateBytesReachNextLink() const override { return false; }

private:
    Vxi11Params fixedParams;
};
