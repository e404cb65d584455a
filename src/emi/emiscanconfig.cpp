#include "emi/emiscanconfig.h"

#include "emi/emitestseg.h"
#include "emi/emiteststandarprovider.h"
#include "link/scpi/scpicommandbuilder.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

constexpr double thresholdStepDb = 5.0;
constexpr double offsetStepDb = 10.0;
constexpr int numberStep = 5;

// "6", "6 dB" and "6dB" read as 6.
bool readDecibel(const QString &text, double *db)
{
    static const QRegularExpression unit(QStringLiteral("\\s*dB\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    bool ok = false;
    *db = QString(text).remove(unit).trimmed().toDouble(&ok);
    return ok && std::isfinite(*db);
}

} // namespace

EMIScanConfig::EMIScanConfig(EMITestStandarProvider *provider, QObject *parent)
    : SpectrumBase(parent), m_provider(provider)
{
}

int EMIScanConfig::sectionCount() const
{
    return m_provider && m_provider->segments() ? m_provider->segments()->segments().size() : 0;
}

int EMIScanConfig::currentSection() const
{
    return m_provider ? m_provider->currentSection() : 0;
}

AmptVariant EMIScanConfig::peakThreshold(int i) const
{
    return m_provider ? m_provider->peakThreshold(i) : AmptVariant(-180.0, AmptVariant::Dbm);
}

DecibelVariant EMIScanConfig::peakOffsetNdb(int i) const
{
    return m_provider ? m_provider->peakOffset(i) : DecibelVariant(0.0);
}

int EMIScanConfig::peakNumber(int i) const
{
    return m_provider ? m_provider->peakNumber(i) : 0;
}

void EMIScanConfig::selectSectionSlot(int index)
{
    if (!hasSegments())
        return;
    m_provider->setCurrentSection(std::clamp(index, 0, sectionCount() - 1));
}

void EMIScanConfig::peakThresholdInput(QString value, signed char unit)
{
    AmptVariant level;
    if (!hasSegments())
        return;
    if (level.fromString(value, unit))
        setThreshold(level.toUnit(AmptVariant::Dbm));
    else
        emit showSignal();
}

void EMIScanConfig::peakThresholdStep(bool up)
{
    peakThresholdWheel(up ? 1 : -1);
}

void EMIScanConfig::peakThresholdWheel(int count)
{
    if (hasSegments())
        setThreshold(peakThreshold(currentSection()).toUnit(AmptVariant::Dbm) +
                     count * thresholdStepDb);
}

void EMIScanConfig::peakOffsetNdbInput(QString value, signed char unit)
{
    Q_UNUSED(unit)
    double db = 0.0;
    if (hasSegments() && readDecibel(value, &db))
        setOffset(db);
}

void EMIScanConfig::peakOffsetNdbStep(bool up)
{
    if (hasSegments())
        setOffset(peakOffsetNdb(currentSection()).toDouble() + (up ? offsetStepDb : -offsetStepDb));
}

void EMIScanConfig::peakOffsetNdbWheel(int count)
{
    if (hasSegments())
        setOffset(peakOffsetNdb(currentSection()).toDouble() + count);
}

void EMIScanConfig::peakNumberInput(QString value, signed char unit)
{
    Q_UNUSED(unit)
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    if (hasSegments() && ok)
        setNumber(number);
}

void EMIScanConfig::peakNumberStep(bool up)
{
    if (hasSegments())
        setNumber(peakNumber(currentSection()) + (up ? numberStep : -numberStep));
}

void EMIScanConfig::peakNumberWheel(int count)
{
    if (hasSegments())
        setNumber(peakNumber(currentSection()) + count);
}

void EMIScanConfig::setThreshold(double dbm)
{
    const int segment = currentSection();
    m_provider->setPeakThreshold(segment, AmptVariant(dbm, AmptVariant::Dbm));
    const double stored = peakThreshold(segment).toUnit(AmptVariant::Dbm);
    emit send(Content{0, 0,
                      scpiEmiSegPeakThresholdCmd(
                          QString::number(qRound(stored)) + QStringLiteral("dBm"), segment)});
}

void EMIScanConfig::setOffset(double db)
{
    const int segment = currentSection();
    m_provider->setPeakOffset(segment, DecibelVariant(db));
    emit send(Content{
        0, 0,
        scpiEmiSegPeakOffsetCmd(QString::number(peakOffsetNdb(segment).toDouble()), segment)});
}

void EMIScanConfig::setNumber(int number)
{
    const int segment = currentSection();
    m_provider->setPeakNumber(segment, number);
    emit send(
        Content{0, 0, scpiEmiSegPeakNumberCmd(QString::number(peakNumber(segment)), segment)});
}
