/*
 * Compares the command texts that the SCPI builders return with the exact strings expected; no
 * instrument link is opened here. The tests share one catalogue behind the free functions, and Qt
 * Test runs the slots in declaration order: first a few builders with nothing loaded, then
 * initCatalogue(), then the tests that look up codes in what it loaded. The table-driven tests
 * keep their cases in the data functions and only compare in the bodies. The last test loads a
 * small profile of its own and puts the shipped one back when done.
 */
#include "core/values/emienumvariants.h"
#include "core/values/switchvariants.h"
#include "link/scpi/scpicatalogue.h"
#include "link/scpi/scpicommandbuilder.h"
#include "support/shippedscpiprofile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Builder = std::function<QString()>;
// Test columns are stored by meta-type, so a std::function can only be a column once its type is
// declared here.
Q_DECLARE_METATYPE(Builder)

class TestScpiCommandBuilder : public QObject
{
    Q_OBJECT
private slots:
    // Has to stay first, since it needs the catalogue still unloaded. The order also matters when
    // one test is picked by name on the command line: initCatalogue() is then left out and the
    // lookups of codes find nothing loaded.
    void keywordBuildersBeforeCatalogue();
    void initCatalogue();
    void builders_data();
    void builders();
    void insertIndex_data();
    void insertIndex();
    void commandWithIndex_data();
    void commandWithIndex();
    void invalidPattern();
    void profileTextWithArgument();

private:
    // Holds the profile written by profileTextWithArgument(); the directory is deleted together
    // with the test object.
    QTemporaryDir dir;
};

void TestScpiCommandBuilder::keywordBuildersBeforeCatalogue()
{
    // While no command text is known these builders return an empty string, not a keyword with a
    // blank in front. scpiSetCommand() is different: see the unknown code in builders_data().
    QCOMPARE(scpiEmiMeasureSignalCmd(0), QString());
    QCOMPARE(scpiEmiSignalListSortCmd(EMISignalSortVariant(0u)), QString());
    QCOMPARE(scpiEmiMeasureSequenceCmd(QStringLiteral("Meas")), QString());
    QCOMPARE(scpiCommandWithIndex(0x1904, QLatin1String(scpiTraceNodePattern), 2), QString());
}

void TestScpiCommandBuilder::initCatalogue()
{
    // The profile goes on top of the catalogue. The lookup of one code then shows that texts are
    // in place before the tables below depend on them.
    loadScpiCatalogue();
    QVERIFY(loadShippedScpiProfile());
    QCOMPARE(scpiCommand(0x1100), QStringLiteral(":SENSe:FREQuency:CENTer"));
}

void TestScpiCommandBuilder::builders_data()
{
    // A row stores the call, not its result. The builder runs only in builders(), so a wrong text
    // is reported under the name of its row.
    QTest::addColumn<Builder>("builder");
    QTest::addColumn<QString>("text");

    QTest::newRow("set mode") << Builder([] { return scpiSetCommand(0x2400, "1"); })
                              << ":SYSTem:MODE 1";
    // An unknown code has no text, yet the blank and the argument are still appended, which leaves
    // " 5" and not an empty string.
    QTest::newRow("set unknown code")
        << Builder([] { return scpiSetCommand(0x100b, "5"); }) << " 5";
    QTest::newRow("centre from profile")
        << Builder([] { return scpiFreqCenterCmd("1.5GHz"); }) << ":SENSe:FREQuency:CENTer 1.5GHz";
    QTest::newRow("marker all off")
        << Builder(scpiMarkerAllOffCmd) << ":CALCulate:FREQMarkers:AOFF";
    QTest::newRow("rbw auto brackets dropped")
        << Builder([] { return scpiRbwAutoCmd("ON"); }) << ":SENSe:BWIDth:RESolution:AUTO ON";
    QTest::newRow("sweep time joins every blank")
        << Builder([] { return scpiSweepTimeCmd("10  ms"); }) << ":SENSe:SWEep:TIME 10ms";
    // Only the first of the two blanks goes here, so "10  ms" becomes "10 ms", where the sweep
    // time above loses both and becomes "10ms".
    QTest::newRow("meter dwell joins the first blank")
        << Builder([] { return scpiEmiMeterDwellTimeCmd("10  ms"); })
        << ":SENSe:EMI:METer:DWELltime 10 ms";
    QTest::newRow("store antennae")
        << Builder([] { return scpiStoreAntennaeCmd("a.ant"); }) << ":MMEMory:STORe:ANTennae a.ant";

    // Traces and markers go out with their own number.
    QTest::newRow("TRAC2 mode") << Builder([] { return scpiTraceModeCmd("MAXH", 2); })
                                << ":TRAC2:MODE MAXH";
    QTest::newRow("TRAC3 detector")
        << Builder([] { return scpiTraceDetectorCmd("POS", 3); }) << ":TRAC3:DETector:FUNCtion POS";
    // The trace number 1 leaves no mark in the result, because this command has no node to carry
    // it.
    QTest::newRow("average has no trace node")
        << Builder([] { return scpiAverageCountCmd("10", 1); }) << ":SENSe:AVERage:COUNt 10";
    QTest::newRow("peak excursion TRAC1") << Builder([] { return scpiPeakExcursionCmd("6", 1); })
                                          << ":CALCulate:TRAC1:PEAK:EXCursion 6";
    QTest::newRow("MARK3 X") << Builder([] { return scpiMarkerXCmd("1GHz", 3); })
                             << ":CALCulate:MARK3:X 1GHz";
    // The command has no argument but ends in a blank all the same. Trimming the text in the
    // builder would break this row and the next.
    QTest::newRow("MARK2 to centre keeps the blank")
        << Builder([] { return scpiMarkerToCenterCmd(2); }) << ":CALCulate:MARK2:SET:CENTer ";
    QTest::newRow("MARK1 next peak")
        << Builder([] { return scpiMarkerNextPeakCmd(1); }) << ":CALCulate:MARK1:MAXimum:NEXT ";
    QTest::newRow("MARK4 continuous peak")
        << Builder([] { return scpiMarkerContinuousPeakCmd("ON", 4); })
        << ":CALCulate:MARK4:CPEak:STATe ON";

    // Segments, rows, detectors and antenna points count from 1 on the instrument.
    QTest::newRow("SEGMent1 long form")
        << Builder([] { return scpiEmiSegRbwStepCmd("9kHz", 0); })
        << ":SENSe:EMI:SCAN:SEGMent1:BANDwidth:RESolution:STEP 9kHz";
    // Index first, value second, the reverse of the row above. Both builders take a zero-based
    // index, so 0 gives node number 1, but one writes SEGMent1 and the other SEGM1.
    QTest::newRow("SEGM1 short form") << Builder([] { return scpiEmiSegmentStartCmd(0, "150kHz"); })
                                      << ":SENSe:EMI:SCAN:SEGM1:FREQuency:STARt 150kHz";
    QTest::newRow("segment dwell first blank")
        << Builder([] { return scpiEmiSegmentDwellTimeCmd(2, "5 ms"); })
        << ":SENSe:EMI:SCAN:SEGM3:DWELltime 5ms";
    QTest::newRow("SIGNALL3 mark add")
        << Builder([] { return scpiEmiSignalMarkAddCmd(2); }) << ":SENSe:EMI:SIGNALL3:MARKer:ADD";
    // This query takes the number as it goes out: 3 stays 3, whereas the mark add above turns
    // index 2 into 3. That puts the 0 of the next row below the range, and the whole text is
    // empty.
    QTest::newRow("SIGNALList3 query")
        << Builder([] { return scpiEmiSignalListQueryCmd(0x504c, 3); })
        << ":SENSe:EMI:SIGNALList3:MARKer:X?";
    QTest::newRow("signal query 0 is empty")
        << Builder([] { return scpiEmiSignalListQueryCmd(0x504c, 0); }) << "";
    QTest::newRow("meter detector") << Builder([] { return scpiEmiMeterDetectorCmd("QP", 1); })
                                    << ":SENSe:EMI:METer2:DETect QP";
    QTest::newRow("measure detector on")
        << Builder([] { return scpiEmiMeasureDetectorOnCmd("ON", 0); })
        << ":SENSe:EMI:MEASure:DET1:ON ON";
    QTest::newRow("antenna gain ANT2") << Builder([] { return scpiEmiAntennaGainCmd(1, "3.5"); })
                                       << ":SENSe:EMI:MEASure:ANT2:GAIN 3.5";
    QTest::newRow("antenna gain clear unnumbered")
        << Builder(scpiEmiAntennaGainClearCmd) << ":SENSe:EMI:MEASure:ANTennae:GAIN:CLEar";

    // Keyword lists.
    QTest::newRow("measure signal") << Builder([] { return scpiEmiMeasureSignalCmd(2); })
                                    << ":SENSe:EMI:MEASure:SIGNal MarkerSignal";
    // Index 2 is the last keyword. One past it gives no command at all, so a caller never gets a
    // command that lacks its argument.
    QTest::newRow("measure signal out of list")
        << Builder([] { return scpiEmiMeasureSignalCmd(3); }) << "";
    QTest::newRow("sort column") << Builder([] {
        return scpiEmiSignalListSortCmd(EMISignalSortVariant(7u));
    }) << ":SENSe:EMI:SIGNALList:SORT MeasTime";
    // The same edge for the sort columns: 7 is still in the list, 8 is not.
    QTest::newRow("sort column out of list")
        << Builder([] { return scpiEmiSignalListSortCmd(EMISignalSortVariant(8u)); }) << "";
    QTest::newRow("sequence DESC")
        << Builder([] { return scpiEmiSignalListSequenceCmd(SortVariant(1)); })
        << ":SENSe:EMI:SIGNALList:SEQuence DESC";
    // The label "Scan & Search" is turned into the keyword ScanSearch. It is matched with its
    // letter case, so the lower-case label in the next row finds no keyword and gives an empty
    // text.
    QTest::newRow("measure sequence")
        << Builder([] { return scpiEmiMeasureSequenceCmd("Scan & Search"); })
        << ":SENSe:EMI:MEASure:SEQuence ScanSearch";
    QTest::newRow("measure sequence letter case counts")
        << Builder([] { return scpiEmiMeasureSequenceCmd("scan & search"); }) << "";
}

void TestScpiCommandBuilder::builders()
{
    QFETCH(Builder, builder);
    QFETCH(QString, text);
    QCOMPARE(builder(), text);
}

void TestScpiCommandBuilder::insertIndex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("result");
    // The matching node is replaced as a whole by the matched part and the number. SIGNALL matches
    // the start of SIGNALList, so the remaining "ist" is dropped and SIGNALL3 is left.
    QTest::newRow("signal list") << ":SENSe:EMI:SIGNALList:MARKer:ADD"
                                 << "SIGNALL" << 3 << ":SENSe:EMI:SIGNALL3:MARKer:ADD";
    QTest::newRow("every matching node")
        << ":TRACe:X:TRACe" << scpiTraceNodePattern << 2 << ":TRAC2:X:TRAC2";
    // Nodes are cut at colons only, which makes "MODE TRACe" a single node. It matches because of
    // its argument and becomes TRAC1, so MODE is gone too. An argument that could match the
    // pattern must be appended after the numbering.
    QTest::newRow("argument searched too")
        << ":TRACe:MODE TRACe" << scpiTraceNodePattern << 1 << ":TRAC1:TRAC1";
    // The double colon encloses an empty node. It is left out, and one colon remains.
    QTest::newRow("empty node dropped")
        << ":CALCulate::MARKer:X" << scpiMarkerNodePattern << 5 << ":CALCulate:MARK5:X";
    // The number is written as given, sign included; its range is not checked.
    QTest::newRow("negative number")
        << ":TRACe:MODE" << scpiTraceNodePattern << -1 << ":TRAC-1:MODE";
    // Empty text does not stay empty: a single colon comes back.
    QTest::newRow("empty text") << "" << scpiTraceNodePattern << 1 << ":";
}

void TestScpiCommandBuilder::insertIndex()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(int, number);
    QFETCH(QString, result);
    QCOMPARE(insertScpiIndex(text, pattern, number), result);
}

void TestScpiCommandBuilder::commandWithIndex_data()
{
    // Both functions get the same code, pattern and number. Their results agree in all of these
    // rows; profileTextWithArgument() has the case where they differ.
    QTest::addColumn<quint64>("code");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("withIndex");
    QTest::addColumn<QString>("setWithIndex");
    QTest::newRow("trace points") << quint64(0x1904) << scpiTraceNodePattern << 2
                                  << ":TRAC2:POINts?"
                                  << ":TRAC2:POINts?";
    // This pattern keeps the long form and gives SIGNALList5, unlike the bare SIGNALL in
    // insertIndex_data().
    QTest::newRow("signal list peak")
        << quint64(0x5022) << scpiSignalListNodePattern << 5 << ":SENSe:EMI:SIGNALList5:PEAK:VALue?"
        << ":SENSe:EMI:SIGNALList5:PEAK:VALue?";
    // An unknown code gives an empty text, not the lone colon that insertScpiIndex() returns for
    // empty input.
    QTest::newRow("unknown code") << quint64(0x100b) << scpiTraceNodePattern << 1 << ""
                                  << "";
    // Unlike insertScpiIndex, what precedes the match in its node stays.
    QTest::newRow("text before the match kept")
        << quint64(0x1d0a) << "ARK" << 2 << ":CALCulate:MARK2:X?"
        << ":CALCulate:MARK2:X?";
}

void TestScpiCommandBuilder::commandWithIndex()
{
    QFETCH(quint64, code);
    QFETCH(QString, pattern);
    QFETCH(int, number);
    QFETCH(QString, withIndex);
    QFETCH(QString, setWithIndex);
    QCOMPARE(scpiCommandWithIndex(code, pattern, number), withIndex);
    QCOMPARE(scpiSetCommandWithIndex(code, pattern, number), setWithIndex);
}

void TestScpiCommandBuilder::invalidPattern()
{
    // The group in "TRAC(" is never closed, so the pattern cannot be used: a warning is logged and
    // the text comes back without a number. ignoreMessage() covers one message and fails the test
    // if that message does not come, hence one before each call.
    QTest::ignoreMessage(QtWarningMsg, "Invalid regular expression: \"TRAC(\"");
    QCOMPARE(insertScpiIndex(QStringLiteral(":TRACe:MODE"), QStringLiteral("TRAC("), 1),
             QStringLiteral(":TRACe:MODE"));
    QTest::ignoreMessage(QtWarningMsg, "Invalid regular expression: \"TRAC(\"");
    QCOMPARE(scpiCommandWithIndex(0x1904, QStringLiteral("TRAC("), 1),
             QStringLiteral(":TRACe:POINts?"));
    QTest::ignoreMessage(QtWarningMsg, "Invalid regular expression: \"TRAC(\"");
    QCOMPARE(scpiSetCommandWithIndex(0x1904, QStringLiteral("TRAC("), 1),
             QStringLiteral(":TRACe:POINts?"));
}

// A profile text may carry its own argument; then the rest of the numbered
// node stays behind the number.
void TestScpiCommandBuilder::profileTextWithArgument()
{
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("ScpiCmd.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Default]\nSweepFinishFlag=:TRACe:READY? ALL\n");
    // Closing writes out the buffered bytes, so that loadScpiProfile() finds the complete file
    // when it reads it by path.
    file.close();
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, path);
    // Shows that the SweepFinishFlag key supplies the text of code 0x1903 and that the blank and
    // ALL are kept as part of it.
    QCOMPARE(scpiCommand(0x1903), QStringLiteral(":TRACe:READY? ALL"));

    QCOMPARE(scpiSetCommandWithIndex(0x1903, QLatin1String(scpiTraceNodePattern), 2),
             QStringLiteral(":TRAC2e:READY? ALL"));
    // The plain variant drops the "e" behind the match even with an argument in the text, and so
    // gives TRAC2.
    QCOMPARE(scpiCommandWithIndex(0x1903, QLatin1String(scpiTraceNodePattern), 2),
             QStringLiteral(":TRAC2:READY? ALL"));

    // The profile loaded above would otherwise stay in the shared catalogue for whatever runs
    // after this test.
    QVERIFY(loadShippedScpiProfile());
}

QTEST_MAIN(TestScpiCommandBuilder)
#include "tst_scpicommandbuilder.moc"
