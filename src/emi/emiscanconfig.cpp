/*
 * Edits the current segment of an EMI scan and sends each changed setting to the instrument. A
 * step, wheel or input handler works out a value and writes it to the provider; a send method then
 * reads it back and emits the command, so the command carries what the provider kept rather than
 * what was asked for. The segment values live in the provider, and the current section index
 * decides which segment the handlers act on, so it must be set before they are called. saveState
 * copies the segments into a preset record, and restoreState rebuilds them by running the stored
 * values through the same input handlers.
 */
#include "emi/emiscanconfig.h"

#include "core/device/devicelimits.h"
#include "emi/emidata.h"
#include "emi/emiscanstate.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandard.h"
#include "emi/emiteststandardprovider.h"
#include "emi/emitracerecords.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/emitracedata.h"
#include "model/settings/ampt.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Used for the dwell time in the command and for the text the restore feeds back into the input
// handler.
constexpr int timeTextDecimals = 6;
// Shares of the current segment's span: at 100 MHz a step moves a frequency by 10 MHz and one
// wheel count by 0.5 MHz.
constexpr double frequencyStepShare = 0.1;
constexpr double frequencyWheelShare = 1.0 / 200.0;
// Keeps the wheel useful on narrow segments: a 50 Hz span would give 0.25 Hz per count, so 1 Hz is
// used.
constexpr double minFrequencyWheelHz = 1.0;
// Must stay a whole number, as must the offset step: both are cast to int and handed on as wheel
// counts of 1 dB.
constexpr double thresholdStepDb = 5.0;
constexpr double offsetStepDb = 10.0;
constexpr int peakNumberStepCount = 5;
constexpr double rbwStepTolerance = 0.01;

// Whole Hz without decimals, otherwise two.
QString hzText(double hz)
{
    return FreqVariant(hz, FreqVariant::Hz).toNumberString(0);
}

} // namespace

// The provider may be null; then no row updates are passed on, and the members that need one check
// for it or rely on hasCurrent.
EMIScanConfig::EMIScanConfig(EMIData *data, EMITraceData *traces, EMITestStandardProvider *provider,
                             QObject *parent)
    : SpectrumBase(parent), m_dwellStepBase(DeviceLimits::MIN_SWEEP_TIME, TimeVariant::Ns),
      m_modeData(data), m_traceData(traces), m_provider(provider)
{
    // A segment's row is refreshed wherever the segment changed or became
    // current: the provider tells, this passes it on to the tables.
    if (m_provider)
        connect(m_provider, &EMITestStandardProvider::updateRow, this, &EMIScanConfig::updateRow);
}

// --- segments ----------------------------------------------------------------

int EMIScanConfig::sectionCount() const
{
    // Gives 0 both without a provider and without a segment list, which makes isSection refuse
    // every index in those cases.
    return m_provider && m_provider->segments() ? int(m_provider->segments()->segments().size())
                                                : 0;
}

int EMIScanConfig::currentSection() const
{
    return m_provider ? m_provider->currentSection() : 0;
}

int EMIScanConfig::current() const
{
    return currentSection();
}

// A true result also proves that the provider and its list exist, so code behind this check uses
// m_provider without testing it again.
bool EMIScanConfig::isSection(int i) const
{
    return i >= 0 && i < sectionCount();
}

bool EMIScanConfig::hasCurrent() const
{
    return isSection(current());
}

void EMIScanConfig::setCurrentSection(int i)
{
    if (!m_provider || !m_provider->segments())
        return;
    // With three segments 7 becomes 2 and -4 becomes 0. With an empty list the result is -1, a
    // case std::clamp could not take because its upper bound would lie below the lower one.
    m_provider->setCurrentSection(std::min(std::max(i, 0), sectionCount() - 1));
}

EMITestSEGParam EMIScanConfig::section(int i) const
{
    // Returns a copy, so changing it does not change the segment; an index outside the list gives
    // a default segment.
    return isSection(i) ? m_provider->segments()->segments().at(i) : EMITestSEGParam();
}

FreqVariant EMIScanConfig::sectionStart(int i) const
{
    // Like the getters below, answers an index outside the list with a default and does not ask
    // the provider.
    return isSection(i) ? m_provider->sectionStart(i) : m_defaultFreq;
}

FreqVariant EMIScanConfig::sectionStop(int i) const
{
    return isSection(i) ? m_provider->sectionStop(i) : m_defaultFreq;
}

FreqVariant EMIScanConfig::sectionRbw(int i) const
{
    return isSection(i) ? m_provider->sectionRbw(i) : m_defaultFreq;
}

double EMIScanConfig::sectionRbwStep(int i) const
{
    return isSection(i) ? m_provider->sectionRbwStep(i) : 0.0;
}

TimeVariant EMIScanConfig::sectionDwellTime(int i) const
{
    return isSection(i) ? m_provider->sectionDwellTime(i) : m_defaultDwell;
}

AmptVariant EMIScanConfig::peakThreshold(int i) const
{
    return isSection(i) ? m_provider->peakThreshold(i) : m_defaultThreshold;
}

DecibelVariant EMIScanConfig::peakOffsetNdb(int i) const
{
    return isSection(i) ? m_provider->peakOffset(i) : DecibelVariant(0.0);
}

int EMIScanConfig::peakNumber(int i) const
{
    return isSection(i) ? m_provider->peakNumber(i) : 0;
}

double EMIScanConfig::span() const
{
    return section(current()).span().toDouble();
}

// --- commands: the value read back from the provider -------------------------

void EMIScanConfig::sendStart()
{
    const int c = current();
    // Without a provider the command still goes out, with the text for -1; the stop and RBW
    // commands do the same.
    const QString value = m_provider ? hzText(m_provider->sectionStart(c).toDouble()) : hzText(-1);
    emit send(Content{0, 0, scpiEmiSegmentStartCmd(c, value)});
}

void EMIScanConfig::sendStop()
{
    const int c = current();
    const QString value = m_provider ? hzText(m_provider->sectionStop(c).toDouble()) : hzText(-1);
    emit send(Content{0, 0, scpiEmiSegmentStopCmd(c, value)});
}

void EMIScanConfig::sendRbw()
{
    const int c = current();
    const QString value = m_provider ? hzText(m_provider->sectionRbw(c).toDouble()) : hzText(-1);
    emit send(Content{0, 0, scpiEmiSegmentRbwCmd(c, value)});
}

void EMIScanConfig::sendRbwStep()
{
    const int c = current();
    // The step is a factor, not a frequency, but shares the number format: whole values without
    // decimals, others with two.
    emit send(Content{0, 0, scpiEmiSegmentRbwStepCmd(c, hzText(sectionRbwStep(c)))});
}

void EMIScanConfig::sendDwellTime()
{
    const int c = current();
    const TimeVariant time = m_provider ? m_provider->sectionDwellTime(c) : m_defaultDwell;
    emit send(Content{0, 0, scpiEmiSegmentDwellTimeCmd(c, time.toString(timeTextDecimals))});
}

void EMIScanConfig::sendPeakThreshold()
{
    const int c = current();
    const int decimals = m_modeData && m_modeData->ampt ? m_modeData->ampt->unitIndex() : 0;
    const QString value =
        QString::number(peakThreshold(c).toDouble(), 'f', decimals) + QStringLiteral("dBm");
    // The peak commands take the value first and the segment second, the reverse of the start,
    // stop, RBW and dwell time commands.
    emit send(Content{0, 0, scpiEmiSegPeakThresholdCmd(value, c)});
}

void EMIScanConfig::sendPeakOffset()
{
    const int c = current();
    emit send(Content{0, 0, scpiEmiSegPeakOffsetCmd(peakOffsetNdb(c).toDecimalText(-1, false), c)});
}

void EMIScanConfig::sendPeakNumber()
{
    const int c = current();
    emit send(Content{0, 0, scpiEmiSegPeakNumberCmd(QString::number(peakNumber(c)), c)});
}

// --- start and stop ----------------------------------------------------------

void EMIScanConfig::setStart(double hz)
{
    // Uses the provider unchecked: the step and wheel handlers that call this test hasCurrent
    // first, and a new caller must do so too. setStop has the same precondition.
    m_provider->setSectionStart(current(), hz);
    sendStart();
}

void EMIScanConfig::setStop(double hz)
{
    m_provider->setSectionStop(current(), hz);
    sendStop();
}

void EMIScanConfig::selectSectionStartStep(bool up)
{
    if (!hasCurrent())
        return;
    // The span is read before the start changes, so the size of the step follows the segment as it
    // was.
    const double step = span() * frequencyStepShare;
    setStart(sectionStart(current()).toDouble() + (up ? step : -step));
}

void EMIScanConfig::selectSectionStartWheel(int count)
{
    if (!hasCurrent())
        return;
    // The count carries the direction. On a 1 MHz span one count is 5 kHz, so -3 lowers the start
    // by 15 kHz.
    const double step = std::max(minFrequencyWheelHz, span() * frequencyWheelShare);
    setStart(sectionStart(current()).toDouble() + count * step);
}

void EMIScanConfig::selectSectionStartInput(QString value, signed char unit)
{
    FreqVariant typed;
    // Text that cannot be read leaves the segment as it was and raises showSignal.
    if (typed.fromString(value, unit) && m_provider)
        m_provider->setSectionStart(current(), typed);
    else
        emit showSignal();
    // Sent after a refused entry as well, so the instrument is given the start the provider still
    // holds.
    sendStart();
}

void EMIScanConfig::selectSectionStartInput(QString value)
{
    // Without a unit -1 is passed, the same value restoreState gives with its texts.
    selectSectionStartInput(value, -1);
}

void EMIScanConfig::selectSectionStopStep(bool up)
{
    if (!hasCurrent())
        return;
    const double step = span() * frequencyStepShare;
    // Moves the stop alone, by the same tenth of the span that the start's step uses.
    setStop(sectionStop(current()).toDouble() + (up ? step : -step));
}

void EMIScanConfig::selectSectionStopWheel(int count)
{
    if (!hasCurrent())
        return;
    const double step = std::max(minFrequencyWheelHz, span() * frequencyWheelShare);
    setStop(sectionStop(current()).toDouble() + count * step);
}

void EMIScanConfig::selectSectionStopInput(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit) && m_provider)
        m_provider->setSectionStop(current(), typed);
    else
        emit showSignal();
    sendStop();
}

void EMIScanConfig::selectSectionStopInput(QString value)
{
    selectSectionStopInput(value, -1);
}

// --- RBW ---------------------------------------------------------------------

void EMIScanConfig::selectSectionRbwWheel(int count)
{
    if (!hasCurrent())
        return;
    // The keys come in ascending order, so one wheel count moves to the next wider or narrower
    // bandwidth of the table.
    const QList<quint64> keys = DeviceLimits::emiBwTable.keys();
    if (!keys.isEmpty()) {
        const double present = sectionRbw(current()).toDouble();
        // A bandwidth that is not in the table gives -1, from where one count up leads to the
        // first entry. The sign is tested first because converting a negative double to an
        // unsigned integer is undefined.
        const int p = present >= 0.0 ? int(keys.indexOf(quint64(present))) : -1;
        // Summed in 64 bits so that a large count cannot overflow, then held at the ends: from
        // position 2 of five entries a count of 10 gives position 4.
        const qint64 q = std::clamp<qint64>(qint64(p) + count, 0, keys.size() - 1);
        m_provider->setSectionRbw(current(), double(keys.at(int(q))));
    }
    sendRbw();
}

void EMIScanConfig::selectSectionRbwStep(bool up)
{
    if (!hasCurrent())
        return;
    selectSectionRbwWheel(up ? 1 : -1);
    sendRbw();
}

void EMIScanConfig::selectSectionRbwInput(QString value, signed char unit)
{
    FreqVariant typed;
    if (typed.fromString(value, unit) && m_provider)
        m_provider->setSectionRbw(current(), typed);
    else
        emit showSignal();
    sendRbw();
}

void EMIScanConfig::selectSectionRbwInput(QString value)
{
    selectSectionRbwInput(value, -1);
}

void EMIScanConfig::selectSectionRbwSlot(QString value)
{
    // Passes unit 0, where the plain text input passes -1.
    selectSectionRbwInput(value, 0);
}

// Changes nothing; the overload taking the text is the one that sets the RBW.
void EMIScanConfig::selectSectionRbwSlot(int value)
{
    Q_UNUSED(value)
}

// --- RBW step ----------------------------------------------------------------

int EMIScanConfig::rbwStepPosition(double factor, double *notBelow) const
{
    // Finds where a factor stands in the list and stores in notBelow, which must not be null, the
    // entry found there. With 0.1, 0.25 and 0.5 in the list, 0.3 gives position 2 and 0.5, while
    // 0.7 gives position 3, one past the end, and stays 0.7 itself.
    const QVector<double> &factors = DeviceLimits::EMI_RBWSTEP_GREA;
    *notBelow = factor;
    const int exact = factors.indexOf(factor);
    if (exact >= 0)
        return exact;
    // Takes the first entry in list order that is not below the factor, which is the nearest one
    // above only while the list ascends.
    const auto first =
        std::find_if(factors.cbegin(), factors.cend(), [factor](double f) { return f >= factor; });
    if (first != factors.cend())
        *notBelow = *first;
    return int(first - factors.cbegin());
}

void EMIScanConfig::selectSectionRbwStepStep(bool up)
{
    if (!hasCurrent())
        return;
    const QVector<double> &factors = DeviceLimits::EMI_RBWSTEP_GREA;
    double notBelow = 0.0;
    // A factor between two entries counts as the upper one, so a step down from 0.3 in a list of
    // 0.1, 0.25 and 0.5 leads to 0.25.
    const int p = rbwStepPosition(sectionRbwStep(current()), &notBelow) + (up ? 1 : -1);
    // A step past either end changes nothing, yet the present value is still sent.
    if (p >= 0 && p < factors.size())
        m_provider->setSectionRbwStep(current(), factors.at(p));
    sendRbwStep();
}

void EMIScanConfig::selectSectionRbwStepWheel(int count)
{
    if (!hasCurrent())
        return;
    const QVector<double> &factors = DeviceLimits::EMI_RBWSTEP_GREA;
    if (!factors.isEmpty()) {
        double present = 0.0;
        const int p = rbwStepPosition(sectionRbwStep(current()), &present);
        // The position may be one past the end when the factor exceeds the whole list, so the
        // clamp is needed even for a count of 0.
        const int q = int(std::clamp<qint64>(qint64(p) + count, 0, factors.size() - 1));
        // Compared with the entry the factor was matched to, so turning the wheel against an end
        // of the list does not write the same step again.
        if (std::fabs(factors.at(q) - present) > rbwStepTolerance)
            m_provider->setSectionRbwStep(current(), factors.at(q));
    }
    sendRbwStep();
}

void EMIScanConfig::selectSectionRbwStepInput(QString value, signed char unit)
{
    Q_UNUSED(unit)
    bool ok = false;
    const double factor = value.trimmed().toDouble(&ok);
    if (m_provider)
        m_provider->setSectionRbwStep(current(), ok && std::isfinite(factor) ? factor : 0.0);
    sendRbwStep();
}

void EMIScanConfig::selectSectionRbwStepInput(QString value)
{
    selectSectionRbwStepInput(value, -1);
}

void EMIScanConfig::selectSectionRbwStepSlot(QString value)
{
    // The chosen text is read as a frequency with unit 0 and only its number is used as the
    // factor.
    FreqVariant typed;
    if (typed.fromString(value, 0) && m_provider)
        m_provider->setSectionRbwStep(current(), typed.toDouble());
    else
        emit showSignal();
    sendRbwStep();
}

void EMIScanConfig::selectSectionRbwStepSlot(int value)
{
    Q_UNUSED(value)
}

// --- dwell time --------------------------------------------------------------

void EMIScanConfig::setDwellTime(double ns)
{
    // The time is in ns. A current segment must exist, as the provider is used unchecked.
    m_provider->setSectionDwellTime(current(), ns);
    sendDwellTime();
}

void EMIScanConfig::selectSectionDwellTimeStep(bool up)
{
    if (!hasCurrent())
        return;
    // A copy is stepped; the segment itself changes only through setDwellTime.
    TimeVariant time = sectionDwellTime(current());
    stepVariant125(time, up);
    setDwellTime(time.toDouble());
}

void EMIScanConfig::selectSectionDwellTimeWheel(int count)
{
    if (!hasCurrent())
        return;
    // The step size comes from m_dwellStepBase and not from the segment's present dwell time, so
    // it does not change while the wheel runs the time up or down.
    const double step = EmiTraceRecords::tenthOfShownUnit(m_dwellStepBase);
    setDwellTime(sectionDwellTime(current()).toDouble() + count * step);
}

void EMIScanConfig::selectSectionDwellTimeInput(QString value, signed char unit)
{
    TimeVariant typed;
    if (typed.fromString(value, unit) && m_provider)
        m_provider->setSectionDwellTime(current(), typed);
    else
        emit showSignal();
    sendDwellTime();
}

void EMIScanConfig::selectSectionDwellTimeInput(QString value)
{
    selectSectionDwellTimeInput(value, -1);
}

// --- peak search settings ----------------------------------------------------

void EMIScanConfig::peakThresholdStep(bool up)
{
    // A step is five wheel counts of 1 dB; the check for a current segment and the sending are
    // left to the wheel handler.
    peakThresholdWheel(up ? int(thresholdStepDb) : -int(thresholdStepDb));
}

void EMIScanConfig::peakThresholdWheel(int count)
{
    if (!hasCurrent())
        return;
    // One count is 1 dB: from -60 dBm a count of 5 gives -55 dBm.
    const double dbm = peakThreshold(current()).toDouble() + count;
    m_provider->setPeakThreshold(current(), AmptVariant(dbm, AmptVariant::Dbm));
    sendPeakThreshold();
}

void EMIScanConfig::peakThresholdInput(QString value, signed char unit)
{
    Q_UNUSED(unit)
    if (!hasCurrent())
        return;
    AmptVariant typed;
    // The unit argument is ignored and the text is read as dBm, whatever unit the display uses.
    if (typed.fromString(value, AmptVariant::Dbm))
        m_provider->setPeakThreshold(current(), typed);
    else
        emit showSignal();
    sendPeakThreshold();
}

void EMIScanConfig::peakThresholdInput(QString value)
{
    peakThresholdInput(value, -1);
}

void EMIScanConfig::peakOffsetNdbStep(bool up)
{
    peakOffsetNdbWheel(up ? int(offsetStepDb) : -int(offsetStepDb));
}

void EMIScanConfig::peakOffsetNdbWheel(int count)
{
    if (!hasCurrent())
        return;
    // No range is applied here; the offset sent afterwards is the one the provider returns.
    m_provider->setPeakOffset(current(),
                              DecibelVariant(peakOffsetNdb(current()).toDouble() + count));
    sendPeakOffset();
}

void EMIScanConfig::peakOffsetNdbInput(QString value, signed char unit)
{
    Q_UNUSED(unit)
    if (!hasCurrent())
        return;
    // Serves only to tell whether the text can be read; the value stored is built from the text
    // again.
    DecibelVariant check;
    if (check.fromString(value))
        m_provider->setPeakOffset(current(), DecibelVariant(value));
    else
        emit showSignal();
    sendPeakOffset();
}

void EMIScanConfig::peakOffsetNdbInput(QString value)
{
    peakOffsetNdbInput(value, -1);
}

void EMIScanConfig::peakNumberStep(bool up)
{
    peakNumberWheel(up ? peakNumberStepCount : -peakNumberStepCount);
}

void EMIScanConfig::peakNumberWheel(int count)
{
    if (!hasCurrent())
        return;
    // The sum goes to the provider without limits: from 3, a step down of five hands over -2.
    m_provider->setPeakNumber(current(), peakNumber(current()) + count);
    sendPeakNumber();
}

void EMIScanConfig::peakNumberInput(QString value, signed char unit)
{
    Q_UNUSED(unit)
    if (!hasCurrent())
        return;
    bool ok = false;
    // Takes whole numbers only: "12" is set, "12.5" raises showSignal and leaves the number as it
    // was.
    const int number = value.trimmed().toInt(&ok);
    if (ok)
        m_provider->setPeakNumber(current(), number);
    else
        emit showSignal();
    sendPeakNumber();
}

void EMIScanConfig::peakNumberInput(QString value)
{
    peakNumberInput(value, -1);
}

void EMIScanConfig::selectSectionSlot(int index)
{
    // Goes through the clamping setter, so an index past the last segment selects the last one.
    setCurrentSection(index);
}

// --- scans, preset, state ----------------------------------------------------

void EMIScanConfig::preset()
{
    // Comes before the provider check, so the table is emptied and the scan count reset even
    // without a provider.
    emit clearTable();
    m_completedScans = 0;
    if (!m_provider)
        return;
    m_provider->setSegments(nullptr);
    // Set on the provider directly, because this class's own setCurrentSection returns at once
    // when there is no segment list.
    m_provider->setCurrentSection(0);
}

void EMIScanConfig::saveState(EMIScanState &out) const
{
    // Without a loaded standard only the current segment is written; the name and the segments in
    // out stay as the caller left them.
    if (m_provider && m_provider->standard()) {
        const QByteArray path = m_provider->standard()->path().toUtf8();
        // The record brings its own capacity, which is held to the real size of the array so that
        // a larger figure cannot lead past it.
        const int capacity = std::min<int>(out.nameCapacity, EMIScanState::nameSize);
        // One byte is kept for the terminator, so a path of 255 bytes needs a capacity of 256. A
        // longer path is not cut short; the name in the record then stays as it was.
        if (capacity >= path.size() + 1) {
            std::memcpy(out.name, path.constData(), size_t(path.size()));
            out.name[path.size()] = '\0';
        }
        if (m_provider->segments()) {
            const QVector<EMITestSEGParam> &list = m_provider->segments()->segments();
            // On entry segmentCount tells how many records the caller has room for, so it must be
            // set before the call; on return it holds the number written. With room for four and
            // six segments in the list, the first four are saved.
            const int room = std::clamp(int(out.segmentCount), 0, EMIScanState::segmentCapacity);
            out.segmentCount = std::min(room, int(list.size()));
            for (int i = 0; i < out.segmentCount; ++i)
                list.at(i).toRecord(out.segments[i]);
        } else {
            out.segmentCount = 0;
        }
    }
    out.currentSegment = currentSection();
}

void EMIScanConfig::restoreState(const EMIScanState &state)
{
    // The length is bounded, so a name without a terminator is not read past its array. An empty
    // name restores nothing, and the provider must already hold a segment list that is not empty.
    const int nameLength = int(qstrnlen(state.name, EMIScanState::nameSize));
    if (nameLength == 0 || !m_provider || !m_provider->segments() ||
        m_provider->segments()->segments().isEmpty())
        return;
    // A reference to the provider's own list: clearing and appending below change the segments in
    // place.
    QVector<EMITestSEGParam> &list = m_provider->segments()->segments();
    list.clear();
    const int count = std::clamp(int(state.segmentCount), 0, EMIScanState::segmentCapacity);
    for (int i = 0; i < count; ++i) {
        EMITestSEGParam segment;
        segment.fromRecord(state.segments[i]);
        list.append(segment);
        // The segment must be in the list and current before the handlers run, as they write to
        // the current one.
        m_provider->setCurrentSection(i);
        // Each value is read from the provider and put through the handler a typed entry takes,
        // which also sends it. That is eight commands per segment, so three segments give 24.
        selectSectionStartInput(m_provider->sectionStart(i).toString(true), -1);
        selectSectionStopInput(m_provider->sectionStop(i).toString(true), -1);
        selectSectionRbwInput(m_provider->sectionRbw(i).toString(true), -1);
        // Six significant digits are kept, so a step of 0.33333333 comes back as 0.333333.
        selectSectionRbwStepInput(QString::number(m_provider->sectionRbwStep(i), 'g', 6), -1);
        selectSectionDwellTimeInput(m_provider->sectionDwellTime(i).toString(timeTextDecimals), -1);
        peakThresholdInput(m_provider->peakThreshold(i).toString(AmptVariant::Dbm), -1);
        peakOffsetNdbInput(m_provider->peakOffset(i).toString(), -1);
        peakNumberInput(QString::number(m_provider->peakNumber(i)), -1);
    }
    // Done after the loop, which leaves the last segment current, and once the list is full, so
    // that the clamp works with the final count.
    setCurrentSection(state.currentSegment);
    emit updateTable(m_provider->segments());
}
