#include "commandtable.h"
#include "instrumentstate.h"
#include "scpiparser.h"
#include "spectrumgenerator.h"

#include <QtTest>

// The instrument's side of the conversation without a transport: every row
// sends one program message to a freshly preset analyzer (7.5 GHz) and checks
// the answers of the queries in it, joined by ";" as the instrument sends them.
class TestCommandTable : public QObject
{
    Q_OBJECT

private slots:
    void conversation_data();
    void conversation();
    void unknownCommandsAnswerNothingAndQueueAnError();
    void profileTextsAreAnswered();
    void sweepFinishedFlagAndProgress();

private:
    QString run(CommandTable &table, const QString &line)
    {
        QStringList replies;
        for (const ScpiCommand &command : ScpiParser::parseLine(line)) {
            const CommandTable::Outcome outcome = table.execute(command);
            if (outcome.hasReply)
                replies << QString::fromUtf8(outcome.reply);
        }
        return replies.join(QLatin1Char(';'));
    }
};

void TestCommandTable::conversation_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    const QString range = QStringLiteral(";:FREQ:CENT?;SPAN?;STAR?;STOP?");
    QTest::newRow("preset is full span") << range.mid(1) << "3750000000;7500000000;0;7500000000";
    QTest::newRow("centre keeps span")
        << ":FREQ:SPAN 1 GHz;CENT 2 GHz" + range << "2000000000;1000000000;1500000000;2500000000";
    QTest::newRow("centre near the top narrows the span")
        << ":FREQ:SPAN 1 GHz;CENT 7.4 GHz" + range << "7400000000;200000000;7300000000;7500000000";
    QTest::newRow("span keeps centre")
        << ":FREQ:CENT 1GHz;SPAN 100MHz" + range << "1000000000;100000000;950000000;1050000000";
    QTest::newRow("span too wide for the centre moves it")
        << ":FREQ:CENT 100MHz;SPAN 1GHz" + range << "500000000;1000000000;0;1000000000";
    QTest::newRow("start keeps stop")
        << ":FREQ:STAR 1e9" + range << "4250000000;6500000000;1000000000;7500000000";
    QTest::newRow("stop below start drags start")
        << ":FREQ:STAR 2e9;STOP 1e9" + range << "1000000000;0;1000000000;1000000000";
    QTest::newRow("stop probe clamps to the maximum")
        << ":SENSe:FREQuency:STOP 100000000000.0;:SENSe:FREQuency:STOP?"
        << "7500000000";
    QTest::newRow("zero and previous span")
        << ":FREQ:SPAN 20MHz;SPAN:ZERO;:FREQ:SPAN?;:FREQ:SPAN:PREV;:FREQ:SPAN?"
        << "0;20000000";
    QTest::newRow("full span") << ":FREQ:SPAN 1MHz;SPAN:FULL;:FREQ:SPAN?"
                               << "7500000000";
    QTest::newRow("MIN and MAX") << ":FREQ:STOP MIN;:FREQ:STOP?;:FREQ:STOP MAX;:FREQ:STOP?"
                                 << "0;7500000000";
    QTest::newRow("RBW probe clamps to the maximum")
        << ":SENSe:BANDwidth:RESolution 1000000000000.0;:SENSe:BANDwidth:RESolution?"
        << "10000000";
    QTest::newRow("RBW rounds to the 1-3-10 steps") << ":BWID 2.5kHz;:BWID?;:BWID:AUTO?"
                                                    << "3000;0";
    QTest::newRow("auto RBW follows the span") << ":FREQ:SPAN 1MHz;:BAND:RES?;:BAND:VID?"
                                               << "10000;10000";
    QTest::newRow("sweep time in ms")
        << ":SWE:TIME 25ms;:SWE:TIME?;:SWE:TIME 2;:SWE:TIME?;:SWE:TIME 1.5 s;:SWE:TIME?"
        << "25;2;1500";
    QTest::newRow("coupling switches take Auto and Man")
        << ":SENSe:BWIDth:RESolution:AUTO Man;:BWID:AUTO?;:SENSe:BWIDth:VIDeo:AUTO Man;"
           ":BWID:VID:AUTO?;:SENSe:SWEep:TIME:AUTO Auto;:SWE:TIME:AUTO?;:BWID:AUTO Auto;:BWID:AUTO?"
        << "0;0;1;1";
    QTest::newRow("sweep time with six decimals and its unit joined")
        << ":SENSe:SWEep:TIME 25.003000ms;:SWE:TIME?"
        << "25.003";
    QTest::newRow("sweep points") << ":SWE:POIN 401;:SWE:POIN?"
                                  << "401";
    QTest::newRow("huge counts clamp to the maximum")
        << ":SWE:POIN 1e300;:SWE:POIN?;:CALC:MARK2:TRAC 1e300;:CALC:MARK2:TRAC?"
        << "10001;5";
    QTest::newRow("delta marker stays within the span")
        << ":FREQ:SPAN 1MHz;:CALC:MARK:DELT:X -1e18;:CALC:MARK:DELT:X?"
        << "-1000000";
    QTest::newRow("event header has no query form")
        << ":FREQ:SPAN 1MHz;:FREQ:SPAN:FULL?;:FREQ:SPAN?;*RST?;:FREQ:SPAN?;:SYST:ERR?;:SYST:ERR?"
        << "1000000;1000000;-113,\"Undefined header\";-113,\"Undefined header\"";
    QTest::newRow("reference level and auto attenuation")
        << ":DISP:WIN:TRAC:Y:RLEV 12 dBm;:DISP:WIN:TRAC:Y:SCAL:RLEV?;:POW:ATT?;:POW:ATT:AUTO?"
        << "12;25;1";
    QTest::newRow("manual attenuation") << ":POW:ATT 30;:POW:ATT?;:POW:ATT:AUTO?"
                                        << "30;0";
    QTest::newRow("continuous sweep") << ":INIT:CONT OFF;:INIT:CONT?;:INIT:CONT 1;:INIT:CONT?"
                                      << "0;1";
    QTest::newRow("system mode") << ":SYSTem:MODE?;:SYST:MODE emi;:SYSTem:MODE?"
                                 << "Spectrum;EMI";
    QTest::newRow("identity") << "*IDN?"
                              << "SimInstruments,SA-SIM,000001,1.0.0";
    QTest::newRow("trace mode keywords") << ":TRAC2:MODE MAXH;:TRAC2:MODE?;:TRAC1:MODE?"
                                         << "MAXHold;WRITe";
    QTest::newRow("detector keywords") << ":TRAC3:DET:FUNC rms;:TRAC3:DETector:FUNCtion?"
                                       << "RMS";
    QTest::newRow("marker") << ":CALC:MARK2:X 1e9;:CALC:MARK2:MODE?;:CALC:MARK2:X?;"
                               ":CALC:MARK1:MODE?;:CALC:MARK2:TRAC?"
                            << "NORMal;1000000000;OFF;1";
    QTest::newRow("stored catalogue setting")
        << ":SENS:FREQ:REF?;:SENSe:FREQuency:REFerence EXT;:FREQ:REF?"
        << "INT;EXT";
    QTest::newRow("axis spacing keywords") << ":DISP:WIN:X:SPAC?;:DISP:WIN:Y:SPAC?"
                                           << "LINear;LOGarithmic";
    QTest::newRow("frequency reference from a switch value")
        << ":FREQ:REF 0;:FREQ:REF?;:FREQ:REF 1;:FREQ:REF?;:FREQ:REF EXTernal;:FREQ:REF?"
        << "EXT;INT;EXT";
    QTest::newRow("axis spacing from a switch value")
        << ":DISP:WIN:X:SPAC 0;:DISP:WIN:X:SPAC?;:DISP:WIN:Y:SPAC 1;:DISP:WIN:Y:SPAC?;"
           ":DISP:WIN:Y:SPAC LOG;:DISP:WIN:Y:SPAC?"
        << "LOGarithmic;LINear;LOGarithmic";
    QTest::newRow("power unit by its ASCII name, answered by its display name")
        << ":UNIT:POW?;:UNIT:POW DBUV;:UNIT:POW?;:UNIT:POW DBUV/M;:UNIT:POW?;:UNIT:POW W;:UNIT:POW?"
        << QString::fromUtf8("dBm;dB\u00b5V;dB\u00b5V/m;W");
    QTest::newRow("unknown power unit is refused")
        << ":UNIT:POW DBXV;:UNIT:POW?;:SYST:ERR?"
        << "dBm;-224,\"Illegal parameter value\"";
    QTest::newRow("reference level in the current unit")
        << ":UNIT:POW DBUV;:DISP:WIN:TRAC:Y:RLEV 97.00 dBuV;:DISP:WIN:TRAC:Y:RLEV?;"
           ":UNIT:POW DBM;:DISP:WIN:TRAC:Y:RLEV?;:UNIT:POW DBMV;:DISP:WIN:TRAC:Y:RLEV 27;"
           ":UNIT:POW DBM;:DISP:WIN:TRAC:Y:RLEV?"
        << "97;-10;-20";
    QTest::newRow("reference level in power and voltage")
        << ":DISP:WIN:TRAC:Y:RLEV 1.00 mW;:DISP:WIN:TRAC:Y:RLEV?;:UNIT:POW W;"
           ":DISP:WIN:TRAC:Y:RLEV?;:UNIT:POW V;:DISP:WIN:TRAC:Y:RLEV 22.360680 mV;"
           ":UNIT:POW DBM;:DISP:WIN:TRAC:Y:RLEV?"
        << "0;0.001;-20";
    QTest::newRow("EMI segments: three, then none")
        << ":SENS:EMI:SCAN:SEGM1:FREQ:STAR?;:SENS:EMI:SCAN:SEGM3:FREQ:STOP?;"
           ":SENS:EMI:SCAN:SEGMent4:FREQuency:STARt?"
        << "9000;1000000000";
    const QString suffixError = QStringLiteral("-114,\"Header suffix out of range\"");
    QTest::newRow("trace beyond the count neither acts nor answers")
        << ":TRAC9:MODE MAXH;:TRAC9:MODE?;:TRAC5:MODE?;:SYST:ERR?;:SYST:ERR?;:SYST:ERR?"
        << "BLANk;" + suffixError + ";" + suffixError + ";0,\"No error\"";
    QTest::newRow("trace data beyond the count, either node")
        << ":TRACe:DATA6?;:TRAC6:DATA?;:TRAC0:DATA?;:SYST:ERR?;:SYST:ERR?;:SYST:ERR?"
        << suffixError + ";" + suffixError + ";" + suffixError;
    QTest::newRow("marker beyond the count neither acts nor answers")
        << ":CALC:MARK99:X 1e9;:CALC:MARK99:MODE?;:CALC:MARK8:MODE?;:CALC:MARK9:MAX;"
           ":CALC:MARK8:X?;:SYST:ERR?;:SYST:ERR?;:SYST:ERR?;:SYST:ERR?"
        << "OFF;0;" + suffixError + ";" + suffixError + ";" + suffixError + ";0,\"No error\"";
    QTest::newRow("peak excursion of a trace beyond the count")
        << ":CALC:TRAC7:PEAK:EXC 20;:CALC:TRAC5:PEAK:EXC?;:SYST:ERR?"
        << "6;" + suffixError;
    QTest::newRow("segment beyond the count")
        << ":SENS:EMI:SCAN:SEGM4:FREQ:STAR 1e6;:SENS:EMI:SCAN:SEGM4:FREQ:STAR?;:SYST:ERR?;"
           ":SYST:ERR?"
        << suffixError + ";" + suffixError;
    QTest::newRow("carrier frequency with unit")
        << ":SENS:DEM:AM:FREQ 100000000000.0;:SENSe:DEMod:AM:CARrier:FREQuency?"
        << "7500000000 Hz";
    QTest::newRow("reset") << ":FREQ:SPAN 1MHz;*RST;:FREQ:SPAN?"
                           << "7500000000";
}

void TestCommandTable::conversation()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    QCOMPARE(run(table, line), expected);
}

void TestCommandTable::unknownCommandsAnswerNothingAndQueueAnError()
{
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("x"));
    QCOMPARE(run(table, ":NOSuch:COMMand?"), QString());
    QCOMPARE(run(table, ":FREQ:CENT banana"), QString());
    QCOMPARE(run(table, ":SYST:ERR?;:SYST:ERR?;:SYST:ERR?"),
             QStringLiteral("-113,\"Undefined header\";-104,\"Data type error\";0,\"No error\""));
    QCOMPARE(run(table, ":FREQ:CENT?"), QStringLiteral("3750000000"));
}

void TestCommandTable::profileTextsAreAnswered()
{
    // The texts of config/ScpiCmd.ini as the application sends them.
    QSettings ini(QStringLiteral(TESTS_SOURCE_DIR "/../config/ScpiCmd.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Default"));
    const QStringList keys = {"FreqCenter",  "FreqStart",       "FreqStop", "Span",     "RefLevel",
                              "Attenuation", "AttenuationAuto", "RBW",      "SweepTime"};
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("x"));
    for (const QString &key : keys) {
        const QString text = ini.value(key).toString();
        QVERIFY2(!text.isEmpty(), qPrintable(key));
        const QString reply = run(table, text + QLatin1Char('?'));
        bool isNumber = false;
        reply.toDouble(&isNumber);
        QVERIFY2(isNumber, qPrintable(key + ": " + reply));
        run(table, text + QLatin1Char(' ') + reply); // writing back what was read changes nothing
        QCOMPARE(run(table, text + QLatin1Char('?')), reply);
    }
    const QString cmdOne = ini.value(QStringLiteral("TraceData/CmdOne")).toString();
    QString cmdTwo = ini.value(QStringLiteral("TraceData/CmdTwo")).toString();
    // The application writes the trace number after the short form of the node.
    cmdTwo.replace(QStringLiteral("TRACe"), QStringLiteral("TRAC1"));
    for (const QString &query : {cmdOne + QStringLiteral("1?"), cmdTwo}) {
        const QString reply = run(table, query);
        QVERIFY2(reply.startsWith(QLatin1String("#90")), qPrintable(query));
    }
    QVERIFY(!ini.value(QStringLiteral("SweepFinishFlag")).toString().isEmpty());
    const QString flag = run(table, ini.value(QStringLiteral("SweepFinishFlag")).toString());
    QVERIFY2(flag == QLatin1String("0") || flag == QLatin1String("1"), qPrintable(flag));
}

void TestCommandTable::sweepFinishedFlagAndProgress()
{
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("x"));
    run(table, ":SWE:TIME 300ms;:SWE:POIN 1001;:INIT:CONT OFF");
    QCOMPARE(run(table, ":TRAC:READY?"), QStringLiteral("0"));
    const int early = run(table, ":TRAC1:POIN?").toInt();
    QVERIFY2(early < 1000, qPrintable(QString::number(early)));
    QTRY_COMPARE_WITH_TIMEOUT(run(table, ":TRAC1:POIN?"), QStringLiteral("1000"), 5000);
    QCOMPARE(run(table, ":TRAC:READY?"), QStringLiteral("1"));
    QCOMPARE(run(table, ":TRAC:READY?"), QStringLiteral("0")); // reported once per sweep
    run(table, ":INIT");
    QVERIFY(run(table, ":TRAC1:POIN?").toInt() < 1000);
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
