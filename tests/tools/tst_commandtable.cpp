/*
 * Drives the simulator's command table directly with SCPI text and compares the text that comes
 * back, so no link or window is involved. Most slots take rows of text sent and text expected;
 * run() parses each message, executes its commands on one table and joins the answers.
 * conversation() builds a fresh instrument for each row, so settings and queued errors carry over
 * between the messages of a row but not between rows, and statusReporting() borrows that body for
 * its own rows. The later slots check what fixed text cannot: agreement with the application's
 * catalogue and profile, sweep progress over time, the demodulated waveform and held meter
 * readings.
 */
#include "cataloguecommands.h"
#include "commandtable.h"
#include "instrumentstate.h"
#include "scpierrors.h"
#include "scpiparser.h"
#include "spectrumgenerator.h"
#include "statusregisters.h"

#include "link/scpi/scpicatalogue.h"
#include "support/shippedscpiprofile.h"

#include <QtTest>

#include <cmath>

// The instrument's side of the conversation without a transport: every row
// sends program messages (one per "\n") to a freshly preset analyzer (7.5 GHz)
// and checks the answers of the queries, joined by ";" within a message as the
// instrument sends them and by "\n" between messages that answer.
class TestCommandTable : public QObject
{
    Q_OBJECT

private slots:
    void conversation_data();
    void conversation();
    void statusReporting_data();
    void statusReporting();
    void errorTexts_data();
    void errorTexts();
    void unknownCommandsAnswerNothingAndQueueAnError();
    void catalogueFormsMatchTheApplication();
    void profileTextsAreAnswered();
    void sweepFinishedFlagAndProgress();
    void demodWaveformFollowsTheType_data();
    void demodWaveformFollowsTheType();
    void meterSingleHoldsItsReading_data();
    void meterSingleHoldsItsReading();

private:
    // The table is taken by reference, so what one call sets or queues as an error is still there
    // for the next. The result holds answers alone: a message that answers nothing adds no empty
    // line, which is why rows with four messages can expect a single line.
    QString run(CommandTable &table, const QString &messages)
    {
        QStringList lines;
        for (const QString &line : messages.split(QLatin1Char('\n'))) {
            QStringList replies;
            // One message is parsed as a unit, so a header without a leading colon continues the
            // path before it: in ":FREQ:CENT 1GHz;SPAN 100MHz" the second command reaches
            // :FREQ:SPAN.
            for (const ScpiCommand &command : ScpiParser::parseLine(line)) {
                const CommandTable::Outcome outcome = table.execute(command);
                // Collected before the error check below, so answers given ahead of an error
                // survive it: "*OPC?;:FREQ:CENT banana;*OPC?" yields "1". The break leaves just
                // this message; the next line is still run.
                if (outcome.hasReply)
                    replies << QString::fromUtf8(outcome.reply);
                if (outcome.commandError)
                    break; // the rest of the message is discarded
            }
            if (!replies.isEmpty())
                lines << replies.join(QLatin1Char(';'));
        }
        return lines.join(QLatin1Char('\n'));
    }
};

void TestCommandTable::conversation_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    // Begins with ";" so that it can be appended to a row's message, and with ":" after it so that
    // it starts from the root whatever path came before. A row that sends nothing else drops the
    // ";" with mid(1). The answers come as centre, span, start, stop.
    const QString range = QStringLiteral(";:FREQ:CENT?;SPAN?;STAR?;STOP?");
    // The centre of the full span is 7.5 GHz / 2 = 3.75 GHz.
    QTest::newRow("preset is full span") << range.mid(1) << "3750000000;7500000000;0;7500000000";
    QTest::newRow("centre keeps span")
        << ":FREQ:SPAN 1 GHz;CENT 2 GHz" + range << "2000000000;1000000000;1500000000;2500000000";
    // The value set last wins: 7.4 GHz leaves 100 MHz up to the limit, so the span shrinks from 1
    // GHz to 2 x 100 MHz = 200 MHz and the centre stays as asked.
    QTest::newRow("centre near the top narrows the span")
        << ":FREQ:SPAN 1 GHz;CENT 7.4 GHz" + range << "7400000000;200000000;7300000000;7500000000";
    QTest::newRow("span keeps centre")
        << ":FREQ:CENT 1GHz;SPAN 100MHz" + range << "1000000000;100000000;950000000;1050000000";
    // The other way round the span wins. 1 GHz around 100 MHz would start at -400 MHz, so the
    // start is held at 0 and the centre moves to 500 MHz.
    QTest::newRow("span too wide for the centre moves it")
        << ":FREQ:CENT 100MHz;SPAN 1GHz" + range << "500000000;1000000000;0;1000000000";
    // With the stop kept at 7.5 GHz the span becomes 6.5 GHz and the centre (1 + 7.5) / 2 = 4.25
    // GHz.
    QTest::newRow("start keeps stop")
        << ":FREQ:STAR 1e9" + range << "4250000000;6500000000;1000000000;7500000000";
    // A stop below the start must not give a negative span: the start follows down to 1 GHz,
    // leaving a span of 0.
    QTest::newRow("stop below start drags start")
        << ":FREQ:STAR 2e9;STOP 1e9" + range << "1000000000;0;1000000000;1000000000";
    // Asking for far too much and reading back is a way to learn the instrument's limit, so the
    // setting has to be clamped rather than refused.
    QTest::newRow("stop probe clamps to the maximum")
        << ":SENSe:FREQuency:STOP 100000000000.0;:SENSe:FREQuency:STOP?"
        << "7500000000";
    // Zero span has to remember the span it replaces, or :SPAN:PREV would have nothing to return
    // to.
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
    // 2.5 kHz lies between the steps 1 kHz and 3 kHz and goes to 3 kHz. Setting a bandwidth by
    // hand also switches its coupling off, hence the 0.
    QTest::newRow("RBW rounds to the 1-3-10 steps") << ":BWID 2.5kHz;:BWID?;:BWID:AUTO?"
                                                    << "3000;0";
    // The video bandwidth is left coupled too, so a change of span alone moves both readings.
    QTest::newRow("auto RBW follows the span") << ":FREQ:SPAN 1MHz;:BAND:RES?;:BAND:VID?"
                                               << "10000;10000";
    // A number without a unit is in milliseconds: "2" reads back as 2, while 1.5 s becomes 1500.
    QTest::newRow("sweep time in ms")
        << ":SWE:TIME 25ms;:SWE:TIME?;:SWE:TIME 2;:SWE:TIME?;:SWE:TIME 1.5 s;:SWE:TIME?"
        << "25;2;1500";
    // The switches accept the words Auto and Man but answer 1 and 0. Short and long header forms
    // address the same switch, so a value set through :SENSe:BWIDth:RESolution:AUTO is read
    // through :BWID:AUTO.
    QTest::newRow("coupling switches take Auto and Man")
        << ":SENSe:BWIDth:RESolution:AUTO Man;:BWID:AUTO?;:SENSe:BWIDth:VIDeo:AUTO Man;"
           ":BWID:VID:AUTO?;:SENSe:SWEep:TIME:AUTO Auto;:SWE:TIME:AUTO?;:BWID:AUTO Auto;:BWID:AUTO?"
        << "0;0;1;1";
    // The unit follows the number without a space, and the trailing zeros are not repeated in the
    // answer.
    QTest::newRow("sweep time with six decimals and its unit joined")
        << ":SENSe:SWEep:TIME 25.003000ms;:SWE:TIME?"
        << "25.003";
    QTest::newRow("sweep points") << ":SWE:POIN 401;:SWE:POIN?"
                                  << "401";
    // 1e300 fits no integer type, and converting it to one is undefined in C++, so the limit has
    // to be applied while the value is still a floating-point number.
    QTest::newRow("huge counts clamp to the maximum")
        << ":SWE:POIN 1e300;:SWE:POIN?;:CALC:MARK2:TRAC 1e300;:CALC:MARK2:TRAC?"
        << "10001;5";
    // The offset is limited to one span in either direction, here 1 MHz, so -1e18 ends at
    // -1000000.
    QTest::newRow("delta marker stays within the span")
        << ":FREQ:SPAN 1MHz;:CALC:MARK:DELT:X -1e18;:CALC:MARK:DELT:X?"
        << "-1000000";
    // Queries of event commands must not run the event: the span is still 1 MHz after both
    // :SPAN:FULL? and *RST?. Each stands in a message of its own because the undefined header
    // discards whatever follows it.
    QTest::newRow("event header has no query form")
        << ":FREQ:SPAN 1MHz;:FREQ:SPAN:FULL?\n:FREQ:SPAN?\n*RST?\n:FREQ:SPAN?;:SYST:ERR?;:SYST:ERR?"
        << "1000000\n1000000;-113,\"Undefined header\";-113,\"Undefined header\"";
    // Automatic attenuation follows the reference level; for 12 dBm it arrives at 25 dB without
    // being set.
    QTest::newRow("reference level and auto attenuation")
        << ":DISP:WIN:TRAC:Y:RLEV 12 dBm;:DISP:WIN:TRAC:Y:SCAL:RLEV?;:POW:ATT?;:POW:ATT:AUTO?"
        << "12;25;1";
    // Setting the attenuation by hand also ends the automatic choice.
    QTest::newRow("manual attenuation") << ":POW:ATT 30;:POW:ATT?;:POW:ATT:AUTO?"
                                        << "30;0";
    QTest::newRow("continuous sweep") << ":INIT:CONT OFF;:INIT:CONT?;:INIT:CONT 1;:INIT:CONT?"
                                      << "0;1";
    QTest::newRow("system mode") << ":SYSTem:MODE?;:SYST:MODE emi;:SYSTem:MODE?"
                                 << "Spectrum;EMI";
    QTest::newRow("identity") << "*IDN?"
                              << "SimInstruments,SA-SIM,000001,1.0.0";
    // Short keywords in a command are answered in the mixed-case form MAXHold. Trace 1 still reads
    // WRITe, so the mode is kept per trace.
    QTest::newRow("trace mode keywords") << ":TRAC2:MODE MAXH;:TRAC2:MODE?;:TRAC1:MODE?"
                                         << "MAXHold;WRITe";
    QTest::newRow("detector keywords") << ":TRAC3:DET:FUNC rms;:TRAC3:DETector:FUNCtion?"
                                       << "RMS";
    // Placing a marker switches it on: marker 2 reads NORMal although no mode was sent, while
    // marker 1 stays OFF.
    QTest::newRow("marker") << ":CALC:MARK2:X 1e9;:CALC:MARK2:MODE?;:CALC:MARK2:X?;"
                               ":CALC:MARK1:MODE?;:CALC:MARK2:TRAC?"
                            << "NORMal;1000000000;OFF;1";
    // The three spellings, with SENS, with SENSe and without that node, must reach the same stored
    // value.
    QTest::newRow("stored catalogue setting")
        << ":SENS:FREQ:REF?;:SENSe:FREQuency:REFerence EXT;:FREQ:REF?"
        << "INT;EXT";
    QTest::newRow("axis spacing keywords") << ":DISP:WIN:X:SPAC?;:DISP:WIN:Y:SPAC?"
                                           << "LINear;LOGarithmic";
    // The switch values run against the usual reading of off and on: 0 selects the external
    // reference and 1 the internal one.
    QTest::newRow("frequency reference from a switch value")
        << ":FREQ:REF 0;:FREQ:REF?;:FREQ:REF 1;:FREQ:REF?;:FREQ:REF EXTernal;:FREQ:REF?"
        << "EXT;INT;EXT";
    // Here too the numbers need care: 0 means logarithmic and 1 linear, on both axes.
    QTest::newRow("axis spacing from a switch value")
        << ":DISP:WIN:X:SPAC 0;:DISP:WIN:X:SPAC?;:DISP:WIN:Y:SPAC 1;:DISP:WIN:Y:SPAC?;"
           ":DISP:WIN:Y:SPAC LOG;:DISP:WIN:Y:SPAC?"
        << "LOGarithmic;LINear;LOGarithmic";
    // The slash in DBUV/M belongs to the unit's name and must not end the parameter. Lower case is
    // accepted and answered in upper case.
    QTest::newRow("power unit by its ASCII name, answered by that name")
        << ":UNIT:POW?;:UNIT:POW DBUV;:UNIT:POW?;:UNIT:POW DBUV/M;:UNIT:POW?;:UNIT:POW "
           "W;:UNIT:POW?;"
           ":UNIT:POW dbua;:UNIT:POW?"
        << "DBM;DBUV;DBUV/M;W;DBUA";
    // A refused value leaves the old unit in place. The error is an execution error, so the
    // queries after it in the same message still run.
    QTest::newRow("unknown power unit is refused") << ":UNIT:POW DBXV;:UNIT:POW?;:SYST:ERR?"
                                                   << "DBM;-224,\"Illegal parameter value\"";
    // The level is kept as a power and converted for each unit. In 50 ohms 0 dBm is about 107 dBuV
    // or 47 dBmV, so 97 dBuV reads as -10 dBm and 27 dBmV as -20 dBm.
    QTest::newRow("reference level in the current unit")
        << ":UNIT:POW DBUV;:DISP:WIN:TRAC:Y:RLEV 97.00 dBuV;:DISP:WIN:TRAC:Y:RLEV?;"
           ":UNIT:POW DBM;:DISP:WIN:TRAC:Y:RLEV?;:UNIT:POW DBMV;:DISP:WIN:TRAC:Y:RLEV 27;"
           ":UNIT:POW DBM;:DISP:WIN:TRAC:Y:RLEV?"
        << "97;-10;-20";
    // 1 mW is 0 dBm, or 0.001 in watts. 22.36068 mV across 50 ohms gives 0.0005 / 50 = 0.00001 W,
    // which is -20 dBm.
    QTest::newRow("reference level in power and voltage")
        << ":DISP:WIN:TRAC:Y:RLEV 1.00 mW;:DISP:WIN:TRAC:Y:RLEV?;:UNIT:POW W;"
           ":DISP:WIN:TRAC:Y:RLEV?;:UNIT:POW V;:DISP:WIN:TRAC:Y:RLEV 22.360680 mV;"
           ":UNIT:POW DBM;:DISP:WIN:TRAC:Y:RLEV?"
        << "0;0.001;-20";
    // An entry not in use answers NONE and queues nothing, as the closing error query shows; it
    // differs from an entry beyond the table, which is an error.
    QTest::newRow("EMI segments: three, then unused entries up to 100")
        << ":SENS:EMI:SCAN:SEGM1:FREQ:STAR?;:SENS:EMI:SCAN:SEGM3:FREQ:STOP?;"
           ":SENS:EMI:SCAN:SEGMent4:FREQuency:STARt?;:SENS:EMI:SCAN:SEGM100:FREQ:STOP?;"
           ":SYST:ERR?"
        << "9000;1000000000;NONE;NONE;0,\"No error\"";
    // 3 and 0 are refused and the 4 stays, with one error each. "fine" is not a number at all:
    // that is a command error, which drops the rest of its message, so the query that shows the
    // kept 4 is sent on a new line.
    QTest::newRow("EMI segment RBW step: one of the factors 1, 2 and 4")
        << ":SENS:EMI:SCAN:SEGM2:BAND:STEP?;:SENS:EMI:SCAN:SEGM2:BAND:STEP 4;"
           ":SENS:EMI:SCAN:SEGM2:BAND:STEP?;:SENS:EMI:SCAN:SEGM2:BAND:STEP 3;"
           ":SENS:EMI:SCAN:SEGM2:BAND:STEP 0;:SENS:EMI:SCAN:SEGM2:BAND:STEP?;"
           ":SYST:ERR?;:SYST:ERR?;:SYST:ERR?\n"
           ":SENS:EMI:SCAN:SEGM2:BAND:STEP fine\n:SENS:EMI:SCAN:SEGM2:BAND:STEP?;:SYST:ERR?"
        << "1;4;4;-224,\"Illegal parameter value\";-224,\"Illegal parameter value\";"
           "0,\"No error\"\n4;-104,\"Data type error\"";
    const QString outOfRange = QStringLiteral("-222,\"Data out of range\"");
    // Fractions of a hertz are kept, as 30000.25 shows. 9e12 is clamped to 7.5 GHz and reported;
    // the settings before it queue nothing.
    QTest::newRow("EMI meter frequency in Hz, within the range")
        << ":SENS:EMI:FREQ:MET?;:SENSe:EMI:FREQuency:METer 250 MHz;:SENS:EMI:FREQ:MET?;"
           ":SENS:EMI:FREQ:MET 30000.25;:SENS:EMI:FREQ:MET?;:SENS:EMI:FREQ:MET 9e12;"
           ":SENS:EMI:FREQ:MET?;:SYST:ERR?"
        << "165000000;250000000;30000.25;7500000000;" + outOfRange;
    // Values beyond either end are set to that end and also reported: 5 s becomes 1000 ms and 100
    // us, which is 0.1 ms, becomes 1. The third error query shows that there were two errors, not
    // more.
    QTest::newRow("EMI meter dwell time in ms, 1 ms to 1 s")
        << ":SENS:EMI:MET:DWEL?;:SENSe:EMI:METer:DWELltime 25.000000ms;:SENS:EMI:MET:DWEL?;"
           ":SENS:EMI:MET:DWEL 7;:SENS:EMI:MET:DWEL?;:SENS:EMI:MET:DWEL 5.000000s;"
           ":SENS:EMI:MET:DWEL?;:SENS:EMI:MET:DWEL 100us;:SENS:EMI:MET:DWEL?;:SYST:ERR?;"
           ":SYST:ERR?;:SYST:ERR?"
        << "10;25;7;1000;1;" + outOfRange + ";" + outOfRange + ";0,\"No error\"";
    // Meter and scan keep separate states: the scan still reads CONT after the meter went to
    // SINGLE. A switch value of 1 counts as SINGLE, and an unknown word is refused.
    QTest::newRow("EMI meter and scan single states")
        << ":SENS:EMI:MET:SING:STAT?;:SENSe:EMI:METer:SINGle:STATe SINGLE;"
           ":SENS:EMI:MET:SING:STAT?;:SENS:EMI:SCAN:SING:STAT?;:SENS:EMI:SCAN:SING:STAT 1;"
           ":SENS:EMI:SCAN:SING:STAT?;:SENS:EMI:SCAN:SING:STAT CONT;:SENS:EMI:SCAN:SING:STAT?;"
           ":SENS:EMI:SCAN:SING:STAT HALF;:SYST:ERR?"
        << "CONT;SINGLE;CONT;SINGLE;CONT;-224,\"Illegal parameter value\"";
    // A value between two bandwidths is moved to the nearest without an error: 100 kHz becomes 120
    // kHz, and 4600, exactly midway between 200 and 9000, goes up. Values outside the list's ends,
    // 5 MHz and 1 Hz, take the end and queue -222 each.
    QTest::newRow("EMI meter bandwidth, one of the EMI bandwidths")
        << ":SENS:EMI:MET:BAND?;:SENSe:EMI:METer:BANDwidth 100 kHz;:SENS:EMI:MET:BAND?;"
           ":SENS:EMI:MET:BAND 4600;:SENS:EMI:MET:BAND?;:SENS:EMI:MET:BAND 5MHz;"
           ":SENS:EMI:MET:BAND?;:SENS:EMI:MET:BAND 1;:SENS:EMI:MET:BAND?;:SYST:ERR?;:SYST:ERR?"
        << "9000;120000;9000;1000000;200;" + outOfRange + ";" + outOfRange;
    QTest::newRow("EMI single count, 1 to 100000")
        << ":SENS:EMI:SCAN:SING:COUN?;:SENSe:EMI:SCAN:SINGle:COUNt 250;:SENS:EMI:SCAN:SING:COUN?;"
           ":SENS:EMI:SCAN:SING:COUN 0;:SENS:EMI:SCAN:SING:COUN?;"
           ":SENS:EMI:SCAN:SING:COUN 1e9;:SENS:EMI:SCAN:SING:COUN?;:SYST:ERR?;:SYST:ERR?"
        << "1;250;1;100000;" + outOfRange + ";" + outOfRange;
    // Segments keep their own times: segment 2 still reads the preset 5 ms after segment 1 was set
    // to 20. The 2 s for segment 3 exceed the limit, so it reads 1000 with an error.
    QTest::newRow("EMI segment dwell time in ms, short and long form")
        << ":SENS:EMI:SCAN:SEGM1:DWEL?;:SENSe:EMI:SCAN:SEGMent1:DWELltime 20.000000ms;"
           ":SENS:EMI:SCAN:SEGM1:DWEL?;:SENS:EMI:SCAN:SEGMent2:DWELltime?;"
           ":SENS:EMI:SCAN:SEGM3:DWEL 2 s;:SENSe:EMI:SCAN:SEGMent3:DWELltime?;:SYST:ERR?"
        << "5;20;5;1000;" + outOfRange;
    QTest::newRow("EMI segment RBW step, long form")
        << ":SENSe:EMI:SCAN:SEGMent3:BANDwidth:RESolution:STEP 2;:SENS:EMI:SCAN:SEGM3:BAND:STEP?"
        << "2";
    QTest::newRow("EMI receiver settings after a reset")
        << ":SENS:EMI:FREQ:MET 1e6;:SENS:EMI:MET:DWEL 20;*RST;:SENS:EMI:FREQ:MET?;"
           ":SENS:EMI:MET:DWEL?"
        << "165000000;10";
    const QString suffixError = QStringLiteral("-114,\"Header suffix out of range\"");
    const QString illegalValue = QStringLiteral("-224,\"Illegal parameter value\"");
    // An out-of-range suffix is a command error and ends its message, so each attempt stands on
    // its own line. Trace 5 is the last one and still answers; the last error query shows that the
    // two attempts queued exactly two errors.
    QTest::newRow("trace beyond the count neither acts nor answers")
        << ":TRAC9:MODE MAXH\n:TRAC9:MODE?\n:TRAC5:MODE?;:SYST:ERR?;:SYST:ERR?;:SYST:ERR?"
        << "BLANk;" + suffixError + ";" + suffixError + ";0,\"No error\"";
    // The trace number may follow DATA or TRAC, and both places are checked. Numbering starts at
    // 1, so 0 is refused like 6.
    QTest::newRow("trace data beyond the count, either node")
        << ":TRACe:DATA6?\n:TRAC6:DATA?\n:TRAC0:DATA?\n:SYST:ERR?;:SYST:ERR?;:SYST:ERR?"
        << suffixError + ";" + suffixError + ";" + suffixError;
    // Marker 8 is the last one. The setting, the query and the event sent to markers beyond it
    // queue an error each and add no line to the answers.
    QTest::newRow("marker beyond the count neither acts nor answers")
        << ":CALC:MARK99:X 1e9\n:CALC:MARK99:MODE?\n:CALC:MARK8:MODE?\n:CALC:MARK9:MAX\n"
           ":CALC:MARK8:X?;:SYST:ERR?;:SYST:ERR?;:SYST:ERR?;:SYST:ERR?"
        << "OFF\n0;" + suffixError + ";" + suffixError + ";" + suffixError + ";0,\"No error\"";
    // The instrument's own 100 MHz carrier is the highest point of a 5 MHz
    // span around it: a marker on continuous peak search leaves the place it
    // was put for it at the next sweep; without the search it stays.
    QTest::newRow("continuous peak search moves the marker to the peak")
        << ":FREQ:CENT 100e6;:FREQ:SPAN 5e6;:CALC:MARK1:MODE POS;:CALC:MARK1:X 101.5e6\n"
           ":CALC:MARK1:X?\n:CALC:MARK1:CPE ON\n:CALC:MARK1:X?;:CALC:MARK1:CPE OFF\n"
           ":CALC:MARK1:X 101.5e6;:CALC:MARK1:X?"
        << "101500000\n100000000\n101500000";
    // The value meant for trace 7 must not land on another trace: trace 5 still reads the preset
    // 6.
    QTest::newRow("peak excursion of a trace beyond the count")
        << ":CALC:TRAC7:PEAK:EXC 20\n:CALC:TRAC5:PEAK:EXC?;:SYST:ERR?"
        << "6;" + suffixError;
    // Writing one value is enough to bring segment 4 into use, while segment 5 stays NONE. The
    // table ends at 100, so both the setting and the query of segment 101 are suffix errors.
    QTest::newRow("a segment enters use when set; beyond the table neither set nor read")
        << ":SENS:EMI:SCAN:SEGM4:FREQ:STAR 1e6\n:SENS:EMI:SCAN:SEGM4:FREQ:STAR?\n"
           ":SENS:EMI:SCAN:SEGM5:FREQ:STOP?;:SENS:EMI:SCAN:SEGM101:FREQ:STAR 1e6\n"
           ":SENS:EMI:SCAN:SEGM101:FREQ:STAR?\n:SYST:ERR?;:SYST:ERR?;:SYST:ERR?"
        << "1000000\nNONE\n" + suffixError + ";" + suffixError + ";0,\"No error\"";
    // Three values leave the limits and are clamped with an error each: the threshold -300 to
    // -180, the peak number 50 to 20 and the stop 1e12 to 7.5 GHz. The bandwidth 100000 is merely
    // moved to 120000, which is not an error.
    QTest::newRow("EMI segment values in both node forms, kept within the receiver's limits")
        << ":SENSe:EMI:SCAN:SEGM1:FREQuency:STARt 150000;:SENS:EMI:SCAN:SEGMent1:FREQ:STAR?;"
           ":SENSe:EMI:SCAN:SEGMent1:PEAK:THReshold -100dBm;:SENS:EMI:SCAN:SEGM1:PEAK:THR?;"
           ":SENS:EMI:SCAN:SEGM1:PEAK:THR -300;:SENS:EMI:SCAN:SEGM1:PEAK:THR?;"
           ":SENS:EMI:SCAN:SEGM1:PEAK:NUMB 50;:SENS:EMI:SCAN:SEGMent1:PEAK:NUMBer?;"
           ":SENS:EMI:SCAN:SEGM1:PEAK:OFFS 6.5;:SENS:EMI:SCAN:SEGM1:PEAK:OFFS?;"
           ":SENS:EMI:SCAN:SEGM1:BAND:RES 100000;:SENS:EMI:SCAN:SEGM1:BAND?;"
           ":SENS:EMI:SCAN:SEGM1:FREQ:STOP 1e12;:SENS:EMI:SCAN:SEGM1:FREQ:STOP?;"
           ":SYST:ERR?;:SYST:ERR?;:SYST:ERR?;:SYST:ERR?"
        << "150000;-100;-180;20;6.5;120000;7500000000;" + outOfRange + ";" + outOfRange + ";" +
               outOfRange + ";0,\"No error\"";
    // Read back in the power unit like every level: the application reads
    // the number in the unit it shows, and took -100 for -100 dBuV.
    QTest::newRow("EMI segment threshold answered in the power unit")
        << ":UNIT:POW DBUV;:SENS:EMI:SCAN:SEGM1:PEAK:THR -100dBm;:SENS:EMI:SCAN:SEGM1:PEAK:THR?;"
           ":UNIT:POW DBM;:SENS:EMI:SCAN:SEGM1:PEAK:THR?;:SYST:ERR?"
        << "7;-100;0,\"No error\"";
    // Detector 1 keeps its own switch when detector 2 is turned off. There are three detectors, so
    // DET4 is a suffix error; it stands in a separate message because it would otherwise discard
    // the error query.
    QTest::newRow("EMI final measurement settings")
        << ":SENS:EMI:MEAS:DET2:ON OFF;:SENS:EMI:MEAS:DET2:ON?;:SENS:EMI:MEAS:DET1:ON?;"
           ":SENSe:EMI:MEASure:DET3:DWELltime 20.000000ms;:SENS:EMI:MEAS:DET3:DWEL?;"
           ":SENSe:EMI:MEASure:SIGNal AllSignal;:SENS:EMI:MEAS:SIGN?;"
           ":SENSe:EMI:SIGNALList:SORT DiffRes2;:SENS:EMI:SIGNALList:SORT?;"
           ":SENS:EMI:SIGNALList:SEQ?;:SENS:EMI:MEAS:SIGN Some;:SYST:ERR?\n"
           ":SENS:EMI:MEAS:DET4:ON?\n:SYST:ERR?"
        << "0;1;20;AllSignal;DiffRes2;DESC;" + illegalValue + "\n" + suffixError;
    // Numbers in SIGNALL<n> are positions in the sorted list. The order starts descending, so 1 is
    // the 1 GHz signal, 2 is 30 MHz and 3 is 150 kHz, found on trace 2. The mark set at position 2
    // stays with the 30 MHz signal when the order turns ascending, so position 3 reads 0. Deleting
    // the marked signals leaves two, with 1 GHz now at position 2; deleting that leaves one, and
    // position 5 does not exist.
    QTest::newRow("EMI signal list")
        << ":SIMulator:EMI:SIGNal:ADD 30e6,1;:SIMulator:EMI:SIGNal:ADD 150e3,2,-40;"
           ":SIMulator:EMI:SIGNal:ADD 1e9,3;:SENS:EMI:SIGNALList:COUNt?;"
           ":SENSe:EMI:SIGNALList:SORT Frequency;:SENS:EMI:SIGNALL1:MARKer:X?;"
           ":SENS:EMI:SIGNALL3:TRAece:INDex?;:SENSe:EMI:SIGNALL2:MARKer:ADD;"
           ":SENS:EMI:SIGNALL2:MARKer?;:SENSe:EMI:SIGNALList:SEQuence ASC;"
           ":SENS:EMI:SIGNALL3:MARKer?;:SENSe:EMI:SIGNALList:MARKer:ALL:DELete;"
           ":SENS:EMI:SIGNALList:COUNt?;:SENS:EMI:SIGNALL2:MARKer:X?;"
           ":SENSe:EMI:SIGNALL2:DELete;:SENS:EMI:SIGNALList:COUNt?;:SENSe:EMI:SIGNALL5:DELete\n"
           ":SYST:ERR?;:SENSe:EMI:SIGNALList:MARKer:ALL;:SENS:EMI:SIGNALL1:MARKer?;"
           ":SENSe:EMI:SIGNALL1:MARKer:CLEan;:SENS:EMI:SIGNALL1:MARKer?;"
           ":SENSe:EMI:SIGNALList:DELete:ALL;:SENS:EMI:SIGNALList:COUNt?"
        << "3;1000000000;2;1;0;2;1000000000;1\n" + suffixError + ";1;0;0";
    // After frequency and trace come one level, or three levels and three limit distances. The 1
    // GHz signal has a single level: it leads detector 3 with -50 against -55 and -60, so that
    // level has to count for the other detectors too. Its missing distances must rank above -10
    // and between -2.1 and 3.5 for the expected order. Two levels are neither form: the entry is
    // refused and the count stays 3.
    QTest::newRow("EMI signal list sorted by each detector's level and limit distance")
        << ":SIMulator:EMI:SIGNal:ADD 30e6,1,-40,-45,-60,3.5,-1,-20;"
           ":SIMulator:EMI:SIGNal:ADD 150e3,2,-30,-50,-55,-2.1,2,-10;"
           ":SIMulator:EMI:SIGNal:ADD 1e9,3,-50;:SENSe:EMI:SIGNALList:SEQuence DESC;"
           ":SENSe:EMI:SIGNALList:SORT DetecRes2;:SENS:EMI:SIGNALL1:MARKer:X?;"
           ":SENSe:EMI:SIGNALList:SORT DetecRes3;:SENS:EMI:SIGNALL1:MARKer:X?;"
           ":SENSe:EMI:SIGNALList:SORT DiffRes3;:SENS:EMI:SIGNALL1:MARKer:X?;"
           ":SENSe:EMI:SIGNALList:SEQuence ASC;:SENSe:EMI:SIGNALList:SORT DiffRes1;"
           ":SENS:EMI:SIGNALL1:MARKer:X?;:SENS:EMI:SIGNALL3:MARKer:X?;"
           ":SENSe:EMI:SIGNALList:SORT DetecRes1;:SENS:EMI:SIGNALL1:MARKer:X?\n"
           ":SIMulator:EMI:SIGNal:ADD 1e6,1,-40,-45\n:SENS:EMI:SIGNALList:COUNt?;:SYST:ERR?"
        << "30000000;1000000000;1000000000;150000;30000000;1000000000\n"
           "3;-109,\"Missing parameter\"";
    // The carrier is answered with its unit, unlike the centre frequency, so a reader cannot treat
    // this answer as a bare number.
    QTest::newRow("carrier frequency with unit")
        << ":SENS:DEM:AM:FREQ 100000000000.0;:SENSe:DEMod:AM:CARrier:FREQuency?"
        << "7500000000 Hz";
    QTest::newRow("reset") << ":FREQ:SPAN 1MHz;*RST;:FREQ:SPAN?"
                           << "7500000000";

    // The signal scene: outside the catalogue, kept by the instrument.
    const QString illegal = QStringLiteral("-224,\"Illegal parameter value\"");
    QTest::newRow("scene: empty") << ":SIMulator:SIGNal?" << "NONE";
    // Frequencies and widths are answered in plain hertz, and the kind in capitals whichever form
    // was sent.
    QTest::newRow("scene: a channel with units")
        << ":SIM:SIGN CHANnel,1.5 GHz,2 MHz,-30\n:SIM:SIGN?" << "CHANNEL,1500000000,2000000,-30";
    // Each entry is added to the scene instead of replacing the one before. The ";" here separates
    // entries within a single reply.
    QTest::newRow("scene: two channels in order")
        << ":SIM:SIGN CHAN,1e9,1e6,-20\n:SIM:SIGN chan,2e9,5e5,-40.5\n:SIM:SIGN?"
        << "CHANNEL,1000000000,1000000,-20;CHANNEL,2000000000,500000,-40.5";
    QTest::newRow("scene: cleared")
        << ":SIM:SIGN CHAN,1e9,1e6,-20\n:SIM:SIGN CLEar\n:SIM:SIGN?" << "NONE";
    // A refused entry must leave nothing behind, which is why this row and similar ones read the
    // scene again after the error.
    QTest::newRow("scene: unknown kind")
        << ":SIM:SIGN TONE,1e9\n:SYST:ERR?\n:SIM:SIGN?" << illegal + "\nNONE";
    QTest::newRow("scene: zero width")
        << ":SIM:SIGN CHAN,1e9,0,-20\n:SYST:ERR?\n:SIM:SIGN?" << illegal + "\nNONE";
    // A missing field is reported as an illegal value here, not as the -109 that catalogue
    // commands give for a missing parameter.
    QTest::newRow("scene: missing power") << ":SIM:SIGN CHAN,1e9,1e6\n:SYST:ERR?" << illegal;
    QTest::newRow("scene: no number") << ":SIM:SIGN CHAN,centre,1e6,-20\n:SYST:ERR?" << illegal;
    // The parameters are the fundamental, its level and then one level per harmonic. The series is
    // stored as separate tones at whole multiples: 2 x 100 MHz at -30 and 3 x 100 MHz at -40.
    QTest::newRow("scene: a fundamental and its harmonics")
        << ":SIM:SIGN HARMonics,100 MHz,0,-30,-40\n:SIM:SIGN?"
        << "CW,100000000,0;CW,200000000,-30;CW,300000000,-40";
    QTest::newRow("scene: harmonics without a harmonic")
        << ":SIM:SIGN HARM,1e8,0\n:SYST:ERR?\n:SIM:SIGN?" << illegal + "\nNONE";
    QTest::newRow("scene: harmonics of no fundamental")
        << ":SIM:SIGN HARM,0,0,-30\n:SYST:ERR?\n:SIM:SIGN?" << illegal + "\nNONE";

    // The ADC overloads while the strongest signal of the sweep stands above
    // the reference level: the 100 MHz carrier (-20 dBm), then a 0 dBm tone.
    const QString around100MHz = QStringLiteral(":FREQ:CENT 100 MHz;SPAN 50 MHz\n");
    // -20 dBm against a reference of -10 dBm leaves 10 dB of headroom; the next row puts the
    // reference 10 dB below the carrier instead.
    QTest::newRow("overflow: carrier below the reference")
        << around100MHz + ":DISP:WIN:TRAC:Y:RLEV -10\n:CALC:ADC:OVERFLOW?" << "0";
    QTest::newRow("overflow: carrier above the reference")
        << around100MHz + ":DISP:WIN:TRAC:Y:RLEV -30\n:CALCulate:ADC:OVERFLOW?" << "1";
    // The sweep runs from 2.995 to 3.005 GHz, so the carrier at 100 MHz must not count although it
    // exceeds the reference level.
    QTest::newRow("overflow: no signal in the sweep")
        << ":FREQ:CENT 3 GHz;SPAN 10 MHz\n:DISP:WIN:TRAC:Y:RLEV -30\n:CALC:ADC:OVERFLOW?" << "0";
    // A 0 dBm tone reads as an overload with the reference at 0 and is clear of it at 5 dBm. The
    // harmonic at 200 MHz lies outside the 75 to 125 MHz sweep.
    QTest::newRow("overflow: a harmonic series")
        << around100MHz + ":SIM:SIGN HARM,100 MHz,0,-30\n:DISP:WIN:TRAC:Y:RLEV 0\n"
                          ":CALC:ADC:OVERFLOW?\n:DISP:WIN:TRAC:Y:RLEV 5\n:CALC:ADC:OVERFLOW?"
        << "1\n0";
    // The type is set through the AM node whichever type it is. An unknown type leaves PM
    // selected, and the query after it in the same message still answers.
    QTest::newRow("demodulation type")
        << ":SENSe:DEMod:AM:STATe?\n:SENSe:DEMod:AM:STATe FM;:SENSe:DEMod:AM:STATe?\n"
           ":SENSe:DEMod:AM:STATe pm;:SENSe:DEMod:AM:STATe?\n:SENSe:DEMod:AM:STATe XM;"
           ":SENSe:DEMod:AM:STATe?"
        << "AM\nFM\nPM\nPM";
    // Not every bandwidth can be reached: 100 kHz is met exactly, 2.6 MHz moves to 3 MHz and 1 kHz
    // is raised to 5 kHz.
    QTest::newRow("IF bandwidth is the clock over an even decimation")
        << ":SENSe:DEMod:AM:IFBW?;:SENSe:DEMod:AM:IFBW 100000;:SENSe:DEMod:AM:IFBW?;"
           ":SENSe:DEMod:AM:IFBW 2.6e6;:SENSe:DEMod:AM:IFBW?;:SENSe:DEMod:AM:IFBW 1000;"
           ":SENSe:DEMod:AM:IFBW?"
        << "3000000;100000;3000000;5000";
    // In this mode the general bandwidth and centre queries must answer the demodulator's values,
    // not those of the spectrum sweep.
    QTest::newRow("modulation mode reads back its bandwidth and carrier")
        << ":SYSTem:MODE Modulation;:SENSe:DEMod:AM:IFBW 100000;"
           ":SENSe:DEMod:AM:CARrier:FREQuency 1.5e9;:SENSe:BANDwidth:RESolution?;"
           ":SENSe:FREQuency:CENTer?"
        << "100000;1500000000";
    // The link works in the other direction as well: setting the centre moves the carrier.
    QTest::newRow("modulation mode centre is the carrier")
        << ":SYSTem:MODE Modulation;:SENSe:FREQuency:CENTer 2e9;"
           ":SENSe:DEMod:AM:CARrier:FREQuency?"
        << "2000000000 Hz";
    // Without the mode change the IF bandwidth must not leak into the sweep, which keeps its
    // full-span value of 3 MHz.
    QTest::newRow("spectrum mode keeps its own resolution")
        << ":SENSe:DEMod:AM:IFBW 100000;:SENSe:BANDwidth:RESolution?" << "3000000";
}

void TestCommandTable::conversation()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    // Built anew for each row, which gives it the preset state the expected texts start from.
    // State and generator are declared before the table made from them, so they are destroyed
    // after it.
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    QCOMPARE(run(table, line), expected);
}

// What an IEEE 488.2 client reads from the status registers and the error
// queue, and how errors cut a program message short.
void TestCommandTable::statusReporting_data()
{
    // The names must stay those that conversation() fetches, because statusReporting() runs that
    // body. They are looked up as text at run time, so a renamed column would still compile.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");

    const QString undefined = QStringLiteral("-113,\"Undefined header\"");
    const QString notAllowed = QStringLiteral("-108,\"Parameter not allowed\"");
    const QString missing = QStringLiteral("-109,\"Missing parameter\"");
    // The event register of a fresh instrument reads 0, so the power-on bit is not reported.
    QTest::newRow("mandatory queries of a fresh instrument")
        << "*TST?;*OPT?;:SYSTem:VERSion?;*ESE?;*SRE?;*STB?;*ESR?;:SYST:ERR:NEXT?;*OPC?"
        << "0;0;1999.0;0;0;0;0;0,\"No error\";1";
    // Bit 5 has the value 32. The query needs a new message, since the command error discards the
    // rest of its own.
    QTest::newRow("command error sets bit 5, reading clears it") << ":NOSUCH\n*ESR?;*ESR?"
                                                                 << "32;0";
    // The value is both applied at the limit and reported: bit 4 gives 16. The valid setting
    // afterwards queues nothing.
    QTest::newRow("clamped value: execution error bit 4 and -222")
        << ":FREQ:STOP 1e12;:FREQ:STOP?;*ESR?;:SYST:ERR?;:FREQ:STOP 1e9;:SYST:ERR?"
        << "7500000000;16;-222,\"Data out of range\";0,\"No error\"";
    QTest::newRow("execution error leaves the rest of the line running")
        << ":TRAC:MODE BOGUS;:TRAC:MODE?;:SYST:ERR?"
        << "WRITe;-224,\"Illegal parameter value\"";
    QTest::newRow("operation complete sets bit 0") << "*OPC;*ESR?;*ESR?"
                                                   << "1;0";
    // Bit 2 gives 4 and drops as soon as the queue is read empty. The event summary bit stays
    // clear because no event is enabled, although the command error did set one.
    QTest::newRow("error queue bit 2 of the status byte") << ":NOSUCH\n*STB?;:SYST:ERR?;*STB?"
                                                          << "4;" + undefined + ";0";
    // 32 for the enabled command error plus 4 for the queued error make 36. Reading *ESR? clears
    // the event and with it bit 5, while the unread error keeps the 4.
    QTest::newRow("event summary bit 5 follows the enable register")
        << "*ESE 32;*ESE?\n:NOSUCH\n*STB?;*ESR?;*STB?"
        << "32\n36;32;4";
    // 36 enables the bits 32 and 4. Operation complete raises the event summary 32 through *ESE 1,
    // which in turn raises the master bit 64: 32 + 64 = 96. The queue is empty, so 4 is missing.
    QTest::newRow("master summary bit 6 follows the service request enable")
        << "*SRE 36;*ESE 1;*OPC;*SRE?;*STB?"
        << "36;96";
    // Bit 6 is the summary itself, so it is masked out of the enable register: 255 - 64 = 191.
    QTest::newRow("master summary bit cannot be enabled") << "*SRE 255;*SRE?"
                                                          << "191";
    QTest::newRow("enable register beyond 8 bits") << "*ESE 256;*ESE?;:SYST:ERR?"
                                                   << "255;-222,\"Data out of range\"";
    QTest::newRow("*CLS clears events and queue, not the enables")
        << "*ESE 60;*SRE 4\n:NOSUCH\n*CLS;*ESR?;*STB?;:SYST:ERR:COUN?;*ESE?;*SRE?"
        << "0;0;0;60;4";
    // The reset restores settings alone: the enable, the queued error and the event bit 32 outlive
    // it.
    QTest::newRow("*RST keeps the status") << "*ESE 32\n:NOSUCH\n*RST;*ESE?;:SYST:ERR:COUN?;*ESR?"
                                           << "32;1;32";
    // Reading them all empties the queue, so the count after it is 0 and a second read answers as
    // an empty queue does. The two errors come from separate messages, as the first would have
    // discarded the second.
    QTest::newRow("error count, then all errors oldest first")
        << ":NOSUCH\n:FREQ:CENT banana\n:SYST:ERR:COUN?;:SYST:ERR:ALL?;:SYST:ERR:COUN?;"
           ":SYST:ERR:ALL?"
        << "2;" + undefined + ",-104,\"Data type error\";0;0,\"No error\"";
    // The first message answers nothing because its *OPC? follows the error, and the centre stays
    // at the 1 GHz set ahead of it.
    QTest::newRow("command error discards the rest of the line")
        << ":FREQ:CENT 1GHz;:NOSUCH 5;:FREQ:CENT 2GHz;*OPC?\n:FREQ:CENT?;:SYST:ERR:ALL?"
        << "1000000000;" + undefined;
    QTest::newRow("answers ahead of the error still come") << "*OPC?;:FREQ:CENT banana;*OPC?"
                                                           << "1";
    QTest::newRow("malformed command discards the rest of the line")
        << ":FREQ:CENT 1GHz;::;:FREQ:CENT 2GHz\n:FREQ:CENT?;:SYST:ERR?"
        << "1000000000;-102,\"Syntax error\"";
    // Both queries are refused without an answer, and the rest of the first message is lost. The
    // two errors share one event bit, so the register reads 32.
    QTest::newRow("query with a parameter") << "*IDN? 1;*OPC?\n:UNIT:POW? DBM\n*ESR?;:SYST:ERR:ALL?"
                                            << "32;" + notAllowed + "," + notAllowed;
    // A limit can be asked for without changing the setting. The plain number after SPAN? is no
    // limit name and gets no answer, which is why that query comes last.
    QTest::newRow("numeric query names a limit")
        << ":FREQ:STOP? MAX;:FREQ:STOP? MIN;:SWE:TIME? MAX;:SWE:POIN? DEF;:FREQ:SPAN? 5"
        << "7500000000;0;1000000;801";
    QTest::newRow("parameters where none or one belong")
        << "*RST 1;*OPC?\n*CLS 2\n:FREQ:CENT 1e9,2e9\n:SYST:ERR:ALL?"
        << notAllowed + "," + notAllowed + "," + notAllowed;
    // The comma after the 1 announces a second parameter that never comes, so that counts as
    // missing too.
    QTest::newRow("missing parameter")
        << ":FREQ:CENT\n:INIT:CONT 1,\n:SYST:ERR:ALL?" << missing + "," + missing;
    // Readings the simulator does not model, and commands without a query form.
    QTest::newRow("unmodelled query is an undefined header")
        << ":FETCh:ACPower?;*OPC?\n*VER?\n:MMEMory:STORe:TRACe?\n*WAI?\n:SYST:ERR:ALL?"
        << undefined + "," + undefined + "," + undefined + "," + undefined;
    // The enables hold 15 bits, so 40000 is cut to 32767 with an error. That error is what *STB?
    // shows as 4, as it is read before the queue is emptied. :STAT:PRES sets both enables back to
    // 0.
    QTest::newRow("SCPI status registers: nothing to report, enables kept")
        << ":STAT:OPER?;:STATus:OPERation:EVENt?;:STAT:OPER:COND?;:STAT:QUES?;"
           ":STAT:QUES:COND?;:STAT:OPER:ENAB 256;:STAT:QUES:ENAB 40000;:STAT:OPER:ENAB?;"
           ":STAT:QUES:ENAB?;*STB?;:SYST:ERR?;:STAT:PRES;:STAT:OPER:ENAB?;:STAT:QUES:ENAB?"
        << "0;0;0;0;0;256;32767;4;-222,\"Data out of range\";0;0";
    // Each repetition ends its own message, so all 40 errors are raised and a query can be
    // appended directly. The queue stops at 32, and the register shows 32 for the command errors
    // plus 8 for the overflow, which makes 40.
    const QString fortyErrors = QStringLiteral(":NOSUCH\n").repeated(40);
    QTest::newRow("queue overflow: 32 entries, device-dependent bit")
        << fortyErrors + ":SYST:ERR:COUN?;*ESR?"
        << "32;40";
    // The expected queue keeps the 31 oldest errors and gives its 32nd and last place to the
    // overflow notice; the errors after that leave no entry.
    QStringList overflowed;
    for (int i = 0; i < 31; ++i)
        overflowed << undefined;
    overflowed << QStringLiteral("-350,\"Queue overflow\"");
    QTest::newRow("queue overflow: the last entry says so")
        << fortyErrors + ":SYST:ERR:ALL?" << overflowed.join(QLatin1Char(','));
}

// QFETCH inside the shared body reads the row of the slot that is running, so it sees the rows of
// statusReporting_data() here.
void TestCommandTable::statusReporting()
{
    conversation();
}

void TestCommandTable::errorTexts_data()
{
    // Columns: the error number, the full queue entry with its quoted text, and the event status
    // value of its class, where the hundreds decide: -1xx gives 0x20, -2xx 0x10, -3xx 0x08 and
    // -4xx 0x04.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("eventBit");

    // The texts every SCPI instrument uses, and the event status bit of each class.
    QTest::newRow("no error") << 0 << "0,\"No error\"" << 0;
    QTest::newRow("-100") << -100 << "-100,\"Command error\"" << 0x20;
    QTest::newRow("-102") << -102 << "-102,\"Syntax error\"" << 0x20;
    QTest::newRow("-104") << -104 << "-104,\"Data type error\"" << 0x20;
    QTest::newRow("-108") << -108 << "-108,\"Parameter not allowed\"" << 0x20;
    QTest::newRow("-109") << -109 << "-109,\"Missing parameter\"" << 0x20;
    QTest::newRow("-113") << -113 << "-113,\"Undefined header\"" << 0x20;
    QTest::newRow("-114") << -114 << "-114,\"Header suffix out of range\"" << 0x20;
    // A number without its own text keeps that number and borrows the general text of its class.
    QTest::newRow("-199 without a text of its own") << -199 << "-199,\"Command error\"" << 0x20;
    QTest::newRow("-200") << -200 << "-200,\"Execution error\"" << 0x10;
    QTest::newRow("-221") << -221 << "-221,\"Settings conflict\"" << 0x10;
    QTest::newRow("-222") << -222 << "-222,\"Data out of range\"" << 0x10;
    QTest::newRow("-224") << -224 << "-224,\"Illegal parameter value\"" << 0x10;
    QTest::newRow("-300") << -300 << "-300,\"Device-specific error\"" << 0x08;
    QTest::newRow("-350") << -350 << "-350,\"Queue overflow\"" << 0x08;
    QTest::newRow("-410") << -410 << "-410,\"Query INTERRUPTED\"" << 0x04;
    QTest::newRow("-420") << -420 << "-420,\"Query UNTERMINATED\"" << 0x04;
    QTest::newRow("-440") << -440 << "-440,\"Query UNTERMINATED after indefinite response\""
                          << 0x04;
}

void TestCommandTable::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, entry);
    QFETCH(int, eventBit);
    QCOMPARE(ScpiErrors::entry(code), entry);
    StatusRegisters status;
    // 0 means no error and is not an event, so it is not pushed; the register is then expected to
    // read 0.
    if (code != 0)
        status.pushError(code);
    // Compares the whole register, so an error that set a second bit besides that of its class
    // would fail as well.
    QCOMPARE(status.takeEventStatus(), eventBit);
}

// Uses one table for all four calls: the two failures answer with nothing, and their errors wait
// in the queue, oldest first, until the third call reads them.
void TestCommandTable::unknownCommandsAnswerNothingAndQueueAnError()
{
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("x"));
    QCOMPARE(run(table, ":NOSuch:COMMand?"), QString());
    QCOMPARE(run(table, ":FREQ:CENT banana"), QString());
    QCOMPARE(run(table, ":SYST:ERR?;:SYST:ERR?;:SYST:ERR?"),
             QStringLiteral("-113,\"Undefined header\";-104,\"Data type error\";0,\"No error\""));
    // The rejected "banana" left the preset centre untouched.
    QCOMPARE(run(table, ":FREQ:CENT?"), QStringLiteral("3750000000"));
}

// The simulator keeps its own copy of the catalogue's headers (it stands for
// the instrument and links nothing of the application); a header that gains
// a query form there must not stay an undefined header here.
void TestCommandTable::catalogueFormsMatchTheApplication()
{
    // Bit values, so that the forms of one header can be gathered with |=: 1 for setting, 2 for
    // querying, 3 for both.
    enum
    {
        Set = 1,
        Query = 2
    };
    loadScpiCatalogue();
    QMap<QString, int> application;
    for (const QString &text : scpiCommandMap()) {
        const bool query = text.endsWith(QLatin1Char('?'));
        // The application lists a query as a text of its own with "?" at the end. Dropping it
        // files both texts under one header, whose value then becomes 1 | 2 = 3.
        application[query ? text.chopped(1) : text] |= query ? Query : Set;
    }
    QMap<QString, int> simulator;
    for (const CatalogueHeader &entry : catalogueEntries()) {
        // Anything that is neither set-only nor query-only counts as having both forms.
        const int forms = entry.forms == CatalogueForms::SetOnly     ? Set
                          : entry.forms == CatalogueForms::QueryOnly ? Query
                                                                     : Set | Query;
        // The simulator's headers go through the application's bracket rule so that both maps use
        // the same spelling as key. Headers that become equal through it add up their forms.
        simulator[applyScpiBracketRule(entry.header)] |= forms;
    }
    // Turned into text lines so that a failing comparison can show the header that differs. QMap
    // iterates in key order, so both lists are sorted alike and can be compared place by place.
    auto lines = [](const QMap<QString, int> &forms) {
        QStringList list;
        for (auto it = forms.cbegin(); it != forms.cend(); ++it)
            list << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        return list;
    };
    QCOMPARE(lines(simulator), lines(application));
}

// Reads each setting, writes the answer back and reads again, using the texts the application
// itself is configured with. A header the simulator did not know would answer nothing and fail as
// not being a number.
void TestCommandTable::profileTextsAreAnswered()
{
    // The texts of config/ScpiCmd.ini as the application sends them.
    QSettings ini(shippedScpiProfilePath(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Default"));
    // Settings whose query answers a plain number. One table serves them all, so the writes carry
    // over: writing the attenuation back switches its automatic mode off, and AttenuationAuto then
    // has to keep that 0.
    const QStringList keys = {"FreqCenter",  "FreqStart",       "FreqStop", "Span",     "RefLevel",
                              "Attenuation", "AttenuationAuto", "RBW",      "SweepTime"};
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("x"));
    for (const QString &key : keys) {
        const QString text = ini.value(key).toString();
        // Checked first because a missing key gives an empty text, and the query would then be a
        // lone "?". The message names the key.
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
    // The first text lacks the trace number and the "?", so both are added; the second already has
    // its "?" and needs the number within the node.
    for (const QString &query : {cmdOne + QStringLiteral("1?"), cmdTwo}) {
        const QString reply = run(table, query);
        // A definite-length block starts with "#9", followed by nine digits for the length. The 0
        // after it is the first of these digits, as it is for any length below 100000000.
        QVERIFY2(reply.startsWith(QLatin1String("#90")), qPrintable(query));
    }
    QVERIFY(!ini.value(QStringLiteral("SweepFinishFlag")).toString().isEmpty());
    // This text is sent as it stands, with no "?" added, and has to answer 0 or 1.
    const QString flag = run(table, ini.value(QStringLiteral("SweepFinishFlag")).toString());
    QVERIFY2(flag == QLatin1String("0") || flag == QLatin1String("1"), qPrintable(flag));
}

// Follows a sweep in real time: not ready at first, then at its last point, ready once, and
// started over by :INIT.
void TestCommandTable::sweepFinishedFlagAndProgress()
{
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("x"));
    run(table, ":SWE:TIME 300ms;:SWE:POIN 1001;:INIT:CONT OFF");
    QCOMPARE(run(table, ":TRAC:READY?"), QStringLiteral("0"));
    // The answer is the index reached, so a finished sweep of 1001 points reads 1000. This first
    // reading has to come within the 300 ms the sweep takes.
    const int early = run(table, ":TRAC1:POIN?").toInt();
    QVERIFY2(early < 1000, qPrintable(QString::number(early)));
    // Asks again until the sweep is done, with 5 s as a generous bound for a slow machine. Polling
    // the progress must not use up the ready flag, which the next line still expects to find.
    QTRY_COMPARE_WITH_TIMEOUT(run(table, ":TRAC1:POIN?"), QStringLiteral("1000"), 5000);
    QCOMPARE(run(table, ":TRAC:READY?"), QStringLiteral("1"));
    QCOMPARE(run(table, ":TRAC:READY?"), QStringLiteral("0")); // reported once per sweep
    run(table, ":INIT");
    // A new sweep has to drop the progress at once; a value left from the finished one would read
    // 1000.
    QVERIFY(run(table, ":TRAC1:POIN?").toInt() < 1000);
}

void TestCommandTable::demodWaveformFollowsTheType_data()
{
    // A waveform is described as offset + amplitude x sine. AM swings around the carrier level of
    // 1, while FM and PM swing around 0.
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("amplitude");
    // 100 kHz IF bandwidth, a 1 kHz tone: depth 0.3, deviation 5 kHz, 0.8 rad.
    QTest::newRow("AM") << "AM" << 1.0 << 0.3;
    // FM is read as the phase step between samples: 2 pi x 5000 / 100000, about 0.314 rad at full
    // deviation.
    QTest::newRow("FM") << "FM" << 0.0 << 2 * M_PI * 5000.0 / 100000.0;
    QTest::newRow("PM") << "PM" << 0.0 << 0.8;
}

// Without noise each value is the tone itself, and the next reading goes on
// where the last one ended.
void TestCommandTable::demodWaveformFollowsTheType()
{
    QFETCH(QString, type);
    QFETCH(double, offset);
    QFETCH(double, amplitude);
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("SimInstruments,SA-SIM,000001,1.0.0"));
    run(table, QStringLiteral(":SENSe:DEMod:AM:STATe %1;:SENSe:DEMod:AM:IFBW 100000;"
                              ":SIMulator:DEMod:RATE 1000;:SIMulator:DEMod:DEPTh 0.3;"
                              ":SIMulator:DEMod:DEViation 5000;:SIMulator:DEMod:PHASe 0.8;"
                              ":SIMulator:DEMod:NOISe 0")
                   .arg(type));
    // Both readings go into one list so that their join is tested as well. A tone period is 100000
    // / 1000 = 100 samples and a reading holds 2048, or 20.48 periods, so a second reading that
    // began again at phase 0 would not fit the sine.
    QVector<double> values;
    for (int reading = 0; reading < 2; ++reading) {
        const QString block = run(table, QStringLiteral(":DEMod:DATA?")).trimmed();
        QVERIFY(block.startsWith(QLatin1String("#9")));
        // The header is 11 characters long, "#9" and nine digits, and those digits must equal the
        // length of what follows. The text is plain ASCII, so characters and bytes agree.
        QCOMPARE(block.mid(2, 9).toInt(), block.size() - 11);
        const QStringList parts = block.mid(11).split(QLatin1Char(','));
        QCOMPARE(parts.size(), 2048);
        for (const QString &part : parts)
            values << part.toDouble();
    }
    // A step of 97 against a period of 100 samples meets a different phase each time, and the list
    // of 4096 values takes it well into the second reading.
    for (int i = 0; i < values.size(); i += 97) {
        const double expected = offset + amplitude * std::sin(2 * M_PI * 1000.0 * i / 100000.0);
        // The answers are decimal text, so they must carry enough digits to come within 0.000001
        // of the sine.
        QVERIFY2(std::fabs(values.at(i) - expected) < 1e-6,
                 qPrintable(QStringLiteral("%1: %2 against %3").arg(i).arg(values.at(i)).arg(expected)));
    }
}

void TestCommandTable::meterSingleHoldsItsReading_data()
{
    // Each row is a command that must start a new single measurement: SINGLE sent while already in
    // single, or a change of a meter setting. The frequency, bandwidth and dwell rows use values
    // other than those the test sets up, so they are real changes.
    QTest::addColumn<QString>("trigger");
    QTest::newRow("single pressed again") << ":SENSe:EMI:METer:SINGle:STATe SINGLE";
    QTest::newRow("meter frequency") << ":SENSe:EMI:FREQuency:METer 310 MHz";
    QTest::newRow("meter bandwidth") << ":SENSe:EMI:METer:BANDwidth 9 kHz";
    QTest::newRow("meter dwell time") << ":SENSe:EMI:METer:DWELltime 6ms";
    QTest::newRow("meter detector") << ":SENSe:EMI:METer1:DETect POSitive";
}

// Off every carrier a meter reads fresh noise each time it measures: a
// reading that repeats is one the receiver holds.
void TestCommandTable::meterSingleHoldsItsReading()
{
    QFETCH(QString, trigger);
    InstrumentState state;
    SpectrumGenerator generator(1);
    CommandTable table(state, generator, QStringLiteral("x"));
    // Set on the state directly, so this test does not depend on the mode command.
    state.setMode(QStringLiteral("EMI"));
    // 300 MHz is far from the 100 MHz carrier, and the short dwell time lets the single
    // measurement settle quickly.
    run(table, ":SENSe:EMI:FREQuency:METer 300 MHz;:SENSe:EMI:METer:BANDwidth 120 kHz;"
               ":SENSe:EMI:METer:DWELltime 5ms");
    const auto reading = [&] { return run(table, ":SENS:EMI:MET1:DET:VAL?"); };

    // Continuous: every reading is a new measurement.
    const QString first = reading();
    QVERIFY2(reading() != first && reading() != first, qPrintable(first));

    // Single: measured once over the dwell time, then held.
    run(table, ":SENSe:EMI:METer:SINGle:STATe SINGLE");
    QString held;
    // Stores one reading and compares it with another taken right away. While the dwell time runs
    // they differ and the pair is tried again; once they agree, held is the reading being kept,
    // whichever of the two was asked first.
    QTRY_VERIFY2_WITH_TIMEOUT((held = reading()) == reading(), "a held meter reading", 5000);
    // Two equal readings could be chance, so five more have to repeat the same text.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(reading(), held);

    // A trigger measures again, and that reading is held in turn.
    run(table, trigger);
    QString again;
    // The old reading must be given up as soon as the trigger arrives. If it were still answered,
    // this wait would accept it at once and the comparison below would fail.
    QTRY_VERIFY2_WITH_TIMEOUT((again = reading()) == reading(),
                              "a held meter reading after the trigger", 5000);
    QVERIFY2(again != held, qPrintable(again));

    // Continuous again measures every time.
    run(table, ":SENSe:EMI:METer:SINGle:STATe CONTinuous");
    // Fails when both readings still equal the held one; a single chance repeat is tolerated.
    QVERIFY2(reading() != again || reading() != again, qPrintable(again));
}

// Runs on a QCoreApplication, so no display is needed. The .moc file is included because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
