#include "emi/emiteststandard.h"

#include "analysis/limit/limitlinefile.h"
#include "core/device/devicelimits.h"
#include "core/values/emidetectvariant.h"
#include "emi/cisprprojecttext.h"
#include "emi/emifreq.h"
#include "emi/emitestlimit.h"
#include "emi/emitestseg.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QMap<QString, EMITestStandard *> &registry()
{
    static QMap<QString, EMITestStandard *> map;
    return map;
}

// Takes the standard out of the registry when it is registered under the path.
void unregister(const QString &path, const EMITestStandard *standard)
{
    auto found = registry().find(path);
    if (found != registry().end() && found.value() == standard)
        registry().erase(found);
}

// The detectors a project names; a device that reports more EMI traces than
// there are detector names has no keys for the rest.
int detectorCount()
{
    return std::clamp(int(DeviceLimits::EMI_TRACE_SIZE), 0, EMIDetectVariant::names().size());
}

constexpr qint64 maxProjectBytes = 256 * 1024;

// The dwell times the detector editor keeps.
constexpr double minDetectorDwellMs = 1.0;
constexpr double maxDetectorDwellMs = 1000.0;

// A key the file may leave out (it then reads as `fallback`); one that is
// there must be a finite number.
bool optionalNumber(const QSettings &settings, const QString &key, double fallback, double &value)
{
    value = fallback;
    return !settings.contains(key) ||
           CisprProjectText::readNumber(CisprProjectText::text(settings, key), value);
}

} // namespace

EMITestStandard::EMITestStandard(BaseSpectrumData *modeData) : m_modeData(modeData) {}

EMITestStandard::~EMITestStandard()
{
    unregister(m_path, this);
    clearLists();
}

void EMITestStandard::clearLists()
{
    qDeleteAll(m_limits);
    m_limits.clear();
    qDeleteAll(m_segmentLists);
    m_segmentLists.clear();
}

bool EMITestStandard::load(const QString &path)
{
    // Whatever it held before is gone with this load, and with it its place
    // in the registry; the caller owns it again until the load succeeds.
    unregister(m_path, this);
    m_loaded = false;
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        CisprProjectText::reportReadFailure(name, QStringLiteral("Have no authority"));
        qWarning().noquote() << "EMITestStandard absFilePath load fail:" << path;
        return false;
    }
    // A project of the most segments and limit points the instrument takes
    // is some tens of kilobytes; a much larger file is refused before the
    // ini reader spends seconds taking it apart.
    if (file.size() > maxProjectBytes) {
        CisprProjectText::reportReadFailure(name, QStringLiteral("File too large"));
        return false;
    }
    file.close();

    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    clearLists();
    if (!readDetectors(settings))
        return false;
    if (!readLimits(settings))
        return false;

    auto *segments = new EMITestSEG(&settings, QStringLiteral("SEGMENT"));
    m_segmentLists.append(segments);
    if (!segments->loaded())
        return false;

    if (!readSetUp(settings)) {
        CisprProjectText::reportReadFailure(name, QStringLiteral("SetUp error"));
        return false;
    }
    deriveAmptParams();
    if (m_start.toDouble() > DeviceLimits::MAXFREQ - 1e-6) {
        CisprProjectText::reportReadFailure(name, tr("超出最大扫描频率"));
        return false;
    }
    if (!EMIFreq::checkScanBands(m_start.toDouble(), m_stop.toDouble(), segments->segments()))
        return false;

    m_path = path;
    m_fileName = name;
    EMITestStandard *previous = registry().value(path, nullptr);
    registry().insert(path, this);
    // Its destructor finds this standard under the path and leaves the entry be.
    if (previous != this)
        delete previous;
    m_loaded = true;
    return true;
}

bool EMITestStandard::readDetectors(const QSettings &settings)
{
    m_limitNames.clear();
    m_measRecords.clear();
    const QString group = QStringLiteral("MEAS/");
    for (int j = 0; j < detectorCount(); ++j) {
        const QString detector = EMIDetectVariant::names().value(j);
        EMIMeasDetect record;
        record.on.setOn(
            settings.value(group + detector + QStringLiteral("Detect"), QStringLiteral("false"))
                .toBool());
        double dwellMs = 0.0;
        if (!CisprProjectText::readNumber(
                CisprProjectText::text(settings, group + detector + QStringLiteral("DwellTime_ms")),
                dwellMs) ||
            dwellMs < minDetectorDwellMs || dwellMs > maxDetectorDwellMs)
            return false;
        record.dwellTime = TimeVariant(dwellMs * 1e6, TimeVariant::Ns);
        m_limitNames.append(
            CisprProjectText::text(settings, group + detector + QStringLiteral("Limit")));
        m_measRecords.append(record);
    }
    return true;
}

bool EMITestStandard::readLimits(QSettings &settings)
{
    const bool anyNamed = std::any_of(m_limitNames.cbegin(), m_limitNames.cend(),
                                      [](const QString &n) { return !n.isEmpty(); });
    if (!anyNamed) {
        CisprProjectText::reportReadFailure(QFileInfo(settings.fileName()).fileName(),
                                            QStringLiteral("Limit is Null"));
        return false;
    }
    QString unitText;
    for (const QString &group : qAsConst(m_limitNames)) {
        if (group.isEmpty()) {
            m_limits.append(new EMITestLimit(m_modeData));
            continue;
        }
        auto *limit = new EMITestLimit(&settings, group, m_modeData);
        m_limits.append(limit);
        if (!limit->loaded())
            return false;
        unitText = limit->units();
    }
    m_unit = AmptVariant::unitFromText(unitText);
    qDebug().noquote() << "loadFile" << AmptVariant::unitName(m_unit);
    return true;
}

bool EMITestStandard::readSetUp(const QSettings &settings)
{
    double start = 0.0;
    double stop = 0.0;
    double high = 0.0;
    double low = 0.0;
    if (!optionalNumber(settings, QStringLiteral("SetUp/Start_Hz"), 0.0, start) ||
        !optionalNumber(settings, QStringLiteral("SetUp/Stop_Hz"), 0.0, stop) ||
        !optionalNumber(settings, QStringLiteral("SetUp/HighPegel"), 0.0, high) ||
        !optionalNumber(settings, QStringLiteral("SetUp/LowPegel"), 0.0, low) || start < 0.0 ||
        stop < 0.0)
        return false;
    m_start = FreqVariant(start, FreqVariant::Hz);
    m_stop = FreqVariant(std::min(stop, DeviceLimits::MAXFREQ), FreqVariant::Hz);
    m_highLevel = AmptVariant(high, m_unit);
    m_lowLevel = AmptVariant(low, m_unit);
    m_antennaFile = settings.value(QStringLiteral("SetUp/ANT"), QStringLiteral("none")).toString();
    // The display's levels, held to the range a limit line may take.
    return LimitLineFile::levelInRange(m_highLevel.toDouble()) &&
           LimitLineFile::levelInRange(m_lowLevel.toDouble());
}

void EMITestStandard::deriveAmptParams()
{
    const double high = m_highLevel.toDouble();
    AmptParams p;
    p.unitIndex = m_unit;
    p.scaleType = 0;
    p.attenuationAuto = 1;
    p.refLevel = high;
    // Whole dB in 16 bits: a level no instrument reaches must not overflow it.
    const double attenuation =
        high < 0.0 ? DeviceLimits::RF_LIMIT_LEVEL : std::trunc(high + DeviceLimits::RF_LIMIT_LEVEL);
    p.attenuation =
        quint16(std::clamp(attenuation, 0.0, double(std::numeric_limits<quint16>::max())));
    p.scaleDiv = (high - m_lowLevel.toDouble()) / 10.0;
    p.refOffset = 0.0;
    p.preamp = 0;
    m_amptParams = p;
}

bool EMITestStandard::isFieldStrength() const
{
    return AmptVariant::isFieldStrengthUnit(m_unit);
}

EMITestStandard *EMITestStandard::registered(const QString &path)
{
    return registry().value(path, nullptr);
}

EMITestStandard *EMITestStandard::loadShared(const QString &path, BaseSpectrumData *modeData)
{
    if (EMITestStandard *known = registered(path)) {
        for (EMITestSEG *segments : known->segmentLists())
            segments->sortByStart();
        return known;
    }
    auto *standard = new EMITestStandard(modeData);
    if (standard->load(path))
        return standard;
    delete standard;
    return nullptr;
}

void EMITestStandard::clearRegistry()
{
    QMap<QString, EMITestStandard *> standards;
    standards.swap(registry());
    qDeleteAll(standards);
}
