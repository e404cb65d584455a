/*
 * Finds an instrument's limits by setting values far beyond them and reading back what it settled
 * on. start builds a step list for the mode, which nextStep, announceAndSend and sendStep walk; a
 * query halts the walk until onReceiveData or onTimeout resumes it. A set step goes straight on,
 * and one with an undo command leaves an entry in m_undos until the matching restore step is sent.
 * A run ends in finish or, once outstanding undos have gone out, in reportFailure. Steps share the
 * saved values through members, so their order matters: read, probe, read back, restore.
 */
#include "hub/configurationmanager.h"

#include "core/device/deviceconfig.h"
#include "core/device/deviceinikeys.h"
#include "core/device/devicelimits.h"
#include "core/device/setting.h"
#include "hub/probe/demodratefactor.h"
#include "hub/probe/devicecontrollerprobelink.h"
#include "hub/probe/firmwareversion.h"
#include "hub/probe/probereply.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"

#include <QDebug>

#include <cmath>

namespace {
constexpr quint64 ClearStatusCode = ScpiCode::Cls;
constexpr quint64 IdentityQueryCode = ScpiCode::IdnQuery;
constexpr quint64 StopFreqSetCode = ScpiCode::FreqStop;
constexpr quint64 StopFreqQueryCode = ScpiCode::FreqStopQuery;
constexpr quint64 RbwSetCode = ScpiCode::Rbw;
constexpr quint64 RbwQueryCode = ScpiCode::RbwQuery;
constexpr quint64 RbwAutoSetCode = ScpiCode::BwidthAuto;
constexpr quint64 RbwAutoQueryCode = ScpiCode::BwidthAutoQuery;
constexpr quint64 TraceDataLegacyCode = ScpiCode::TraceDataCmdOneQuery;
constexpr quint64 TraceDataNewCode = ScpiCode::TraceDataCmdTwoQuery;
constexpr quint64 IqDataCode = ScpiCode::DemodDataQuery;
constexpr quint64 CarrierFreqSetCode = ScpiCode::DemodAmFrequency;
constexpr quint64 CarrierFreqQueryCode = ScpiCode::DemodAmFrequencyQuery;
constexpr quint64 SegmentProbeCode = ScpiCode::SenseEmiScanSegmentFrequencyStartQuery;

// Values beyond any instrument of the family: it answers with its limit.
constexpr double ProbeRbwHz = 1e12;
constexpr double ProbeFreqHz = 1e11;

// A user preset keeps at most this many scan segments; an instrument that
// answers every segment number must not keep the probe asking for ever.
constexpr int MaxScanSegments = 100;

// Instruments from this model number and firmware on deliver the
// demodulated waveform at 1.25 times the sample rate the measurement assumes.
constexpr quint64 LastModelWithoutFastDemod = 2999;
const char RequiredDemodVersion[] = "V1.0.1.0.16";
constexpr double FastDemodRateFactor = 1.25;

// A larger RBW reply is nonsense, and would not survive the trip through
// device.ini's doubles as a whole number.
constexpr double LargestRbwHz = 9007199254740992.0; // 2^53

// A timeout is the ordinary end of the segment probe, when the instrument stays silent on a number
// past its last segment, so that query alone gets level 0.
int timeoutLevel(quint64 code)
{
    return code == SegmentProbeCode ? 0 : 1;
}
} // namespace

// Wraps the controller in a probe link; the constructor below does the wiring for both.
ConfigurationManager::ConfigurationManager(DeviceController *controller, QObject *parent)
    : ConfigurationManager(std::make_unique<DeviceControllerProbeLink>(controller), parent)
{
}

ConfigurationManager::ConfigurationManager(std::unique_ptr<ProbeLink> link, QObject *parent)
    : QObject(parent), m_link(std::move(link))
{
    // A null link is replaced by one without a controller, so the other methods use m_link without
    // a null check.
    if (!m_link)
        m_link = std::make_unique<DeviceControllerProbeLink>(nullptr);
    // Connected before the listener is registered, so a message delivered right after registration
    // already finds its slots.
    connect(&m_listener, &Listener::dataArrived, this, &ConfigurationManager::onReceiveData);
    connect(&m_listener, &Listener::timeoutOccurred, this, &ConfigurationManager::onTimeout);
    m_link->registerListener(&m_listener);
}

ConfigurationManager::~ConfigurationManager() = default;

void ConfigurationManager::setConfigDir(const QString &dir)
{
    m_configDir = dir;
}

QString ConfigurationManager::configDir() const
{
    return m_configDir.isEmpty() ? DeviceConfig::defaultConfigDir() : m_configDir;
}

QString ConfigurationManager::deviceIniPath() const
{
    return configDir() + QStringLiteral("/device.ini");
}

void ConfigurationManager::start(const SysModeVariant &mode)
{
    qInfo() << "start configuration";
    ++m_runsStarted;
    m_lastSystemMode = mode.mode();
    // An abandoned run may have left a setting at its probe value; it goes
    // back before the new run reads it as the user's.
    for (int i = m_undos.size() - 1; i >= 0; --i)
        m_link->send(Message{m_listener.id(), m_undos.at(i).code, 0, m_undos.at(i).command()});
    // Has to follow the loop above: the undo commands read the saved values at the moment they are
    // called, and reset zeroes those values and empties m_undos.
    reset();
    m_mode = mode;
    switch (mode.mode()) {
    case SysModeVariant::Spectrum:
        buildSpectrumSteps();
        break;
    case SysModeVariant::EMI:
        buildEmiSteps();
        break;
    case SysModeVariant::Modulation:
        buildModulationSteps();
        break;
    default:
        // A mode without a probe: the earlier run is gone, the state stays Idle, and no signal is
        // emitted.
        return;
    }
    m_state = Running;
    nextStep();
}

// Just forgets the run: the undos are dropped unsent, since the link they would travel over is
// gone, and neither configSucceed nor configurationFailed is emitted.
void ConfigurationManager::abandon()
{
    if (m_state == Running || !m_undos.isEmpty())
        qInfo() << "configuration abandoned with the link";
    reset();
}

void ConfigurationManager::reset()
{
    // Tells an announceAndSend still waiting for its progress signal to return that its run is
    // over.
    ++m_runNumber;
    // nextStep counts up before it looks, so the first step gets index 0.
    m_index = -1;
    m_savedStopFreq = 0;
    m_savedCarrierFreq = 0;
    m_savedRbw = 0;
    // -1 means unknown, 0 off and 1 on; while it is unknown, the hold and restore steps send
    // nothing.
    m_savedRbwAuto = -1;
    m_lastSucceededCode = 0;
    m_state = Idle;
    m_steps.clear();
    m_segmentIndex = 1;
    m_segmentCount = 0;
    m_rbwTable = nullptr;
    m_awaiting = false;
    m_undos.clear();
    m_pendingFailure.clear();
    m_restoring = false;
}

void ConfigurationManager::nextStep()
{
    ++m_index;
    if (m_index < m_steps.size()) {
        announceAndSend();
        return;
    }
    // Set by onReceiveData when a handler returns Success. Plain set steps do not count, so a list
    // in which no query was answered well ends as a failure.
    if (m_lastSucceededCode != 0)
        finish();
    else
        handleFailure(QStringLiteral("successfulGroups is empty"));
}

void ConfigurationManager::announceAndSend()
{
    const quint64 run = m_runNumber;
    // Counted from 1. A step that is retried, as the segment probe is, announces the same number
    // again.
    emit progress(m_index + 1, int(m_steps.size()));
    // A receiver of the signal may have started another run.
    if (run == m_runNumber && m_state == Running)
        sendStep();
}

void ConfigurationManager::sendStep()
{
    // A copy, because nextStep below can run through to finish, which clears m_steps while this
    // call is still on the stack.
    const ConfigurationStep step = m_steps.at(m_index);
    const QString text = step.buildCommand();
    qDebug() << "sendStep" << step.name;
    if (!step.expectsReply && text.isEmpty()) {
        // A plain step with nothing to say: a setting whose state is unknown.
        nextStep();
        return;
    }
    if (!step.expectsReply) {
        m_link->send(Message{m_listener.id(), step.code, 0, text});
        // Noted only once the command has gone out. A step skipped above for its empty text leaves
        // no undo, so a setting that was not touched is not put back either.
        if (step.undoCommand) {
            m_undos.append(Undo{step.code, step.undoCommand});
        } else {
            // The step that puts the setting back.
            for (int i = m_undos.size() - 1; i >= 0; --i) {
                // Matched by command code, so a restore step has to carry the same set code as its
                // probe step. Walking backwards keeps the indexes still to be visited valid after
                // a removal.
                if (m_undos.at(i).code == step.code)
                    m_undos.remove(i);
            }
        }
        // Goes on within the same call: a row of set steps is sent in one go, nested, up to the
        // next query or the end of the list.
        nextStep();
        return;
    }
    // request runs before query is entered, so the outstanding code and number are already in
    // place if the answer comes back at once.
    m_link->query(request(step.code, text), timeoutLevel(step.code));
}

Message ConfigurationManager::request(quint64 code, const QString &text)
{
    // Counts on across runs, as reset leaves it alone, so a late reply to an abandoned run does
    // not fit the new one. 0 is skipped because messages sent without expecting a reply carry it.
    if (++m_requestNumber == 0)
        m_requestNumber = 1;
    m_awaiting = true;
    m_outstandingCode = code;
    m_outstandingNumber = m_requestNumber;
    return Message{m_listener.id(), code, m_requestNumber, text};
}

bool ConfigurationManager::isAnswerToOutstanding(const Message &msg) const
{
    // The request number travels in the channel field. The code alone would not do: the RBW is
    // queried before and after the probe value is set, and a late first reply would pass for the
    // maximum.
    return m_awaiting && msg.code == m_outstandingCode && msg.channel == m_outstandingNumber;
}

// Returns true just for the reply being waited for, and false for anything that comes outside a
// run or belongs to an earlier request.
bool ConfigurationManager::onReceiveData(Message msg)
{
    if (m_state != Running)
        return false;
    if (!isAnswerToOutstanding(msg)) {
        qDebug() << "[Config] reply to an earlier request dropped:" << Qt::hex << msg.code
                 << Qt::dec << msg.channel << msg.text.left(80);
        return false;
    }
    // Cleared before the reply is handled, since handling it may issue the next request, which
    // sets the flag again.
    m_awaiting = false;
    // Any reply to the closing identity query will do; its text is not looked at.
    if (m_restoring) {
        reportFailure();
        return true;
    }
    const ConfigurationStep step = m_steps.at(m_index);
    switch (step.handleReply(msg)) {
    case StepResult::Success:
        m_lastSucceededCode = step.code;
        nextStep();
        break;
    case StepResult::Retry:
        // m_index stays, but the command text is built anew, so the segment probe asks for the
        // next number.
        announceAndSend();
        break;
    case StepResult::Failure:
        handleFailure(QStringLiteral("Step failed: ") + step.name);
        break;
    }
    return true;
}

void ConfigurationManager::onTimeout(const Message &msg)
{
    if (m_state != Running || !isAnswerToOutstanding(msg))
        return;
    m_awaiting = false;
    // Silence on the closing query must not swallow the failure, so it is told here as well.
    if (m_restoring) {
        reportFailure();
        return;
    }
    const ConfigurationStep &step = m_steps.at(m_index);
    // Being optional excuses silence, not a wrong reply: a handler that returns Failure ends the
    // run in onReceiveData even for an optional step. For the segment probe silence means that the
    // last segment was passed.
    if (step.optional || step.code == SegmentProbeCode)
        nextStep();
    else
        handleFailure(QStringLiteral("Command timeout: ") + step.name);
}

void ConfigurationManager::finish()
{
    // State and list are settled before the signal goes out, because a receiver may call start
    // from its slot; nothing after the emit touches the new run.
    m_state = Succeeded;
    m_steps.clear();
    emit configSucceed();
}

void ConfigurationManager::handleFailure(const QString &reason)
{
    qDebug() << "handleFailure" << reason;
    m_pendingFailure = reason;
    // Nothing is out of place on the instrument, so there is nothing to wait for.
    if (m_undos.isEmpty()) {
        reportFailure();
        return;
    }
    // The application drops the link on a failure: the settings the probe
    // moved go back first, and the failure is told once the instrument has
    // answered a query sent after them, so they were read before that.
    m_restoring = true;
    // Newest first: the RBW goes back before its auto coupling, which was held earlier. The other
    // way round, writing the RBW would switch a restored coupling off again.
    for (int i = m_undos.size() - 1; i >= 0; --i) {
        const Undo &undo = m_undos.at(i);
        const QString text = undo.command();
        qInfo() << "[Config] restoring after failure:" << text;
        m_link->send(Message{m_listener.id(), undo.code, 0, text});
    }
    // Emptied so that a later start does not send them a second time.
    m_undos.clear();
    // A failed run does not reach its own clearErrorsStep, so the errors caused by the probe
    // values are cleared here.
    m_link->send(Message{m_listener.id(), ClearStatusCode, 0, scpiCommand(ClearStatusCode)});
    // m_state is still Running, which lets onReceiveData and onTimeout accept the outcome of this
    // query and pass it to reportFailure.
    m_link->query(request(IdentityQueryCode, scpiCommand(IdentityQueryCode)), 1);
}

void ConfigurationManager::reportFailure()
{
    m_restoring = false;
    m_state = Failed;
    m_steps.clear();
    emit configurationFailed(m_pendingFailure);
}

ConfigurationStep ConfigurationManager::readSavedValue(const QString &name, quint64 code,
                                                       double *target) const
{
    ConfigurationStep step;
    step.name = name;
    step.code = code;
    step.buildCommand = [code] { return scpiCommand(code); };
    // Writes through the pointer when the reply arrives, so target has to outlive the step; the
    // callers pass members. An unreadable reply stores 0 and fails the run before the setting has
    // been moved.
    step.handleReply = [target](const Message &reply) {
        double value = 0;
        const bool ok = ProbeReply::readNumber(reply.text, &value);
        *target = ok ? value : 0;
        return ok ? StepResult::Success : StepResult::Failure;
    };
    return step;
}

ConfigurationStep ConfigurationManager::probeSet(const QString &name, quint64 code,
                                                 double probeValue, const double *savedValue) const
{
    ConfigurationStep step;
    step.name = name;
    step.code = code;
    step.expectsReply = false;
    step.buildCommand = [code, probeValue] {
        return scpiSetCommand(code, ProbeReply::hzText(probeValue));
    };
    // Takes the pointer, not the value: when the steps are built the saved value is still 0, and
    // it is filled in by the reply to an earlier read step.
    step.undoCommand = [code, savedValue] {
        return scpiSetCommand(code, ProbeReply::hzText(*savedValue));
    };
    return step;
}

// Leaves undoCommand empty on purpose: that is how sendStep knows the setting is back and drops
// the undo noted under the same code.
ConfigurationStep ConfigurationManager::restoreSet(const QString &name, quint64 code,
                                                   const double *savedValue) const
{
    ConfigurationStep step;
    step.name = name;
    step.code = code;
    step.expectsReply = false;
    step.buildCommand = [code, savedValue] {
        return scpiSetCommand(code, ProbeReply::hzText(*savedValue));
    };
    return step;
}

ConfigurationStep ConfigurationManager::maxStopFreqStep()
{
    ConfigurationStep step;
    step.name = QStringLiteral("Get max stop freq");
    step.code = StopFreqQueryCode;
    step.buildCommand = [] { return scpiCommand(StopFreqQueryCode); };
    // The stop frequency was set beyond any limit just before, so what comes back is the
    // instrument's own maximum.
    step.handleReply = [this](const Message &reply) {
        double hz = 0;
        if (!ProbeReply::readNumber(reply.text, &hz))
            return StepResult::Failure;
        return takeMaxFrequency(hz);
    };
    return step;
}

ConfigurationStep ConfigurationManager::traceLegacyStep() const
{
    ConfigurationStep step;
    step.name = QStringLiteral("Verify trace legacy");
    step.code = TraceDataLegacyCode;
    step.optional = true;
    step.buildCommand = [] { return scpiCommand(TraceDataLegacyCode) + QStringLiteral("1?"); };
    step.handleReply = [](const Message &reply) {
        return ProbeReply::looksLikeTraceData(reply.text) ? StepResult::Success
                                                          : StepResult::Failure;
    };
    return step;
}

// Takes over the legacy step's code, optional flag and reply check, so its reply is matched under
// TraceDataLegacyCode too; the name and the command text differ.
ConfigurationStep ConfigurationManager::traceNewStep() const
{
    ConfigurationStep step = traceLegacyStep();
    step.name = QStringLiteral("Verify trace new");
    step.buildCommand = [] {
        return scpiSetCommandWithIndex(TraceDataNewCode, QLatin1String(scpiTraceNodePattern), 1);
    };
    return step;
}

// Serves both the stop frequency and the carrier probe. A Failure here comes before the restore
// step, so the undo is still noted and handleFailure puts the frequency back.
StepResult ConfigurationManager::takeMaxFrequency(double hz)
{
    // What device.ini would not keep is not written into it either: the next
    // start would refuse it, and a zero-width, upside-down or absurd range
    // would not serve this run any better.
    if (!deviceIniAccepts(&DeviceLimits::MAXFREQ, hz)) {
        qWarning() << "[Config] maximum frequency outside what device.ini holds:" << hz
                   << "Hz, minimum" << DeviceLimits::MINFREQ << "Hz";
        return StepResult::Failure;
    }
    DeviceLimits::MAXFREQ = hz;
    DeviceLimits::MAXSPAN = hz;
    saveDeviceConfigValue(deviceIniPath(), QStringLiteral("freq"), QStringLiteral("MAXFREQ"), hz);
    DeviceLimits::rebuildLogGridFrequencies();
    qInfo() << "[Config] MAXFREQ =" << QString::number(hz, 'f', 0) << "Hz";
    return StepResult::Success;
}

StepResult ConfigurationManager::takeMaxRbw(const Message &reply)
{
    double hz = 0;
    // Written as a negated comparison so that a NaN is refused as well.
    if (!ProbeReply::readNumber(reply.text, &hz) || !(hz > 0))
        return StepResult::Failure;
    // Whole Hz, rounded half up.
    const double whole = std::floor(hz + 0.5);
    // A reply of 0.3 passes the check above but rounds to 0 and is refused here, while 0.5 becomes
    // 1. The upper bound also keeps the cast to quint64 below within range.
    if (whole < 1 || whole > LargestRbwHz || !deviceIniAccepts(&DeviceLimits::MAX_RBW, whole)) {
        qWarning() << "[Config] maximum RBW out of range:" << reply.text;
        return StepResult::Failure;
    }
    DeviceLimits::MAX_RBW = quint64(whole);
    if (m_rbwTable)
        DeviceLimits::completeRbwTable(DeviceLimits::MAX_RBW, *m_rbwTable);
    saveDeviceConfigValue(deviceIniPath(), QStringLiteral("sweep"), QStringLiteral("MAX_RBW"),
                          double(DeviceLimits::MAX_RBW));
    qInfo() << "[Config] MAX_RBW =" << DeviceLimits::MAX_RBW
            << "Hz, standard RBW steps =" << (m_rbwTable ? m_rbwTable->size() : 0);
    return StepResult::Success;
}

StepResult ConfigurationManager::takeSegmentReply(const Message &reply)
{
    double hz = 0;
    // A reply that is no number marks the end of the segments, not an error, so the step counts as
    // done.
    if (!ProbeReply::readNumber(reply.text, &hz))
        return StepResult::Success;
    ++m_segmentCount;
    // The count starts at 0 and the index at 1. With three segments the replies to 1, 2 and 3
    // leave a count of 3 and an index of 4, and the query for 4 ends the probe.
    ++m_segmentIndex;
    if (m_segmentCount >= MaxScanSegments) {
        qWarning() << "[Config] segment probe stopped at" << MaxScanSegments << "segments";
        return StepResult::Success;
    }
    return StepResult::Retry;
}

StepResult ConfigurationManager::checkVersion(const Message &reply)
{
    const QStringList fields = reply.text.split(QLatin1Char(','));
    if (fields.size() < 3)
        return StepResult::Failure;
    // Counted from the end, so further fields in front do not shift them: of four fields the model
    // is the second and the version the fourth, of three the model is the first.
    const QString version = fields.at(fields.size() - 1).trimmed();
    const QString model = fields.at(fields.size() - 3).trimmed();
    if (version.isEmpty() || model.isEmpty())
        return StepResult::Failure;
    const QString required = QLatin1String(RequiredDemodVersion);
    const quint64 deviceTypeId = Setting::parseModelNumber(model);
    qInfo() << "deviceTypeId:" << deviceTypeId << "deviceVersionId:" << version
            << "requiredVersion:" << required;
    // 2999 > 2999 is false, so 3000 is the first model number that can qualify. An instrument that
    // does not qualify still gives Success; the factor is just not changed.
    if (deviceTypeId > LastModelWithoutFastDemod &&
        FirmwareVersion(version) >= FirmwareVersion(required))
        demodRateFactor = FastDemodRateFactor;
    return StepResult::Success;
}

// Setting the RBW switches its auto coupling off on the instrument; the
// state is read first and put back after the RBW itself.
void ConfigurationManager::appendRbwAutoSaveSteps()
{
    ConfigurationStep read;
    read.name = QStringLiteral("Get RBW auto");
    read.code = RbwAutoQueryCode;
    read.optional = true;
    read.buildCommand = [] { return scpiCommand(RbwAutoQueryCode); };
    read.handleReply = [this](const Message &reply) {
        bool on = false;
        if (ProbeReply::readSwitch(reply.text, &on))
            m_savedRbwAuto = on ? 1 : 0;
        else
            qWarning() << "[Config] RBW auto state unreadable, left alone:" << reply.text;
        // Success even for an unreadable state: the run goes on, and the -1 left in m_savedRbwAuto
        // keeps the hold and restore steps quiet.
        return StepResult::Success;
    };
    m_steps.append(read);

    ConfigurationStep hold;
    hold.name = QStringLiteral("Hold RBW auto off");
    hold.code = RbwAutoSetCode;
    hold.expectsReply = false;
    hold.buildCommand = [this] {
        return m_savedRbwAuto < 0 ? QString() : scpiSetCommand(RbwAutoSetCode, QStringLiteral("0"));
    };
    // Called only after the hold command was really sent, so the saved state is 0 or 1 here, not
    // -1.
    hold.undoCommand = [this] {
        return scpiSetCommand(RbwAutoSetCode, QString::number(m_savedRbwAuto));
    };
    m_steps.append(hold);
}

ConfigurationStep ConfigurationManager::restoreRbwAutoStep() const
{
    ConfigurationStep step;
    step.name = QStringLiteral("Restore RBW auto");
    step.code = RbwAutoSetCode;
    step.expectsReply = false;
    // The saved state is looked up when the step is sent; at building time it is still -1.
    step.buildCommand = [this] {
        return m_savedRbwAuto < 0 ? QString()
                                  : scpiSetCommand(RbwAutoSetCode, QString::number(m_savedRbwAuto));
    };
    return step;
}

// The probe's values lie beyond every limit on purpose; the instrument
// logs each as "Data out of range", and a format check may add an unknown
// header. None of these is the user's.
ConfigurationStep ConfigurationManager::clearErrorsStep() const
{
    // Stands last in each of the step lists, after the out-of-range values and the format checks
    // whose errors it clears.
    ConfigurationStep step;
    step.name = QStringLiteral("Clear the probe's errors");
    step.code = ClearStatusCode;
    step.expectsReply = false;
    step.buildCommand = [] { return scpiCommand(ClearStatusCode); };
    return step;
}

void ConfigurationManager::appendRbwMaxProbeSteps()
{
    // Has to come before the probe value is set, or the probe value itself would be saved and
    // later restored as the user's RBW.
    m_steps.append(readSavedValue(QStringLiteral("Get current RBW"), RbwQueryCode, &m_savedRbw));
    appendRbwAutoSaveSteps();
    m_steps.append(
        probeSet(QStringLiteral("Set RBW to probe maximum"), RbwSetCode, ProbeRbwHz, &m_savedRbw));
    ConfigurationStep maxRbw;
    maxRbw.name = QStringLiteral("Get actual max RBW");
    maxRbw.code = RbwQueryCode;
    maxRbw.buildCommand = [] { return scpiCommand(RbwQueryCode); };
    maxRbw.handleReply = [this](const Message &reply) { return takeMaxRbw(reply); };
    m_steps.append(maxRbw);
    m_steps.append(restoreSet(QStringLiteral("Restore RBW"), RbwSetCode, &m_savedRbw));
    m_steps.append(restoreRbwAutoStep());
}

void ConfigurationManager::buildSpectrumSteps()
{
    // Set after reset, which start calls first and which nulls the pointer. takeMaxRbw then
    // completes this table; the other modes leave it null.
    m_rbwTable = &DeviceLimits::rbwTable;
    appendRbwMaxProbeSteps();
    m_steps.append(readSavedValue(QStringLiteral("Get current stop freq"), StopFreqQueryCode,
                                  &m_savedStopFreq));
    m_steps.append(probeSet(QStringLiteral("Set stop freq to 100e9"), StopFreqSetCode, ProbeFreqHz,
                            &m_savedStopFreq));
    m_steps.append(maxStopFreqStep());
    m_steps.append(
        restoreSet(QStringLiteral("Restore stop freq"), StopFreqSetCode, &m_savedStopFreq));
    m_steps.append(traceLegacyStep());
    m_steps.append(traceNewStep());
    m_steps.append(clearErrorsStep());
}

void ConfigurationManager::buildEmiSteps()
{
    m_steps.append(readSavedValue(QStringLiteral("Get current stop freq"), StopFreqQueryCode,
                                  &m_savedStopFreq));
    m_steps.append(readSavedValue(QStringLiteral("Get current RBW"), RbwQueryCode, &m_savedRbw));
    appendRbwAutoSaveSteps();
    // The RBW is moved here but not read back: this list has no takeMaxRbw step, so MAX_RBW stays
    // as it was.
    m_steps.append(probeSet(QStringLiteral("Set max RBW"), RbwSetCode, ProbeRbwHz, &m_savedRbw));
    m_steps.append(probeSet(QStringLiteral("Set stop freq to 100e9"), StopFreqSetCode, ProbeFreqHz,
                            &m_savedStopFreq));
    m_steps.append(maxStopFreqStep());
    m_steps.append(
        restoreSet(QStringLiteral("Restore stop freq"), StopFreqSetCode, &m_savedStopFreq));
    m_steps.append(restoreSet(QStringLiteral("Restore rbw freq"), RbwSetCode, &m_savedRbw));
    m_steps.append(restoreRbwAutoStep());
    m_steps.append(traceLegacyStep());
    m_steps.append(traceNewStep());

    ConfigurationStep segments;
    segments.name = QStringLiteral("Probe segment count");
    segments.code = SegmentProbeCode;
    // Reads m_segmentIndex at each sending, so a retry asks for 1, 2, 3 and so on. The step is not
    // marked optional; onTimeout knows it by its code.
    segments.buildCommand = [this] {
        return scpiCommandWithIndex(SegmentProbeCode, QLatin1String(scpiSegmentNodePattern),
                                    m_segmentIndex);
    };
    segments.handleReply = [this](const Message &reply) { return takeSegmentReply(reply); };
    m_steps.append(segments);
    m_steps.append(clearErrorsStep());
}

void ConfigurationManager::buildModulationSteps()
{
    ConfigurationStep current;
    current.name = QStringLiteral("Get current carrier freq");
    current.code = CarrierFreqQueryCode;
    current.buildCommand = [] { return scpiCommand(CarrierFreqQueryCode); };
    // If the reply cannot be read, the run fails before the carrier has been moved, so no undo is
    // noted and the failure is told at once.
    current.handleReply = [this](const Message &reply) {
        double hz = 0;
        if (!ProbeReply::readFrequencyWithUnit(reply.text, &hz))
            return StepResult::Failure;
        m_savedCarrierFreq = hz;
        return StepResult::Success;
    };
    m_steps.append(current);
    m_steps.append(probeSet(QStringLiteral("Set center freq to 100e9"), CarrierFreqSetCode,
                            ProbeFreqHz, &m_savedCarrierFreq));

    ConfigurationStep maxCarrier;
    maxCarrier.name = QStringLiteral("Get max center freq");
    maxCarrier.code = CarrierFreqQueryCode;
    maxCarrier.buildCommand = [] { return scpiCommand(CarrierFreqQueryCode); };
    maxCarrier.handleReply = [this](const Message &reply) {
        double hz = 0;
        if (!ProbeReply::readFrequencyWithUnit(reply.text, &hz))
            return StepResult::Failure;
        // The highest carrier becomes MAXFREQ and MAXSPAN, just as the highest stop frequency does
        // in the other two modes.
        return takeMaxFrequency(hz);
    };
    m_steps.append(maxCarrier);
    m_steps.append(
        restoreSet(QStringLiteral("Restore center freq"), CarrierFreqSetCode, &m_savedCarrierFreq));

    ConfigurationStep version;
    version.name = QStringLiteral("Query device version info");
    // Not optional, so silence fails the run. handleFailure sends the same query, but m_restoring
    // keeps its reply away from checkVersion.
    version.code = IdentityQueryCode;
    version.buildCommand = [] { return scpiCommand(IdentityQueryCode); };
    version.handleReply = [this](const Message &reply) { return checkVersion(reply); };
    m_steps.append(version);

    ConfigurationStep iq;
    iq.name = QStringLiteral("Verify IQ");
    iq.code = IqDataCode;
    // An instrument that does not answer passes, but a reply that does not look like IQ data fails
    // the run.
    iq.optional = true;
    iq.buildCommand = [] { return scpiCommand(IqDataCode); };
    iq.handleReply = [](const Message &reply) {
        return ProbeReply::looksLikeIqData(reply.text) ? StepResult::Success : StepResult::Failure;
    };
    m_steps.append(iq);
    m_steps.append(clearErrorsStep());
}
