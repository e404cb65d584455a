#include "emi/emitestlimit.h"

#include "analysis/limit/limitlinefile.h"
#include "analysis/limit/limitmarker.h"
#include "emi/cisprprojecttext.h"

#include <QSettings>

EMITestLimit::EMITestLimit(BaseSpectrumData *modeData) : m_line(new LimitMarker(modeData)) {}

EMITestLimit::EMITestLimit(QSettings *settings, const QString &group, BaseSpectrumData *modeData)
    : EMITestLimit(modeData)
{
    readGroup(settings, group);
}

EMITestLimit::~EMITestLimit()
{
    delete m_line;
}

bool EMITestLimit::readGroup(QSettings *settings, const QString &group)
{
    m_loaded = false;
    m_name = group;
    settings->beginGroup(group);
    m_units = settings->value(QStringLiteral("Units"), QStringLiteral("dB\u00B5V")).toString();
    for (int i = 1;; ++i) {
        const QString freqText = CisprProjectText::text(*settings, QStringLiteral("Freq%1").arg(i));
        if (freqText.isEmpty())
            break;
        double frequency = 0.0;
        double level = 0.0;
        if (!CisprProjectText::readFrequency(freqText, frequency) ||
            !LimitLineFile::readLevel(
                CisprProjectText::text(*settings, QStringLiteral("Lev%1").arg(i)), m_units,
                level)) {
            settings->endGroup();
            CisprProjectText::reportReadFailure(group, QStringLiteral("Mark point error"));
            return false;
        }
        m_line->appendPoint(LimitMarkerBase::makePoint(frequency, level));
    }
    settings->endGroup();
    m_loaded = true;
    return true;
}
