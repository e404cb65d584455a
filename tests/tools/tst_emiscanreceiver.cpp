#include "commandtable.h"
#include "emiscanreceiver.h"
#include "instrumentstate.h"
#include "scpiparser.h"
#include "spectrumgenerator.h"

#include <QFileInfo>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

QString exampleFolder()
{
    return QStringLiteral(TESTS_SOURCE_DIR "/../src/resources/EMI");
}

const QString example = QStringLiteral("Example_9kHz-1GHz.prj");

} // namespace

// The simulated receiver's scan: its projects, the bands it cuts, the scan
// through them with its point counter and trace blocks, the signal list a
// search leaves, the signals' levels and the antenna table.
class TestEmiScanReceiver : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void exampleProjectIsCutIntoBands();
    void eachPointReadsTheCarrierAtItsOwnFrequency();
    void projectIsLoadedByPlainNameOnly_data();
    void projectIsLoadedByPlainNameOnly();
    void singleScanStopsAfterItsCount();
    void stopHoldsThePointCounter();
    void searchListsThePeaksAboveThreshold();
    void searchListFollowsTheSortOrder_data();
    void searchListFollowsTheSortOrder();
    void antennaTable();

private:
    QString run(const QString &messages)
    {
        QStringList lines;
        for (const QString &line : messages.split(QLatin1Char('\n'))) {
            QStringList replies;
            for (const ScpiCommand &command : ScpiParser::parseLine(line)) {
                const CommandTable::Outcome outcome = table->execute(command);
                if (outcome.hasReply)
                    replies << QString::fromUtf8(outcome.reply).trimmed();
            }
            if (!replies.isEmpty())
                lines << replies.join(QLatin1Char(';'));
        }
        return lines.join(QLatin1Char('\n'));
    }
    void makeInstrument(double timeScale)
    {
        InstrumentLimits limits = shippedAnalyzerLimits();
        limits.emiProjectFolder = exampleFolder();
        limits.emiScanTimeScale = timeScale;
        table.reset();
        state = std::make_unique<InstrumentState>(limits);
        generator = std::make_unique<SpectrumGenerator>(7);
        table = std::make_unique<CommandTable>(*state, *generator, QStringLiteral("sim"));
    }

    std::unique_ptr<InstrumentState> state;
    std::unique_ptr<SpectrumGenerator> generator;
    std::unique_ptr<CommandTable> table;
};

void TestEmiScanReceiver::init()
{
    // Fast enough that a pass of the example takes about a tenth of a second.
    makeInstrument(200.0);
}

void TestEmiScanReceiver::exampleProjectIsCutIntoBands()
{
    QCOMPARE(run(QStringLiteral(":SENS:EMI:CISP:LOAD %1;:SENS:EMI:CISP:LOAD?").arg(example)),
             example);
    QVector<EmiReceiverTables::Segment> segments;
    for (int n = 1; n <= 3; ++n)
        segments << *state->emiTables().segment(n);
    const QVector<EmiScanReceiver::Band> bands =
        EmiScanReceiver::cutBands(segments, 9e3, 1e9, 801, 100);
    // 9 kHz .. 150 kHz at 200 Hz: one band; 150 kHz .. 30 MHz at 9 kHz:
    // 7.2 MHz a band; 30 MHz .. 1 GHz at 120 kHz: 96 MHz a band.
    QCOMPARE(bands.size(), 1 + 5 + 11);
    QCOMPARE(bands.first().start, 9e3);
    QCOMPARE(bands.first().points, 706);
    QCOMPARE(bands.at(1).points, 801);
    QCOMPARE(bands.last().stop, 1e9);
    for (int i = 1; i < bands.size(); ++i)
        QCOMPARE(bands.at(i).start, bands.at(i - 1).stop);
    // Each band steps by its segment's step; the last one below 30 MHz,
    // 1.05 MHz wide, has 116 steps of 9 kHz and ends on a point of its own.
    const EmiScanReceiver::Band &short9k = bands.at(5);
    QCOMPARE(short9k.points, 118);
    QCOMPARE(short9k.frequencyAt(61), 28.95e6 + 61 * 9e3);
    QCOMPARE(short9k.frequencyAt(116), 29.994e6);
    QCOMPARE(short9k.frequencyAt(117), 30e6);
}

// The example's last band below 30 MHz runs from 28.95 MHz in steps of
// 9 kHz; the carrier of 46 dBuV at 29.5 MHz lies 1 kHz above its 61st
// point and 8 kHz below the 62nd. A stepped receiver reads it at each point
// through the 9 kHz filter (Gaussian, 9 kHz its 3 dB width) at that
// point's frequency.
void TestEmiScanReceiver::eachPointReadsTheCarrierAtItsOwnFrequency()
{
    run(QStringLiteral(":SYST:MODE EMI;:UNIT:POW DBM;:SENS:EMI:CISP:LOAD %1;"
                       ":SENS:EMI:MEAS:SEQ ScanOnly;:SENS:EMI:SCAN:SING:STAT SING;"
                       ":SENS:EMI:SCAN:SING:COUN 1;:SENS:EMI:MEAS:STAR ON")
            .arg(example));
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral(":SENS:EMI:MEAS:STAR?")), QStringLiteral("OFF"),
                              30000);
    const QStringList values = run(QStringLiteral(":TRAC1:DATA?")).mid(11).split(QLatin1Char(','));
    // 9 kHz .. 150 kHz: 706 points at 200 Hz; then four bands of 801
    // points at 9 kHz up to 28.95 MHz.
    const int bandStart = 706 + 4 * 801;
    QCOMPARE(values.size(), bandStart + 118 + 10 * 801 + 85);
    const auto expected = [](double offsetHz) {
        const double x = offsetHz / 9e3;
        return 46.0 - 107.0 + 10.0 * std::log10(std::exp(-4.0 * std::log(2.0) * x * x));
    };
    const struct
    {
        int point;
        double offsetHz;
    } probes[] = {{61, 1e3}, {62, 8e3}, {60, 10e3}};
    for (const auto &probe : probes) {
        const double read = values.at(bandStart + probe.point).toDouble();
        // The noise under 9 kHz lies 35 dB and more below the weakest of
        // these readings, which come in hundredths of a dB.
        QVERIFY2(std::fabs(read - expected(probe.offsetHz)) < 0.1,
                 qPrintable(QStringLiteral("point %1: %2 dBm, expected %3 dBm")
                                .arg(probe.point)
                                .arg(read)
                                .arg(expected(probe.offsetHz))));
    }
}

void TestEmiScanReceiver::projectIsLoadedByPlainNameOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent folder") << QStringLiteral("../EMI/") + example;
    QTest::newRow("absolute") << exampleFolder() + QLatin1Char('/') + example;
    QTest::newRow("missing") << QStringLiteral("none.prj");
}

void TestEmiScanReceiver::projectIsLoadedByPlainNameOnly()
{
    QFETCH(QString, name);
    // Nothing loaded yet: an empty reply.
    QCOMPARE(run(QStringLiteral(":SENS:EMI:CISP:LOAD?")), QString());
    QCOMPARE(run(QStringLiteral(":SENS:EMI:CISP:LOAD \"%1\"\n:SENS:EMI:CISP:LOAD?;:SYST:ERR?")
                     .arg(name)),
             QStringLiteral(";-224,\"Illegal parameter value\""));
}

void TestEmiScanReceiver::singleScanStopsAfterItsCount()
{
    run(QStringLiteral(":SYST:MODE EMI;:SENS:EMI:CISP:LOAD %1;:SENS:EMI:MEAS:SEQ ScanOnly;"
                       ":SENS:EMI:SCAN:SING:STAT SING;:SENS:EMI:SCAN:SING:COUN 2;"
                       ":SENS:EMI:MEAS:STAR ON")
            .arg(example));
    QCOMPARE(run(QStringLiteral(":SENS:EMI:MEAS:STAR?")), QStringLiteral("ON"));
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral(":SENS:EMI:MEAS:STAR?")), QStringLiteral("OFF"),
                              30000);
    QCOMPARE(state->emiScan().completedPasses(), 2);
    const int total = state->emiScan().totalPoints();
    QCOMPARE(run(QStringLiteral(":TRAC1:POIN?")), QString::number(total - 1));
    const QString block = run(QStringLiteral(":TRAC1:DATA?"));
    QVERIFY(block.startsWith(QLatin1String("#90")));
    QCOMPARE(block.mid(11).split(QLatin1Char(',')).size(), total);
}

void TestEmiScanReceiver::stopHoldsThePointCounter()
{
    makeInstrument(1.0);
    run(QStringLiteral(":SYST:MODE EMI;:SENS:EMI:CISP:LOAD %1;:SENS:EMI:MEAS:SEQ ScanOnly;"
                       ":SENS:EMI:SCAN:SING:STAT CONT;:SENS:EMI:MEAS:STAR ON")
            .arg(example));
    QTRY_VERIFY(run(QStringLiteral(":TRAC1:POIN?")).toInt() > 5);
    run(QStringLiteral(":SENS:EMI:MEAS:STAR OFF"));
    const QString stood = run(QStringLiteral(":TRAC1:POIN?"));
    // Watches for points that must not be added once stopped; a busy machine
    // can only delay a stray one, never make one.
    QTest::qWait(50);
    QCOMPARE(run(QStringLiteral(":TRAC1:POIN?")), stood);
    QCOMPARE(run(QStringLiteral(":SENS:EMI:MEAS:STAR?")), QStringLiteral("OFF"));
}

void TestEmiScanReceiver::searchListsThePeaksAboveThreshold()
{
    run(QStringLiteral(":SYST:MODE EMI;:SENS:EMI:CISP:LOAD %1;:SENS:EMI:MEAS:SEQ ScanSearch;"
                       ":SENS:EMI:MEAS:STAR ON")
            .arg(example));
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral(":SENS:EMI:MEAS:STAR?")), QStringLiteral("OFF"),
                              30000);
    const int count = run(QStringLiteral(":SENS:EMI:SIGNALL:COUN?")).toInt();
    // The carriers of every band, but at most ten per segment: the third
    // segment has more and keeps its ten highest.
    QStringList found;
    for (int i = 1; i <= count; ++i)
        found << run(QStringLiteral(":SENS:EMI:SIGNALL%1:MARK:X?").arg(i));
    QVERIFY2(count >= 16 && count <= 30, qPrintable(found.join(QLatin1Char(' '))));
    bool loudFound = false;
    for (int i = 1; i <= count; ++i) {
        const double x = run(QStringLiteral(":SENS:EMI:SIGNALL%1:MARK:X?").arg(i)).toDouble();
        QCOMPARE(run(QStringLiteral(":SENS:EMI:SIGNALL%1:TRA:IND?").arg(i)), QStringLiteral("1"));
        const QStringList levels =
            run(QStringLiteral(":SENS:EMI:SIGNALL%1:PEAK:VAL?;:SENS:EMI:SIGNALL%1:QPE:VAL?;"
                               ":SENS:EMI:SIGNALL%1:RMS:VAL?")
                    .arg(i))
                .split(QLatin1Char(';'));
        QCOMPARE(levels.size(), 3);
        QVERIFY(levels.at(0).toDouble() >= levels.at(1).toDouble());
        QVERIFY(levels.at(1).toDouble() >= levels.at(2).toDouble());
        if (std::abs(x - 174e6) < 200e3) {
            loudFound = true;
            // 65 dBµV, above the Peak line's 51 dBµV there.
            QVERIFY2(levels.at(0).toDouble() > -56.0, qPrintable(levels.at(0)));
        }
    }
    QVERIFY(loudFound);
    int above30MHz = 0;
    for (const QString &x : found)
        above30MHz += x.toDouble() > 30e6 ? 1 : 0;
    QCOMPARE(above30MHz, 10);
    // A signal the list lacks reads as no level.
    QCOMPARE(run(QStringLiteral(":SENS:EMI:SIGNALL%1:PEAK:VAL?").arg(count + 1)),
             QStringLiteral("1e-12"));
}

void TestEmiScanReceiver::searchListFollowsTheSortOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("descending");
    QTest::newRow("as the instrument starts: descending") << QString() << true;
    QTest::newRow("descending") << QStringLiteral("DESC") << true;
    QTest::newRow("ascending") << QStringLiteral("ASC") << false;
}

// The list a search leaves is in the order its sort settings name, as the
// list the sort commands reorder is: a reader of the settings learns the
// list's order from them.
void TestEmiScanReceiver::searchListFollowsTheSortOrder()
{
    QFETCH(QString, order);
    QFETCH(bool, descending);
    if (!order.isEmpty())
        run(QStringLiteral(":SENS:EMI:SIGNALList:SEQ %1").arg(order));
    QCOMPARE(run(QStringLiteral(":SENS:EMI:SIGNALList:SORT?")), QStringLiteral("Frequency"));
    QCOMPARE(run(QStringLiteral(":SENS:EMI:SIGNALList:SEQ?")),
             descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    run(QStringLiteral(":SYST:MODE EMI;:SENS:EMI:CISP:LOAD %1;:SENS:EMI:MEAS:SEQ ScanSearch;"
                       ":SENS:EMI:MEAS:STAR ON")
            .arg(example));
    QTRY_COMPARE_WITH_TIMEOUT(run(QStringLiteral(":SENS:EMI:MEAS:STAR?")), QStringLiteral("OFF"),
                              30000);
    const int count = run(QStringLiteral(":SENS:EMI:SIGNALL:COUN?")).toInt();
    QVERIFY(count >= 2);
    QStringList found;
    double previous = 0.0;
    for (int i = 1; i <= count; ++i) {
        const double x = run(QStringLiteral(":SENS:EMI:SIGNALL%1:MARK:X?").arg(i)).toDouble();
        found << QString::number(x);
        if (i > 1)
            QVERIFY2(descending ? x < previous : x > previous,
                     qPrintable(found.join(QLatin1Char(' '))));
        previous = x;
    }
}

void TestEmiScanReceiver::antennaTable()
{
    QCOMPARE(run(QStringLiteral(":SENS:EMI:MEAS:ANT:GAIN:ADD 150000.0,20.5dB;"
                                ":SENS:EMI:MEAS:ANTennae:GAIN:ADD 30000000.0,1.25dB;"
                                ":SENS:EMI:MEAS:ANT:GAIN:PAR:CONF?")),
             QStringLiteral("#9000000025150000 20.5,30000000 1.25"));
    run(QStringLiteral(":SENS:EMI:MEAS:ANT1:GAIN 3.00 dB;:SENS:EMI:MEAS:ANTennae2:FREQ 1e6;"
                       ":MMEM:STOR:ANT horn.ant;:MMEM:STOR:ANT b.ant"));
    QCOMPARE(run(QStringLiteral(":SENS:EMI:MEAS:ANT1:GAIN?;:SENS:EMI:MEAS:ANT2:FREQ?;"
                                ":MMEM:ANT:GAIN:FIL:CONF?")),
             QStringLiteral("3;1000000;b.ant,horn.ant"));
    run(QStringLiteral(":SENS:EMI:MEAS:ANT:GAIN:CLE;:SENS:EMI:MEAS:ANT:GAIN:INS 1,1dB"));
    QCOMPARE(run(QStringLiteral(":SENS:EMI:MEAS:ANT:GAIN:PAR:CONF?")), QStringLiteral("#9000000003"
                                                                                      "1 1"));
    run(QStringLiteral(":MMEM:LOAD:ANT horn.ant;:SENS:EMI:MEAS:ANT1:DEL"));
    QCOMPARE(run(QStringLiteral(":SENS:EMI:MEAS:ANT:GAIN:PAR:CONF?")),
             QStringLiteral("#9000000012"
                            "1000000 1.25"));
    // A name without the suffix is stored as "<name>.ant" and loads by
    // either name.
    run(QStringLiteral(":MMEM:STOR:ANT antGain_20240131_154502"));
    QCOMPARE(run(QStringLiteral(":MMEM:ANT:GAIN:FIL:CONF?")),
             QStringLiteral("antGain_20240131_154502.ant,b.ant,horn.ant"));
    for (const QString &name :
         {QStringLiteral("horn.ant"), QStringLiteral("antGain_20240131_154502"),
          QStringLiteral("b.ant"), QStringLiteral("antGain_20240131_154502.ant")}) {
        run(QStringLiteral(":MMEM:LOAD:ANT ") + name);
        QCOMPARE(run(QStringLiteral(":SYST:ERR?")), QStringLiteral("0,\"No error\""));
    }
    QCOMPARE(run(QStringLiteral(":SENS:EMI:MEAS:ANT:GAIN:PAR:CONF?")),
             QStringLiteral("#9000000012"
                            "1000000 1.25"));
}

QTEST_GUILESS_MAIN(TestEmiScanReceiver)
#include "tst_emiscanreceiver.moc"
