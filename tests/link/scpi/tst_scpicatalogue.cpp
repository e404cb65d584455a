/*
 * Checks the table that turns numeric codes into SCPI command texts, through its three sources:
 * built-in texts, a profile read from an INI file, and variants chosen by instrument model. The
 * table is shared by the whole process, so the slots build on each other: the first finds it empty
 * and loads it, later ones lay profiles over it, and the last picks a model family. Two further
 * tests read the program's sources, to catch codes without a text and command texts written
 * outside the catalogue.
 */
#include "link/scpi/scpicatalogue.h"
#include "support/shippedscpiprofile.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Nine of these keys fill a command and its query, and three fill one code each, which makes 9 * 2
// + 3 = 21 codes. FreqCenter has brackets so that loading also exercises the bracket rule. In the
// INI text a backslash separates a subgroup from its key.
const QString fullDefaultProfile = QStringLiteral("[Default]\n"
                                                  "FreqCenter=\":[SENSe]:FREQuency:CENTer\"\n"
                                                  "FreqStart=:FREQ:STAR\n"
                                                  "FreqStop=:FREQ:STOP\n"
                                                  "Span=:FREQ:SPAN\n"
                                                  "RefLevel=:DISP:WIN:TRAC:Y:RLEV\n"
                                                  "Attenuation=:POW:ATT\n"
                                                  "AttenuationAuto=:POW:ATT:AUTO\n"
                                                  "RBW=:BAND\n"
                                                  "SweepTime=:SWE:TIME\n"
                                                  "SweepFinishFlag=:SWE:DONE?\n"
                                                  "TraceData\\CmdOne=:TRAC:DATA\n"
                                                  "TraceData\\CmdTwo=:TRAC:DATA?\n");
} // namespace

// Qt Test runs the slots in the order they are declared here, not the order they are defined
// below. As the table's state carries over, moving a declaration can change what a test finds.
class TestScpiCatalogue : public QObject
{
    Q_OBJECT
private slots:
    // Must run first: the catalogue is process-wide and loaded once.
    void emptyBeforeLoading();

    void builtInTableHoldsEveryCodeOnce();
    void builtInTexts_data();
    void builtInTexts();
    void bracketRule_data();
    void bracketRule();
    void emiKeywordListsAreFilled();

    void shippedProfileFillsTheCoreCodes();
    void profileOverlay_data();
    void profileOverlay();
    void fullProfileFillsAllTwentyOneCodes();
    void secondCatalogueLoadKeepsProfileTexts();
    void everyNamedCodeHasAText();
    void noCommandTextOutsideTheCatalogue();
    void profileFileLivesInProgramFolder();
    // Last: the family chosen stays for the rest of the process.
    void familyTextsFollowTheModel_data();
    void familyTextsFollowTheModel();

private:
    QString writeIni(const QString &text);
    // Holds the profiles written by the tests and is deleted together with the test object.
    QTemporaryDir dir;
    int fileCount = 0;
};

QString TestScpiCatalogue::writeIni(const QString &text)
{
    // The counter gives each profile a path of its own, so that no load can meet text left by an
    // earlier one.
    const QString path = dir.filePath(QStringLiteral("ScpiCmd%1.ini").arg(++fileCount));
    QFile file(path);
    // A null path tells the caller that the file could not be written. On success the QFile closes
    // as it goes out of scope, so the text is on disk before the path is used.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text.toUtf8());
    return path;
}

void TestScpiCatalogue::emptyBeforeLoading()
{
    QCOMPARE(scpiCommand(0x1004), QString());
    QVERIFY(scpiCommandMap().isEmpty());
    QVERIFY(emiSignalColumnKeywords.isEmpty());
    // The load belongs at the end of this slot: the checks above need the empty state, and the
    // slots that follow need the filled one.
    loadScpiCatalogue();
}

void TestScpiCatalogue::builtInTableHoldsEveryCodeOnce()
{
    QCOMPARE(defaultScpiCommandCount, 480);
    QSet<quint64> codes;
    for (int i = 0; i < defaultScpiCommandCount; ++i) {
        QVERIFY(defaultScpiCommands[i].code <= 0xffff);
        // A set drops duplicates, so 480 entries after 480 inserts prove that the codes are
        // distinct. The equal map size below then shows that none was lost in loading.
        codes.insert(defaultScpiCommands[i].code);
    }
    QCOMPARE(codes.size(), 480);
    QCOMPARE(scpiCommandMap().size(), 480);
}

void TestScpiCatalogue::builtInTexts_data()
{
    QTest::addColumn<quint64>("code");
    QTest::addColumn<QString>("text");

    const struct
    {
        quint64 code;
        const char *text;
    } rows[] = {
        {0x1004, "*IDN?"},
        {0x101c, "*ODN?"},
        {0x1106, ":SENSe:FREQuency:CENTer:STEP:INCRement"},
        {0x1107, ":SENSe:FREQuency:CENTer:STEP:INCRement?"},
        {0x1204, ":SENSe:FREQuency:SPAN:PREVious"},
        {0x130f, ":SENSe:POWer:RF:GAIN:STATe:AUTO?"},
        {0x1402, ":CALCulate:ADC:OVERFLOW?"},
        {0x1502, ":SENSe:BWIDth:RESolution:AUTO"},
        {0x1604, ":INITiate:CONTinuous"},
        {0x1840, ":SENSe:PASSFAIL:LINELimit:LOWer:ADD"},
        {0x1903, ":TRACe:READY?"},
        {0x1910, ":DEMod:DATA?"},
        {0x1a00, ":TRACe:DETector:FUNCtion"},
        {0x1b17, ":DISPlay:WINdow:SCReen:TIMe?"},
        {0x1c13, ":SENSe:OBWidth:FREQuency:STOP?"},
        {0x1d00, ":CALCulate:FREQMarkers:AOFF"},
        {0x1e11, ":CALCulate:BANDwidth:RESult?"},
        {0x1f06, ":CALCulate:MARKer:DELTa:SET:CENTer"},
        {0x2010, ":CALCulate:MARKer:PEAKPEAK"},
        {0x2130, ":SYSTem:AUTo:SHUTdown:TIME?"},
        {0x2219, ":MMEMory:LOAD:LIMitline"},
        {0x230b, ":SOURce:OUTPut:SIGNal:STATe"},
        {0x2401, ":SYSTem:MODE?"},
        {0x2517, ":SENSe:DEMod:FM:IFBW:AUTO?"},
        {0x2604, ":SENSe:DEMod:DATA:RESET"},
        {0x3022, ":DEVice:SELF:TEMPerture?"},
        {0x4002, ":SIGNAL:ISCOM:SET"},
        {0x5000, ":SENSe:EMI:FREQuency:METer"},
        {0x503b, ":SENSe:EMI:SCAN:SEGMent:BANDwidth:RESolution:STEP"},
        {0x504b, ":SENSe:EMI:SIGNALList:TRAece:INDex?"},
        {0x5061, ":MMEMory:ANTennae:GAIN:FILe:CONFig?"},
        {0xb005, ":FFT:TESTDATA?"},
        {0xd002, ":DEVice:SELF:STATe?"},
        {0xe007, ":SPAN_COMP_FLAG"},
        {0xf004, ":UPDATE:CRC"},
        // Gaps and profile-only codes have no built-in text.
        {0x100b, ""},
        {0x212a, ""},
        {0x1100, ""},
        {0x1902, ""},
        {0x0, ""},
    };
    // Rows are named by their code, as in 0x1004, so a failure points straight at the entry.
    for (const auto &row : rows)
        QTest::addRow("0x%llx", row.code) << row.code << QString::fromLatin1(row.text);
}

void TestScpiCatalogue::builtInTexts()
{
    QFETCH(quint64, code);
    QFETCH(QString, text);
    // A code without a text must give an empty string. Null and empty QStrings compare equal, so
    // either form passes.
    QCOMPARE(scpiCommand(code), text);
}

void TestScpiCatalogue::bracketRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The brackets go and the optional node between them stays, which yields the long form of the
    // command.
    QTest::newRow("optional nodes") << ":[SENSe]:FREQuency:CENTer:STEP:[INCRement]"
                                    << ":SENSe:FREQuency:CENTer:STEP:INCRement";
    QTest::newRow("leading and inner colon") << "[:SENSe]:EMI:SCAN:SEGMent:BANDwidth[:RESolution]"
                                             << ":SENSe:EMI:SCAN:SEGMent:BANDwidth:RESolution";
    // With only one kind of bracket the text is left exactly as it was. Removal needs at least one
    // opening and one closing bracket.
    QTest::newRow("only opening") << ":SENSe:[FREQuency:CENTer"
                                  << ":SENSe:[FREQuency:CENTer";
    QTest::newRow("only closing") << ":SENSe]:FREQuency"
                                  << ":SENSe]:FREQuency";
    // The brackets need not form a pair: it is enough that both kinds occur, in whatever order, so
    // :A]:B[:C becomes :A:B:C.
    QTest::newRow("closing before opening") << ":A]:B[:C"
                                            << ":A:B:C";
    QTest::newRow("none") << "*IDN?"
                          << "*IDN?";
    QTest::newRow("empty") << ""
                           << "";
}

void TestScpiCatalogue::bracketRule()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(applyScpiBracketRule(text), expected);
}

void TestScpiCatalogue::emiKeywordListsAreFilled()
{
    // Comparing whole lists also fixes the order of the keywords, not only their presence.
    QCOMPARE(emiSignalColumnKeywords,
             QStringList({"Frequency", "DetecRes1", "DetecRes2", "DetecRes3", "DiffRes1",
                          "DiffRes2", "DiffRes3", "MeasTime"}));
    QCOMPARE(emiSignalSelectKeywords, QStringList({"CurrentSignal", "AllSignal", "MarkerSignal"}));
    QCOMPARE(emiMeasSequenceKeywords, QStringList({"ScanOnly", "SearchOnly", "ScanSearchMeas",
                                                   "ScanSearch", "SearchMeas", "Meas"}));
}

void TestScpiCatalogue::shippedProfileFillsTheCoreCodes()
{
    QString profile = QStringLiteral("Default");
    // The name is passed by reference and overwritten with the group really used, so a caller can
    // tell when its own choice was not found.
    loadScpiProfile(profile, shippedScpiProfilePath());
    QCOMPARE(profile, QStringLiteral("Default"));
    QCOMPARE(scpiCommand(0x1100), QStringLiteral(":SENSe:FREQuency:CENTer"));
    QCOMPARE(scpiCommand(0x1101), QStringLiteral(":SENSe:FREQuency:CENTer?"));
    QCOMPARE(scpiCommand(0x1601), QStringLiteral(":SENSe:SWEep:TIME?"));
    QCOMPARE(scpiCommand(0x1903), QStringLiteral(":TRACe:READY?"));
    QCOMPARE(scpiCommand(0x1902), QStringLiteral(":TRACe:DATA"));
    QCOMPARE(scpiCommand(0x190f), QStringLiteral(":TRACe:DATA?"));
    const ScpiCommandMap map = scpiCommandMap();
    // These are nine pairs of command and query. Only the leading colon is checked, which leaves
    // the shipped profile free in its wording but still fails on an absent or empty text.
    for (quint64 code : {0x1100, 0x1101, 0x1102, 0x1103, 0x1104, 0x1105, 0x1200, 0x1201, 0x130c,
                         0x130d, 0x1302, 0x1303, 0x1304, 0x1305, 0x1500, 0x1501, 0x1600, 0x1601})
        QVERIFY2(map.value(code).startsWith(':'), qPrintable(QString::number(code, 16)));
}

void TestScpiCatalogue::profileOverlay_data()
{
    QTest::addColumn<QString>("ini"); // empty: no file at all
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("usedProfile");
    QTest::addColumn<QString>("center");      // 0x1100
    QTest::addColumn<QString>("centerQuery"); // 0x1101
    QTest::addColumn<QString>("finishFlag");  // 0x1903
    QTest::addColumn<QString>("traceOne");    // 0x1902

    QTest::newRow("default group, brackets dropped") << fullDefaultProfile << "Default"
                                                     << "Default"
                                                     << ":SENSe:FREQuency:CENTer"
                                                     << ":SENSe:FREQuency:CENTer?"
                                                     << ":SWE:DONE?"
                                                     << ":TRAC:DATA";
    // A named group stands alone and is not filled up from Default: Lab gives no TraceData keys,
    // so 0x1902 is empty although Default has a text for it. The query is the command plus a
    // question mark, while the finish flag is taken as written.
    QTest::newRow("named group is read")
        << fullDefaultProfile + "[Lab]\nFreqCenter=:FREQ:CENT\nSweepFinishFlag=*OPC?\n"
        << "Lab"
        << "Lab"
        << ":FREQ:CENT"
        << ":FREQ:CENT?"
        << "*OPC?"
        << "";
    QTest::newRow("absent group falls back to Default") << fullDefaultProfile << "NoSuchModel"
                                                        << "Default"
                                                        << ":SENSe:FREQuency:CENTer"
                                                        << ":SENSe:FREQuency:CENTer?"
                                                        << ":SWE:DONE?"
                                                        << ":TRAC:DATA";
    // The group has no direct key, only one in a subgroup. It must still be found, or the load
    // would fall back to Default and report that name.
    QTest::newRow("group with only trace data keys counts as present")
        << fullDefaultProfile + "[Bare]\nTraceData\\CmdOne=:TRAC:DATA:BARE\n"
        << "Bare"
        << "Bare"
        << ""
        << ""
        << ""
        << ":TRAC:DATA:BARE";
    QTest::newRow("opening bracket alone is kept")
        << "[Default]\nFreqCenter=\":[SENSe:FREQuency:CENTer\"\n"
        << "Default"
        << "Default"
        << ":[SENSe:FREQuency:CENTer"
        << ":[SENSe:FREQuency:CENTer?"
        << ""
        << "";
    // Code 0x1903 has the built-in text :TRACe:READY?, yet a profile without the key empties it.
    QTest::newRow("sweep finish flag absent replaces the built-in text")
        << "[Default]\nFreqCenter=:FREQ:CENT\n"
        << "Default"
        << "Default"
        << ":FREQ:CENT"
        << ":FREQ:CENT?"
        << ""
        << "";
    // INI readers such as QSettings split an unquoted value at a comma into a list. The parts must
    // come back joined, with the question mark added once at the very end.
    QTest::newRow("comma in an unquoted value") << "[Default]\nFreqCenter=:FREQ:CENT 1,2\n"
                                                << "Default"
                                                << "Default"
                                                << ":FREQ:CENT 1,2"
                                                << ":FREQ:CENT 1,2?"
                                                << ""
                                                << "";
    // QString() is null, which the test takes as the sign to write no file at all.
    QTest::newRow("absent file") << QString() << "Default"
                                 << "Default"
                                 << ""
                                 << ""
                                 << ""
                                 << "";
    // Without a file no group can be found, so the name asked for is replaced by Default here too.
    QTest::newRow("absent file, other profile") << QString() << "Lab"
                                                << "Default"
                                                << ""
                                                << ""
                                                << ""
                                                << "";
}

// A command the profile does not give has an empty query too, never a bare
// "?" that the link would send.
void TestScpiCatalogue::profileOverlay()
{
    QFETCH(QString, ini);
    QFETCH(QString, requested);
    QFETCH(QString, usedProfile);
    QFETCH(QString, center);
    QFETCH(QString, centerQuery);
    QFETCH(QString, finishFlag);
    QFETCH(QString, traceOne);

    // The test is for null, not for empty, so that a row could still ask for a file with nothing
    // in it.
    const QString path = ini.isNull() ? dir.filePath("absent.ini") : writeIni(ini);
    QVERIFY(!path.isEmpty());
    QString profile = requested;
    // Each row loads over the texts of the row before. The empty strings expected for the absent
    // file therefore also show that a new load clears what an earlier profile had set.
    loadScpiProfile(profile, path);

    QCOMPARE(profile, usedProfile);
    QCOMPARE(scpiCommand(0x1100), center);
    QCOMPARE(scpiCommand(0x1101), centerQuery);
    QCOMPARE(scpiCommand(0x1903), finishFlag);
    QCOMPARE(scpiCommand(0x1902), traceOne);
    // An empty text alone would not tell a stored code from an unknown one, since scpiCommand()
    // gives an empty string for both.
    QVERIFY(scpiCommandMap().contains(0x190f));              // stored even when empty
    QCOMPARE(scpiCommand(0x1004), QStringLiteral("*IDN?"));  // built-in texts untouched
    // Loading from a path that does not exist must not create the file as a side effect.
    QVERIFY(!QFileInfo::exists(dir.filePath("absent.ini"))); // nothing written
}

void TestScpiCatalogue::fullProfileFillsAllTwentyOneCodes()
{
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, writeIni(fullDefaultProfile));

    const QVector<QPair<quint64, QString>> expected = {
        {0x1100, ":SENSe:FREQuency:CENTer"},
        {0x1101, ":SENSe:FREQuency:CENTer?"},
        {0x1102, ":FREQ:STAR"},
        {0x1103, ":FREQ:STAR?"},
        {0x1104, ":FREQ:STOP"},
        {0x1105, ":FREQ:STOP?"},
        {0x1200, ":FREQ:SPAN"},
        {0x1201, ":FREQ:SPAN?"},
        {0x130c, ":DISP:WIN:TRAC:Y:RLEV"},
        {0x130d, ":DISP:WIN:TRAC:Y:RLEV?"},
        {0x1302, ":POW:ATT"},
        {0x1303, ":POW:ATT?"},
        {0x1304, ":POW:ATT:AUTO"},
        {0x1305, ":POW:ATT:AUTO?"},
        {0x1500, ":BAND"},
        {0x1501, ":BAND?"},
        {0x1600, ":SWE:TIME"},
        {0x1601, ":SWE:TIME?"},
        {0x1903, ":SWE:DONE?"},
        {0x1902, ":TRAC:DATA"},
        {0x190f, ":TRAC:DATA?"},
    };
    for (const auto &entry : expected)
        QCOMPARE(scpiCommand(entry.first), entry.second);
    // Of the 21 codes only 0x1903 has a built-in text, so 20 are new and the map holds 500.
    // Earlier profile loads do not change the sum, as they store the same codes.
    QCOMPARE(scpiCommandMap().size(), 480 + 20); // 0x1903 was already there
}

void TestScpiCatalogue::secondCatalogueLoadKeepsProfileTexts()
{
    QString profile = QStringLiteral("Default");
    loadScpiProfile(profile, writeIni(fullDefaultProfile));
    const ScpiCommandMap before = scpiCommandMap();
    // Loading the catalogue again must not put the built-in text back over the profile's. Code
    // 0x1903 shows it best, being the one that has both.
    loadScpiCatalogue();
    QCOMPARE(scpiCommandMap(), before);
    QCOMPARE(scpiCommand(0x1903), QStringLiteral(":SWE:DONE?"));
}

// A code named in scpicodes.h without a text would send its value alone
// (" 10 MHz") or an empty line; the header is read as written so that a new
// name cannot slip past.
void TestScpiCatalogue::everyNamedCodeHasAText()
{
    // TESTS_SOURCE_DIR is a string literal set by the build, joined to the path at compile time,
    // so the test needs the source tree at that place when it runs.
    QFile header(QStringLiteral(TESTS_SOURCE_DIR "/../src/link/scpi/scpicodes.h"));
    QVERIFY2(header.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(header.fileName()));
    // Captures the name and the hexadecimal value. A constant written with another type or a
    // decimal value is not matched and so not checked.
    static const QRegularExpression named(
        QStringLiteral("constexpr\\s+quint64\\s+(\\w+)\\s*=\\s*(0x[0-9a-fA-F]+)\\s*;"));
    QStringList missing;
    int count = 0;
    QRegularExpressionMatchIterator it = named.globalMatch(QString::fromUtf8(header.readAll()));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        ++count;
        // Codes such as 0x1100 get their text only from a profile. The check uses the table as the
        // previous slot left it, with the full test profile loaded.
        if (scpiCommand(m.captured(2).toULongLong(nullptr, 16)).isEmpty())
            missing << m.captured(1);
    }
    // Without this floor an empty header or a changed way of writing the constants would match
    // nothing, and the test would pass with no code checked.
    QVERIFY2(count > 400, "scpicodes.h was not read as a list of codes");
    QVERIFY2(missing.isEmpty(), qPrintable("no text for " + missing.join(", ")));
}

// Every command the program sends is written in the catalogue once: a text
// written elsewhere escapes the profile file, the families and this test.
void TestScpiCatalogue::noCommandTextOutsideTheCatalogue()
{
    const QString sources = QStringLiteral(TESTS_SOURCE_DIR "/../src");
    // A string that starts like a command: "*OPC?", ":CALCulate:MARKer...".
    static const QRegularExpression command(QStringLiteral("\"[:*][A-Z][A-Za-z]{2}"));
    // The first alternative removes a whole line that starts with // or a star. The second cuts a
    // trailing comment, but only with white space on both sides of the slashes, so that a //
    // inside a string is left alone.
    static const QRegularExpression comment(QStringLiteral("^\\s*(//|\\*).*$|\\s//\\s.*$"));
    QStringList found;
    QDirIterator it(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        // The one place where command texts belong. Qt gives paths with forward slashes on all
        // platforms, so the suffix needs no variant.
        if (path.endsWith(QLatin1String("/link/scpi/scpicatalogue.cpp")))
            continue;
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(path));
        ++files;
        int number = 0;
        while (!file.atEnd()) {
            ++number;
            QString line = QString::fromUtf8(file.readLine());
            if (line.contains(comment))
                line.remove(comment);
            // Looked for after the comments are cut, so that a command quoted in a comment does
            // not count. An entry reads path:line: text, and mid() drops the source root with its
            // slash to keep the path short.
            if (line.contains(command))
                found << QStringLiteral("%1:%2: %3").arg(path.mid(sources.size() + 1)).arg(number).arg(line.trimmed());
        }
    }
    // Guards against passing because the folder was not found: with no files scanned there would
    // be nothing in found either.
    QVERIFY2(files > 100, qPrintable("no sources under " + sources));
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

// The rows depend on their order. The first two models are not members and leave the choice open,
// so QMX2000 can still switch the texts; after that TRQ4026 no longer switches them back. Run
// alone, the last row would not see the family it expects.
void TestScpiCatalogue::familyTextsFollowTheModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("traceQuery");
    // Case-sensitive: a lower-case "qmx" is no member.
    QTest::newRow("other model") << "TRQ4026" << ":CALCulate:MARKer:TRACe"
                                 << ":CALCulate:MARKer:TRACe?";
    QTest::newRow("lower case") << "qmx2000" << ":CALCulate:MARKer:TRACe"
                                << ":CALCulate:MARKer:TRACe?";
    QTest::newRow("QMX") << "QMX2000" << ":CALCulate:MARKer:TOTRACe"
                         << ":CALCulate:MARKer:TOTRACe?";
    // Chosen once, kept for the rest of the run.
    QTest::newRow("then another") << "TRQ4026" << ":CALCulate:MARKer:TOTRACe"
                                  << ":CALCulate:MARKer:TOTRACe?";
}

void TestScpiCatalogue::familyTextsFollowTheModel()
{
    QFETCH(QString, model);
    QFETCH(QString, trace);
    QFETCH(QString, traceQuery);
    // The family's texts are not written into the map, so it must be the same before and after,
    // even when scpiCommand() answers differently for 0x1d03 and 0x1d04. Code 0x1d02 next to them
    // is the same for the models tried here.
    const ScpiCommandMap before = scpiCommandMap();
    useScpiModelFamily(model);
    QCOMPARE(scpiCommand(0x1d03), trace);
    QCOMPARE(scpiCommand(0x1d04), traceQuery);
    QCOMPARE(scpiCommand(0x1d02), QStringLiteral(":CALCulate:MARKer:MODE?"));
    QCOMPARE(scpiCommandMap(), before);
}

void TestScpiCatalogue::profileFileLivesInProgramFolder()
{
    // Only the path is compared; the file itself need not exist beside the test program.
    QCOMPARE(scpiProfileFilePath(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/config/ScpiCmd.ini"));
}

// Creates the application object before running the slots, which applicationDirPath() needs. The
// moc include below is required because the Q_OBJECT class is declared in a source file and not in
// a header.
QTEST_MAIN(TestScpiCatalogue)
#include "tst_scpicatalogue.moc"
