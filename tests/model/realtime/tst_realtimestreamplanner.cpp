/*
 * Checks which stream requests the planner derives from trace, meter, signal and waveform
 * settings, without connecting to a device. Each test passes plain values to a static planner
 * function, turns the returned actions into text with describe() and compares the whole list, so
 * the order of the actions counts too.
 */
#include "link/scpi/scpicatalogue.h"
#include "model/realtime/realtimestreamplanner.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

namespace {

using Action = RealtimeStreamPlanner::Action;
using TraceState = RealtimeStreamPlanner::TraceState;

enum : int
{
    Write = 0,
    MaxHold = 1,
    Average = 3,
    View = 4,
    Blank = 5
};
enum : int
{
    Positive = 0,
    Negative = 1,
    Sample = 2
};

// One line per action: "+4/1 :TRAC1:POINts?" registers, "-0/2" withdraws.
QStringList describe(const QVector<Action> &actions)
{
    QStringList lines;
    for (const Action &action : actions) {
        const RealtimeRequirement &r = action.requirement;
        QString line = QStringLiteral("%1%2/%3")
                           .arg(action.withdraw ? QLatin1Char('-') : QLatin1Char('+'))
                           .arg(r.type)
                           .arg(r.index);
        // The code is printed in hexadecimal. A withdrawal shows only type and index, so its code
        // and text go unchecked.
        if (!action.withdraw)
            line += QStringLiteral(" %1 %2").arg(r.code, 0, 16).arg(r.text);
        lines.append(line);
    }
    return lines;
}

} // namespace

// Qt derives the metatype of the QVector column from that of its element. The macro has to stand
// at global scope.
Q_DECLARE_METATYPE(RealtimeStreamPlanner::TraceState)

class TestRealtimeStreamPlanner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        loadScpiCatalogue();
        // A failure here makes Qt Test skip every test function.
        QVERIFY(loadShippedScpiProfile());
    }
    void traceStreams_data();
    void traceStreams();
    void metersShareADetector();
    void signalListOfTheSelectedSignal();
    void waveform();
};

void TestRealtimeStreamPlanner::traceStreams_data()
{
    QTest::addColumn<QVector<TraceState>>("traces");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("streamed");

    // The count and the block in one message: "+5/1 1902 ..." registers
    // stream type 5, trace 1.
    const auto counted = [](int n) {
        // arg() fills both places with n: counted(2) asks for the points and data of TRAC2.
        return QStringLiteral("+5/%1 1902 :TRAC%1:POINts?;:TRAC%1:DATA?").arg(n);
    };
    QTest::newRow("max hold shares the write trace's detector")
        << QVector<TraceState>{{1, Write, Positive}, {2, MaxHold, Positive}}
        << QStringList{counted(1), "-5/2"} << 1;
    QTest::newRow("max hold on another detector")
        << QVector<TraceState>{{1, Write, Positive}, {2, MaxHold, Negative}}
        << QStringList{counted(1), counted(2)} << 2;
    QTest::newRow("all blank") << QVector<TraceState>{{1, Blank, Positive},
                                                      {2, Blank, Positive},
                                                      {3, Blank, Sample}}
                               << QStringList{"-5/1", "-5/2", "-5/3"} << 0;
    // Traces 2 and 3 have the same detector, yet both are registered, which with trace 4 makes
    // three streams.
    QTest::newRow("view streams nothing, two write traces share nothing")
        << QVector<TraceState>{{1, View, Positive},
                               {2, Write, Positive},
                               {3, Write, Positive},
                               {4, Average, Sample}}
        << QStringList{"-5/1", counted(2), counted(3), counted(4)} << 3;
}

void TestRealtimeStreamPlanner::traceStreams()
{
    QFETCH(QVector<TraceState>, traces);
    QFETCH(QStringList, expected);
    QFETCH(int, streamed);
    // No row expects -1, so a count left unset fails even where 0 is expected.
    int count = -1;
    QCOMPARE(describe(RealtimeStreamPlanner::forTraces(traces, &count)), expected);
    QCOMPARE(count, streamed);
}

void TestRealtimeStreamPlanner::metersShareADetector()
{
    // Meters 0 and 1 have the same detector: the first is registered, the second withdrawn. Meter
    // 2 is off and gives no action at all.
    const int quasiPeak = 6;
    const QVector<EmiRealtimeSource::Meter> meters{
        {true, 0, quasiPeak}, {true, 1, quasiPeak}, {false, 2, Positive}, {true, 3, Positive}};
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(describe(RealtimeStreamPlanner::forMeters(meters)),
             (QStringList{"+3/0 5016 :SENSe:EMI:METer1:DETect:VALue?", "-3/1",
                          "+3/3 5016 :SENSe:EMI:METer4:DETect:VALue?"}));
}

void TestRealtimeStreamPlanner::signalListOfTheSelectedSignal()
{
    // The second signal, only the QPeak record on (and of type QPeak).
    const QVector<EmiRealtimeSource::MeasDetector> detectors{{false, 0}, {true, 1}, {true, 0}};
    // The signal index counts from 0, so 1 reads SIGNALList2.
    QCOMPARE(describe(RealtimeStreamPlanner::forSignalList(1, detectors)),
             QStringList{"+2/1 5024 :SENSe:EMI:SIGNALList2:QPEak:VALue?"});
}

void TestRealtimeStreamPlanner::waveform()
{
    QCOMPARE(describe(RealtimeStreamPlanner::forWaveform()), QStringList{"+1/0 1910 :DEMod:DATA?"});
}

QTEST_GUILESS_MAIN(TestRealtimeStreamPlanner)
#include "tst_realtimestreamplanner.moc"
