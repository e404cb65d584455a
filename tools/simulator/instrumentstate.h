#pragma once

#include "demodtone.h"
#include "emireceivertables.h"
#include "emimetersingle.h"
#include "emiscanreceiver.h"
#include "instrumentlimits.h"
#include "statusregisters.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The settings of the simulated analyzer, kept coupled the way an analyzer
// keeps them: centre/span and start/stop describe one range, RBW, VBW and
// sweep time follow the span while they are on auto, and every change
// restarts the sweep.
class InstrumentState
{
public:
    struct TraceSettings
    {
        QString mode = QStringLiteral("WRITe");
        QString detector = QStringLiteral("POSitive");
        double peakExcursion = 6.0;
    };
    struct MarkerSettings
    {
        QString mode = QStringLiteral("OFF");
        int trace = 1;
        double x = 0.0;
        double deltaX = 0.0;
        // Where the marker stood when it entered DELTa: X is then relative to it.
        double referenceX = 0.0;
        bool continuousPeak = false;
    };

    explicit InstrumentState(const InstrumentLimits &limits = InstrumentLimits());

    void preset();
    const InstrumentLimits &limits() const { return lim; }

    double center() const { return centerHz; }
    double span() const { return spanHz; }
    double start() const { return centerHz - spanHz / 2; }
    double stop() const { return centerHz + spanHz / 2; }
    void setCenter(double hz);
    void setSpan(double hz);
    void setStart(double hz);
    void setStop(double hz);
    void fullSpan();
    void zeroSpan();
    void previousSpan();

    double rbw() const { return rbwHz; }
    bool rbwAuto() const { return rbwIsAuto; }
    void setRbw(double hz);
    void setRbwAuto(bool on);
    double vbw() const { return vbwHz; }
    bool vbwAuto() const { return vbwIsAuto; }
    void setVbw(double hz);
    void setVbwAuto(bool on);

    double sweepTime() const { return sweepSeconds; } // s
    bool sweepTimeAuto() const { return sweepTimeIsAuto; }
    void setSweepTime(double seconds);
    void setSweepTimeAuto(bool on);
    int points() const { return pointCount; }
    void setPoints(int count);
    bool continuous() const { return continuousSweep; }
    void setContinuous(bool on);
    void initiate();

    double refLevel() const { return refLevelDbm; }
    void setRefLevel(double dbm);
    double attenuation() const { return attenuationDb; }
    bool attenuationAuto() const { return attenuationIsAuto; }
    void setAttenuation(double db);
    void setAttenuationAuto(bool on);
    bool preamp() const { return preampOn; }
    void setPreamp(bool on) { preampOn = on; }

    // The demodulated tone of the modulation mode with its type, IF
    // bandwidth and carrier.
    DemodTone &demod() { return demodTone; }

    QString mode() const { return systemMode; }
    // A mode entered starts in its own level unit: the EMI receiver
    // measures in dBµV, as the application's EMI mode expects of it.
    void setMode(const QString &name);

    TraceSettings &trace(int number); // 1-based, clamped to the trace count
    MarkerSettings &marker(int number);

    // Index of the last point measured in the sweep under way.
    int measuredPoint() const;
    // Where sweeping stands, from one reading of the clock: restarts since
    // construction, sweeps completed since the last restart, the last point
    // measured and whether a sweep is under way.
    struct SweepProgress
    {
        quint64 restarts = 0;
        qint64 completed = 0;
        int measured = 0;
        bool running = false;
    };
    SweepProgress sweepProgress() const;
    // True once per completed sweep: the sweep-finished flag.
    bool takeSweepFinished();

    QHash<QString, QString> &values() { return genericValues; }
    // Not part of the settings: a preset leaves the error queue and the
    // status registers as they are.
    StatusRegisters &status() { return statusRegisters; }
    // The EMI receiver's scan table and signal list; a preset leaves them.
    EmiReceiverTables &emiTables() { return emiReceiver; }
    // The EMI receiver's scan, its loaded project and its antenna tables.
    EmiScanReceiver &emiScan() { return emiScanner; }
    // The meters' single measurement and the readings it holds.
    EmiMeterSingle &emiMeterSingle() { return emiMeters; }
    QString &emiProject() { return emiProjectName; }
    QVector<QPair<double, double>> &antennaTable() { return antennaPoints; }
    QHash<QString, QVector<QPair<double, double>>> &antennaFiles() { return storedAntennaTables; }

private:
    void rangeChanged();
    void couple();
    void restartSweep();
    qint64 completedSweeps() const;

    InstrumentLimits lim;
    double centerHz = 0, spanHz = 0, lastSpanHz = 0;
    double rbwHz = 0, vbwHz = 0;
    bool rbwIsAuto = true, vbwIsAuto = true;
    double sweepSeconds = 0;
    bool sweepTimeIsAuto = true;
    int pointCount = 801;
    bool continuousSweep = true;
    bool singleArmed = false;
    double refLevelDbm = 0;
    double attenuationDb = 10;
    bool attenuationIsAuto = true;
    bool preampOn = false;
    QString systemMode;
    DemodTone demodTone;
    QVector<TraceSettings> traces;
    QVector<MarkerSettings> markers;
    QHash<QString, QString> genericValues;
    StatusRegisters statusRegisters;
    EmiReceiverTables emiReceiver;
    EmiScanReceiver emiScanner;
    EmiMeterSingle emiMeters;
    QString emiProjectName;
    QVector<QPair<double, double>> antennaPoints;
    QHash<QString, QVector<QPair<double, double>>> storedAntennaTables;
    QElapsedTimer sweepClock;
    qint64 reportedSweeps = 0;
    quint64 sweepRestarts = 0;
};
