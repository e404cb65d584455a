#include "application.h"

#include "link/worker/devicecontroller.h"
#include "link/transport/protocolconfig.h"

#include <QTimer>

namespace {

// Developer aid for scripts/run: SPECAN_SIM_PORT names the TCP port of the
// simulated instrument on this machine, and the program connects to it once
// the event loop runs, as the connection dialog would.
void connectToSimulatorIfAsked(Application &app)
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("SPECAN_SIM_PORT", &ok);
    if (!ok || port <= 0 || port > 65535)
        return;
    ProtocolConfig config;
    config.commType = config.lan.commType;
    config.lan.ip = QHostAddress(QHostAddress::LocalHost);
    config.lan.port = quint16(port);
    QTimer::singleShot(0, &app, [&app, config] { app.deviceController()->connectDevice(config); });
}

} // namespace

int main(int argc, char **argv)
{
    Application app(argc, argv);
    app.init();
    app.start();
    connectToSimulatorIfAsked(app);
    return app.exec();
}
