/*
 * Builds the read-back profiles for several modes and scopes and compares them with tables of
 * expected sizes, positions, codes, channels and texts. The profiles depend on shared state: the
 * limits in DeviceLimits and the EMI segment and meter counts, which a test sets before it asks
 * for a profile. The command catalogue and the shipped profile are loaded once at the start;
 * limits and counts go back to their starting values ahead of each test row. The table-driven
 * checks take their rows from the _data slot of the same name.
 */
#include "core/device/devicelimits.h"
#include "hub/syncprofiles.h"
#include "link/scpi/scpicatalogue.h"
#include "model/settings/syncscope.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

// The read-back profiles: their sizes, the place and text of their entries,
// and the indices written into trace, marker, detector and segment nodes.

namespace {
// Returns the 0-based place of the first entry with this code and channel, or -1. Both keys are
// needed because indexed blocks repeat their codes: 0x200a belongs to trace 1 on channel 1 and to
// trace 5 on channel 5.
int indexOf(const SyncProfile &profile, quint64 code, quint16 channel)
{
    for (int i = 0; i < profile.commands.size(); ++i) {
        if (profile.commands.at(i).code == code && profile.commands.at(i).channel == channel)
            return i;
    }
    return -1;
}
} // namespace

class TestSyncProfiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void initialProfileSizes_data();
    void initialProfileSizes();
    void spectrumEntries_data();
    void spectrumEntries();
    void emiEntries_data();
    void emiEntries();
    void everyEntryAsksTheUserOnTimeout();
    void everyBlockOpensWithTheIdentity();
    void coreSettingsTakeTheProfileFileText();
    void runtimeProfiles_data();
    void runtimeProfiles();
    void segmentCountIsBounded();
};

// The tests compare entry texts with scpiCommand(), so both loads have to come first. If the check
// fails here, Qt Test runs none of the test functions.
void TestSyncProfiles::initTestCase()
{
    loadScpiCatalogue();
    QVERIFY(loadShippedScpiProfile());
}

// Qt Test calls this before each test function and before each data row. The limits and counts are
// global, so without the reset a row with 100 segments would enlarge the EMI profile of a later
// test that expects none.
void TestSyncProfiles::init()
{
    DeviceLimits::restoreDefaults();
    setEmiScanSegmentCount(0);
    setEmiMeterCount(0);
}

void TestSyncProfiles::initialProfileSizes_data()
{
    QTest::addColumn<int>("systemMode");
    QTest::addColumn<int>("traces");   // TRACE_SIZE; EMI_TRACE_SIZE for the EMI mode
    QTest::addColumn<int>("markers");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("meters");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    const QString spectrum = QStringLiteral("Spectrum Initial Sync");
    const QString emi = QStringLiteral("EMI Initial Sync");
    // 97 is 29 fixed entries, 4 for each of 5 traces and 6 for each of 8 markers: 29 + 20 + 48.
    // The 4 and the 6 include the identity query that opens a block.
    QTest::newRow("spectrum, default limits") << 0 << 5 << 8 << 0 << 0 << spectrum << 97;
    QTest::newRow("spectrum, 3 traces 4 markers") << 0 << 3 << 4 << 0 << 0 << spectrum << 29 + 12 + 24;
    // 105 is 45 fixed entries, 3 traces of 4 and 8 markers of 6: 45 + 12 + 48. A scan segment adds
    // 9 entries and a meter 5, so 3 segments give 132 and 2 meters give 115.
    QTest::newRow("EMI before the probe") << 3 << 3 << 8 << 0 << 0 << emi << 105;
    QTest::newRow("EMI, 3 segments") << 3 << 3 << 8 << 3 << 0 << emi << 105 + 27;
    QTest::newRow("EMI, 100 segments") << 3 << 3 << 8 << 100 << 0 << emi << 105 + 900;
    QTest::newRow("EMI, 2 meters") << 3 << 3 << 8 << 0 << 2 << emi << 105 + 10;
    QTest::newRow("modulation") << 2 << 5 << 8 << 0 << 0 << QStringLiteral("Modulation Initial Sync") << 10;
    // A mode without an initial profile is expected to yield an empty name and no commands.
    QTest::newRow("demodulation: none") << 1 << 5 << 8 << 0 << 0 << QString() << 0;
    QTest::newRow("fifth mode: none") << 4 << 5 << 8 << 0 << 0 << QString() << 0;
}

void TestSyncProfiles::initialProfileSizes()
{
    QFETCH(int, systemMode);
    QFETCH(int, traces);
    QFETCH(int, markers);
    QFETCH(int, segments);
    QFETCH(int, meters);
    // Limits and counts must be in place before initialSyncProfile() runs, since the number of
    // blocks follows from them. Both trace limits get the same value, and the mode decides which
    // one counts.
    DeviceLimits::TRACE_SIZE = quint32(traces);
    DeviceLimits::EMI_TRACE_SIZE = traces;
    DeviceLimits::MARKER_SIZE = quint32(markers);
    setEmiScanSegmentCount(segments);
    setEmiMeterCount(meters);
    const SyncProfile profile = initialSyncProfile(systemMode);
    QTEST(profile.name, "name");
    QTEST(int(profile.commands.size()), "size");
}

void TestSyncProfiles::spectrumEntries_data()
{
    // With the default limits the fixed entries fill positions 1 to 29, the traces follow from 30
    // in steps of 4 and the markers from 50 in steps of 6. Trace 5 therefore covers 46 to 49 and
    // marker 8 covers 92 to 97.
    QTest::addColumn<int>("position"); // 1-based, as counted in the profile
    QTest::addColumn<qulonglong>("code");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 identity") << 1 << 0x1004ull << 0 << "*IDN?";
    QTest::newRow("2 reference") << 2 << 0x110dull << 0 << ":SENSe:FREQuency:REFerence?";
    QTest::newRow("3 axis spacing") << 3 << 0x110full << 0 << ":DISPlay:WINdow:X:SCALe:SPACing?";
    QTest::newRow("11 identity") << 11 << 0x1004ull << 0 << "*IDN?";
    QTest::newRow("18 preamp") << 18 << 0x130full << 0 << ":SENSe:POWer:RF:GAIN:STATe:AUTO?";
    QTest::newRow("28 continuous") << 28 << 0x1605ull << 0 << ":INITiate:CONTinuous?";
    QTest::newRow("29 points") << 29 << 0x1607ull << 0 << ":SENSe:SWEep:POINts?";
    QTest::newRow("30 opens trace 1") << 30 << 0x1004ull << 0 << "*IDN?";
    QTest::newRow("31 trace 1 mode") << 31 << 0x1901ull << 1 << ":TRAC1:MODE?";
    QTest::newRow("32 trace 1 detector") << 32 << 0x1a01ull << 1 << ":TRAC1:DETector:FUNCtion?";
    QTest::newRow("33 trace 1 excursion") << 33 << 0x200aull << 1 << ":CALCulate:TRAC1:PEAK:EXCursion?";
    QTest::newRow("49 trace 5 excursion") << 49 << 0x200aull << 5 << ":CALCulate:TRAC5:PEAK:EXCursion?";
    QTest::newRow("50 opens marker 1") << 50 << 0x1004ull << 0 << "*IDN?";
    QTest::newRow("51 marker 1 mode") << 51 << 0x1d02ull << 1 << ":CALCulate:MARK1:MODE?";
    QTest::newRow("52 marker 1 trace") << 52 << 0x1d04ull << 1 << ":CALCulate:MARK1:TRACe?";
    QTest::newRow("53 marker 1 delta") << 53 << 0x1d0cull << 1 << ":CALCulate:MARK1:DELTa:X?";
    QTest::newRow("54 marker 1 X") << 54 << 0x1d0aull << 1 << ":CALCulate:MARK1:X?";
    QTest::newRow("97 marker 8 peak, last") << 97 << 0x2006ull << 8 << ":CALCulate:MARK8:CPEak:STATe?";
}

void TestSyncProfiles::spectrumEntries()
{
    QFETCH(int, position);
    // The table counts from 1 and the list from 0, hence the - 1. The casts below give QTEST the
    // exact types of the columns, which it needs for the comparison.
    const SyncCommand command = spectrumInitialSyncProfile().commands.at(position - 1);
    QTEST(qulonglong(command.code), "code");
    QTEST(int(command.channel), "channel");
    QTEST(command.text, "text");
}

void TestSyncProfiles::emiEntries_data()
{
    // Positions above 45 hold for two segments, the count that emiEntries() sets. Segment 1 takes
    // 46 to 54, segment 2 takes 55 to 63, the three traces 64 to 75 and the markers 76 to 123.
    // Rows 29 and 30 name SEGM1 in their text, yet belong to the fixed part and carry channel 0.
    QTest::addColumn<int>("position");
    QTest::addColumn<qulonglong>("code");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::newRow("2 CISPR file") << 2 << 0x500full << 0 << ":SENSe:EMI:CISPr:LOADfile?";
    QTest::newRow("5 radiation") << 5 << 0x5011ull << 0 << ":SENSe:RADiation:MEASuer?";
    QTest::newRow("29 dwell, SEGM1") << 29 << 0x503aull << 0 << ":SENSe:EMI:SCAN:SEGM1:DWELltime?";
    QTest::newRow("30 RBW step, SEGM1") << 30 << 0x503cull << 0
                                        << ":SENSe:EMI:SCAN:SEGM1:BANDwidth:RESolution:STEP?";
    QTest::newRow("40 detector 1 on") << 40 << 0x502bull << 1 << ":SENSe:EMI:MEASure:DETect1:ON?";
    QTest::newRow("45 detector 3 dwell") << 45 << 0x502dull << 3
                                         << ":SENSe:EMI:MEASure:DETect3:DWELltime?";
    // Two segments follow the fixed entries.
    QTest::newRow("46 opens segment 1") << 46 << 0x1004ull << 0 << "*IDN?";
    QTest::newRow("47 segment 1 start") << 47 << 0x503eull << 1
                                        << ":SENSe:EMI:SCAN:SEGMent1:FREQuency:STARt?";
    QTest::newRow("58 segment 2 RBW") << 58 << 0x5042ull << 2
                                      << ":SENSe:EMI:SCAN:SEGMent2:BANDwidth:RESolution?";
    QTest::newRow("63 segment 2 peaks") << 63 << 0x5048ull << 2
                                        << ":SENSe:EMI:SCAN:SEGMent2:PEAK:NUMBer?";
    QTest::newRow("65 trace 1 mode") << 65 << 0x1901ull << 1 << ":TRAC1:MODE?";
    QTest::newRow("123 marker 8 peak, last") << 123 << 0x2006ull << 8
                                             << ":CALCulate:MARK8:CPEak:STATe?";
}

void TestSyncProfiles::emiEntries()
{
    QFETCH(int, position);
    setEmiScanSegmentCount(2);
    const SyncProfile profile = emiInitialSyncProfile();
    // 18 is 2 segments of 9 entries. On a mismatch QCOMPARE leaves the function here, before a
    // position is looked up in a list of the wrong length.
    QCOMPARE(profile.commands.size(), 105 + 18);
    const SyncCommand command = profile.commands.at(position - 1);
    QTEST(qulonglong(command.code), "code");
    QTEST(int(command.channel), "channel");
    QTEST(command.text, "text");
}

void TestSyncProfiles::everyEntryAsksTheUserOnTimeout()
{
    // init() leaves both counts at 0, so one segment and one meter are requested to bring their
    // blocks into the EMI profile and under the loop. Modes 0, 2 and 3 are the ones with entries
    // in the size table.
    setEmiScanSegmentCount(1);
    setEmiMeterCount(1);
    for (int mode : {0, 2, 3}) {
        for (const SyncCommand &c : initialSyncProfile(mode).commands) {
            QCOMPARE(c.timeoutPolicy, int(SyncCommand::AskUser));
            QVERIFY2(!c.text.isEmpty(), qPrintable(QString::number(c.code, 16)));
            QVERIFY2(c.text.endsWith(QLatin1Char('?')), qPrintable(c.text));
        }
    }
}

void TestSyncProfiles::everyBlockOpensWithTheIdentity()
{
    DeviceLimits::MARKER_SIZE = 2;
    setEmiScanSegmentCount(1);
    const SyncProfile emi = emiInitialSyncProfile();
    // The entry before the first of each indexed block is the barrier.
    for (const quint64 first : {0x503eull, 0x1901ull, 0x1d02ull}) {
        // Channel 1 picks the first block of its kind. Requiring an index above 0 guards the look
        // at the entry before it and also catches a missing code, for which indexOf() gives -1.
        const int at = indexOf(emi, first, 1);
        QVERIFY(at > 0);
        QCOMPARE(emi.commands.at(at - 1).code, quint64(0x1004));
    }
    const SyncProfile spectrum = spectrumInitialSyncProfile();
    // Marker 2 shows that the identity also opens a later block, not just the first one of its
    // kind.
    QCOMPARE(spectrum.commands.at(indexOf(spectrum, 0x1d02, 2) - 1).code, quint64(0x1004));
}

void TestSyncProfiles::coreSettingsTakeTheProfileFileText()
{
    const SyncProfile profile = spectrumInitialSyncProfile();
    for (const quint64 code : {0x1101ull, 0x1103ull, 0x1105ull, 0x1201ull, 0x130dull, 0x1303ull,
                               0x1305ull, 0x1501ull, 0x1601ull}) {
        const int at = indexOf(profile, code, 0);
        QVERIFY(at >= 0);
        // The read-back code is one above the code of the setting it reads: 0x1101 must carry the
        // text of 0x1100 plus a question mark.
        QCOMPARE(profile.commands.at(at).text, scpiCommand(code - 1) + QLatin1Char('?'));
    }
    // The literal anchors the loop above, which would also pass if both sides shared the same
    // wrong text.
    QCOMPARE(profile.commands.at(indexOf(profile, 0x1101, 0)).text,
             QStringLiteral(":SENSe:FREQuency:CENTer?"));
}

void TestSyncProfiles::runtimeProfiles_data()
{
    // The codes are compared as an ordered list, so a swapped pair fails just like a missing
    // entry. In modes 0 and 3 a scope without commands still carries the profile name; mode 2
    // gives neither name nor commands.
    QTest::addColumn<int>("systemMode");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<qulonglong>>("codes");
    const QString spectrum = QStringLiteral("Spectrum Runtime Sync");
    const QString emi = QStringLiteral("EMI Runtime Sync");
    using Codes = QList<qulonglong>;
    QTest::newRow("spectrum frequency")
        << 0 << 0 << spectrum << Codes{0x1004, 0x1501, 0x1507, 0x1601};
    QTest::newRow("spectrum amplitude")
        << 0 << 1 << spectrum << Codes{0x1004, 0x1301, 0x130d, 0x1303, 0x130f};
    QTest::newRow("spectrum bandwidth")
        << 0 << 2 << spectrum << Codes{0x1004, 0x1501, 0x1507, 0x1601};
    QTest::newRow("spectrum initial scope") << 0 << 6 << spectrum << Codes{};
    QTest::newRow("EMI frequency")
        << 3 << 0 << emi << Codes{0x1004, 0x1103, 0x1105, 0x1111, 0x1201, 0x1101, 0x5001};
    QTest::newRow("EMI amplitude") << 3 << 1 << emi << Codes{0x1004, 0x130d, 0x1303, 0x130f, 0x1305};
    QTest::newRow("EMI bandwidth") << 3 << 2 << emi << Codes{0x1004, 0x1501, 0x5009};
    QTest::newRow("EMI other scope") << 3 << 4 << emi << Codes{};
    QTest::newRow("modulation") << 2 << 0 << QString() << Codes{};
}

void TestSyncProfiles::runtimeProfiles()
{
    QFETCH(int, systemMode);
    QFETCH(int, scope);
    QFETCH(QList<qulonglong>, codes);
    const SyncProfile profile = runtimeSyncProfile(systemMode, scope);
    QTEST(profile.name, "name");
    QList<qulonglong> got;
    for (const SyncCommand &c : profile.commands) {
        got << c.code;
        // Runtime entries carry the catalogue text of their own code, with no step back to the
        // setting's code as in the core settings of the initial profile.
        QCOMPARE(c.channel, quint16(0));
        QCOMPARE(c.text, scpiCommand(c.code));
    }
    QCOMPARE(got, codes);
}

void TestSyncProfiles::segmentCountIsBounded()
{
    // Counts outside 0 to 100 are clamped and not ignored: 250 becomes 100 and -3 becomes 0. This
    // caps the segment part of the EMI profile at 900 entries.
    setEmiScanSegmentCount(250);
    QCOMPARE(emiScanSegmentCount(), 100);
    setEmiScanSegmentCount(-3);
    QCOMPARE(emiScanSegmentCount(), 0);
}

// A QCoreApplication is enough here, so the test needs no display. The moc output is included
// below the class because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestSyncProfiles)
#include "tst_syncprofiles.moc"
