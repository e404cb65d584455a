/*
 * Checks how SCPI text becomes commands, how their headers match patterns and how parameters
 * become numbers. parseLine handles one complete line without keeping state, while feed takes
 * bytes as they arrive and holds an unfinished line until a later call, so the tests of feed
 * depend on the order of the reads and start with a new parser. Header tests parse the text first
 * and hand the resulting ScpiCommand to ScpiHeaderPattern.
 */
#include "scpiheaderpattern.h"
#include "scpiparser.h"
#include "scpivalue.h"

#include <QtTest>

class TestScpiParser : public QObject
{
    Q_OBJECT

private slots:
    void headerMatches_data();
    void headerMatches();
    void compoundCommandsContinueThePath();
    void terminatorsAndPartialLines();
    void malformedCommandEndsTheLine_data();
    void malformedCommandEndsTheLine();
    void linesBeyondTheLimitsAreDiscarded_data();
    void linesBeyondTheLimitsAreDiscarded();
    void numbersWithUnits_data();
    void numbersWithUnits();
};

void TestScpiParser::headerMatches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("matches");
    // One entry per node of the pattern, not of the text sent; -1 stands for a node without a
    // suffix or one left out. ":CALC:MARK3:X?" gives -1, 3, -1.
    QTest::addColumn<QVector<int>>("suffixes");

    const QString centre = QStringLiteral(":[SENSe]:FREQuency:CENTer");
    QTest::newRow("long form") << centre << ":SENSe:FREQuency:CENTer?" << true
                               << QVector<int>{-1, -1, -1};
    QTest::newRow("short form, lower case")
        << centre << ":sens:freq:cent 1e9" << true << QVector<int>{-1, -1, -1};
    QTest::newRow("optional node left out")
        << centre << ":FREQ:CENT?" << true << QVector<int>{-1, -1, -1};
    QTest::newRow("no leading colon") << centre << "FREQ:CENT?" << true << QVector<int>{-1, -1, -1};
    QTest::newRow("neither short nor long") << centre << ":FREQU:CENT?" << false << QVector<int>();
    QTest::newRow("missing node") << centre << ":SENS:CENT?" << false << QVector<int>();
    QTest::newRow("extra node") << centre << ":FREQ:CENT:STEP?" << false << QVector<int>();
    QTest::newRow("trace suffix") << ":TRACe:DATA"
                                  << ":TRAC2:DATA?" << true << QVector<int>{2, -1};
    QTest::newRow("suffix on the last node") << ":TRACe:DATA"
                                             << ":TRACe:DATA1?" << true << QVector<int>{-1, 1};
    QTest::newRow("marker suffix") << ":CALCulate:MARKer:X"
                                   << ":CALC:MARK3:X?" << true << QVector<int>{-1, 3, -1};
    QTest::newRow("segment suffix, bracket before colon")
        << "[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STARt"
        << ":SENSe:EMI:SCAN:SEGMent1:FREQuency:STARt?" << true
        << QVector<int>{-1, -1, -1, 1, -1, -1};
    QTest::newRow("segment short form")
        << "[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STARt"
        << ":SENS:EMI:SCAN:SEGM2:FREQ:STAR?" << true << QVector<int>{-1, -1, -1, 2, -1, -1};
    // Three nodes are sent but the pattern has six, so six entries are expected and a suffix keeps
    // its index whichever optional nodes are left out.
    QTest::newRow("inner optional nodes")
        << ":[SENSe]:POWer:[RF]:GAIN:[STATe]:AUTO"
        << ":POW:GAIN:AUTO?" << true << QVector<int>{-1, -1, -1, -1, -1, -1};
    // Both spellings of an alias belong to one node and share one entry.
    QTest::newRow("alias") << ":[SENSe]:BANDwidth|BWIDth:[RESolution]"
                           << ":SENS:BWID:RES?" << true << QVector<int>{-1, -1, -1};
    QTest::newRow("common command") << "*IDN"
                                    << "*idn?" << true << QVector<int>();
    QTest::newRow("common command is no path") << ":IDN"
                                               << "*IDN?" << false << QVector<int>();
}

void TestScpiParser::headerMatches()
{
    QFETCH(QString, pattern);
    QFETCH(QString, sent);
    QFETCH(bool, matches);
    QFETCH(QVector<int>, suffixes);

    const QVector<ScpiCommand> commands = ScpiParser::parseLine(sent);
    QCOMPARE(commands.size(), 1);
    QVector<int> found;
    QCOMPARE(ScpiHeaderPattern(pattern).match(commands.first(), &found), matches);
    // Suffixes are compared only for a path that matches, so the empty lists in the other rows are
    // placeholders.
    if (matches && !commands.first().common)
        QCOMPARE(found, suffixes);
}

void TestScpiParser::compoundCommandsContinueThePath()
{
    // "SPAN" has no leading colon and continues the path of the command before it, so it reads as
    // ":SENS:FREQ:SPAN". The commands after *OPC? start with a colon and begin again at the root;
    // blanks around ';' do not count.
    const QVector<ScpiCommand> commands = ScpiParser::parseLine(
        ":SENS:FREQ:CENT 1 GHz;SPAN 10 MHz;*OPC?;:TRAC1:MODE? ; :INIT:CONT ON");
    QCOMPARE(commands.size(), 5);
    QCOMPARE(commands.at(0).parameters, QStringList{"1 GHz"});
    QVERIFY(ScpiHeaderPattern(":[SENSe]:FREQuency:SPAN").match(commands.at(1)));
    QCOMPARE(commands.at(1).parameters, QStringList{"10 MHz"});
    QVERIFY(commands.at(2).common);
    QVERIFY(commands.at(2).query);
    QVERIFY(ScpiHeaderPattern(":TRACe:MODE").match(commands.at(3)));
    QVERIFY(commands.at(3).query);
    QVERIFY(ScpiHeaderPattern(":[INITiate]:CONTinuous").match(commands.at(4)));

    // The ';' and ',' inside the quotes separate nothing. The quotes stay in the parameter, which
    // leaves their removal to whoever uses it.
    const QVector<ScpiCommand> quoted = ScpiParser::parseLine(":DISP:WIN:LABE \"a;b, c\",2");
    QCOMPARE(quoted.size(), 1);
    QCOMPARE(quoted.first().parameters, (QStringList{"\"a;b, c\"", "2"}));
}

void TestScpiParser::terminatorsAndPartialLines()
{
    ScpiParser parser;
    // No line end has arrived, so nothing comes out yet. The next read completes this line and the
    // second one and leaves ":SPAN?" waiting for the third.
    QVERIFY(parser.feed(":FREQ:CENT?").isEmpty());
    QVector<QVector<ScpiCommand>> lines = parser.feed("\r\n*IDN?\n:SPAN?");
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).first().text, QStringLiteral(":FREQ:CENT?"));
    QCOMPARE(lines.at(1).first().commonName, QStringLiteral("IDN"));
    lines = parser.feed("\n\r\n\n");
    QCOMPARE(lines.size(), 1); // empty lines carry no command
    QCOMPARE(lines.first().first().text, QStringLiteral(":SPAN?"));
}

void TestScpiParser::malformedCommandEndsTheLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("commands"); // as parsed; the last one malformed

    // In the malformed rows "*IDN?" stands behind the bad command and has to be missing from the
    // result.
    QTest::newRow("empty node") << ":FREQ::CENT?;*IDN?" << QStringList{":FREQ::CENT?"};
    QTest::newRow("question mark inside the header")
        << ":FREQ:CENT 1e9;:FR?EQ;*IDN?" << QStringList{":FREQ:CENT 1e9", ":FR?EQ"};
    QTest::newRow("common command without a name") << "*;*IDN?" << QStringList{"*"};
    QTest::newRow("character outside the mnemonic set")
        << "*OPC;:SPAN$ 3;*IDN?;*OPC" << QStringList{"*OPC", ":SPAN$ 3"};
    QTest::newRow("control characters") << "\x01\x02;*IDN?" << QStringList{"\x01\x02"};
    // Separators inside quotes split nothing, so the line reads whole.
    QTest::newRow("nothing malformed")
        << ":DISP:WIN:LABE \"a;b::?\";*IDN?" << QStringList{":DISP:WIN:LABE \"a;b::?\"", "*IDN?"};
}

// An instrument discards the rest of a message after a syntax error: the
// commands behind it never run, so they are not even parsed.
void TestScpiParser::malformedCommandEndsTheLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, commands);
    QStringList malformed;
    const QVector<ScpiCommand> parsed = ScpiParser::parseLine(line, &malformed);
    QStringList texts;
    for (const ScpiCommand &command : parsed)
        texts << command.text;
    QCOMPARE(texts, commands);
    // A quote in the line marks the one row that is well formed. A new malformed row containing a
    // double quote would be taken for a good one here.
    const bool endsMalformed = !line.contains(QLatin1Char('"'));
    for (int i = 0; i < parsed.size(); ++i)
        QCOMPARE(parsed.at(i).malformed, endsMalformed && i == parsed.size() - 1);
    // The report holds the text of the bad command alone, not the whole line.
    QCOMPARE(malformed, endsMalformed ? QStringList{commands.last()} : QStringList());
}

void TestScpiParser::linesBeyondTheLimitsAreDiscarded_data()
{
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<int>("malformedCount");
    // Commands of every line that comes out; 0 for a line discarded whole,
    // which comes out as one malformed command.
    QTest::addColumn<QVector<int>>("commandsPerLine");

    const int maxLength = ScpiParser::maxLineLength;
    const int maxCommands = ScpiParser::maxCommandsPerLine;
    // One byte more than a line may have.
    const QByteArray tooLong(maxLength + 1, 'A');
    const QByteArray idn = "*IDN?\n";
    auto commands = [](int n) { return QByteArray("*OPC;").repeated(n); };

    // The limit is passed before any line end arrives. The later newline only closes the discarded
    // line, and "*IDN?" has to run normally.
    QTest::newRow("no line end yet")
        << QList<QByteArray>{tooLong, "\n" + idn} << 1 << QVector<int>{0, 1};
    QTest::newRow("whole line in one read")
        << QList<QByteArray>{tooLong + '\n' + idn} << 1 << QVector<int>{0, 1};
    QTest::newRow("whole line ending in CR LF")
        << QList<QByteArray>{":FREQ:CENT 1;" + tooLong + "\r\n" + idn} << 1 << QVector<int>{0, 1};
    // With the CR this read is one byte over the limit, but the CR belongs to the line end and
    // must not count. The line is all blanks and gives no command, so only "*IDN?" comes out.
    QTest::newRow("longest line kept, its CR LF split off")
        << QList<QByteArray>{QByteArray(maxLength, ' ') + '\r', "\n" + idn} << 0 << QVector<int>{1};
    // ":FREQ:CENT " has 11 characters, so the digits fill the line to exactly maxLength.
    QTest::newRow("longest line kept")
        << QList<QByteArray>{":FREQ:CENT " + QByteArray(maxLength - 11, '1') + '\n' + idn} << 0
        << QVector<int>{1, 1};
    // The rest of a line already discarded must not run as a line of its own.
    QTest::newRow("rest after the limit is no command")
        << QList<QByteArray>{tooLong, "A;:FREQ:CENT 1", ";*RST\n" + idn} << 1 << QVector<int>{0, 1};
    QTest::newRow("too many commands")
        << QList<QByteArray>{commands(maxCommands + 1) + '\n' + idn} << 1 << QVector<int>{0, 1};
    // 900000 bytes of bad commands have to leave a single entry in the report, not one for each.
    QTest::newRow("too many malformed commands, one report")
        << QList<QByteArray>{QByteArray("::;").repeated(300000) + '\n' + idn} << 1
        << QVector<int>{0, 1};
    // The thousand extra semicolons hold no command, so the line stays exactly at the limit and is
    // kept.
    QTest::newRow("most commands kept, empty ones not counted")
        << QList<QByteArray>{commands(maxCommands) + QByteArray(";").repeated(1000) + '\n' + idn}
        << 0 << QVector<int>{maxCommands, 1};
}

void TestScpiParser::linesBeyondTheLimitsAreDiscarded()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(int, malformedCount);
    QFETCH(QVector<int>, commandsPerLine);

    ScpiParser parser;
    QStringList malformed;
    QVector<QVector<ScpiCommand>> lines;
    for (const QByteArray &bytes : reads)
        lines += parser.feed(bytes, &malformed);
    QCOMPARE(malformed.size(), malformedCount);
    QVector<int> sizes;
    for (const QVector<ScpiCommand> &line : lines) {
        // A discarded line is recognised by its single malformed command. An ordinary line made of
        // one bad command would also count as 0, so the rows contain none.
        const bool discarded = line.size() == 1 && line.first().malformed;
        sizes << (discarded ? 0 : line.size());
    }
    QCOMPARE(sizes, commandsPerLine);
    // Each row ends with "*IDN?", which shows that the parser finds the next line again after
    // discarding one.
    QCOMPARE(lines.last().first().commonName, QStringLiteral("IDN"));
}

void TestScpiParser::numbersWithUnits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    QTest::newRow("plain") << "1000" << true << 1000.0;
    QTest::newRow("exponent") << "1e9" << true << 1e9;
    QTest::newRow("probe format") << "100000000000.0" << true << 1e11;
    QTest::newRow("GHz with blank") << "1.5 GHz" << true << 1.5e9;
    QTest::newRow("kHz attached") << "100kHz" << true << 1e5;
    // "MHZ" means mega, while a lone "M" in a later row means milli: "3M" is 0.003 and "3MA" is
    // 3000000.
    QTest::newRow("MHZ is mega") << "2.5MHZ" << true << 2.5e6;
    QTest::newRow("ms") << "25ms" << true << 0.025;
    QTest::newRow("us") << "50 us" << true << 50e-6;
    QTest::newRow("dBm") << "-10 dBm" << true << -10.0;
    QTest::newRow("leading dot") << ".5" << true << 0.5;
    QTest::newRow("M alone is milli") << "3M" << true << 3e-3;
    QTest::newRow("MA is mega") << "3MA" << true << 3e6;
    // For texts that are refused the value is not compared, so 0.0 only fills the column.
    QTest::newRow("unknown unit") << "3 furlongs" << false << 0.0;
    QTest::newRow("two numbers") << "1 2" << false << 0.0;
    QTest::newRow("word") << "ON" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void TestScpiParser::numbersWithUnits()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    double parsed = 0;
    QCOMPARE(ScpiValue::parseNumber(text, &parsed), ok);
    // The comparison is relative, so 50e-6 is held to the same precision as 1e11. For an expected
    // 0 only an exact 0 would pass.
    if (ok)
        QVERIFY2(qFuzzyCompare(parsed, value), qPrintable(QString::number(parsed)));
}

QTEST_GUILESS_MAIN(TestScpiParser)
#include "tst_scpiparser.moc"
