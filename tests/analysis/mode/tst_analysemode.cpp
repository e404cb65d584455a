/*
 * Drives an AnalyseMode through its slots and through instrument replies given to
 * applyDeviceValue, then compares the model's state, the command texts it emits on send and the
 * calls its companions log. Fakes take the place of the measurement suite, recorder, player,
 * message boxes and file dialog. They are installed through static install functions, so init must
 * run before a test builds its mode, and cleanup takes them out again. The saved-state tests share
 * one pattern: saveState fills a zeroed block, bytes are patched at AnalyseModeState offsets, and
 * presetFault, restoreState or restoreParams is then asked to judge or read it.
 */
#include "analysis/marker/marker.h"
#include "analysis/marker/markerstate.h"
#include "analysis/mode/analysecompanions.h"
#include "analysis/mode/analysemode.h"
#include "analysis/mode/analysemodestate.h"
#include "analysis/mode/measuresuite.h"
#include "analysis/mode/sweepplayer.h"
#include "analysis/mode/sweeprecorder.h"
#include "core/device/devicelimits.h"
#include "core/plot/frequencyparams.h"
#include "core/widgets/filedialogsink.h"
#include "link/scpi/scpicatalogue.h"
#include "model/mode/analysetracedata.h"
#include "model/settings/ampt.h"
#include "model/settings/bandwidth.h"
#include "model/settings/frequency.h"
#include "model/settings/sweep.h"
#include "model/trace/trace.h"
#include "model/trace/traceparams.h"
#include "support/recordingmessagesink.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Every call the mode makes into its measurement suite, recorder and player.
QStringList companionCalls;

// Logs the calls it gets in companionCalls and signs its part of the saved block with a single
// letter. A test can thus check both the order of calls and that the part handed back on load is
// the one written on save.
class FakeMeasure : public MeasureSuite
{
public:
    using MeasureSuite::MeasureSuite;
    void preset() override { companionCalls << "measure preset"; }
    void disableDynamicMeasurements() override { companionCalls << "measure dynamic off"; }
    void followCurrentTrace(Trace *t) override
    {
        // The trace number counts from 1, so a mode that follows its first trace logs "current
        // trace 1".
        companionCalls << QString("current trace %1").arg(t->index());
    }
    // Only the first byte is written; the rest of the part stays as the caller left it, which lets
    // a test patch bytes further in.
    void saveState(char *part) override { part[0] = 'M'; }
    void loadState(const char *part) override
    {
        companionCalls << QString("measure load %1").arg(part[0]);
    }
};

// Works like FakeMeasure with the letter R, and adds a judge that a test can trip by changing one
// byte.
class FakeRecorder : public SweepRecorder
{
public:
    using SweepRecorder::SweepRecorder;
    void presetRecord() override { companionCalls << "record preset"; }
    void saveParam(char *part) override { part[0] = 'R'; }
    void loadParam(const char *part) override
    {
        companionCalls << QString("record load %1").arg(part[0]);
    }
    QString presetFault(const char *part) const override
    {
        // The R that saveParam writes passes, because only a '!' counts as a fault. An untouched
        // block is therefore accepted, with the empty string meaning no fault.
        return part[0] == '!' ? QStringLiteral("recording decimation type") : QString();
    }
};

// The player's counterpart of FakeRecorder. Its letter and its fault text differ from the
// recorder's, so a result shows which of the two parts was read.
class FakePlayer : public SweepPlayer
{
public:
    using SweepPlayer::SweepPlayer;
    void presetPlayback() override { companionCalls << "playback preset"; }
    void saveParam(char *part) override { part[0] = 'P'; }
    void loadParam(const char *part) override
    {
        companionCalls << QString("playback load %1").arg(part[0]);
    }
    QString presetFault(const char *part) const override
    {
        return part[0] == '!' ? QStringLiteral("playback interval") : QString();
    }
};

// Answers the save dialog at once with the path a test has set, so no window opens. An empty path
// plays the part of a dialog closed without a choice.
class AnsweringFileDialog : public FileDialogSink
{
public:
    QString saveFileName(const QString &caption, const QString &, const QString &filter) override
    {
        // Caption and filter are kept as one string, joined by " | ", so a test can compare both
        // at once.
        captions << caption + " | " + filter;
        return path;
    }
    QString path;
    QStringList captions;
};

// Turns the recorded send signals into their command texts, in the order they were emitted. The
// first argument of each call must be a Content, so this fits spies on SpectrumBase::send only.
QStringList texts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &call : spy)
        list << call.at(0).value<Content>().text;
    return list;
}

// What a reply changed, read back by name.
QVariant probe(AnalyseMode &mode, const QString &what)
{
    // The names count traces and markers from 1 while the lists count from 0: "trace2" is trace(1)
    // and "marker3" is markers().at(2).
    if (what == "trace2 state")
        return mode.trace(1)->state().toInt();
    if (what == "trace1 detector")
        return mode.trace(0)->detector().toInt();
    if (what == "marker3 state")
        return mode.markers().at(2)->state();
    // Joins two views of the same link: the traces whose marker list holds marker 1, and the trace
    // number the marker itself keeps. After a clean move to trace 2 this reads "2 / 2"; a marker
    // left behind on trace 1 as well would read "1,2 / 2".
    if (what == "marker1 traces") {
        QStringList on;
        for (Trace *t : mode.traces()) {
            if (t->markerList().contains(mode.markers().at(0)))
                on << QString::number(t->index());
        }
        return on.join(',') + " / " + QString::number(mode.markers().at(0)->traceIndex());
    }
    if (what == "marker1 x")
        return mode.markers().at(0)->deltaFreq();
    // The second word tells whether the level was stored as the point's own amplitude ("plain") or
    // as an offset on top of it ("corrected").
    if (what == "marker3 level")
        return QString("%1 %2")
            .arg(mode.markers().at(2)->point()->amplitudeValue())
            .arg(mode.markers().at(2)->point()->hasOffset() ? "corrected" : "plain");
    if (what == "marker1 cpeak")
        return mode.markers().at(0)->peakSearchState().isOn();
    if (what == "trace2 excursion")
        return mode.trace(1)->peakExcursion().toDouble();
    if (what == "centre")
        return mode.frequency()->center().toDouble();
    // A name that is not in the list above gives an invalid QVariant.
    return QVariant();
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, with init before and cleanup after each run.
class TestAnalyseMode : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, ahead of the tests. Content has to be a registered metatype before the first
    // QSignalSpy is set on send, or the spy cannot store the argument that texts() reads.
    void initTestCase()
    {
        qRegisterMetaType<Content>();
        loadScpiCatalogue();
    }

    void init()
    {
        // The limits are static and outlive a test, so they are put back first and then narrowed
        // to 0 to 3.2 GHz, the range the tests count on.
        DeviceLimits::restoreDefaults();
        DeviceLimits::MINFREQ = 0;
        DeviceLimits::MAXFREQ = 3.2e9;
        // The log is shared by all tests; without this a comparison of the whole list would also
        // see the calls of the test before.
        companionCalls.clear();
        // The factories must be in place before a mode is constructed. The fakes need neither of
        // the data objects they are offered and take only the parent.
        AnalyseCompanions::install(
            [](BaseSpectrumData *, AnalyseTraceData *, QObject *p) { return new FakeMeasure(p); },
            [](BaseSpectrumData *, AnalyseTraceData *, QObject *p) { return new FakeRecorder(p); },
            [](BaseSpectrumData *, AnalyseTraceData *, QObject *p) { return new FakePlayer(p); });
        MessageSink::install(&boxes);
        // boxes lives as long as the test object, so its requests are dropped here for the tests
        // that expect exactly one message.
        boxes.requests.clear();
    }

    // Runs after a failed test too. A file dialog that a test installs is a local of that test and
    // is gone by now, so the installed pointer has to be cleared before the next test can use it.
    void cleanup()
    {
        AnalyseCompanions::install(nullptr, nullptr, nullptr);
        MessageSink::install(nullptr);
        FileDialogSink::install(nullptr);
    }

    // Looks at the mode as constructed, with no preset called. The difference shows in
    // markerTrace, which is null here but trace 1 after a preset.
    void freshModeHasItsTracesMarkersAndSelection()
    {
        AnalyseMode mode;
        QCOMPARE(mode.traces().size(), int(DeviceLimits::TRACE_SIZE));
        QCOMPARE(mode.markers().size(), int(DeviceLimits::MARKER_SIZE));
        // The index of a trace or marker is its list position plus 1; the command texts and the
        // reply channels use this number.
        for (int i = 0; i < mode.traces().size(); ++i)
            QCOMPARE(mode.traces().at(i)->index(), quint16(i + 1));
        for (int i = 0; i < mode.markers().size(); ++i) {
            QCOMPARE(mode.markers().at(i)->index(), quint16(i + 1));
            // Each marker starts on trace 1, so that trace's marker list holds the whole set.
            QVERIFY(mode.trace(0)->markerList().contains(mode.markers().at(i)));
        }
        QCOMPARE(mode.currentMarker(), mode.markers().at(0));
        QCOMPARE(mode.currentTrace(), mode.trace(0));
        QCOMPARE(mode.peakListTrace(), mode.trace(0));
        QCOMPARE(mode.markerTrace(), nullptr);
        QCOMPARE(mode.ndbValue().toDouble(), 3.0);
        // The list is compared as a whole, so construction may make this one call to the
        // companions and no other.
        QCOMPARE(companionCalls, QStringList({"current trace 1"}));
    }

    // Pins the order of receivers(): the four settings, the traces, the markers, then the
    // measurement suite. List comparison respects order, so a swap fails as surely as a missing
    // entry.
    void receiversAndRelaysInConstructionOrder()
    {
        AnalyseMode mode;
        QList<SpectrumBase *> expected{mode.ampt(), mode.frequency(), mode.bandwidth(),
                                       mode.sweep()};
        for (Trace *t : mode.traces())
            expected << t;
        for (Marker *m : mode.markers())
            expected << m;
        expected << mode.measure();
        QCOMPARE(mode.receivers(), expected);

        // Each receiver emits send once and the mode must pass it on once. A missing connection
        // lowers the count and a doubled one raises it.
        QSignalSpy relayed(&mode, &SpectrumBase::send);
        for (SpectrumBase *object : expected)
            emit object->send(Content{0, 0, object->metaObject()->className()});
        QCOMPARE(relayed.count(), expected.size());
        // The recorder and player are neither receivers nor relayed. A fresh spy starts at 0, so
        // that only what these two emit is counted.
        QSignalSpy notRelayed(&mode, &SpectrumBase::send);
        emit mode.sweepRecord()->send(Content{0, 0, "record"});
        emit mode.sweepPlayback()->send(Content{0, 0, "playback"});
        QCOMPARE(notRelayed.count(), 0);
    }

    // Each row is one reply: its code, its text, the number of the trace or marker it is for
    // (counted from 1), the name that probe() reads back, and the value expected there. Rows for
    // an ignored reply expect the value that replies() set up beforehand.
    void replies_data()
    {
        QTest::addColumn<quint64>("code");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("trace mode MAXHold")
            << quint64(0x1901) << "MAXHold" << 2 << "trace2 state" << QVariant(1);
        // The blank, the hyphen and the newline have to be dropped before the keyword is compared:
        // " MAX-Hold\n" counts as "MAXHold".
        QTest::newRow("trace mode with stray characters") << quint64(0x1901) << " MAX-Hold\n"
                                                          << 2 << "trace2 state" << QVariant(1);
        // The short form is not taken for traces. The state stays 0, which is the Refresh that
        // replies() sets, whereas the marker rows below accept both NORM and NORMal.
        QTest::newRow("trace mode MAXH is no keyword")
            << quint64(0x1901) << "MAXH" << 2 << "trace2 state" << QVariant(0);
        QTest::newRow("trace mode BLANk is ignored")
            << quint64(0x1901) << "BLANk" << 2 << "trace2 state" << QVariant(0);
        // A trace number past the last one must be ignored and must not land on another trace;
        // trace 2 is read back to show it.
        QTest::newRow("trace mode for trace 6")
            << quint64(0x1901) << "MAXHold" << 6 << "trace2 state" << QVariant(0);
        QTest::newRow("detector RMS")
            << quint64(0x1A01) << "RMS" << 1 << "trace1 detector" << QVariant(5);
        // 0 is the positive peak detector a preset leaves, so an ignored reply reads as 0.
        QTest::newRow("detector QPEak is ignored")
            << quint64(0x1A01) << "QPEak" << 1 << "trace1 detector" << QVariant(0);
        // Keywords are matched with their case: "rms" changes nothing where "RMS" gives 5.
        QTest::newRow("detector in lower case")
            << quint64(0x1A01) << "rms" << 1 << "trace1 detector" << QVariant(0);
        QTest::newRow("marker NORM")
            << quint64(0x1D02) << "NORM" << 3 << "marker3 state" << QVariant(1);
        QTest::newRow("marker NORMal")
            << quint64(0x1D02) << "NORMal" << 3 << "marker3 state" << QVariant(1);
        QTest::newRow("marker DELT")
            << quint64(0x1D02) << "DELT" << 3 << "marker3 state" << QVariant(2);
        // A reply can turn a marker on but not off; both "0" and "OFF" are passed over.
        QTest::newRow("marker 0 is OFF, ignored")
            << quint64(0x1D02) << "0" << 3 << "marker3 state" << QVariant(0);
        QTest::newRow("marker OFF is ignored")
            << quint64(0x1D02) << "OFF" << 3 << "marker3 state" << QVariant(0);
        QTest::newRow("marker norm is no keyword")
            << quint64(0x1D02) << "norm" << 3 << "marker3 state" << QVariant(0);
        QTest::newRow("marker 9 does not exist")
            << quint64(0x1D02) << "NORM" << 9 << "marker3 state" << QVariant(0);
        // The channel names the marker and the text names the trace, both counted from 1. The
        // marker must leave trace 1 and also keep the new number itself, hence "2 / 2".
        QTest::newRow("marker moves to trace 2")
            << quint64(0x1D04) << "2" << 1 << "marker1 traces" << QVariant("2 / 2");
        QTest::newRow("marker trace 6 does not exist")
            << quint64(0x1D04) << "6" << 1 << "marker1 traces" << QVariant("1 / 1");
        QTest::newRow("marker trace not a number")
            << quint64(0x1D04) << "two" << 1 << "marker1 traces" << QVariant("1 / 1");
        // The frequency is stored although the preset has left this marker off.
        QTest::newRow("marker X stored")
            << quint64(0x1D0A) << "1.5E+06" << 1 << "marker1 x" << QVariant(1.5e6);
        QTest::newRow("marker X not a number")
            << quint64(0x1D0A) << "abc" << 1 << "marker1 x" << QVariant(0.0);
        QTest::newRow("marker Y") << quint64(0x1D0B) << "-33.5" << 3 << "marker3 level"
                                  << QVariant("-33.5 plain");
        // The bit 0x8000 in the channel marks a polled reply and the low bits keep the marker
        // number, so 3 | 0x8000 is still marker 3. With the marker off the value becomes the level
        // itself; for a marker that is on, see polledLevelOfAPlacedMarkerIsACorrection.
        QTest::newRow("polled Y of an OFF marker sets the level")
            << quint64(0x1D0B) << "-33.5" << (3 | 0x8000) << "marker3 level"
            << QVariant("-33.5 plain");
        QTest::newRow("continuous peak on")
            << quint64(0x2006) << "1" << 1 << "marker1 cpeak" << QVariant(true);
        // Only a number is taken for this switch, so the word "ON" leaves it off.
        QTest::newRow("continuous peak not a number")
            << quint64(0x2006) << "ON" << 1 << "marker1 cpeak" << QVariant(false);
        QTest::newRow("peak excursion")
            << quint64(0x200A) << "15" << 2 << "trace2 excursion" << QVariant(15.0);
        // A code the mode does not handle itself is passed to its base class, which sets the
        // centre frequency here.
        QTest::newRow("other codes go to the base")
            << quint64(0x1101) << "1500000000" << 0 << "centre" << QVariant(1.5e9);
    }

    // Applies one reply to a preset mode and reads the result back through probe().
    void replies()
    {
        QFETCH(quint64, code);
        QFETCH(QString, reply);
        QFETCH(int, channel);
        QFETCH(QString, what);
        QFETCH(QVariant, expected);
        AnalyseMode mode;
        mode.preset();
        // A preset leaves trace 2 blank. Refresh gives it a known state of 0, from which both a
        // change and an ignored BLANk can be told.
        mode.trace(1)->setState(StateTraceVariant::Refresh);
        QSignalSpy sent(&mode, &SpectrumBase::send);
        mode.applyDeviceValue(code, reply, quint16(channel));
        QCOMPARE(probe(mode, what), expected);
        // A reply must only update the model. If it were sent out again as a command, the
        // instrument and the program would keep answering each other.
        QCOMPARE(sent.count(), 0);
    }

    // Replies no instrument gives for these queries: SCPI's not-a-number,
    // numbers beyond any frequency, level or excursion, a negative
    // frequency. Each is refused and logged, never held to the nearest
    // edge: the marker keeps its place (and its stored record), a level
    // shows none, the excursion stays.
    void outOfRangeRepliesAreRefused_data()
    {
        // A channel with 0x8000 set is a polled reply, as in replies_data. Rows with a readout are
        // those for the marker's level.
        QTest::addColumn<quint64>("code");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("readout"); // the marker's level shown; empty: not looked at
        const quint64 markerX = 0x1D0A;
        const quint64 markerY = 0x1D0B;
        const quint64 deltaX = 0x1D0C;
        const quint64 excursion = 0x200A;
        QTest::newRow("X not-a-number") << markerX << "9.91E37" << 1 << QString();
        QTest::newRow("X 1e308") << markerX << "1e308" << 1 << QString();
        // 2^63 is one more than the largest qint64, so converting it to that type would overflow.
        QTest::newRow("X 2^63") << markerX << "9223372036854775808" << 1 << QString();
        QTest::newRow("X -1") << markerX << "-1" << 1 << QString();
        QTest::newRow("delta X not-a-number") << deltaX << "9.91E37" << 1 << QString();
        // A number that cannot be a level takes the old reading away and shows "--", whether
        // polled or not. Text that is no number at all, as in the last Y row, leaves the reading
        // of -30.00 dBm in place.
        QTest::newRow("polled Y not-a-number") << markerY << "9.91E37" << (1 | 0x8000) << "--";
        QTest::newRow("polled Y 1e308") << markerY << "1e308" << (1 | 0x8000) << "--";
        QTest::newRow("Y not-a-number") << markerY << "9.91E37" << 1 << "--";
        QTest::newRow("Y below any level") << markerY << "-1e6" << 1 << "--";
        // Garbled: no word on the level, which stays.
        QTest::newRow("Y no number") << markerY << "n/a" << (1 | 0x8000) << "-30.00 dBm";
        QTest::newRow("excursion not-a-number") << excursion << "9.91E37" << 1 << QString();
        QTest::newRow("excursion 1e308") << excursion << "1e308" << 1 << QString();
        QTest::newRow("excursion -1") << excursion << "-1" << 1 << QString();
    }

    // Sets up a marker with a known place and level, applies one bad reply, and compares
    // everything the reply could have touched.
    void outOfRangeRepliesAreRefused()
    {
        QFETCH(quint64, code);
        QFETCH(QString, reply);
        QFETCH(int, channel);
        QFETCH(QString, readout);
        AnalyseMode mode;
        mode.preset();
        mode.frequency()->setStart(1e9);
        mode.frequency()->setStop(2e9);
        Marker *marker = mode.markers().at(0);
        const QRect plot(0, 0, 801, 401);
        // A flat trace with one point for each of the 801 pixel columns, so the marker has data
        // under it wherever it stands. 1.5 GHz lies in the middle of the 1 to 2 GHz span.
        QVector<QPointF> points;
        for (int x = 0; x <= 800; ++x)
            points.append(QPointF(x, 200));
        marker->setPlotRect(plot);
        marker->setTraceData(&points);
        mode.trace(0)->setState(StateTraceVariant::Refresh);
        marker->setState(Marker::NORMal);
        marker->setFreq(1.5e9);
        // Gives the marker a valid reading first; without one, "--" could not be told from a
        // marker that never had a level.
        mode.applyDeviceValue(0x1D0B, "-30", 1 | 0x8000);
        QVERIFY(marker->readoutText().endsWith(QStringLiteral("-30.00 dBm")));
        // The saved record is compared as well as the live point, because a bad value kept only in
        // the record would come back with the next restore.
        MarkerState before;
        marker->saveState(before);
        const double excursionBefore = mode.trace(0)->peakExcursion().toDouble();
        const double deltaBefore = marker->deltaFreq();

        // Besides silencing the warning this demands it: Qt Test fails the test when an announced
        // message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reply refused")));
        mode.applyDeviceValue(code, reply, quint16(channel));

        MarkerState after;
        marker->saveState(after);
        QCOMPARE(after.freq, before.freq);
        QCOMPARE(after.referenceFreq, before.referenceFreq);
        // Compared without tolerance, since a refused reply must not move the marker even by a
        // rounding step.
        QCOMPARE(marker->point()->frequency(), 1.5e9);
        QCOMPARE(marker->deltaFreq(), deltaBefore);
        QCOMPARE(mode.trace(0)->peakExcursion().toDouble(), excursionBefore);
        if (!readout.isEmpty()) {
            const QString shown = marker->readoutText();
            // The three blanks belong to the check: they separate the level from the text before
            // it, so "--" has to be the whole level.
            QVERIFY2(shown.endsWith(QStringLiteral("   ") + readout), qPrintable(shown));
            // The next reading that is one shows again.
            mode.applyDeviceValue(0x1D0B, "-31", 1 | 0x8000);
            QVERIFY2(marker->readoutText().endsWith(QStringLiteral("-31.00 dBm")),
                     qPrintable(marker->readoutText()));
        }
    }

    // A delta marker's X is its distance from the reference: left of it,
    // a negative frequency the instrument may well report.
    void deltaMarkersXMayBeNegative()
    {
        // Takes the same reply code through one negative value that is accepted and one that is
        // refused, on a marker in the DELTa state.
        AnalyseMode mode;
        mode.preset();
        Marker *marker = mode.markers().at(0);
        marker->setState(Marker::DELTa);
        mode.applyDeviceValue(0x1D0A, "-2.5E+07", 1);
        QCOMPARE(marker->deltaFreq(), -2.5e7);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reply refused")));
        // Being negative is allowed here, but the size is still checked. The earlier distance of
        // -25 MHz has to survive the refusal.
        mode.applyDeviceValue(0x1D0A, "-9.91E37", 1);
        QCOMPARE(marker->deltaFreq(), -2.5e7);
    }

    // The replies may arrive before or after the window gives the plot its size, and both orders
    // must end with the marker in the same place.
    void markerComesBackWhereTheInstrumentHasIt_data()
    {
        QTest::addColumn<bool>("plotSizedFirst");
        QTest::newRow("plot sized before the replies") << true;
        QTest::newRow("replies before the plot has a size") << false;
    }

    // After a restart the marker is read back: it is drawn and read where
    // the instrument has it, not at the middle of the screen.
    void markerComesBackWhereTheInstrumentHasIt()
    {
        QFETCH(bool, plotSizedFirst);
        AnalyseMode mode;
        mode.preset();
        // The span of 0 to 3.2 GHz makes a pixel about 4 MHz wide, so a frequency rounded to its
        // pixel would differ clearly from the one replied.
        mode.frequency()->setStart(0.0);
        mode.frequency()->setStop(3.2e9);
        Marker *marker = mode.markers().at(0);
        const QRect plot(0, 0, 801, 401);
        if (plotSizedFirst)
            marker->setPlotRect(plot);
        mode.applyDeviceValue(0x1D02, "NORM", 1);
        mode.applyDeviceValue(0x1D0A, "1002100000", 1);
        // Set in both rows. In the second row this is the first size the marker gets, and it must
        // work out its place from the frequency stored earlier.
        marker->setPlotRect(plot);
        // Painting goes into an image, so the drawing code runs without a window.
        QImage image(plot.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        marker->paint(&painter, 0.0);
        // The frequency must be the one from the reply, not one worked back from the pixel the
        // marker is drawn at.
        QCOMPARE(marker->point()->frequency(), 1.0021e9);
        // 1.0021 / 3.2 of 801 pixels is about 250.8, while the middle of the screen would be near
        // 400. Half a pixel of tolerance allows for rounding to the nearest column.
        const double expectedX = 1.0021e9 / 3.2e9 * plot.width();
        QVERIFY2(std::fabs(marker->point()->x() - expectedX) < 0.5,
                 qPrintable(QString("drawn at x %1, the frequency is at %2")
                                .arg(marker->point()->x())
                                .arg(expectedX)));
    }

    // When a marker is on and has its own amplitude, a polled level is laid over it and does not
    // replace it: amplitudeValue() stays at -40 and amplitude() gives the corrected -33.5.
    void polledLevelOfAPlacedMarkerIsACorrection()
    {
        AnalyseMode mode;
        mode.preset();
        Marker *marker = mode.markers().at(2);
        marker->setState(Marker::NORMal);
        marker->point()->setAmplitude(AmptVariant(-40.0, AmptVariant::Dbm));
        mode.applyDeviceValue(0x1D0B, "-33.5", 3 | 0x8000);
        QCOMPARE(marker->point()->amplitudeValue(), -40.0);
        QCOMPARE(marker->point()->amplitude().toDouble(), -33.5);
    }

    // The reply for a delta distance must not touch the reference point of a marker that is in the
    // NORMal state.
    void deltaXOnlyForADeltaMarker()
    {
        AnalyseMode mode;
        mode.preset();
        Marker *marker = mode.markers().at(0);
        marker->setState(Marker::NORMal);
        const double before = marker->referencePoint()->frequency();
        mode.applyDeviceValue(0x1D0C, "1000", 1);
        QCOMPARE(marker->referencePoint()->frequency(), before);
    }

    // The last column is the number of commands sent. The slots with "fctn" in their name send
    // one, even when the value stays where it was; the plain ones send none.
    void ndbValueStaysInItsLimits_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<double>("result");
        QTest::addColumn<int>("commands");
        QTest::newRow("step up 10 from 3") << 3.0 << "NdbStep up" << 13.0 << 0;
        // A step is 10, so 55 would become 65 and is held at 60.
        QTest::newRow("step up from 55 stops at 60") << 55.0 << "NdbStep up" << 60.0 << 0;
        QTest::newRow("function step down from 1 stays, still sends")
            << 1.0 << "fctnStep down" << 1.0 << 1;
        QTest::newRow("unreadable text counts as 0, raised to 1")
            << 20.0 << "NdbInput x" << 1.0 << 0;
        // One notch of the wheel is 0.01, so 2 notches take 3 to 3.02.
        QTest::newRow("function wheel by a hundredth") << 3.0 << "fctnWheel 2" << 3.02 << 1;
    }

    void ndbValueStaysInItsLimits()
    {
        QFETCH(double, start);
        QFETCH(QString, slot);
        QFETCH(double, result);
        QFETCH(int, commands);
        AnalyseMode mode;
        mode.setNdbValue(start);
        // The spy is set after the start value, so that only commands from the slot under test are
        // counted.
        QSignalSpy sent(&mode, &SpectrumBase::send);
        if (slot == "NdbStep up")
            mode.NdbStepSlot(true);
        else if (slot == "fctnStep down")
            mode.markerFctnNdbStepSlot(false);
        else if (slot == "NdbInput x")
            mode.NdbInputSlot("x");
        else
            mode.markerFctnNdbWheelSlot(2);
        // Adding hundredths is not exact in binary, so 3.02 is compared with a small tolerance.
        QVERIFY(qAbs(mode.ndbValue().toDouble() - result) < 1e-9);
        QCOMPARE(sent.count(), commands);
        // The value is held twice, by the mode and by the current marker, and both must agree
        // after each way of changing it.
        QCOMPARE(mode.currentMarker()->fctnNdb().toDouble(), mode.ndbValue().toDouble());
    }

    // Both functions share the marker's one fctn value, 1 for NdB and 2 for noise, so switching
    // one on has to end the other.
    void noiseAndNdbExcludeEachOther()
    {
        AnalyseMode mode;
        mode.preset();
        QSignalSpy sent(&mode, &SpectrumBase::send);
        mode.markerFctnNdbSwitchSlot(true);
        QCOMPARE(mode.currentMarker()->fctn(), 1);
        QVERIFY(mode.currentMarker()->ndbOn());
        // The preset left the marker off; switching a function on also turns it on as a NORMal
        // marker.
        QCOMPARE(mode.currentMarker()->state(), int(Marker::NORMal));
        mode.markerFctnNoiseSwitchSlot(true);
        QVERIFY(!mode.NdbOn());
        QVERIFY(mode.noiseFctnSwitch().isOn());
        QCOMPARE(mode.currentMarker()->fctn(), 2);
        QVERIFY(!mode.currentMarker()->ndbOn());
        // Exactly two commands go out. Turning noise on clears NdB in the model without sending a
        // command to switch the bandwidth function off.
        QCOMPARE(texts(sent), QStringList({":CALCulate:BANDwidth:STATe 1",
                                           ":CALCulate:MARKer:PHNoise:STATe 1"}));
    }

    // Two separate reasons to do nothing: at zero span even a delta marker is blocked, and at a
    // normal span a marker that is off is blocked.
    void deltaSlotsAreGated_data()
    {
        QTest::addColumn<bool>("zeroSpan");
        QTest::addColumn<int>("state");
        QTest::newRow("zero span") << true << int(Marker::DELTa);
        QTest::newRow("marker off") << false << int(Marker::OFF);
    }

    void deltaSlotsAreGated()
    {
        QFETCH(bool, zeroSpan);
        QFETCH(int, state);
        AnalyseMode mode;
        mode.preset();
        if (zeroSpan)
            mode.frequency()->setSpan(0.0);
        mode.currentMarker()->setState(state);
        // Set after the span and the state, so that anything sent while preparing the mode is left
        // out of the count.
        QSignalSpy sent(&mode, &SpectrumBase::send);
        // Input, step and wheel each need the same gate, so all three are tried before the count
        // is checked.
        mode.markerDeltaInputSlot("1 MHz", 0);
        mode.markerDeltaStepSlot(true);
        mode.markerDeltaWheelSlot(3);
        QCOMPARE(sent.count(), 0);
    }

    // The number typed is a distance from the reference. With 1 as the second argument it is in
    // kHz, so 250 puts the marker at 1.5 + 0.25 = 1.75 MHz.
    void deltaInputPlacesAndSends()
    {
        AnalyseMode mode;
        mode.preset();
        mode.frequency()->setStart(1e6);
        mode.frequency()->setStop(3e6);
        Marker *marker = mode.currentMarker();
        marker->setPlotRect(QRect(0, 0, 101, 101));
        marker->setState(Marker::DELTa);
        marker->referencePoint()->setFrequency(1.5e6);
        QSignalSpy sent(&mode, &SpectrumBase::send);
        mode.markerDeltaInputSlot("250", 1);
        // Over 100 pixel steps of 20 kHz, 1.75 MHz falls at 37.5, between two pixels. The typed
        // frequency has to be kept exactly and not snapped to a column.
        QCOMPARE(marker->point()->frequency(), 1.75e6);
        // For a delta marker the command carries the distance, not the marker's absolute
        // frequency.
        QCOMPARE(texts(sent), QStringList({":CALCulate:MARK1:X 250.000kHz"}));
        // Text that is no number moves nothing and sends nothing, but showMarker is still emitted
        // once. The count of sent commands stays at the 1 from before.
        QSignalSpy refreshed(marker, &Marker::showMarker);
        mode.markerDeltaInputSlot("fast", 1);
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(sent.count(), 1);
    }

    void peakSearchesTellTheInstrument_data()
    {
        QTest::addColumn<bool>("highest");
        QTest::addColumn<int>("expectedIndex");
        // 1 to 3 MHz over 100 pixels: 20 kHz a pixel.
        QTest::newRow("maximum") << true << 30;
        QTest::newRow("minimum") << false << 70;
    }

    // The level shown for a marker is what the instrument reads at its
    // marker: the new place must reach it.
    void peakSearchesTellTheInstrument()
    {
        // Pixel 30 stands for 1 MHz + 30 * 20 kHz = 1.6 MHz and pixel 70 for 2.4 MHz, the two
        // values expected in the command.
        QFETCH(bool, highest);
        QFETCH(int, expectedIndex);
        AnalyseMode mode;
        mode.preset();
        mode.frequency()->setStart(1e6);
        mode.frequency()->setStop(3e6);
        Marker *marker = mode.currentMarker();
        marker->setPlotRect(QRect(0, 0, 101, 101));
        marker->setState(Marker::NORMal);
        // Screen coordinates: a larger y is a lower level.
        QVector<QPointF> points;
        // The line is flat at 50 but for two columns: 10 at pixel 30 is the highest level, and 95
        // at pixel 70 the lowest.
        for (int x = 0; x <= 100; ++x)
            points << QPointF(x, x == 30 ? 10.0 : x == 70 ? 95.0 : 50.0);
        marker->setTraceData(&points);
        QSignalSpy sent(&mode, &SpectrumBase::send);
        if (highest)
            mode.markerPeakMax();
        else
            mode.markerPeakMin();
        QCOMPARE(marker->point()->x(), double(expectedIndex));
        // One command and no more, with the absolute frequency in plain Hz.
        QCOMPARE(texts(sent), QStringList({highest ? ":CALCulate:MARK1:X 1600000.0"
                                                   : ":CALCulate:MARK1:X 2400000.0"}));
        // The marker was given a pointer to points, which is declared after mode and so destroyed
        // first. It has to let go before that.
        marker->setTraceData(nullptr);
    }

    // The slot counts traces from 0 and the command from 1: slot value 2 is trace(2) and is sent
    // as "TRACe 3".
    void placingTheMarkerOnATraceMovesIt()
    {
        AnalyseMode mode;
        mode.preset();
        QSignalSpy sent(&mode, &SpectrumBase::send);
        mode.markerPlaceTraceSlot(2);
        QVERIFY(!mode.trace(0)->markerList().contains(mode.currentMarker()));
        QVERIFY(mode.trace(2)->markerList().contains(mode.currentMarker()));
        QCOMPARE(mode.markerTrace(), mode.trace(2));
        QCOMPARE(texts(sent), QStringList({":CALCulate:MARK1:TRACe 3"}));
        // There is no trace at position 7. The call is ignored, so the count stays at the one
        // command sent before.
        mode.markerPlaceTraceSlot(7);
        QCOMPARE(sent.count(), 1);

        // The marker preset brings it back onto trace 1 alone.
        mode.presetMarkers();
        QVERIFY(mode.trace(0)->markerList().contains(mode.markers().at(0)));
        QVERIFY(!mode.trace(2)->markerList().contains(mode.markers().at(0)));
    }

    // The number is the destination counted from 1, and the source is the current trace, trace 1.
    // In the rows that do nothing, trace 2 must keep the Blank state that the preset gave it.
    void traceCopy_data()
    {
        QTest::addColumn<int>("sourceState");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("destinationState");
        QTest::newRow("onto itself does nothing")
            << int(StateTraceVariant::MaxHold) << 1 << int(StateTraceVariant::Blank);
        QTest::newRow("from a blank trace does nothing")
            << int(StateTraceVariant::Blank) << 2 << int(StateTraceVariant::Blank);
        QTest::newRow("beyond the traces does nothing")
            << int(StateTraceVariant::MaxHold) << 6 << int(StateTraceVariant::Blank);
        QTest::newRow("copy leaves the destination in VIEW")
            << int(StateTraceVariant::MaxHold) << 2 << int(StateTraceVariant::View);
    }

    void traceCopy()
    {
        QFETCH(int, sourceState);
        QFETCH(int, number);
        QFETCH(int, destinationState);
        AnalyseMode mode;
        mode.preset();
        mode.trace(0)->setState(StateTraceVariant::StateType(sourceState));
        // Sample differs from the detector a preset gives, so finding it on trace 2 shows that the
        // copy took it along.
        mode.trace(0)->setDetector(DetectVariant::Sample);
        QSignalSpy sent(&mode, &SpectrumBase::send);
        mode.traceCopyToSlot(number);
        // For a number other than 2 the copy was not aimed at trace 2, so that trace must still be
        // blank.
        QCOMPARE(mode.trace(1)->state().toInt(),
                 number == 2 ? destinationState : int(StateTraceVariant::Blank));
        if (destinationState == StateTraceVariant::View)
            QCOMPARE(mode.trace(1)->detector().toInt(), int(DetectVariant::Sample));
        // A copy stays inside the program; compare traceExchangeSwapsSettingsAndSends, where
        // commands do go out.
        QCOMPARE(sent.count(), 0);
    }

    // Gives the two traces different states, detectors and average sizes, so each setting can be
    // followed to the other side. The slot counts from 1: 2 is trace(1).
    void traceExchangeSwapsSettingsAndSends()
    {
        AnalyseMode mode;
        mode.preset();
        mode.trace(0)->setState(StateTraceVariant::MaxHold);
        mode.trace(0)->setAvgSize(10);
        mode.trace(1)->setState(StateTraceVariant::Refresh);
        mode.trace(1)->setDetector(DetectVariant::RmsAverage);
        QSignalSpy sent(&mode, &SpectrumBase::send);
        mode.traceExchangeWithSlot(2);
        QCOMPARE(mode.trace(0)->state().toInt(), int(StateTraceVariant::Refresh));
        QCOMPARE(mode.trace(1)->state().toInt(), int(StateTraceVariant::MaxHold));
        QCOMPARE(mode.trace(0)->detector().toInt(), int(DetectVariant::RmsAverage));
        // Trace 1 was never given a detector here; the positive peak that arrives on trace 2 is
        // the one the preset set.
        QCOMPARE(mode.trace(1)->detector().toInt(), int(DetectVariant::PositivePeak));
        QCOMPARE(mode.trace(1)->avgSize(), qint16(10));
        // Only a lower bound is checked, so the exact commands and their order are left open.
        QVERIFY(sent.count() >= 4);
        // The settings change places but the selection does not: trace 1 stays the current one.
        QCOMPARE(mode.currentTrace(), mode.trace(0));
    }

    void presetResetsTheSelection()
    {
        AnalyseMode mode;
        // Moves each selection away from its default first, or the preset would have nothing to
        // undo.
        mode.traceSelectTraceSlot(3);
        mode.markerSelectSlot(4);
        mode.setNdbValue(20);
        mode.markerFctnNoiseSwitchSlot(true);
        // Drops what construction and the selections logged, so that the list below holds the
        // preset's calls alone.
        companionCalls.clear();
        QSignalSpy shown(&mode, &AnalyseMode::show);
        QSignalSpy sent(&mode, &SpectrumBase::send);
        mode.preset();
        QCOMPARE(mode.currentTrace(), mode.trace(0));
        QCOMPARE(mode.currentMarker(), mode.markers().at(0));
        QCOMPARE(mode.markerTrace(), mode.trace(0));
        QCOMPARE(mode.peakListTrace(), mode.trace(0));
        QCOMPARE(mode.ndbValue().toDouble(), 3.0);
        QCOMPARE(mode.currentMarker()->fctnNdb().toDouble(), 3.0);
        QVERIFY(!mode.NdbOn());
        QVERIFY(!mode.noiseFctnSwitch().isOn());
        // The noise function was switched on for this marker. The preset selects marker 1 again,
        // yet has to clear the function on the marker it leaves as well.
        QCOMPARE(mode.markers().at(4)->fctn(), 0);
        QCOMPARE(shown.count(), 1);
        // A preset changes the model without sending the settings one by one through the mode.
        QCOMPARE(sent.count(), 0);
        // The order is part of the check: measurement suite, recorder, player.
        QCOMPARE(companionCalls,
                 QStringList({"measure preset", "record preset", "playback preset"}));
        for (Marker *m : mode.markers()) {
            QCOMPARE(m->state(), int(Marker::OFF));
            QVERIFY(mode.trace(0)->markerList().contains(m));
        }
    }

    // Saves a mode whose selections all differ from a preset and restores the block into a second
    // mode that has just been preset.
    void saveThenRestoreGivesTheSameSelection()
    {
        // Zeroed first, because the fakes write only one byte each and the rest of their parts
        // would otherwise be undefined.
        std::vector<char> block(AnalyseModeState::size, 0);
        {
            AnalyseMode mode;
            mode.preset();
            mode.trace(2)->setState(StateTraceVariant::MaxHold);
            mode.traceSelectTraceSlot(2);
            // Marker and trace are counted from 0 here: marker 2 goes onto trace 3, which is why
            // the restore sends "MARK2:TRACe 3".
            mode.markerSelectSlot(1);
            mode.markerPlaceTraceSlot(2);
            mode.peakListSelectTraceSlot(2);
            mode.markerFctnNdbSwitchSlot(true);
            mode.setNdbValue(7.5);
            mode.saveState(block.data());
        }
        // Each letter has to stand at the start of its own part, which shows that the mode gave
        // each companion the right address.
        QCOMPARE(block.at(AnalyseModeState::measureState), 'M');
        QCOMPARE(block.at(AnalyseModeState::recorderPart), 'R');
        QCOMPARE(block.at(AnalyseModeState::playerPart), 'P');

        AnalyseMode restored;
        restored.preset();
        companionCalls.clear();
        QSignalSpy sent(&restored, &SpectrumBase::send);
        restored.restoreState(block.data());
        QCOMPARE(restored.currentTrace(), restored.trace(2));
        QCOMPARE(restored.currentMarker(), restored.markers().at(1));
        QCOMPARE(restored.markerTrace(), restored.trace(2));
        QCOMPARE(restored.peakListTrace(), restored.trace(2));
        QVERIFY(restored.NdbOn());
        QVERIFY(!restored.noiseFctnSwitch().isOn());
        QCOMPARE(restored.ndbValue().toDouble(), 7.5);
        QCOMPARE(restored.trace(2)->state().toInt(), int(StateTraceVariant::MaxHold));
        QVERIFY(restored.trace(2)->markerList().contains(restored.markers().at(1)));
        // Being on trace 3 is not enough: the preset had put the marker on trace 1, and the
        // restore must take it off there.
        QVERIFY(!restored.trace(0)->markerList().contains(restored.markers().at(1)));
        // Restoring runs in an order of its own, recorder, player, then measurement suite, and
        // makes no further call to the companions.
        QCOMPARE(companionCalls,
                 QStringList({"record load R", "playback load P", "measure load M"}));
        // Other commands may be sent as well. What matters is that the instrument is told about
        // the marker's trace, not only the model.
        QVERIFY(texts(sent).contains(":CALCulate:MARK2:TRACe 3"));
    }

    // Shows how restoreParams deals with values it cannot use: a number that is too large is held
    // at the limit, and a selection that points to no trace falls back to trace 1.
    void restoredNdbValueIsLimited()
    {
        std::vector<char> block(AnalyseModeState::size, 0);
        AnalyseMode mode;
        mode.preset();
        mode.saveState(block.data());
        const double tooLarge = 99.0;
        // Written with memcpy since the block is plain bytes, and an offset in it need not be
        // aligned for a double.
        std::memcpy(block.data() + AnalyseModeState::ndbValue, &tooLarge, sizeof tooLarge);
        const qint32 nowhere = 42;
        std::memcpy(block.data() + AnalyseModeState::currentTrace, &nowhere, sizeof nowhere);
        mode.restoreParams(block.data());
        QCOMPARE(mode.ndbValue().toDouble(), DeviceLimits::MAX_NDB);
        QCOMPARE(mode.currentTrace(), mode.trace(0));
    }

    // Whatever the mode itself writes, it must take back.
    void presetTheModeWroteIsAccepted()
    {
        std::vector<char> block(AnalyseModeState::size, 0);
        AnalyseMode mode;
        mode.preset();
        mode.saveState(block.data());
        // An empty string means no fault. The first check takes the block right after a preset,
        // the second one after the inputs below.
        QCOMPARE(mode.presetFault(block.data()), QString());

        // The values go in through the same slots a user's input takes. Whatever each slot makes
        // of its text, the block saved afterwards has to pass the mode's own judge.
        mode.frequency()->centerInputSlot(QStringLiteral("1.5 GHz"));
        mode.frequency()->spanInputSlot(QStringLiteral("0 Hz"));
        mode.ampt()->refInputSlot(QStringLiteral("-80"));
        mode.bandwidth()->rbwInputSlot(QStringLiteral("1 Hz"));
        mode.sweep()->timeInputSlot(QStringLiteral("3000 s"));
        mode.trace(4)->setState(StateTraceVariant::Average);
        // Position 7 is the last marker and position 4 the last trace, so the highest valid
        // numbers are covered too.
        mode.markerSelectSlot(7);
        mode.markerPlaceTraceSlot(4);
        mode.saveState(block.data());
        QCOMPARE(mode.presetFault(block.data()), QString());
    }

    void hostileFieldIsRefusedByName_data()
    {
        namespace S = AnalyseModeState;
        // Each row overwrites one field of an otherwise valid block: where it starts, its raw
        // bytes, and the name the refusal must contain.
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("field");
        // These give the value's bytes as they lie in memory, as in the block. QByteArray copies
        // them, so the pointer to the parameter does not outlive the call.
        const auto i32 = [](qint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
        const auto i64 = [](qint64 v) { return QByteArray(reinterpret_cast<const char *>(&v), 8); };
        const auto f64 = [](double v) { return QByteArray(reinterpret_cast<const char *>(&v), 8); };
        // Trace and marker records follow one another at a distance of recordSize, so trace 2
        // starts one record after the first.
        const int trace2 = int(S::traceParams + S::recordSize);
        const int marker1 = int(S::markerStates);
        QTest::newRow("trace state 62725") << trace2 << i32(62725) << "trace 2 state";
        QTest::newRow("detector 1105199104")
            << trace2 + 4 << i32(1105199104) << "trace 2 detector";
        // The smallest qint32 matters because trace numbers count from 1: taking 1 away to get a
        // list position would overflow.
        QTest::newRow("marker on trace INT_MIN")
            << marker1 + 4 << i32(std::numeric_limits<qint32>::min()) << "marker 1 trace";
        QTest::newRow("marker on trace 6") << marker1 + 4 << i32(6) << "marker 1 trace";
        // 9.2e18 still fits into a qint64, so nothing but a range check can catch it.
        QTest::newRow("RBW 9.2e18 Hz")
            << int(S::bandwidthParams) + 8 << i64(9200000000000000000LL) << "RBW";
        QTest::newRow("VBW 9.2e18 Hz")
            << int(S::bandwidthParams) + 16 << i64(9200000000000000000LL) << "VBW";
        QTest::newRow("manual RBW 0 Hz") << int(S::bandwidthParams) + 8 << i64(0) << "RBW";
        QTest::newRow("sweep time 0") << int(S::sweepParams) + 8 << f64(0) << "sweep time";
        // A NaN compares false with both ends of a range, so a test for "too small or too large"
        // alone would let it pass.
        QTest::newRow("centre nan")
            << int(S::frequencyParams) << f64(std::nan("")) << "centre frequency";
        QTest::newRow("centre 1e300") << int(S::frequencyParams) << f64(1e300) << "centre frequency";
        QTest::newRow("reference level inf")
            << int(S::amptParams) + 8 << f64(std::numeric_limits<double>::infinity())
            << "reference level";
        QTest::newRow("start 1e300") << int(S::frequencyParams) +
                                            int(offsetof(FrequencyParams, startFreq))
                                     << f64(1e300) << "start frequency";
        QTest::newRow("stop below 0 Hz") << int(S::frequencyParams) +
                                                int(offsetof(FrequencyParams, stopFreq))
                                         << f64(-1e6) << "stop frequency";
        QTest::newRow("marker 2 frequency 1e300")
            << marker1 + int(S::recordSize) + int(offsetof(MarkerState, freq)) << f64(1e300)
            << "marker 2 frequency";
        QTest::newRow("marker 1 reference below 0 Hz")
            << marker1 + int(offsetof(MarkerState, referenceFreq)) << f64(-5e6)
            << "marker 1 reference frequency";
        QTest::newRow("amplitude unit 13") << int(S::amptParams) << i32(13) << "amplitude unit";
        // The stored marker number counts from 0, so with eight markers 7 is the last valid one
        // and 8 the first that is refused.
        QTest::newRow("current marker 8") << int(S::currentMarker) << i32(8) << "current marker";
        // This field lies inside the measurement suite's part. FakeMeasure writes only the first
        // byte there and has no judge of its own, so the refusal does not come from the fake.
        QTest::newRow("window stop nan")
            << int(S::measureState) + MeasureSuite::windowMeasOffset + 32 << f64(std::nan(""))
            << "window stop";
    }

    // A preset with a value out of range is refused, naming the field.
    void hostileFieldIsRefusedByName()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, field);
        std::vector<char> block(AnalyseModeState::size, 0);
        AnalyseMode mode;
        mode.preset();
        mode.saveState(block.data());
        // Manual bandwidths of 1 MHz, so that a 0 is out of range.
        const qint64 oneMhz = 1000000;
        // Bytes 1 and 2 of the bandwidth part are the automatic switches of the two bandwidths;
        // the values themselves follow at 8 and 16 as 64-bit numbers.
        block[AnalyseModeState::bandwidthParams + 1] = 0;
        block[AnalyseModeState::bandwidthParams + 2] = 0;
        std::memcpy(block.data() + AnalyseModeState::bandwidthParams + 8, &oneMhz, 8);
        std::memcpy(block.data() + AnalyseModeState::bandwidthParams + 16, &oneMhz, 8);
        // The block has to be accepted before it is patched; otherwise a refusal would prove
        // nothing about the one field changed next.
        QCOMPARE(mode.presetFault(block.data()), QString());
        std::memcpy(block.data() + offset, bytes.constData(), size_t(bytes.size()));
        const QString fault = mode.presetFault(block.data());
        QVERIFY2(
            fault.contains(field),
            qPrintable(
                QStringLiteral("expected a refusal naming \"%1\", got \"%2\"").arg(field, fault)));
        // The hub restores nothing it refused; the mode itself still reads
        // such a block without undefined behaviour (a trace number of
        // INT_MIN minus one overflowed).
        mode.restoreState(block.data());
    }

    void restoreStateJudgesTheBlock_data()
    {
        namespace S = AnalyseModeState;
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        const auto i32 = [](qint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
        const auto f64 = [](double v) { return QByteArray(reinterpret_cast<const char *>(&v), 8); };
        // The second trace's record, one recordSize after the first; it matches trace(1), which
        // the test compares.
        const int trace2 = int(S::traceParams + S::recordSize);
        QTest::newRow("detector 8519680")
            << trace2 + int(offsetof(TraceParams, detector)) << i32(8519680);
        QTest::newRow("trace state 255") << trace2 + int(offsetof(TraceParams, state)) << i32(255);
        QTest::newRow("sweep time 0") << int(S::sweepParams) + 8 << f64(0);
    }

    // A block that reaches the mode without the hub's judge is judged by
    // the mode itself: a refused one changes no setting at all.
    void restoreStateJudgesTheBlock()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        std::vector<char> block(AnalyseModeState::size, 0);
        AnalyseMode mode;
        mode.preset();
        // A manual sweep time makes the block differ from a plain preset beyond the patched field,
        // so a restore that took only part of a refused block can show up.
        mode.sweep()->timeSwitchSlot(false);
        mode.sweep()->timeInputSlot(QStringLiteral("20 ms"));
        mode.saveState(block.data());
        std::memcpy(block.data() + offset, bytes.constData(), size_t(bytes.size()));
        // Makes sure that the patched block really is one the judge refuses.
        QVERIFY(!mode.presetFault(block.data()).isEmpty());

        AnalyseMode restored;
        restored.preset();
        // Read from the target mode before the restore: refusing means that these stay, not that
        // defaults are set.
        const int detector = restored.trace(1)->detector().toInt();
        const int state = restored.trace(1)->state().toInt();
        const double time = restored.sweep()->time().toDouble();
        restored.restoreState(block.data());
        QCOMPARE(restored.trace(1)->detector().toInt(), detector);
        QCOMPARE(restored.trace(1)->state().toInt(), state);
        QCOMPARE(restored.sweep()->time().toDouble(), time);
    }

    // The field names are the fault texts of FakeRecorder and FakePlayer, so each row also shows
    // that the right one was asked.
    void recorderAndPlayerPartsAreJudged_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("field");
        QTest::newRow("recorder") << int(AnalyseModeState::recorderPart)
                                  << "recording decimation type";
        QTest::newRow("player") << int(AnalyseModeState::playerPart) << "playback interval";
    }

    // The recorder's and the player's parts are judged with the rest of the
    // region: a fault in either refuses the file, naming its field.
    void recorderAndPlayerPartsAreJudged()
    {
        QFETCH(int, part);
        QFETCH(QString, field);
        std::vector<char> block(AnalyseModeState::size, 0);
        AnalyseMode mode;
        mode.preset();
        mode.saveState(block.data());
        // The fakes wrote R and P, which they accept, so the fault below can only come from the
        // byte changed next.
        QCOMPARE(mode.presetFault(block.data()), QString());
        // Replaces the letter the fake saved with the one character its presetFault objects to.
        block[size_t(part)] = '!';
        const QString fault = mode.presetFault(block.data());
        // Only part of the text is compared, so the mode may add words of its own around the
        // companion's.
        QVERIFY2(
            fault.contains(field),
            qPrintable(
                QStringLiteral("expected a refusal naming \"%1\", got \"%2\"").arg(field, fault)));
    }

    // A switch is one byte, on whenever it is not 0; a 2 is no bool.
    void switchByteOtherThanOneReadsAsOn()
    {
        std::vector<char> block(AnalyseModeState::size, 0);
        AnalyseMode mode;
        mode.preset();
        // The time is switched to manual first, so that finding it automatic at the end can only
        // come from the patched byte.
        mode.sweep()->timeSwitchSlot(false);
        mode.saveState(block.data());
        block[AnalyseModeState::sweepParams] = 2;      // time auto
        block[AnalyseModeState::sweepParams + 16] = 2; // single sweep
        // A 2 is no fault; the judge has to accept what the restore then reads as on.
        QCOMPARE(mode.presetFault(block.data()), QString());
        mode.restoreState(block.data());
        QVERIFY(mode.sweep()->timeAuto().isAuto());
        QVERIFY(mode.sweep()->mode().isSingle());
    }

    void csvOfThreePoints()
    {
        // The arguments are the levels, the start and the span. Three points span two steps, so
        // the step is 2 MHz / (3 - 1) = 1 MHz. Lines end in CR LF, the last one included.
        const QByteArray csv = AnalyseMode::traceCsv({-80.25, -70.5, -60.0}, 1e6, 2e6);
        QCOMPARE(csv, QByteArray("1e+06,-80.25\r\n2e+06,-70.5\r\n3e+06,-60\r\n"));
    }

    void csvKeepsEveryFrequencyApart()
    {
        QVector<double> values(801, -90.0);
        // 801 points over 1 MHz are 1250 Hz apart at 1 GHz. With six significant digits
        // neighbouring frequencies would be written alike.
        const QByteArray csv = AnalyseMode::traceCsv(values, 1e9, 1e6);
        const QList<QByteArray> lines = csv.split('\n');
        // 801 lines, plus the empty piece that split() gives after the last newline.
        QCOMPARE(lines.size(), 802);
        QSet<double> frequencies;
        for (int i = 0; i < 801; ++i) {
            const double f = lines.at(i).split(',').at(0).toDouble();
            // Exact on purpose: the text must read back as the very number it was written from.
            QCOMPARE(f, 1e9 + i * 1e6 / 800);
            frequencies.insert(f);
        }
        // A set keeps equal values once, so a full count means that no two lines share a
        // frequency.
        QCOMPARE(frequencies.size(), 801);
        // A single point has no step, and dividing the span by the number of points less one would
        // divide by zero. The line must carry the start frequency, with all its digits.
        QCOMPARE(AnalyseMode::traceCsv({-10.0}, 1234567890.0, 0.0),
                 QByteArray("1234567890,-10\r\n"));
    }

    // Follows an export from the slot through the dialog to the file, and checks the message and
    // the dialog's texts as well.
    void exportWritesTheSelectedTrace()
    {
        QTemporaryDir dir;
        AnsweringFileDialog dialog;
        dialog.path = dir.filePath("trace.csv");
        FileDialogSink::install(&dialog);
        AnalyseMode mode;
        mode.preset();
        mode.frequency()->setStart(1e6);
        mode.frequency()->setStop(3e6);
        // Three points over 1 to 3 MHz, the same case as csvOfThreePoints, so the first line is
        // already known.
        mode.currentTrace()->setDisplayData({-80.25, -70.5, -60.0});
        mode.traceSaveDataSlot();
        QFile file(dialog.path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.startsWith("1e+06,-80.25\r\n"), written.left(60));
        // One message and no more; its text says that the file was saved.
        QCOMPARE(boxes.requests.size(), 1);
        QCOMPARE(boxes.requests.at(0).text, QString::fromUtf8("保存文件成功"));
        QCOMPARE(dialog.captions.value(0), QString::fromUtf8("保存迹线数据 | CSV File (*.csv);"));
    }

    void exportOfAnEmptyTraceEmptiesTheFile()
    {
        QTemporaryDir dir;
        AnsweringFileDialog dialog;
        dialog.path = dir.filePath("empty.csv");
        {
            // The braces close the file before the export opens it, so the old content is on disk
            // by then.
            QFile old(dialog.path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old content\r\n");
        }
        FileDialogSink::install(&dialog);
        AnalyseMode mode;
        mode.preset();
        mode.currentTrace()->setDisplayData({});
        mode.traceSaveDataSlot();
        // An empty trace still writes the file: the old content has to go, and the save counts as
        // a success.
        QCOMPARE(QFileInfo(dialog.path).size(), qint64(0));
        QCOMPARE(boxes.requests.size(), 1);
        QCOMPARE(boxes.requests.at(0).text, QString::fromUtf8("保存文件成功"));
    }

    void exportToAnUnwritablePlaceWarns()
    {
        AnsweringFileDialog dialog;
        // The folder does not exist, so the file cannot be opened for writing.
        dialog.path = "/nonexistent-folder/sub/trace.csv";
        FileDialogSink::install(&dialog);
        AnalyseMode mode;
        mode.traceSaveDataSlot();
        QCOMPARE(boxes.requests.size(), 1);
        QCOMPARE(boxes.requests.at(0).text, QString::fromUtf8("保存文件失败"));
        // With no file name there is nothing to save and nothing to report, so the count stays at
        // the one failure message from before.
        dialog.path.clear();
        mode.traceSaveDataSlot();
        QCOMPARE(boxes.requests.size(), 1);
    }

    void unitNamesOfSpectrumAnalysis()
    {
        AnalyseMode mode;
        // The order is checked along with the names.
        QCOMPARE(mode.unitNames(),
                 QStringList({"dBm", QString::fromUtf8("dBµW"), QString::fromUtf8("dBµA"), "dBmV",
                              QString::fromUtf8("dBµV"), "W"}));
    }

private:
    // A member and not a local, because init installs its address before each test and clears its
    // requests there.
    RecordingMessageSink boxes;
};

// Supplies main() with the application object that Qt needs for painting. The include after it
// brings in the generated meta-object code, needed here because a class with Q_OBJECT is declared
// in a source file.
QTEST_MAIN(TestAnalyseMode)
#include "tst_analysemode.moc"
