/*
 * Checks the suite's raw bytes field by field against the device's limits and the lists they
 * index, and returns one name as the verdict. A single PresetFieldJudge is bound to the bytes;
 * each call hands it an offset, the allowed range and a label, and its fault() gives the result at
 * the end. Top-level fields sit directly at UserParamLayout positions, while trace math,
 * intercept, phase noise, harmonics and the mask add a SuiteRecordLayout offset to the base of
 * their own record.
 */
#include "measure/measurepresetjudge.h"

#include "core/device/devicelimits.h"
#include "hub/preset/presetfieldjudge.h"
#include "hub/preset/userparamlayout.h"
#include "measure/harmonic.h"
#include "measure/semrbwlist.h"
#include "measure/suiterecordlayout.h"
#include "measure/tracemathmeas.h"

#include <algorithm>

namespace L = UserParamLayout;

namespace {

// The sub-records' fields, as each measurement writes them.
namespace TraceMath = SuiteRecordLayout::TraceMath;
namespace Toi = SuiteRecordLayout::Toi;
namespace Noise = SuiteRecordLayout::PhaseNoise;
namespace Harmonics = SuiteRecordLayout::Harmonics;
namespace Mask = SuiteRecordLayout::Mask;

// The mask's option indices with the last index of the lists they index.
struct Option
{
    // Counted from the start of the mask record; faultyField adds L::MeasureSem before reading.
    int at;
    // Inclusive: a list of four entries has 3 here.
    int last;
    const char *name;
};
// When one of these lists grows, its last index must be raised here too, or a preset that picks
// the new entry is refused.
constexpr Option maskOptions[] = {
    {Mask::fddPowerClass, 3, "emission mask FDD power class"},
    {Mask::fddAdditionalPower, 6, "emission mask FDD additional power"},
    {Mask::chipRate, 2, "emission mask chip rate"},
    {Mask::tddPowerClass, 6, "emission mask TDD power class"},
    {Mask::gModulation, 1, "emission mask 802.11g modulation"},
    {Mask::nBandwidth, 1, "emission mask 802.11n bandwidth"},
    {Mask::bandwidth16, 1, "emission mask 802.16 channel"}};
// The mask's levels lie within +-100 dBm.
constexpr double maskHighestLevel = 100.0;

QString named(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

// The checks run straight through without an early return, so the judge alone settles which name
// is reported. A field added to the suite's record needs its own call here, or its value is
// restored unjudged.
QString MeasurePresetJudge::faultyField(const char *part)
{
    namespace D = DeviceLimits;
    // Floored at 0 so that the range from 0 to maxFreq can't turn upside down.
    const double maxFreq = std::max(0.0, D::MAXFREQ);
    // Serves two ways of counting. Fields that may hold "no trace" run from 0 to traces, so their
    // traces count from 1; the trace math bytes count from 0 and end at traces - 1.
    const int traces = int(D::TRACE_SIZE);
    PresetFieldJudge judge(part);

    judge.flag(L::MeasureTimeSpectrumSwitch, named("time spectrum switch"));
    judge.flag(L::MeasureThreeDSwitch, named("3-D switch"));
    judge.flag(L::MeasureObwSwitch, named("OBW switch"));
    // The upper bound is kept from falling below the lower one, as OccupiedBandwidth does for the
    // same limits.
    judge.number(L::MeasureObwPercent, D::MIN_OBW_PERCENT,
                 std::max(D::MIN_OBW_PERCENT, D::MAX_OBW_PERCENT), named("OBW percent"));
    // 0: no trace chosen.
    judge.integer(L::MeasureChannelPowerTrace, 0, traces, named("channel power trace"));
    judge.integer(L::MeasureObwTrace, 0, traces, named("OBW trace"));
    judge.flag(L::MeasureAcprSwitch, named("ACPR switch"));
    judge.flag(L::MeasureChannelPowerSwitch, named("channel power switch"));
    judge.number(L::MeasureChannelBandwidth, 0.0, maxFreq, named("channel bandwidth"));
    // Each record holds its switch at byte 0, its frequency at 8 and its bandwidth at 16. Labels
    // count from 1: i = 2 reads the record at twice MeasureAcprOffsetSize and is reported as "ACPR
    // offset 3".
    for (int i = 0; i < L::MeasureAcprOffsetCapacity; ++i) {
        const int at = L::MeasureAcprOffsets + i * L::MeasureAcprOffsetSize;
        const QString name = QStringLiteral("ACPR offset %1 ").arg(i + 1);
        judge.flag(at, name + QStringLiteral("switch"));
        judge.number(at + 8, 0.0, maxFreq, name + QStringLiteral("frequency"));
        judge.number(at + 16, 0.0, maxFreq, name + QStringLiteral("bandwidth"));
    }

    const int math = L::MeasureTraceMath;
    judge.number(math + TraceMath::offset, TraceMathMeas::minOffset, TraceMathMeas::maxOffset,
                 named("trace math offset"));
    judge.flag(math + TraceMath::on, named("trace math switch"));
    // Three neighbouring bytes with no value for "no trace"; with six traces, 0 to 5 would pass.
    // They share one label, so a fault doesn't tell which of them it was.
    for (int k = 0; k < 3; ++k)
        judge.byte(math + TraceMath::firstTrace + k, 0, traces - 1, named("trace math trace"));
    // LogDifference closes the range, so an operation with a higher value is refused until this
    // bound moves.
    judge.byte(math + TraceMath::operation, 0, TraceMathMeas::LogDifference,
               named("trace math operation"));

    const int toi = L::MeasureToi;
    judge.number(toi + Toi::lowTone, 0.0, maxFreq, named("intercept lower tone"));
    judge.number(toi + Toi::highTone, 0.0, maxFreq, named("intercept upper tone"));
    judge.integer(toi + Toi::trace, 0, traces, named("intercept trace"));
    for (int k = 0; k < 3; ++k)
        judge.flag(toi + Toi::switches + k, named("intercept switch"));

    const int noise = L::MeasurePhaseNoise;
    judge.flag(noise + Noise::amptAuto, named("phase noise reference auto"));
    judge.flag(noise + Noise::on, named("phase noise switch"));
    judge.number(noise + Noise::carrier, 0.0, maxFreq, named("phase noise carrier"));

    const int harmonic = L::MeasureHarmonic;
    judge.flag(harmonic + Harmonics::on, named("harmonics switch"));
    // At least one order is required, so a zeroed field is a fault here, unlike the trace choices.
    judge.integer(harmonic + Harmonics::orders, 1, Harmonic::MapOrders,
                  named("harmonics number of orders"));
    judge.number(harmonic + Harmonics::fundamental, 0.0, maxFreq,
                 named("harmonics fundamental"));

    const int mask = L::MeasureSem;
    // The deeper of the device's least reference level and -100 dBm: a device limit of -130 gives
    // -130, one of -80 still gives -100. Only the lower end can widen this way; the upper stays at
    // 100.
    const double lowLevel = std::min(double(D::MIN_REFLEVEL_DBM), -maskHighestLevel);
    judge.flag(mask + Mask::on, named("emission mask switch"));
    judge.number(mask + Mask::centre, 0.0, maxFreq, named("emission mask centre"));
    judge.number(mask + Mask::refLevel, lowLevel, maskHighestLevel,
                 named("emission mask reference level"));
    judge.number(mask + Mask::ibw, 0.0, maxFreq, named("emission mask channel IBW"));
    judge.number(mask + Mask::channelSpan, 0.0, maxFreq, named("emission mask channel span"));
    judge.number(mask + Mask::channelRbw, 0.0, maxFreq, named("emission mask channel RBW"));
    judge.flag(mask + Mask::channelRbwAuto, named("emission mask channel RBW auto"));
    judge.flag(mask + Mask::refType, named("emission mask reference type"));
    judge.number(mask + Mask::totalPower, lowLevel, maskHighestLevel,
                 named("emission mask total power"));
    judge.flag(mask + Mask::totalPowerAuto, named("emission mask total power auto"));
    judge.number(mask + Mask::psd, lowLevel, maskHighestLevel, named("emission mask PSD"));
    judge.flag(mask + Mask::psdAuto, named("emission mask PSD auto"));
    judge.integer(mask + Mask::selectedOffset, 0, Mask::offsetCount - 1,
                  named("emission mask selected offset"));
    judge.flag(mask + Mask::passfail, named("emission mask pass/fail type"));
    // Here at already includes the mask's base, so the field offsets below are added to it alone.
    for (int k = 0; k < Mask::offsetCount; ++k) {
        const int at = mask + Mask::offsets + k * Mask::offsetSize;
        const QString name = QStringLiteral("emission mask offset %1 ").arg(k + 1);
        judge.flag(at + Mask::offsetOn, name + QStringLiteral("switch"));
        judge.number(at + Mask::start, 0.0, maxFreq, name + QStringLiteral("start"));
        judge.number(at + Mask::stop, 0.0, maxFreq, name + QStringLiteral("stop"));
        judge.integer(at + Mask::rbwIndex, 0, SemRbwList::LastIndex, name + QStringLiteral("RBW"));
        judge.flag(at + Mask::rbwAuto, name + QStringLiteral("RBW auto"));
        // The four limits lie 8 bytes apart, the last at absStart + 24, and share the label of
        // their offset.
        for (int j = 0; j < 4; ++j)
            judge.number(at + Mask::absStart + 8 * j, lowLevel, maskHighestLevel,
                         name + QStringLiteral("limit"));
    }
    for (int k = 0; k < 5; ++k)
        judge.flag(mask + Mask::standards + k, named("emission mask standard switch"));
    judge.flag(mask + Mask::duplex, named("emission mask duplex mode"));
    judge.flag(mask + Mask::fddTransmission, named("emission mask FDD transmission"));
    judge.flag(mask + Mask::tddTransmission, named("emission mask TDD transmission"));
    // The FDD and TDD options are both judged whichever duplex mode is stored, so a bad index in
    // the mode not in use refuses the part as well.
    for (const Option &option : maskOptions)
        judge.integer(mask + option.at, 0, option.last, named(option.name));
    return judge.fault();
}
