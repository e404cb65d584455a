/*
 * Edits the antenna gain table, a line of frequency and gain points, and reports the edits to the
 * instrument. An edit changes the local line first, emits the signals that redraw it and then
 * sends a SCPI command; deletion sends first. Saving or loading a file pairs a command with a
 * query and sets a pending flag, and onReceived passes on only the replies such a flag is waiting
 * for. A received table is checked in full and replaces the line whole or not at all.
 */
#include "emi/antennaeinfo.h"

#include "analysis/limit/limitmarkerbase.h"
#include "core/device/devicelimits.h"
#include "emi/antennafactorrange.h"
#include "emi/emidata.h"
#include "emi/emifreq.h"
#include "emi/emimeasure.h"
#include "emi/emisweep.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicodes.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/settings/ampt.h"
#include "model/settings/settingnotice.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint64 frequencyCmd = ScpiCode::EmiMeasureAntennaeFrequency;
constexpr quint64 gainCmd = ScpiCode::EmiMeasureAntennaeGain;
constexpr quint64 deleteCmd = ScpiCode::EmiMeasureAntennaeDelete;
constexpr quint64 clearCmd = ScpiCode::EmiMeasureAntennaeGainClear;
constexpr quint64 addCmd = ScpiCode::EmiMeasureAntennaeGainAdd;
constexpr quint64 insertCmd = ScpiCode::EmiMeasureAntennaeGainInsert;
constexpr quint64 gainParametersQuery = ScpiCode::EmiMeasureAntennaeGainParameterConfigQuery;
constexpr quint64 storeCmd = ScpiCode::MmemoryStoreAntennae;
constexpr quint64 loadCmd = ScpiCode::MmemoryLoadAntennae;
constexpr quint64 fileListQuery = ScpiCode::MmemoryAntennaeGainFileConfigQuery;
// "#9" and the nine digits of the block's length.
constexpr int blockHeaderLength = 11;

int measureStateOf(const int *state)
{
    // Without a state pointer the measurement counts as being in state 0.
    return state ? *state : 0;
}

QString frequencyText(double hz)
{
    // Format 'f' keeps exponents out of the command: 1.5e9 becomes "1500000000.0".
    return QString::number(hz, 'f', 1);
}

} // namespace

// The state is kept as a pointer and read afresh at each use, so the integer behind it must
// outlive this object.
AntennaeInfo::AntennaeInfo(const int *measureState, EMIData *data, LimitMarkerBase *line,
                           QObject *parent)
    : SpectrumBase(parent), m_measureState(measureState), m_data(data), m_line(line)
{
}

AntennaeInfo::~AntennaeInfo() = default;

bool AntennaeInfo::zeroSpan() const
{
    const EMIFreq *frequency = m_data ? m_data->emiFreq : nullptr;
    // A span below 1 Hz counts as zero span. The horizontal axis is then time, and the methods
    // below take steps and new positions from the sweep time.
    return frequency && frequency->span().toDouble() < 1.0;
}

double AntennaeInfo::frequencyWidth() const
{
    const EMIFreq *frequency = m_data ? m_data->emiFreq : nullptr;
    if (!frequency)
        return 0.0;
    // The width depends on the measurement state; an invalid answer counts as 0, which the step
    // calculations raise to 1 Hz.
    const QVariant width = frequency->measureSpan(measureStateOf(m_measureState));
    return width.isValid() ? width.toDouble() : 0.0;
}

double AntennaeInfo::sweepTime() const
{
    return m_data && m_data->emiSweep ? m_data->emiSweep->time().toDouble() : 0.0;
}

double AntennaeInfo::frequencyStep() const
{
    if (zeroSpan())
        return sweepTime() / 10.0;
    // A tenth of the width, at least 1 Hz: 30 MHz gives steps of 3 MHz, while 5 Hz would give 0.5
    // Hz and is raised to 1 Hz. The minimum also keeps the step from being 0 when no width is
    // known.
    return std::max(frequencyWidth() / 10.0, 1.0);
}

// Chooses where a new point starts, with a gain of 0 dB. With a frequency axis both kinds start at
// the measurement's centre; in zero span an appended point starts at half the sweep time and an
// inserted one at its end.
LimitPoint AntennaeInfo::newPoint(bool insert) const
{
    double frequency = 0.0;
    if (zeroSpan()) {
        frequency = insert ? sweepTime() : sweepTime() / 2.0;
    } else if (m_data && m_data->emiFreq) {
        const QVariant centre = m_data->emiFreq->measureCenter(measureStateOf(m_measureState));
        frequency = centre.isValid() ? centre.toDouble() : 0.0;
    }
    return LimitMarkerBase::makePoint(frequency, 0.0);
}

QString AntennaeInfo::pointCommand(quint64 code, const QString &argument) const
{
    // Rows count from 0 here and from 1 in the command, so selected row 2 is sent as number 3. The
    // selection is read at the time of the call, which makes the order of this call and any change
    // to the line matter.
    const int number = (m_line ? m_line->selectedRow() : 0) + 1;
    QString text = scpiCommand(code);
    if (!argument.isEmpty())
        text += QLatin1Char(' ') + argument;
    return insertScpiIndex(text, QStringLiteral("ANT"), number);
}

void AntennaeInfo::selectPoint(int row)
{
    // A row outside the table leaves the selection as it was.
    if (!m_line || row < 0 || row >= m_line->pointCount())
        return;
    m_line->selectRow(row);
    emit showSignal();
}

void AntennaeInfo::clearLine()
{
    // Empties only the local line; lineClearLinesSlot is the variant that also tells the
    // instrument.
    if (!m_line)
        return;
    m_line->clear();
    emit updateTable(m_line);
    emit showSignal();
}

// --- points -------------------------------------------------------------------

void AntennaeInfo::lineAddLineSlot()
{
    if (!m_line)
        return;
    // The line and the command share this one point, so both get the same frequency and gain.
    const LimitPoint point = newPoint(false);
    m_line->appendPoint(point);
    emit updateTable(m_line);
    emit showSignal();
    // Sent even when the line refused the point: the instrument has its own
    // limit and answers for itself.
    emit send(Content{
        0, 0,
        scpiSetCommand(
            addCmd,
            QStringLiteral("%1,%2dB").arg(frequencyText(point.frequency)).arg(point.level))});
}

void AntennaeInfo::lineInsertLineSlot()
{
    if (!m_line)
        return;
    const LimitPoint point = newPoint(true);
    // Refused like an appended point once the table is full; sent all the
    // same, as an appended one is.
    if (m_line->pointCount() >= maxPoints)
        SettingNotice::show(tr("超过最大点数"));
    else
        m_line->insertPoint(point);
    emit updateTable(m_line);
    emit showSignal();
    // Built after the insertion, so the number sent is that of the row selected once insertPoint
    // has run.
    emit send(Content{
        0, 0,
        pointCommand(
            insertCmd,
            QStringLiteral("%1,%2dB").arg(frequencyText(point.frequency)).arg(point.level))});
}

void AntennaeInfo::lineDeleteLineSlot()
{
    if (!m_line || m_line->isEmpty())
        return;
    // The instrument hears the row's number before the row goes.
    emit send(Content{0, 0, pointCommand(deleteCmd, QString())});
    m_line->removeSelectedPoint();
    emit updateTable(m_line);
    emit showSignal();
}

void AntennaeInfo::lineClearLinesSlot()
{
    if (!m_line)
        return;
    // The line is emptied before clearAll goes out, so receivers find no points in it. The command
    // is sent even if the line was already empty.
    m_line->clear();
    emit showSignal();
    emit clearAll(m_line);
    emit send(Content{0, 0, scpiCommand(clearCmd)});
}

// --- frequency ----------------------------------------------------------------

void AntennaeInfo::setAntennaeFreq(const FreqVariant &freq)
{
    if (!m_line)
        return;
    // Out-of-range input is moved to the nearest limit, not refused: a negative value becomes 0.
    const double hz = std::clamp(freq.toDouble(), 0.0, double(DeviceLimits::MAXFREQ));
    // The redraw signals depend on the line's answer; the callers send their command either way.
    if (m_line->setSelectedFreq(hz)) {
        emit showSignal();
        emit updateRow(m_line);
    }
}

void AntennaeInfo::sendFrequency()
{
    // Reads the value back from the line, so what goes out is the limited frequency and not the
    // one asked for. Call it after setAntennaeFreq.
    const double hz = m_line ? m_line->selectedPointFreq() : 0.0;
    emit send(Content{0, 0, pointCommand(frequencyCmd, frequencyText(hz))});
}

void AntennaeInfo::antennaeFreqStepSlot(bool up)
{
    // With no point to move, nothing is changed and nothing is sent.
    if (!m_line || m_line->isEmpty())
        return;
    const double step = frequencyStep();
    setAntennaeFreq(
        FreqVariant(m_line->selectedPointFreq() + (up ? step : -step), FreqVariant::Hz));
    sendFrequency();
}

void AntennaeInfo::antennaeFreqWheelSlot(int count)
{
    if (!m_line || m_line->isEmpty())
        return;
    // A wheel count moves a tenth of a button step: with a width of 30 MHz one count is 300 kHz,
    // and a count of -2 lowers the point by 600 kHz. The 1 Hz minimum applies here too.
    const double step = zeroSpan() ? sweepTime() / 100.0 : std::max(frequencyWidth() / 100.0, 1.0);
    setAntennaeFreq(FreqVariant(m_line->selectedPointFreq() + count * step, FreqVariant::Hz));
    sendFrequency();
}

void AntennaeInfo::antennaeFreqInputSlot(QString value, signed char u)
{
    FreqVariant freq;
    // Text that does not parse leaves the point alone and sends nothing.
    if (!freq.fromString(value, u))
        return;
    setAntennaeFreq(freq);
    sendFrequency();
}

void AntennaeInfo::antennaeFreqInputSlot(QString value)
{
    antennaeFreqInputSlot(value, 0);
}

// --- gain ---------------------------------------------------------------------

void AntennaeInfo::setAntennaeGain(const DecibelVariant &dB)
{
    if (!m_line)
        return;
    // Limited before it is stored, so steps, wheel and typed values share one range.
    const double gain =
        std::clamp(dB.toDouble(), AntennaFactorRange::minGainDb, AntennaFactorRange::maxGainDb);
    if (m_line->setSelectedAmpt(gain)) {
        emit showSignal();
        emit updateRow(m_line);
    }
}

void AntennaeInfo::sendGain()
{
    // Like sendFrequency, reads the stored gain back and so must follow setAntennaeGain.
    const double gain = m_line ? m_line->selectedPointAmpt() : 0.0;
    emit send(Content{0, 0, pointCommand(gainCmd, DecibelVariant(gain).toString())});
}

void AntennaeInfo::antennaeGainStepSlot(bool up)
{
    if (!m_line || m_line->isEmpty())
        return;
    // One step is one division of the amplitude scale, or 10 dB when there are no amplitude
    // settings.
    const double step = m_data && m_data->ampt ? m_data->ampt->scaleDiv().toDouble() : 10.0;
    setAntennaeGain(DecibelVariant(m_line->selectedPointAmpt() + (up ? step : -step)));
    sendGain();
}

void AntennaeInfo::antennaeGainWheelSlot(int count)
{
    if (!m_line || m_line->isEmpty())
        return;
    // A tenth of a button step per count; the fallback of 1 dB keeps the same ratio to 10 dB.
    const double step = m_data && m_data->ampt ? m_data->ampt->scaleDiv().toDouble() / 10.0 : 1.0;
    setAntennaeGain(DecibelVariant(m_line->selectedPointAmpt() + count * step));
    sendGain();
}

void AntennaeInfo::antennaeGainInputSlot(QString value, signed char u)
{
    // The text is parsed without the unit code, so both overloads give the same result.
    Q_UNUSED(u)
    DecibelVariant gain;
    if (!gain.fromString(value))
        return;
    setAntennaeGain(gain);
    sendGain();
}

void AntennaeInfo::antennaeGainInputSlot(QString value)
{
    antennaeGainInputSlot(value, 0);
}

void AntennaeInfo::configPressSlot()
{
    // One slot both opens and closes the panel, so the flag has to follow what showWidget last
    // announced.
    m_configShown = !m_configShown;
    emit showWidget(m_configShown);
}

// --- files on the instrument ----------------------------------------------------

bool AntennaeInfo::acceptFileName(const QString &name)
{
    // The name becomes part of a SCPI command, so both file slots check it before they send
    // anything or set a flag.
    if (EMIMeasure::isSafeInstrumentFileName(name))
        return true;
    SettingNotice::show(tr("文件名无效"));
    return false;
}

void AntennaeInfo::loadAntennaeConfigSlot(QString fileName)
{
    if (!acceptFileName(fileName))
        return;
    // The load command goes out first, because the query after it is meant to read the table just
    // loaded.
    emit send(Content{0, 0, scpiLoadAntennaeCmd(fileName)});
    // Set before the query is emitted: with a direct connection the reply could arrive inside the
    // emit, and onReceived would drop it if the flag were still false.
    m_loadPending = true;
    emit query(Content{gainParametersQuery, 0, scpiCommand(gainParametersQuery)});
}

void AntennaeInfo::saveAntennacConfigSlot(QString fileName)
{
    if (!acceptFileName(fileName))
        return;
    // The name is kept to be looked up in the file list that answers the query. Like the flag, it
    // has to be in place before the query goes out.
    m_fileName = fileName;
    m_savePending = true;
    emit send(Content{0, 0, scpiStoreAntennaeCmd(fileName)});
    emit query(Content{fileListQuery, 0, scpiCommand(fileListQuery)});
}

void AntennaeInfo::setFileList(const QString &reply)
{
    // A reply replaces the whole list. Entries without the exact ending ".ant" are dropped, so
    // "a.ant,b.txt,c.ant" leaves a.ant and c.ant.
    m_fileList.clear();
    const QStringList parts = reply.split(QLatin1Char(','));
    for (const QString &part : parts) {
        if (part.endsWith(QLatin1String(".ant")))
            m_fileList.append(part);
    }
    emit showSignal();
}

void AntennaeInfo::applyGainParameters(const QString &reply)
{
    QString payload;
    // The framing is checked before the contents, and either check failing leaves the line
    // untouched. The log gets only the start of the reply, as a table can be long.
    if (!blockPayload(reply, payload)) {
        qWarning() << "AntennaeInfo: antenna table reply refused, not one whole \"#9\" block:"
                   << reply.left(40);
        SettingNotice::show(tr("天线表数据无效，保留原表"));
        return;
    }
    if (loadAntennaeParamRemote(payload))
        emit updateTable(m_line);
}

// Takes the contents out of a definite-length block. In "#9000000007100 2.5" the nine digits say
// 7, so the 7 characters from index 11 on, "100 2.5", are the payload. The payload is written only
// on success.
bool AntennaeInfo::blockPayload(const QString &reply, QString &payload)
{
    if (!reply.startsWith(QLatin1String("#9")) || reply.size() < blockHeaderLength)
        return false;
    const QStringRef digits = reply.midRef(2, blockHeaderLength - 2);
    for (const QChar c : digits) {
        // toLongLong alone would also accept a sign or blanks, so a negative length could get past
        // the comparison below.
        if (!c.isDigit())
            return false;
    }
    const qint64 length = digits.toLongLong();
    // A length beyond the characters present means the reply was cut short. Nine digits reach at
    // most 999999999, so the conversions to int below cannot overflow.
    if (length > reply.size() - blockHeaderLength)
        return false;
    // Only the reply's line end may follow the block.
    if (!reply.midRef(blockHeaderLength + int(length)).trimmed().isEmpty())
        return false;
    payload = reply.mid(blockHeaderLength, int(length));
    return true;
}

// Turns "freq gain,freq gain" into points and grades the text. On Unreadable the list may hold the
// pairs read before the fault, so the caller must look at the result before using it.
AntennaeInfo::TableFault AntennaeInfo::parseGainPairs(const QString &text,
                                                      QVector<LimitPoint> &points)
{
    points.clear();
    const QString table = text.trimmed();
    // An empty table counts as unreadable, so an empty block does not wipe the user's line.
    if (table.isEmpty())
        return TableFault::Unreadable;
    bool inRange = true;
    for (const QString &entry : table.split(QLatin1Char(','))) {
        // "freq gain", with any blanks around and between the two numbers.
        const QStringList fields = entry.simplified().split(QLatin1Char(' '));
        // A trailing comma fails here: "100 2.5," splits into a good pair and an empty entry,
        // which yields one field instead of two.
        if (fields.size() != 2)
            return TableFault::Unreadable;
        bool freqOk = false;
        bool gainOk = false;
        const double frequency = fields.first().toDouble(&freqOk);
        const double gain = fields.last().toDouble(&gainOk);
        // "nan" and "inf" read as numbers but are no antenna factor.
        if (!freqOk || !gainOk || !std::isfinite(frequency) || !std::isfinite(gain))
            return TableFault::Unreadable;
        // Checked before appending, so the list stays within maxPoints whatever the caller has
        // counted.
        if (points.size() >= maxPoints)
            return TableFault::Unreadable;
        // Read on: a later pair that is no number at all is the worse fault.
        inRange = inRange && AntennaFactorRange::frequencyInRange(frequency) &&
                  AntennaFactorRange::gainInRange(gain);
        LimitPoint point = LimitMarkerBase::makePoint(frequency, gain);
        point.flag = 0;
        point.state = 1;
        point.number = 1;
        point.factor = 1.0;
        points.append(point);
    }
    // Reached only when all entries were readable, so OutOfRange means well-formed numbers with at
    // least one beyond the limits.
    return inRange ? TableFault::None : TableFault::OutOfRange;
}

bool AntennaeInfo::loadAntennaeParamRemote(const QString &text)
{
    if (!m_line)
        return false;
    // The instrument holds maxPoints points, as does the preset image's
    // line: a longer table is no table of the instrument's and is refused
    // whole. Counted by its separators before any pair is read, so a huge
    // reply costs one pass over its characters.
    const int separators = text.count(QLatin1Char(','));
    // A table has one point more than it has separators. If the limit were 10, 9 separators would
    // pass, while 10 would mean 11 points and be refused.
    if (separators >= maxPoints) {
        qWarning() << "loadAntennaeParamRemote: antenna table refused," << separators + 1
                   << "points, the instrument holds" << maxPoints;
        SettingNotice::show(tr("超过最大点数"));
        return false;
    }
    QVector<LimitPoint> points;
    // The whole table is judged before the line changes: a reply cut short
    // or garbled keeps the table the user had.
    const TableFault fault = parseGainPairs(text, points);
    // Kept apart from the unreadable case so that the notice can name the permitted gain range.
    if (fault == TableFault::OutOfRange) {
        qWarning() << "loadAntennaeParamRemote: antenna table refused, a point lies outside"
                   << AntennaFactorRange::minGainDb << ".." << AntennaFactorRange::maxGainDb
                   << "dB or 0 .." << DeviceLimits::MAXFREQ << "Hz:" << text.left(80);
        SettingNotice::show(tr("天线表数值超出范围（增益 %1 至 %2 dB），保留原表")
                                .arg(AntennaFactorRange::minGainDb)
                                .arg(AntennaFactorRange::maxGainDb));
        return false;
    }
    if (fault != TableFault::None) {
        qWarning() << "loadAntennaeParamRemote: antenna table refused:" << text.left(80);
        SettingNotice::show(tr("天线表数据无效，保留原表"));
        return false;
    }
    // The line changes only here, after all the checks. Redrawing is left to the caller, which
    // emits updateTable when this returns true.
    m_line->setPoints(points);
    SettingNotice::show(tr("加载天线成功"));
    return true;
}

void AntennaeInfo::onReceived(Content data)
{
    // The save flag stays set here because onReceiveData still needs it to tell a confirmation
    // from an ordinary list; it is cleared there.
    if (data.code == fileListQuery && m_savePending) {
        onReceiveData(data);
    } else if (data.code == gainParametersQuery && m_loadPending) {
        // Cleared before the reply is handled, so one load accepts one reply, even if that reply
        // turns out to be invalid.
        m_loadPending = false;
        onReceiveData(data);
    }
}

void AntennaeInfo::onReceiveData(Content data)
{
    if (data.code == fileListQuery) {
        // The list is refreshed first, since the check for the saved name below searches it.
        setFileList(data.text);
        // Only a list asked for after a save confirms it; the list read when
        // the connection is synchronised says nothing about a save.
        if (!m_savePending)
            return;
        m_savePending = false;
        // The instrument lists a stored table as its name followed by ".ant".
        const bool stored = m_fileList.contains(m_fileName) ||
                            m_fileList.contains(m_fileName + QLatin1String(".ant"));
        SettingNotice::show(stored ? tr("保存天线配置成功") : tr("保存天线配置失败"));
    } else if (data.code == gainParametersQuery) {
        applyGainParameters(data.text);
    }
}
