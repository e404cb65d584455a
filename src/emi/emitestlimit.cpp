/*
 * Builds one limit line from a group of a project file and owns the LimitMarker that holds its
 * points. The marker is created before any reading, so line() is valid even when the group is
 * refused.
 */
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
    m_units = settings->value(group + QStringLiteral("/Units"), QStringLiteral("dB\u00B5V"))
                  .toString();
    QVector<LimitPoint> points;
    // Points are collected in a local list first, so a refused group adds nothing to the line.
    const LimitLineFile::ReadResult result = LimitLineFile::read(*settings, group, points, true);
    if (result != LimitLineFile::ReadResult::Read) {
        CisprProjectText::reportReadFailure(group, LimitLineFile::reasonText(result));
        return false;
    }
    for (const LimitPoint &point : qAsConst(points))
        m_line->appendPoint(point);
    m_loaded = true;
    return true;
}
