/*
 * Gives the simulated instrument its EMI receiver: scan levels, signal search, project loading and
 * the SCPI handlers for scan, signal list and antenna table. Switching STARer on leads to
 * startEmiSequence, which hands the scan receiver the used segments and emiBandLevels as its
 * source of levels; in a sequence that searches, searchEmiSignals turns each reported pass into
 * the signal list. Raw levels are peak readings in dBm, from which emiTraceData derives the other
 * detectors when a trace is read. Settings, tables and the scan itself live in the shared state
 * object, so the handlers keep no results of their own. Powers are summed in mW and kept in dBm.
 */
#include "commandtable.h"

#include "emicarrier.h"
#include "emireceivertables.h"
#include "emiscanreceiver.h"
#include "instrumentstate.h"
#include "scpierrors.h"
#include "scpiheaderpattern.h"
#include "scpivalue.h"
#include "spectrumgenerator.h"
#include "tracememory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// dBµV over 50 Ω.
constexpr double dbuvPerDbm = 107.0;

// The position of a keyword here is its Sequence value, so this order and the enum's must change
// together. The first entry doubles as the default while no sequence has been set.
const QStringList &sequenceKeywords()
{
    static const QStringList keywords = {
        QStringLiteral("ScanOnly"),       QStringLiteral("SearchOnly"),
        QStringLiteral("ScanSearchMeas"), QStringLiteral("ScanSearch"),
        QStringLiteral("SearchMeas"),     QStringLiteral("Meas")};
    return keywords;
}

// startEmiSequence gets these numbers from indexOf on the keyword list and then compares them, so
// a new entry also has to be fitted into scans() and searches().
enum Sequence
{
    ScanOnly = 0,
    SearchOnly = 1,
    ScanSearchMeas = 2,
    ScanSearch = 3,
    SearchMeas = 4,
    MeasOnly = 5
};

bool scans(int sequence)
{
    return sequence == ScanOnly || sequence == ScanSearchMeas || sequence == ScanSearch;
}

// Relies on the searching sequences being contiguous, 1 to 4; a sequence without a search must
// stay outside that range.
bool searches(int sequence)
{
    return sequence >= SearchOnly && sequence <= SearchMeas;
}

// The receiver's detectors: 0 Peak, 1 QPeak, 2 Average, by a trace's or a
// meter's detector keyword.
int emiDetectorIndex(const QString &detector)
{
    // Compares only the start of the keyword, ignoring case, so short and long forms both match. A
    // detector that fits none of the prefixes reads as Peak.
    if (detector.startsWith(QLatin1String("QPE"), Qt::CaseInsensitive))
        return 1;
    if (detector.startsWith(QLatin1String("RMS"), Qt::CaseInsensitive) ||
        detector.startsWith(QLatin1String("AVER"), Qt::CaseInsensitive))
        return 2;
    return 0;
}

// The carriers' power (mW) at f through a Gaussian RBW filter, as the
// detector reads them.
double carrierPowerAt(double frequency, double rbw, int detector)
{
    double mw = 0;
    for (const EmiCarrier &carrier : EmiCarrier::equipment()) {
        const double seen = std::abs(frequency - carrier.frequency);
        const double drop = detector == 1   ? carrier.quasiPeakDrop
                            : detector == 2 ? carrier.averageDrop
                                            : 0.0;
        // The filter loses 3 dB at half the bandwidth and grows with the square of the distance:
        // at 9 kHz RBW a carrier 4.5 kHz away reads 3 dB low, one 9 kHz away 12 dB low. The lower
        // bound of 1 Hz on the bandwidth prevents a division by zero.
        const double db = -3.0 * std::pow(2.0 * seen / std::max(rbw, 1.0), 2.0) - drop;
        // Carriers this far down the skirt are left out of the sum. The others go from dBµV to dBm
        // before they are added as mW, so 60 dBµV at the filter's centre counts as -47 dBm.
        if (db > -200)
            mw += std::pow(10.0, (carrier.dbuv - dbuvPerDbm + db) / 10.0);
    }
    return mw;
}

// How far a detector draws noise below its peaks, in dB.
double emiNoiseDrop(int detector)
{
    // Applies to noise only; carriers bring their own drops. emiLevelAt and emiTraceData both take
    // the value from here, which keeps the signal list and the traces consistent.
    return detector == 1 ? 6.0 : detector == 2 ? 12.0 : 0.0;
}

// Levels in dB can't be added directly, so the sum is made in mW: -60 dBm plus 1e-6 mW, which is
// the same power again, gives about -57 dBm. With mw at 0 the level comes back unchanged.
double addPower(double dbm, double mw)
{
    return 10.0 * std::log10(std::pow(10.0, dbm / 10.0) + mw);
}

} // namespace

QString CommandTable::emiProjectFolder() const
{
    // A folder from the device limits wins; otherwise projects are looked up in "EMI" beside the
    // executable.
    const QString folder = state.limits().emiProjectFolder;
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/EMI")
                            : folder;
}

// Returns the level in dBm at one frequency for one detector. The setup is a single point with
// start equal to stop, so that the noise floor follows the present attenuation and preamp as well
// as the bandwidth passed in.
double CommandTable::emiLevelAt(double frequency, double rbw, bool noise, const QString &detector)
{
    SpectrumGenerator::Setup setup;
    setup.start = setup.stop = frequency;
    setup.points = 1;
    setup.rbw = rbw;
    setup.attenuation = state.attenuation();
    setup.preamp = state.preamp();
    const int kind = emiDetectorIndex(detector);
    // With fresh noise (the meters) the detector reads noise samples of its
    // own and the analyzer's carriers, which every detector reads alike;
    // without it (the signal list) the mean noise floor, drawn down by the
    // detector. The scene is added once, below, through the detector.
    const double floor =
        noise ? addPower(emiNoiseReading(setup, kind), generator.carrierPowerAt(frequency, rbw))
              : SpectrumGenerator::noiseFloor(setup) - emiNoiseDrop(kind);
    // Outside EMI mode the equipment's signals don't exist, so the reading is the noise part
    // alone, including the analyzer's carriers when noise is set.
    if (state.mode() != QLatin1String("EMI"))
        return floor;
    return addPower(floor, emiSignalPowerAt(frequency, rbw, kind));
}

double CommandTable::emiNoiseReading(const SpectrumGenerator::Setup &setup, int detector)
{
    // A meter's dwell holds many independent noise samples; the peak
    // detector keeps the largest, the average detector the linear mean of
    // the envelope, and the quasi-peak detector, whose weighting of noise
    // lies between the two, reads their mean in dB.
    constexpr int samples = 16;
    // The drawn samples are powers relative to the mean floor: the exponential distribution has
    // mean 1, as the power of Gaussian noise does. Multiplying by the floor in mW at the end sets
    // the scale.
    const double floorMw = std::pow(10.0, SpectrumGenerator::noiseFloor(setup) / 10.0);
    std::exponential_distribution<double> noisePower(1.0);
    double peak = 0.0;
    double voltage = 0.0;
    for (int k = 0; k < samples; ++k) {
        const double p = noisePower(generator.engine());
        peak = std::max(peak, p);
        // The average detector works on voltage, so square roots of power are averaged and the
        // mean is squared again. For noise this comes out a little below the mean power.
        voltage += std::sqrt(p);
    }
    voltage /= samples;
    const double average = voltage * voltage;
    // The square root of a product of powers is their mean in dB. With a peak of 4 (6 dB) and an
    // average of 1 (0 dB), quasi-peak reads 2 (3 dB), so the order Peak, QPeak, Average holds for
    // every draw.
    const double reading = detector == 0 ? peak
                           : detector == 1 ? std::sqrt(peak * average)
                                           : average;
    return 10.0 * std::log10(floorMw * reading);
}

// Serves as the scan's source of levels, called once per band for each measured pass. It returns
// exactly band.points values in dBm, in the order of frequencyAt.
QVector<double> CommandTable::emiBandLevels(const EmiScanReceiver::Band &band)
{
    // The receiver sees the equipment under test: its carriers, the signals
    // of the scene and noise, not the analyzer's own test carriers, which
    // would stand above every limit line.
    SpectrumGenerator::Setup setup;
    setup.start = band.start;
    setup.stop = band.stop;
    setup.points = band.points;
    setup.rbw = band.rbw;
    setup.attenuation = state.attenuation();
    setup.preamp = state.preamp();
    const double floorMw = std::pow(10.0, SpectrumGenerator::noiseFloor(setup) / 10.0);
    // The generator lives on between calls, so successive passes get different noise, while the
    // fixed seed makes a run repeatable for the same calls in the same thread. It is separate from
    // the engine the meters draw from.
    static thread_local std::minstd_rand random(20261215u);
    std::exponential_distribution<double> noisePower(1.0);
    QVector<double> levels(band.points);
    // The receiver steps: each point reads the emissions through the RBW
    // filter at its own frequency, so an emission between two points reads
    // low by the filter's skirt at either.
    for (int i = 0; i < levels.size(); ++i) {
        const double f = band.frequencyAt(i);
        // Stored with the peak detector (0), whatever the traces show. emiTraceData relies on this
        // when it takes the signal back out of the raw level.
        const double mw = floorMw * noisePower(random) + emiSignalPowerAt(f, band.rbw, 0);
        levels[i] = 10.0 * std::log10(mw);
    }
    return levels;
}

// Sums the equipment's carriers and the scene in mW. The mode check makes this 0 outside EMI mode,
// which callers may add without a check of their own.
double CommandTable::emiSignalPowerAt(double frequency, double rbw, int detector)
{
    if (state.mode() != QLatin1String("EMI"))
        return 0.0;
    const SignalScene &scene = generator.scene();
    // An empty scene is skipped and contributes nothing. The clamp keeps the cast to the scene's
    // detector type within 0 to 2.
    return carrierPowerAt(frequency, rbw, detector) +
           (scene.isEmpty() ? 0.0
                            : scene.powerAt(frequency, rbw, 0.0,
                                            PulsedEmission::Detector(std::clamp(detector, 0, 2))));
}

// Reads and checks the whole project before touching the state, so a project that is refused
// leaves range, segments and trace detectors as they were. Returns false for a bad name, an absent
// file, an incomplete segment or an empty list of segments.
bool CommandTable::loadEmiProject(const QString &name)
{
    // The receiver takes a name in its own folder, nothing beyond it.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String("..") || name == QLatin1String("."))
        return false;
    const QString path = QDir(emiProjectFolder()).filePath(name);
    if (!QFileInfo(path).isFile())
        return false;
    QSettings project(path, QSettings::IniFormat);
    bool ok = false;
    const double start = project.value(QStringLiteral("SetUp/Start_Hz")).toDouble(&ok);
    bool stopOk = false;
    const double stop = project.value(QStringLiteral("SetUp/Stop_Hz")).toDouble(&stopOk);
    // Written as a negated comparison so that NaN is refused too, along with an empty or reversed
    // range.
    if (!ok || !stopOk || !(stop > start))
        return false;
    QVector<EmiReceiverTables::Segment> segments;
    project.beginGroup(QStringLiteral("SEGMENT"));
    // Segments are numbered from 1 without gaps: the first number lacking a start frequency ends
    // the list, and later ones are not read. Once a start is present, the other seven values must
    // be numbers as well, or the whole project is refused.
    for (int n = 1; n <= EmiReceiverTables::segmentCapacity; ++n) {
        const auto number = [&project, n](const char *key, bool *good) {
            return project.value(QStringLiteral("%1%2").arg(QLatin1String(key)).arg(n))
                .toDouble(good);
        };
        bool good[8] = {};
        EmiReceiverTables::Segment segment;
        segment.start = number("startFreq_", &good[0]);
        if (!good[0])
            break;
        segment.stop = number("stopFreq_", &good[1]);
        // The file holds milliseconds and dBµV, the table seconds and dBm. A dwell of 100 becomes
        // 0.1 s and a threshold of 40 becomes -67 dBm. The peak offset is a difference in dB and
        // needs no conversion.
        segment.dwell = number("dwellTime_ms_", &good[2]) / 1000.0;
        segment.rbw = EmiReceiverTables::nearestBandwidth(number("rbw_", &good[3]));
        segment.rbwStep = number("rbwStep_", &good[4]);
        segment.threshold = number("peakThreshold_", &good[5]) - dbuvPerDbm;
        segment.offset = number("peakOffset_dB_", &good[6]);
        segment.peakNumber = number("peakMaxNumber_", &good[7]);
        if (!std::all_of(std::begin(good), std::end(good), [](bool b) { return b; }))
            return false;
        segment.used = true;
        segments.append(segment);
    }
    project.endGroup();
    if (segments.isEmpty())
        return false;
    EmiReceiverTables &tables = state.emiTables();
    // Runs over the full capacity, not just the loaded segments, so that rows left from an earlier
    // project are reset and don't join the next scan.
    for (int n = 1; n <= EmiReceiverTables::segmentCapacity; ++n) {
        EmiReceiverTables::Segment *segment = tables.segment(n);
        *segment = n <= segments.size() ? segments.at(n - 1) : EmiReceiverTables::Segment();
    }
    // Only the range for the next start changes; bands already cut, and a scan under way, keep
    // theirs.
    state.emiScan().setRange(start, stop);
    state.emiProject() = name;
    // As the receiver shows a project: trace n with the detector of the
    // n-th limit group, Peak, QPeak and Average.
    const QStringList detectors = {QStringLiteral("POSitive"), QStringLiteral("QPEak"),
                                   QStringLiteral("RMS")};
    for (int n = 1; n <= detectors.size() && n <= state.limits().traceCount; ++n)
        state.trace(n).detector = detectors.at(n - 1);
    return true;
}

// Returns copies in table order with the unused rows left out. An index into this list therefore
// isn't a row number of the table; Band::segment counts in this list.
QVector<EmiReceiverTables::Segment> CommandTable::emiSegmentsInUse()
{
    QVector<EmiReceiverTables::Segment> segments;
    EmiReceiverTables &tables = state.emiTables();
    for (int n = 1; n <= EmiReceiverTables::segmentCapacity; ++n) {
        const EmiReceiverTables::Segment *segment = tables.segment(n);
        if (segment && segment->used)
            segments.append(*segment);
    }
    return segments;
}

// Takes one level per scan point, in band order, and replaces the signal list. As the handler of a
// finished pass it runs inside the receiver's catchUp, so it works on the levels it is given and
// asks the scan only for its bands, which doesn't advance the clock.
void CommandTable::searchEmiSignals(const QVector<double> &raw)
{
    EmiScanReceiver &scan = state.emiScan();
    const QVector<EmiReceiverTables::Segment> segments = emiSegmentsInUse();
    QVector<EmiReceiverTables::Signal> found;
    // Level and frequency of every point, grouped by segment.
    QVector<QVector<QPair<double, double>>> bySegment(segments.size());
    int at = 0;
    // Peaks are judged within a segment, across its band borders, because threshold, offset and
    // peak number belong to the segment. The segments are read afresh here, so points whose
    // segment index no longer exists are dropped, though they still advance the position in raw.
    for (const EmiScanReceiver::Band &band : scan.bandList()) {
        for (int i = 0; i < band.points && at < raw.size(); ++i, ++at) {
            if (band.segment < bySegment.size())
                bySegment[band.segment].append({band.frequencyAt(i), raw.at(at)});
        }
    }
    constexpr int neighbourhood = 20;
    for (int s = 0; s < segments.size(); ++s) {
        const QVector<QPair<double, double>> &points = bySegment.at(s);
        QVector<EmiReceiverTables::Signal> peaks;
        for (int i = 0; i < points.size(); ++i) {
            const double level = points.at(i).second;
            if (level < segments.at(s).threshold)
                continue;
            // Strict on the left and loose on the right, so a flat top counts once, at its left
            // point: in -50, -40, -40, -50 only the first -40 passes. The first and last points of
            // a segment need just their one neighbour to be lower.
            const bool risesLeft = i == 0 || points.at(i - 1).second < level;
            const bool fallsRight = i + 1 == points.size() || points.at(i + 1).second <= level;
            if (!risesLeft || !fallsRight)
                continue;
            // A peak must also stand out by the segment's offset from the lowest level within 20
            // points on either side. With an offset of 6 dB, a peak at -40 dBm needs a point at
            // -46 dBm or below nearby. This keeps ripples of the noise out.
            double lowest = level;
            for (int j = std::max(0, i - neighbourhood);
                 j <= std::min(int(points.size()) - 1, i + neighbourhood); ++j)
                lowest = std::min(lowest, points.at(j).second);
            if (level - lowest < segments.at(s).offset)
                continue;
            EmiReceiverTables::Signal signal;
            signal.frequency = points.at(i).first;
            signal.trace = 1;
            signal.level = level;
            peaks.append(signal);
        }
        // Strongest first, so that the cut to the segment's peak number drops the weakest. The
        // clamp covers a negative number and one larger than the peaks found.
        std::sort(peaks.begin(), peaks.end(),
                  [](const auto &a, const auto &b) { return a.level > b.level; });
        const int keep = std::clamp(int(segments.at(s).peakNumber), 0, int(peaks.size()));
        found += peaks.mid(0, keep);
    }
    // Puts the results of all segments into one order by frequency before the list's own sort
    // settings are applied.
    std::sort(found.begin(), found.end(),
              [](const auto &a, const auto &b) { return a.frequency < b.frequency; });
    state.emiTables().signalList() = found;
    // The list keeps the order its sort settings name, whoever fills it.
    state.emiTables().sortSignals();
}

// Runs the search at once if the sequence needs no scan; otherwise starts a scan, which later
// reports its passes by itself. A sequence that neither scans nor searches changes nothing. STARer
// calls this in EMI mode only.
void CommandTable::startEmiSequence()
{
    EmiScanReceiver &scan = state.emiScan();
    // An unknown keyword gives -1 from indexOf, which the max turns into ScanOnly.
    const int sequence =
        std::max(0, sequenceKeywords().indexOf(state.values().value(
                        QStringLiteral("EMI/measure/sequence"), sequenceKeywords().first())));
    if (searches(sequence) && !scans(sequence)) {
        // A search on the traces of the last scan.
        if (scan.hasScan())
            searchEmiSignals(scan.rawLevels());
        return;
    }
    if (!scans(sequence))
        return;
    // Sequences that go on after the scan always make a single pass. ScanOnly follows the SINGle
    // setting and its count, where a count that is absent or not a number ends up as 1.
    const bool single = sequence != ScanOnly ||
                        state.values().value(QStringLiteral(":[SENSe]:EMI:SCAN:SINGle:STATe")) ==
                            QLatin1String("1");
    bool ok = false;
    const int count =
        sequence != ScanOnly
            ? 1
            : int(state.values().value(QStringLiteral("EMI/scan/count")).toDouble(&ok));
    // Set before start, and cleared for a plain scan, since the receiver keeps its handler from
    // one scan to the next. An old one would go on overwriting the signal list.
    scan.setPassEnded(searches(sequence)
                          ? std::function<void(const QVector<double> &)>(
                                [this](const QVector<double> &raw) { searchEmiSignals(raw); })
                          : std::function<void(const QVector<double> &)>());
    scan.start(emiSegmentsInUse(), single, ok ? std::max(1, count) : 1,
               [this](const EmiScanReceiver::Band &band) { return emiBandLevels(band); });
}

// Copies the analyzer's span to the scan range. A zero span is ignored, as it would leave nothing
// to cut into bands.
void CommandTable::followEmiScanRange()
{
    if (state.mode() == QLatin1String("EMI") && state.stop() > state.start())
        state.emiScan().setRange(state.start(), state.stop());
}

bool CommandTable::emiScanShown()
{
    return state.mode() == QLatin1String("EMI") && state.emiScan().hasScan();
}

// Returns one level per scan point for the trace's detector, worked out anew from the raw levels
// at each call. Changing a trace's detector therefore changes what it shows without another scan.
QVector<double> CommandTable::emiTraceData(int number)
{
    EmiScanReceiver &scan = state.emiScan();
    const QVector<double> raw = scan.rawLevels();
    const QString detector = state.trace(number).detector;
    // A receiver's detectors agree on a steady carrier but not on noise:
    // quasi-peak weighting and averaging pull the noise well below its
    // peaks, so the three detector traces part where there is no signal.
    const int kind = emiDetectorIndex(detector);
    const double noiseDrop = emiNoiseDrop(kind);
    QVector<double> values(raw.size());
    int at = 0;
    for (const EmiScanReceiver::Band &band : scan.bandList()) {
        for (int i = 0; i < band.points && at < raw.size(); ++i, ++at) {
            const double f = band.frequencyAt(i);
            const double totalMw = std::pow(10.0, raw.at(at) / 10.0);
            // Splits the raw peak level into signal and noise. The signal can't exceed the
            // measured total, since noise would otherwise turn negative if the scene has changed
            // since the point was measured.
            const double peakMw = std::min(totalMw, emiSignalPowerAt(f, band.rbw, 0));
            // Only the noise share gets the noise drop: a point of pure noise at -80 dBm reads -86
            // dBm with QPeak. The signal share takes its own weighting and is capped at its peak,
            // so no detector reads above Peak.
            const double noiseMw = (totalMw - peakMw) * std::pow(10.0, -noiseDrop / 10.0);
            const double signalMw = std::min(peakMw, emiSignalPowerAt(f, band.rbw, kind));
            // The lower bound keeps the logarithm finite; such a point reads -300 dBm.
            values[at] = 10.0 * std::log10(std::max(noiseMw + signalMw, 1e-30));
        }
    }
    // Levels beyond the bands' points have no frequency to split them by, so they go through the
    // general trace detector.
    for (; at < raw.size(); ++at)
        values[at] = TraceMemory::detected(raw.at(at), detector);
    return values;
}

// Reads the scan point nearest to the frequency, without interpolation; between two equally near
// points the first wins. A frequency outside the scan reads its nearest point. Returns false,
// leaving dbm untouched, when there are no points.
bool CommandTable::emiTraceLevelAt(int number, double frequency, double *dbm)
{
    const QVector<double> values = emiTraceData(number);
    int at = 0;
    int nearest = -1;
    double distance = 0.0;
    for (const EmiScanReceiver::Band &band : state.emiScan().bandList()) {
        for (int i = 0; i < band.points && at < values.size(); ++i, ++at) {
            const double d = std::fabs(band.frequencyAt(i) - frequency);
            if (nearest < 0 || d < distance) {
                nearest = at;
                distance = d;
            }
        }
    }
    if (nearest < 0)
        return false;
    *dbm = values.at(nearest);
    return true;
}

void CommandTable::addEmiScanCommands()
{
    const QString measure = QStringLiteral(":[SENSe]:EMI:MEASure");

    add(QStringLiteral(":[SENSe]:EMI:CISPr:LOADfile"), Syntax::setting(), [this](Call &call) {
        if (call.command.query) {
            call.answer(state.emiProject());
            return;
        }
        QString name = call.parameter();
        // Clients may send the name with quotes, which have to go before the name is looked up as
        // a file. The size check keeps a lone quote from being cut.
        if (name.size() >= 2 &&
            (name.startsWith(QLatin1Char('"')) || name.startsWith(QLatin1Char('\''))))
            name = name.mid(1, name.size() - 2);
        if (!loadEmiProject(name))
            reportError(ScpiErrors::illegalParameterValue);
    });
    add(measure + QStringLiteral(":SEQuence"), Syntax::setting(), [this](Call &call) {
        const QString key = QStringLiteral("EMI/measure/sequence");
        if (call.command.query) {
            call.answer(state.values().value(key, sequenceKeywords().first()));
            return;
        }
        // The whole keyword has to match, ignoring case, as ScanSearch is also the start of
        // ScanSearchMeas. The list's own spelling is stored, because startEmiSequence looks it up
        // by exact match.
        for (const QString &keyword : sequenceKeywords()) {
            if (call.parameter().compare(keyword, Qt::CaseInsensitive) == 0) {
                state.values().insert(key, keyword);
                return;
            }
        }
        reportError(ScpiErrors::illegalParameterValue);
    });
    add(measure + QStringLiteral(":STARer"), Syntax::setting(), [this](Call &call) {
        EmiScanReceiver &scan = state.emiScan();
        if (call.command.query) {
            // Asking for the state also moves the scan up to the clock, so this query can itself
            // complete a pass and refill the signal list.
            call.answer(scan.running() ? QStringLiteral("ON") : QStringLiteral("OFF"));
            return;
        }
        bool on = false;
        if (!ScpiValue::parseBool(call.parameter(), &on)) {
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        if (!on) {
            // Stands where it is: the point counter stays.
            scan.stop();
            return;
        }
        // Outside EMI mode the command is accepted without an error and starts nothing.
        if (state.mode() == QLatin1String("EMI"))
            startEmiSequence();
    });

    // The levels of a listed signal, as each detector measures it.
    const QString list = QStringLiteral(":[SENSe]:EMI:SIGNALList");
    // The position of the SIGNALList node, worked out once, lets each handler read the number
    // written behind that node. The three headers share the same beginning, so one position serves
    // them all.
    const int listNode = ScpiHeaderPattern(list + QStringLiteral(":PEAK:VALue"))
                             .nodeIndex(QStringLiteral("SIGNALList"));
    const QStringList detectors = {QStringLiteral("POSitive"), QStringLiteral("QPEak"),
                                   QStringLiteral("RMS")};
    const QStringList nodes = {QStringLiteral("PEAK"), QStringLiteral("QPEak"),
                               QStringLiteral("RMS")};
    for (int d = 0; d < nodes.size(); ++d) {
        const QString detector = detectors.at(d);
        add(list + QLatin1Char(':') + nodes.at(d) + QStringLiteral(":VALue"), Syntax::queryOnly(),
            [this, listNode, detector](Call &call) {
                const EmiReceiverTables::Signal *signal =
                    state.emiTables().signal(call.index({listNode}));
                // A number with no signal in the list is answered with a fixed value and reports
                // no error.
                if (!signal) {
                    call.answer(QStringLiteral("1e-12"));
                    return;
                }
                // The signal is measured again with the bandwidth of the first used segment that
                // contains it; 9 kHz applies when none does.
                double rbw = 9e3;
                for (const EmiReceiverTables::Segment &segment : emiSegmentsInUse()) {
                    if (signal->frequency >= segment.start && signal->frequency <= segment.stop) {
                        rbw = segment.rbw;
                        break;
                    }
                }
                // Without fresh noise, so that Peak >= QPeak >= RMS holds.
                call.answer(levelInPowerUnit(emiLevelAt(signal->frequency, rbw, false, detector)));
            });
    }

    addEmiAntennaCommands();
}

void CommandTable::addEmiAntennaCommands()
{
    const QString antenna = QStringLiteral(":[SENSe]:EMI:MEASure:ANTennae");
    const int pointNode = ScpiHeaderPattern(antenna + QStringLiteral(":DELete"))
                              .nodeIndex(QStringLiteral("ANTennae"));
    using Table = QVector<QPair<double, double>>;
    // Point n of the table, from 1; nullptr after reporting one it lacks.
    const auto pointOf = [this, pointNode](const Call &call) -> QPair<double, double> * {
        // The returned pointer reaches into the table itself and holds only until points are added
        // or removed. Callers use it at once and return quietly on nullptr, since the error has
        // been reported.
        const int n = call.index({pointNode});
        Table &table = state.antennaTable();
        if (n >= 1 && n <= table.size())
            return &table[n - 1];
        reportError(ScpiErrors::headerSuffixOutOfRange);
        return nullptr;
    };
    // "<Hz>,<gain>dB" of the add and insert commands.
    const auto pairOf = [this](const Call &call, QPair<double, double> *point) {
        const QStringList &p = call.command.parameters;
        QString gain = p.value(1).trimmed();
        if (gain.endsWith(QLatin1String("dB"), Qt::CaseInsensitive))
            gain.chop(2);
        // The count is checked first, which makes p.at(0) valid in the same condition. The point
        // may be half filled after a failure, so callers must drop it when this returns false.
        if (p.size() != 2 || !ScpiValue::parseNumber(p.at(0), &point->first) ||
            !ScpiValue::parseNumber(gain, &point->second)) {
            reportError(ScpiErrors::dataTypeError);
            return false;
        }
        return true;
    };
    constexpr int maxPoints = 100;

    add(antenna + QStringLiteral(":FREQuency"), Syntax::setting(), [=](Call &call) {
        if (QPair<double, double> *point = pointOf(call)) {
            if (call.command.query)
                call.answer(ScpiValue::formatNumber(point->first));
            else if (!ScpiValue::parseNumber(call.parameter(), &point->first))
                reportError(ScpiErrors::dataTypeError);
        }
    });
    add(antenna + QStringLiteral(":GAIN:CLEar"), Syntax::event(),
        [this](Call &) { state.antennaTable().clear(); });
    add(antenna + QStringLiteral(":GAIN:ADD"), Syntax{true, false, 2, 2, 0}, [=](Call &call) {
        QPair<double, double> point;
        if (!pairOf(call, &point))
            return;
        // The limit is checked before appending, so the hundredth point is accepted and the next
        // one refused with the table unchanged.
        if (state.antennaTable().size() >= maxPoints) {
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        state.antennaTable().append(point);
    });
    add(antenna + QStringLiteral(":GAIN:INSert"), Syntax{true, false, 2, 2, 0}, [=](Call &call) {
        QPair<double, double> point;
        Table &table = state.antennaTable();
        const int n = call.index({pointNode});
        if (!pairOf(call, &point))
            return;
        // One position past the end is allowed and appends: with 3 points, n may be 1 to 4. Points
        // from n on move up by one.
        if (table.size() >= maxPoints || n < 1 || n > table.size() + 1) {
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        table.insert(n - 1, point);
    });
    add(antenna + QStringLiteral(":GAIN:PARameter:CONFig"), Syntax::queryOnly(),
        [this](Call &call) {
            QStringList pairs;
            for (const QPair<double, double> &point : qAsConst(state.antennaTable()))
                pairs << ScpiValue::formatNumber(point.first) + QLatin1Char(' ') +
                             ScpiValue::formatNumber(point.second);
            const QByteArray text = pairs.join(QLatin1Char(',')).toLatin1();
            // The answer is a definite-length block: "#", the digit 9 for nine length digits, the
            // length, then the text. A text of 23 bytes starts with "#9000000023" and an empty
            // table gives "#9000000000". The text is converted to Latin-1 first so that the length
            // counts bytes.
            call.answer(QStringLiteral("#9%1").arg(text.size(), 9, 10, QLatin1Char('0')) +
                        QString::fromLatin1(text));
        });
    add(antenna + QStringLiteral(":GAIN"), Syntax::setting(), [=](Call &call) {
        if (QPair<double, double> *point = pointOf(call)) {
            QString text = call.parameter().trimmed();
            if (text.endsWith(QLatin1String("dB"), Qt::CaseInsensitive))
                text.chop(2);
            if (call.command.query)
                call.answer(ScpiValue::formatNumber(point->second));
            else if (!ScpiValue::parseNumber(text.trimmed(), &point->second))
                reportError(ScpiErrors::dataTypeError);
        }
    });
    add(antenna + QStringLiteral(":DELete"), Syntax::event(), [=](Call &call) {
        const int n = call.index({pointNode});
        Table &table = state.antennaTable();
        // Removing a point moves the later ones down by one, so a client deleting several should
        // start with the highest number.
        if (n >= 1 && n <= table.size())
            table.removeAt(n - 1);
        else
            reportError(ScpiErrors::headerSuffixOutOfRange);
    });

    const auto fileName = [this](const Call &call, QString *name) {
        *name = call.parameter().trimmed();
        if (name->isEmpty()) {
            reportError(ScpiErrors::missingParameter);
            return false;
        }
        return true;
    };
    // A table is stored as "<name>.ant"; a name given with the suffix keeps it.
    const auto storedName = [](const QString &name) {
        return name.endsWith(QLatin1String(".ant"), Qt::CaseInsensitive)
                   ? name
                   : name + QLatin1String(".ant");
    };
    // Keeps a copy of the present table in the instrument state, where later edits don't reach it.
    // An existing entry of the same name is replaced.
    add(QStringLiteral(":MMEMory:STORe:ANTennae"), Syntax{true, false, 1, 1, 0}, [=](Call &call) {
        QString name;
        if (fileName(call, &name))
            state.antennaFiles().insert(storedName(name), state.antennaTable());
    });
    add(QStringLiteral(":MMEMory:LOAD:ANTennae"), Syntax{true, false, 1, 1, 0}, [=](Call &call) {
        QString name;
        if (!fileName(call, &name))
            return;
        // Tries the name as given, then with the suffix: a table stored as "abc" is kept as
        // "abc.ant" and found by either name. An unknown name leaves the present table alone.
        auto stored = state.antennaFiles().constFind(name);
        if (stored == state.antennaFiles().cend())
            stored = state.antennaFiles().constFind(storedName(name));
        if (stored == state.antennaFiles().cend()) {
            reportError(ScpiErrors::illegalParameterValue);
            return;
        }
        state.antennaTable() = *stored;
    });
    add(QStringLiteral(":MMEMory:ANTennae:GAIN:FILe:CONFig"), Syntax::queryOnly(),
        [this](Call &call) {
            QStringList names = state.antennaFiles().keys();
            // Sorted so that the answer doesn't depend on the order in which the container returns
            // its keys.
            names.sort();
            call.answer(names.join(QLatin1Char(',')));
        });
}
