#include "emi/emimeasure.h"

#include "analysis/limit/limitmarker.h"
#include "emi/emidata.h"
#include "emi/emifreq.h"
#include "emi/emilimit.h"
#include "emi/emimeterconfig.h"
#include "emi/emimetermeasure.h"
#include "emi/emimeterstate.h"
#include "emi/emipeaksignal.h"
#include "emi/emiscanconfig.h"
#include "emi/emiscanstate.h"
#include "emi/emisearchconfig.h"
#include "emi/emisearchstate.h"
#include "emi/emitestseg.h"
#include "emi/emiteststandar.h"
#include "emi/emiteststandarprovider.h"
#include "hub/preset/userparamlayout.h"
#include "link/scpi/scpicommandbuilder.h"
#include "model/mode/emitracedata.h"
#include "model/settings/settingnotice.h"

#include <cstring>

namespace {

namespace L = UserParamLayout;
// Offsets inside the measurement's part.
constexpr int sequenceOffset = 0;
constexpr int limitOffset = L::EmiLimitPart - L::EmiMeasurement;
constexpr int meterOffset = L::EmiMeterConfiguration - L::EmiMeasurement;
constexpr int scanOffset = L::EmiScanConfiguration - L::EmiMeasurement;
constexpr int searchOffset = L::EmiSearchConfiguration - L::EmiMeasurement;

static_assert(L::EmiScanConfiguration + int(sizeof(EMIScanState)) == L::EmiSearchConfiguration,
              "the scan table's part ends where the search's begins");
static_assert(L::EmiSearchConfiguration + int(sizeof(EMISearchState)) == L::EmiMeterConfiguration,
              "the search's part ends where the meters' begins");

static_assert(L::EmiRegion + L::EmiMeterConfiguration + int(sizeof(EMIMeterState)) <= L::CrcOffset,
              "the meters' part lies inside the EMI region");

} // namespace

EMIMeasure::EMIMeasure(EMIData *data, EMITraceData *traceData, EMITestStandarProvider *provider,
                       LimitMarkerBase *antennaLine, QObject *parent)
    : SpectrumBase(parent), m_limit(new EMILimit(data, traceData, this)),
      m_meterConfig(new EMIMeterConfig(data, this)),
      m_scanConfig(new EMIScanConfig(data, traceData, provider, this)),
      m_searchConfig(new EMISearchConfig(&m_measureState, data, traceData, this)), m_data(data),
      m_traceData(traceData), m_provider(provider), m_antennaLine(antennaLine)
{
    m_limit->init();
    connect(this, &EMIMeasure::sweepPauseChanged, m_searchConfig, &EMISearchConfig::sweepPauseSlot);
    for (SpectrumBase *config :
         {static_cast<SpectrumBase *>(m_meterConfig), static_cast<SpectrumBase *>(m_scanConfig),
          static_cast<SpectrumBase *>(m_searchConfig)})
        connect(config, &SpectrumBase::send, this, &SpectrumBase::send);
}

EMIMeasure::~EMIMeasure() = default;

void EMIMeasure::setResume(const SwitchVariant &pause)
{
    if (pause.isOn()) {
        m_resume = true;
        m_measureState = 0;
        emit sweepPauseChanged(true);
        emit showSignal();
        return;
    }
    if (!m_resume)
        return;
    if (!m_provider || !m_provider->standard()) {
        SettingNotice::show(tr("请导入CISPR") + QStringLiteral("!"));
        return;
    }
    m_resume = false;
    emit showSignal();
}

void EMIMeasure::restartScan()
{
    if (m_data && m_data->emiFreq)
        m_data->emiFreq->setCurrentBand(0);
}

void EMIMeasure::reset()
{
    setStandard(nullptr);
    EMITestStandar::clearRegistry();
    m_resume = true;
    m_measureState = 0;
    m_sequence = EMIMeasSequenceVariant(0u);
}

void EMIMeasure::resetMaxHold()
{
    if (m_measureState == 0)
        m_meterConfig->resetMaxHold();
}

void EMIMeasure::setStandard(EMITestStandar *standard)
{
    if (!m_provider)
        return;
    m_provider->setStandard(standard);
    const QList<EMITestSEG *> lists = standard ? standard->segmentLists() : QList<EMITestSEG *>();
    m_provider->setSegments(lists.value(0, nullptr));
    if (standard)
        m_limit->copyLinesFrom(*standard);
    emit standarChanged();
}

void EMIMeasure::addSignal(const EMIPeakSignal &signal)
{
    m_searchConfig->addSignal(signal);
    emit showSignal();
}

void EMIMeasure::applyDeviceValue(quint64 code, const QString &text, int channel)
{
    Q_UNUSED(code)
    Q_UNUSED(text)
    Q_UNUSED(channel)
}

void EMIMeasure::nextFreqSweep()
{
    if (m_data && m_data->emiFreq)
        m_data->emiFreq->setCurrentBand(m_data->emiFreq->currentBand() + 1);
}

void EMIMeasure::startMeasureSlot()
{
    emit send(Content{
        0, 0, scpiEmiMeasureStartCmd(m_resume ? QStringLiteral("ON") : QStringLiteral("OFF"))});
    setResume(!m_resume);
}

void EMIMeasure::sequenceInputSlot(int type)
{
    if (type < 0 || type > FinalOnlySequence)
        return;
    m_sequence = EMIMeasSequenceVariant(unsigned(type));
    if (!m_resume)
        setResume(true);
    emit showSignal();
    emit send(Content{0, 0, scpiEmiMeasureSequenceCmd(m_sequence.name())});
}

void EMIMeasure::meterLimitToValueSlot()
{
    EMIMeterMeasure *meter = m_meterConfig->currentMeter();
    const QVector<LimitMarker *> lines = m_limit->lines();
    if (!meter || !m_data || !m_data->emiFreq || meter->detector() < 0 ||
        meter->detector() >= lines.size())
        return;
    double dbm = 0.0;
    if (lines[meter->detector()]->valueAt(m_data->emiFreq->meterFreq().toDouble(), dbm))
        m_meterConfig->setMeterLimitValue(m_meterConfig->currentIndex(),
                                          AmptVariant(dbm, AmptVariant::Dbm));
}

void EMIMeasure::saveState(char *record) const
{
    const qint32 sequence = m_sequence.toInt();
    std::memcpy(record + sequenceOffset, &sequence, sizeof sequence);
    m_limit->saveState(record + limitOffset);
    EMIScanState scan;
    m_scanConfig->saveState(scan);
    std::memcpy(record + scanOffset, &scan, sizeof scan);
    EMISearchState search;
    m_searchConfig->saveState(search);
    std::memcpy(record + searchOffset, &search, sizeof search);
    EMIMeterState meters;
    m_meterConfig->saveState(meters);
    std::memcpy(record + meterOffset, &meters, sizeof meters);
}

void EMIMeasure::restoreState(const char *record)
{
    setResume(SwitchVariant(1));
    qint32 sequence = 0;
    std::memcpy(&sequence, record + sequenceOffset, sizeof sequence);
    // A sequence out of range keeps the current one.
    if (sequence >= 0 && sequence <= FinalOnlySequence)
        m_sequence = EMIMeasSequenceVariant(unsigned(sequence));
    m_limit->restoreState(record + limitOffset);
    EMISearchState search;
    std::memcpy(&search, record + searchOffset, sizeof search);
    m_searchConfig->restoreState(search);
    EMIMeterState meters;
    std::memcpy(&meters, record + meterOffset, sizeof meters);
    m_meterConfig->restoreState(meters);
}
