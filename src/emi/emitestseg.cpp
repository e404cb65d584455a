/*
 * Reads a test standard's scan segments from a group of numbered keys, writes them back in the
 * same form and checks whether a list can be scanned. In reading, the keys of one segment become
 * numbers, and its ranges, bandwidth, width and fit to the previous segment must all hold before
 * it joins the file order. Only a read accepted as a whole is copied, sorted, into the working
 * list, which is the one that gets written. A refused read or check shows a message.
 */
#include "emi/emitestseg.h"

#include "core/device/devicelimits.h"
#include "emi/cisprprojecttext.h"
#include "emi/emisegmentlimits.h"
#include "model/settings/settingnotice.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Builds the numbered key of a segment: "rbw_" and 3 give "rbw_3".
QString key(const char *name, int s)
{
    return QLatin1String(name) + QString::number(s);
}

// An RBW the EMI bandwidth table holds; 0 and below never can be scanned,
// whatever the table says.
bool isEmiBandwidth(double rbw)
{
    // The table holds whole numbers, so a fraction is refused instead of being cut off. The bound
    // of 1.8e19 lies just below 2^64 and keeps the conversion to quint64 defined; infinity fails
    // there and NaN fails the first comparison.
    return rbw > 0.0 && rbw == std::floor(rbw) && rbw <= 1.8e19 &&
           DeviceLimits::emiBwTable.contains(quint64(rbw));
}

// A file is held to the ranges the segment editor keeps a value in.
bool inRange(const EMITestSEGParam &seg)
{
    using namespace EMISegmentLimits;
    const double dwellMs = seg.dwellTime.toDouble() / 1e6;
    const double threshold = seg.peakThreshold.toDouble();
    const double offset = seg.peakOffset.toDouble();
    return seg.start.toDouble() >= 0.0 && seg.stop.toDouble() <= DeviceLimits::MAXFREQ &&
           dwellMs >= minDwellMs && dwellMs <= maxDwellMs && threshold >= minThresholdDbm &&
           threshold <= maxThresholdDbm && offset >= 0.0 &&
           offset <= std::max(0.0, DeviceLimits::MAX_REFOFFSET) &&
           seg.peakMaxNumber >= minPeakNumber && seg.peakMaxNumber <= maxPeakNumber;
}

// The number of segments the group's start keys name, counted from the keys
// alone: a list too long for the instrument is refused before any is read.
int startKeyCount(const QStringList &keys)
{
    const QLatin1String prefix("startFreq_");
    return int(std::count_if(keys.cbegin(), keys.cend(),
                             [&prefix](const QString &k) { return k.startsWith(prefix); }));
}

bool wideEnough(const EMITestSEGParam &s)
{
    return s.stop.toDouble() - s.start.toDouble() >= DeviceLimits::MINFFTSPAN;
}

// Reads segment s of the open group into `seg`; false when a value does not read.
bool readSegment(const QSettings &settings, int s, EMITestSEGParam &seg)
{
    using namespace CisprProjectText;
    double start = 0, stop = 0, dwellMs = 0, rbw = 0, rbwStep = 0, thresholdDbuv = 0, offset = 0;
    bool numberOk = false;
    // Parsed ahead of the other values because toInt() reports failure through a flag, which the
    // condition below tests last.
    const int peakNumber = text(settings, key("peakMaxNumber_", s)).trimmed().toInt(&numberOk);
    if (!readFrequency(text(settings, key("startFreq_", s)), start) ||
        !readFrequency(text(settings, key("stopFreq_", s)), stop) ||
        !readNumber(text(settings, key("dwellTime_ms_", s)), dwellMs) ||
        !readNumber(text(settings, key("rbw_", s)), rbw) ||
        !readNumber(text(settings, key("rbwStep_", s)), rbwStep) ||
        !readNumber(text(settings, key("peakThreshold_", s)), thresholdDbuv) ||
        !readNumber(text(settings, key("peakOffset_dB_", s)), offset) || !numberOk)
        return false;
    // `seg` is filled only after every value has read, so a failure leaves it untouched.
    seg.start = FreqVariant(start, FreqVariant::Hz);
    seg.stop = FreqVariant(stop, FreqVariant::Hz);
    seg.dwellTime = TimeVariant(dwellMs * 1e6, TimeVariant::Ns);
    seg.rbw = FreqVariant(rbw, FreqVariant::Hz);
    seg.rbwStep = rbwStep;
    seg.peakThreshold = AmptVariant(thresholdDbuv, AmptVariant::DbuV);
    seg.peakOffset = DecibelVariant(offset);
    seg.peakMaxNumber = peakNumber;
    // File keys count from 1 and segment numbers from 0, so the "_1" keys give number 0.
    seg.number = s - 1;
    return true;
}

} // namespace

EMITestSEG::EMITestSEG(QSettings *settings, const QString &group)
{
    readSegments(settings, group);
}

bool EMITestSEG::readSegments(QSettings *settings, const QString &group)
{
    // A refused read leaves loaded() false and the working list as it was, while the file order
    // keeps the segments accepted up to that point.
    m_loaded = false;
    m_fileOrder.clear();
    settings->beginGroup(group);
    const int named = startKeyCount(settings->childKeys());
    bool accepted = named <= maxSegments;
    for (int s = 1; accepted; ++s) {
        // The first missing start key ends the list. With startFreq_1 and startFreq_3 the loop
        // stops at s = 2 with one segment read but two keys counted, so the group is refused.
        if (CisprProjectText::text(*settings, key("startFreq_", s)).isEmpty()) {
            // A segment beyond a gap would be left out unseen.
            accepted = s - 1 == named;
            break;
        }
        EMITestSEGParam seg;
        accepted =
            readSegment(*settings, s, seg) && inRange(seg) && isEmiBandwidth(seg.rbw.toDouble()) &&
            seg.rbwStep > 0.0 && DeviceLimits::EMI_RBWSTEP_GREA.contains(seg.rbwStep) &&
            wideEnough(seg) &&
            (m_fileOrder.isEmpty() || seg.start.toDouble() == m_fileOrder.last().stop.toDouble());
        // Leaving by break and not by return lets endGroup() below run, which must match
        // beginGroup() on every path.
        if (!accepted)
            break;
        m_fileOrder.append(seg);
    }
    settings->endGroup();
    // A group without segments reaches this point still accepted. The empty test must come first,
    // because last() and first() need an element.
    accepted = accepted && !m_fileOrder.isEmpty() &&
               m_fileOrder.last().stop.toDouble() - m_fileOrder.first().start.toDouble() >=
                   DeviceLimits::MINFFTSPAN;
    if (!accepted) {
        CisprProjectText::reportReadFailure(group, QStringLiteral("Segmentation error"));
        return false;
    }
    sortByStart();
    m_loaded = true;
    return true;
}

bool EMITestSEG::writeSegments(QSettings *settings, const QString &group) const
{
    if (group.isEmpty() || m_segments.isEmpty())
        return false;
    settings->beginGroup(group);
    for (int i = 0; i < m_segments.size(); ++i) {
        const EMITestSEGParam &seg = m_segments.at(i);
        const int s = i + 1;
        // The 'f' format keeps large values in plain digits: 30000000 would come out as "3e+07" in
        // the default format.
        settings->setValue(key("startFreq_", s), QString::number(seg.start.toDouble(), 'f', 0));
        settings->setValue(key("stopFreq_", s), QString::number(seg.stop.toDouble(), 'f', 0));
        settings->setValue(key("dwellTime_ms_", s),
                           QString::number(seg.dwellTime.toDouble() / 1e6, 'f', 0));
        settings->setValue(key("rbw_", s), QString::number(seg.rbw.toDouble(), 'f', 0));
        settings->setValue(key("rbwStep_", s), QString::number(seg.rbwStep, 'f', 1));
        // Written in dBuV, the unit in which readSegment() takes the threshold.
        settings->setValue(key("peakThreshold_", s), seg.peakThreshold.toUnit(AmptVariant::DbuV));
        settings->setValue(key("peakOffset_dB_", s),
                           QString::number(seg.peakOffset.toDouble(), 'f', 0));
        settings->setValue(key("peakMaxNumber_", s), seg.peakMaxNumber);
    }
    settings->endGroup();
    return true;
}

void EMITestSEG::sortByStart()
{
    // Starts again from the file order, so edits made through segments() are lost when this is
    // called.
    m_segments = m_fileOrder;
    std::sort(m_segments.begin(), m_segments.end(),
              [](const EMITestSEGParam &a, const EMITestSEGParam &b) {
                  return a.start.toDouble() < b.start.toDouble();
              });
}

bool EMITestSEG::checkSegments(const QVector<EMITestSEGParam> &list)
{
    for (int i = 0; i < list.size(); ++i) {
        // The RBW is cut to whole Hz before the lookup, so 9000.4 is looked up as 9000, whereas
        // the file reader refuses a fraction. Dwell time, threshold, offset and peak number are
        // not checked here.
        const EMITestSEGParam &seg = list.at(i);
        // A step of 0 or below (or no number) would make a band of no width,
        // and cutting the range into bands would never end.
        const bool fits = isEmiBandwidth(std::trunc(seg.rbw.toDouble())) && seg.rbwStep > 0.0 &&
                          std::isfinite(seg.rbwStep) && wideEnough(seg) &&
                          (i == 0 || seg.start.toDouble() == list.at(i - 1).stop.toDouble());
        // The first segment that does not fit ends the check, so the message appears once however
        // many are wrong.
        if (!fits) {
            SettingNotice::show(tr("CISPR配置错误") + QLatin1Char('!'));
            return false;
        }
    }
    return true;
}
