#pragma once

#include "core/device/rbwentry.h"
#include "core/values/sysmodevariant.h"
#include "hub/probe/configurationstep.h"
#include "hub/probe/stepresult.h"
#include "link/records/message.h"
#include "link/worker/listener.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class DeviceController;
class ProbeLink;

// Probes the instrument after a connection: sends a fixed list of steps for
// the instrument's mode one at a time, judges each reply and keeps what it
// learns (maximum frequency and RBW in the device limits and in device.ini,
// the EMI scan segment count, the demodulation rate factor). Settings the
// probe moves on the instrument are read first and put back afterwards, auto
// states included, also when the run fails. The probe's deliberately
// out-of-range values leave errors in the instrument's queue, which the run
// clears at its end. A run ends with configSucceed() or configurationFailed().
class ConfigurationManager : public QObject
{
    Q_OBJECT
public:
    enum State
    {
        Idle = 0,
        Running = 1,
        Succeeded = 2,
        Failed = 3
    };

    // Registers the probe's listener with the controller (not owned).
    ConfigurationManager(DeviceController *controller, QObject *parent);
    // The same over another link; tests hand in a scripted one.
    ConfigurationManager(std::unique_ptr<ProbeLink> link, QObject *parent = nullptr);
    ~ConfigurationManager() override;

    // Begins a run afresh for mode 0 (spectrum), 2 (modulation) or 3 (EMI);
    // any other mode starts nothing and leaves the manager idle.
    void start(const SysModeVariant &mode);

    // The link the run talks over is gone: the run ends where it stands,
    // without a word to anyone, and what it moved is not put back later. The
    // next link may lead to another instrument, which must not receive this
    // one's settings.
    void abandon();

    // Scan segments found by the last EMI run.
    int segmentCount() const { return m_segmentCount; }
    State state() const { return m_state; }
    // Steps of the run under way; empty once it has ended.
    const QVector<ConfigurationStep> &steps() const { return m_steps; }

    // The folder whose "device.ini" receives the limits a run finds; the
    // program's "config" folder unless set.
    void setConfigDir(const QString &dir);
    QString configDir() const;

    // How often start() was called, and with which mode last (-1: never).
    int runsStarted() const { return m_runsStarted; }
    int lastSystemMode() const { return m_lastSystemMode; }

    const Listener *listener() const { return &m_listener; }

public slots:
    // Feeds a reply to the step that asked for it. False when no run is
    // under way or the reply answers no request outstanding now.
    bool onReceiveData(Message msg);

signals:
    // Once for each send of a step; step counts from 1.
    void progress(int step, int total);
    void configSucceed();
    // reason names the step that failed.
    void configurationFailed(QString reason);

private:
    void onTimeout(const Message &msg);

    void reset();
    void appendRbwMaxProbeSteps();
    // Reading the RBW's auto state and holding it off; the put-back step.
    void appendRbwAutoSaveSteps();
    ConfigurationStep restoreRbwAutoStep() const;
    ConfigurationStep clearErrorsStep() const;
    void buildSpectrumSteps();
    void buildEmiSteps();
    void buildModulationSteps();
    void nextStep();
    // Emits progress for the step at the index, then sends it.
    void announceAndSend();
    void sendStep();
    void finish();
    void handleFailure(const QString &reason);
    void reportFailure();
    // True when msg answers the request outstanding now.
    bool isAnswerToOutstanding(const Message &msg) const;
    Message request(quint64 code, const QString &text);

    // Steps shared by the lists.
    ConfigurationStep readSavedValue(const QString &name, quint64 code, double *target) const;
    ConfigurationStep probeSet(const QString &name, quint64 code, double probeValue,
                               const double *savedValue) const;
    ConfigurationStep restoreSet(const QString &name, quint64 code, const double *savedValue) const;
    ConfigurationStep maxStopFreqStep();
    ConfigurationStep traceLegacyStep() const;
    ConfigurationStep traceNewStep() const;

    StepResult takeMaxFrequency(double hz);
    StepResult takeMaxRbw(const Message &reply);
    StepResult takeSegmentReply(const Message &reply);
    StepResult checkVersion(const Message &reply);
    QString deviceIniPath() const;

    struct Undo
    {
        quint64 code = 0;
        std::function<QString()> command;
    };

    // Counts the runs begun, so that a run started from inside a signal of
    // the one before is noticed.
    quint64 m_runNumber = 0;
    int m_index = -1;
    double m_savedStopFreq = 0;
    double m_savedCarrierFreq = 0;
    double m_savedRbw = 0;
    // -1 while unknown (an instrument that does not answer the query):
    // the probe then neither moves nor puts back the auto state itself.
    int m_savedRbwAuto = -1;
    quint64 m_lastSucceededCode = 0;
    QVector<ConfigurationStep> m_steps;
    State m_state = Idle;
    int m_segmentIndex = 1;
    int m_segmentCount = 0;
    Listener m_listener;
    std::unique_ptr<ProbeLink> m_link;
    SysModeVariant m_mode;
    RbwTable *m_rbwTable = nullptr;

    // Every query carries its own number in the channel, which the link
    // hands back with the reply or the time-out: a late answer to an earlier
    // request is then told apart from the answer to the one outstanding.
    quint16 m_requestNumber = 0;
    quint64 m_outstandingCode = 0;
    quint16 m_outstandingNumber = 0;
    bool m_awaiting = false;
    // Settings moved away from the user's value and not put back yet, in
    // the order they were moved.
    QVector<Undo> m_undos;
    // Set while the undo commands of a failed run go out; the failure is
    // reported once the instrument has answered after them.
    QString m_pendingFailure;
    bool m_restoring = false;

    QString m_configDir;
    int m_runsStarted = 0;
    int m_lastSystemMode = -1;
};
