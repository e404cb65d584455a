#pragma once

#include "instrumentlimits.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

// How a simulated instrument is set up: where it listens and how it behaves.
struct SimulatorOptions
{
    QHostAddress address = QHostAddress(QHostAddress::LocalHost);
    quint16 port = 5025; // 0 picks a free port
    bool tcp = true;
    bool pty = false;
    QString fault; // "<kind>[,<arg>]" for every new connection
    QString identity = QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0");
    InstrumentLimits limits = shippedAnalyzerLimits();
    quint32 seed = 0; // 0: fresh noise every run
    // "<kind>,<args>" or "CLEar" for the signal scene, applied in order.
    QStringList sceneSignals;
};
