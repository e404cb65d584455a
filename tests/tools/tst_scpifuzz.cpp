/*
 * Feeds seeded random input to the parser, the command table and the fault injector, and checks
 * rules that must hold for whatever was drawn instead of exact answers. LineMutator composes SCPI
 * lines. One test joins them into a byte stream and cuts it at random, another executes them on a
 * single InstrumentState per row, so settings left by one line carry over to the next. The fault
 * test draws its own texts and does not use LineMutator. Random choices come from generators
 * started with the row's seed, which the failure messages name.
 */
#include "cataloguecommands.h"
#include "commandtable.h"
#include "faultinjector.h"
#include "instrumentstate.h"
#include "scpiparser.h"
#include "spectrumgenerator.h"

#include "support/fuzzseeds.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

namespace {

// Headers with handlers of their own, beside the stored catalogue settings.
const QStringList dedicatedHeaders = {
    ":[SENSe]:FREQuency:CENTer",
    ":[SENSe]:FREQuency:STARt",
    ":[SENSe]:FREQuency:STOP",
    ":[SENSe]:FREQuency:SPAN",
    ":[SENSe]:BANDwidth|BWIDth:[RESolution]",
    ":[SENSe]:BANDwidth|BWIDth:VIDeo",
    ":[SENSe]:SWEep:TIME",
    ":DISPlay:WINdow:TRACe:Y:[SCALe]:RLEVel",
    ":[SENSe]:POWer:[RF]:ATTenuation",
    ":TRACe:DATA",
    ":CALCulate:MARKer:X",
    ":CALCulate:MARKer:DELTa:X",
    ":[SENSe]:DEMod:AM:[CARrier]:FREQuency",
    ":INITiate:[IMMediate]",
    ":SYSTem:ERRor:[NEXT]",
    "[:SENSe]:EMI:SCAN:SEGMent:FREQuency:STARt",
};

// Parameters that have broken instruments before.
const QStringList oddParameters = {
    "1e308 THz",
    "1e999",
    "-1e308",
    "nan",
    "NaN",
    "inf",
    "-inf",
    "MIN",
    "MAX",
    "DEF",
    "ON",
    "OFF",
    "",
    "\"a;b,c\"",
    "'open",
    "1.5 GHz",
    "0x10",
    "--5",
    "1e-320",
    "\u0969",
    "\u00c4\u00df",
    "-0",
    "2147483648",
    "9223372036854775808",
    "1e9 furlongs",
    ",,",
    "#9000000003abc",
};

// These lists serve twice: command() draws parameters from them, and checkLimits requires the
// stored settings to be among them. That comparison is case sensitive, so the state has to hold
// exactly these spellings, such as "MAXHold" and not "MAXH".
const QStringList traceModes = {"WRITe", "MAXHold", "MINHold", "AVERage", "VIEW", "BLANk"};
const QStringList detectors = {"POSitive", "NEGative", "SAMPle", "NORMal",
                               "VAVerage", "RMS",      "QPEak"};
const QStringList markerModes = {"OFF", "NORMal", "DELTa"};
const QStringList systemModes = {"Spectrum", "Demod", "Modulation", "EMI", "VKD"};
// What popError gives once the queue is empty; drainErrors and the reply check use it as the end
// mark.
const QString noError = QStringLiteral("0,\"No error\"");

// SCPI lines drawn from one seed: catalogue headers in long, short and mixed
// forms with random suffixes and parameters, then mangled (cut short, empty
// nodes, lone ':' and ';', stray '?', non-ASCII).
class LineMutator
{
public:
    // Each random choice advances this one generator. Adding, removing or reordering a draw
    // changes everything after it, so the rows pinned to a seed and a line count would then replay
    // other lines.
    explicit LineMutator(quint32 seed) : random(seed) {}

    // Gives 0 to n - 1, so n has to be at least 1.
    int bounded(int n) { return int(random.bounded(quint32(n))); }
    bool chance(int percent) { return bounded(100) < percent; }
    // The list must not be empty. The result is a reference into it, so with a temporary list, as
    // in command(), it has to be copied within the same expression.
    template <typename T> const T &pick(const QList<T> &list)
    {
        return list.at(bounded(list.size()));
    }

    QByteArray line()
    {
        QStringList commands;
        // One to four commands per line. The first is always asked for as absolute, the later ones
        // in 70 of 100 cases; the rest continue the path of the command before.
        const int count = 1 + bounded(4);
        for (int i = 0; i < count; ++i)
            commands << command(i == 0 || chance(70));
        QString text = commands.join(chance(90) ? QStringLiteral(";") : QStringLiteral(" ; "));
        // Four lines in ten get one to three mutations, each applied to the result of the previous
        // one. The others stay as composed, so that enough commands get past the parser.
        const int mutations = chance(40) ? 1 + bounded(3) : 0;
        for (int i = 0; i < mutations; ++i)
            text = mutate(text);
        QByteArray bytes = text.toUtf8();
        // Added after the conversion to UTF-8, because these bytes are not valid text and may even
        // land inside a character. The length 3 is given explicitly since the last byte is zero
        // and would otherwise end the literal.
        if (chance(5))
            bytes.insert(bounded(bytes.size() + 1),
                         QByteArray("\xff\xc3\x00", 3).left(1 + bounded(3)));
        return bytes;
    }

private:
    // Turns a header pattern into one command. With optional nodes left out and short forms drawn,
    // ":[SENSe]:FREQuency:CENTer" can become ":FREQ:CENT?".
    QString command(bool absolute)
    {
        const QStringList &headers = catalogueHeaders();
        // Nearly a third of the draws go to the short dedicated list, so that its headers are not
        // lost among the catalogue's.
        const QString pattern =
            chance(30) ? pick(dedicatedHeaders) : headers.at(bounded(headers.size()));
        QString header;
        // Common commands have no path, so they get no suffix or short form, only a change of
        // case.
        if (pattern.startsWith(QLatin1Char('*'))) {
            header = flipCase(pattern);
        } else {
            QString text = pattern;
            // Moves the colon out of the bracket, so "[:SENSe]:EMI" becomes ":[SENSe]:EMI".
            // Otherwise the split at ':' would leave "[" as a node of its own and "SENSe]" would
            // not be seen as optional.
            text.replace(QStringLiteral("[:"), QStringLiteral(":["));
            for (QString node : text.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
                const bool optional = node.startsWith(QLatin1Char('['));
                if (optional && chance(50))
                    continue;
                node.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
                // One spelling is drawn from aliases such as "BANDwidth|BWIDth"; a node without
                // '|' gives a list of one.
                node = pick(node.split(QLatin1Char('|')));
                header += QLatin1Char(':') + form(node) + suffix();
            }
            // Without its leading colon a header is relative. One in ten absolute headers loses it
            // too, also at the start of a line.
            if (!absolute || chance(10))
                header.remove(0, 1);
        }
        const bool query = chance(50);
        if (query)
            return header + QLatin1Char('?');
        QString parameter;
        switch (bounded(3)) {
        case 0:
            parameter = pick(oddParameters);
            break;
        case 1:
            // The exponent runs from -10 to 29 and the factor from -0.3 up to 0.7, so about three
            // numbers in ten are negative and many lie far outside the range of a setting.
            parameter =
                QString::number(std::pow(10.0, bounded(40) - 10) * (random.generateDouble() - 0.3));
            break;
        default:
            // Drawn from all lists together, so a setting often receives a word that belongs to
            // another one, such as a detector name for a marker mode.
            parameter = pick(traceModes + detectors + markerModes + systemModes);
        }
        return header + QLatin1Char(' ') + parameter;
    }

    // Long form, short form (the upper-case letters) or something in between.
    QString form(const QString &mnemonic)
    {
        // The short form ends before the first lower-case letter: 4 for "FREQuency". The
        // in-between form then keeps 4 to 9 letters, so it may also come out as the exact short or
        // long form. For "RMS" the short form is the whole word.
        int shortLength = 0;
        while (shortLength < mnemonic.size() && !mnemonic.at(shortLength).isLower())
            ++shortLength;
        QString text = chance(50) ? mnemonic : mnemonic.left(shortLength);
        if (chance(10))
            text = mnemonic.left(shortLength + bounded(mnemonic.size() - shortLength + 1));
        return chance(30) ? flipCase(text) : text;
    }

    QString suffix()
    {
        // Four nodes in five have no suffix. The last choice below, 12345678901, does not fit a
        // 32-bit integer.
        if (!chance(20))
            return {};
        switch (bounded(3)) {
        case 0:
            return QString::number(bounded(10));
        case 1:
            return QString::number(bounded(1000000));
        default:
            return QStringLiteral("12345678901");
        }
    }

    QString flipCase(QString text)
    {
        for (QChar &c : text) {
            if (chance(50))
                c = c.isUpper() ? c.toLower() : c.toUpper();
        }
        return text;
    }

    QString mutate(const QString &text)
    {
        // The position may be the very end of the text, so an insertion can also append. Cutting
        // at 0 leaves an empty line.
        const int at = bounded(text.size() + 1);
        switch (bounded(7)) {
        case 0:
            return text.left(at);
        case 1:
            return text.left(at) + QStringLiteral("::") + text.mid(at);
        case 2:
            return text.left(at) + QLatin1Char(':') + text.mid(at);
        case 3:
            return text.left(at) + QLatin1Char(';') + text.mid(at);
        case 4:
            return text.left(at) + QLatin1Char('?') + text.mid(at);
        case 5:
            return text.left(at) + QStringLiteral("\u00e9\u4e2d") + text.mid(at);
        default:
            return text.left(at) + QStringLiteral("\r\t\"") + text.mid(at);
        }
    }

    QRandomGenerator random;
};

// Empties the error queue; an instrument keeps at most 32 entries.
int drainErrors(InstrumentState &state)
{
    int count = 0;
    // The count stops at 65, so a queue that never ran empty would fail the caller's check for 32
    // instead of looping forever.
    while (state.status().popError() != noError && count <= 64)
        ++count;
    return count;
}

QByteArray describe(quint32 seed, int lineIndex, const QByteArray &line)
{
    // Keeps the usual SCPI punctuation readable and writes other special bytes as %XX, so control
    // characters and broken UTF-8 can be read in the message.
    return "seed " + QByteArray::number(seed) + ", line " + QByteArray::number(lineIndex) + ": " +
           line.toPercentEncoding(" :;?*,.\"'+-#");
}

} // namespace

class TestScpiFuzz : public QObject
{
    Q_OBJECT

private slots:
    void framingDoesNotDependOnSplits_data();
    void framingDoesNotDependOnSplits();
    void mutatedCommandsKeepTheInstrumentSane_data();
    void mutatedCommandsKeepTheInstrumentSane();
    void faultRepliesStayBounded_data();
    void faultRepliesStayBounded();

private:
    void checkLimits(InstrumentState &state, const QByteArray &what);
};

void TestScpiFuzz::framingDoesNotDependOnSplits_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : FuzzSeeds::seeds(20))
        QTest::addRow("seed %u", seed) << seed;
}

// The commands of a stream are the same whichever way the transport cut it,
// and every command that comes out is well formed.
void TestScpiFuzz::framingDoesNotDependOnSplits()
{
    QFETCH(quint32, seed);
    LineMutator mutator(seed);
    // A generator apart from the mutator's, so that the choice of line ends and cuts does not
    // change which lines are composed.
    QRandomGenerator random(seed);
    QByteArray stream;
    for (int i = 0; i < 50; ++i) {
        stream += mutator.line();
        // Of ten lines about six end in LF, two in CR LF and one in CR. The last gets no end and
        // runs into the next line.
        const int end = random.bounded(10);
        stream += end < 6 ? "\n" : end < 8 ? "\r\n" : end < 9 ? "\r" : "";
    }

    // The marker keeps line boundaries in the comparison. Without it, two lines of one command
    // each would equal one line of two commands.
    auto texts = [](const QVector<QVector<ScpiCommand>> &lines) {
        QStringList out;
        for (const QVector<ScpiCommand> &line : lines) {
            for (const ScpiCommand &command : line)
                out << command.text;
            out << QStringLiteral("<line end>");
        }
        return out;
    };
    // Two parsers, because feed keeps an unfinished line between calls and one stream must not
    // leak into the other.
    ScpiParser whole;
    QStringList malformedWhole;
    const QVector<QVector<ScpiCommand>> wholeLines = whole.feed(stream, &malformedWhole);

    ScpiParser pieces;
    QStringList malformedPieces;
    QVector<QVector<ScpiCommand>> pieceLines;
    for (int at = 0; at < stream.size();) {
        // Pieces of 1 to 40 bytes, so a CR LF pair or a multi-byte character can be divided
        // between two reads. mid() shortens the last piece where the stream ends.
        const int length = 1 + int(random.bounded(quint32(40)));
        pieceLines += pieces.feed(stream.mid(at, length), &malformedPieces);
        at += length;
    }
    const QByteArray seedText = "seed " + QByteArray::number(seed);
    QVERIFY2(texts(pieceLines) == texts(wholeLines), seedText.constData());
    QVERIFY2(malformedPieces == malformedWhole, seedText.constData());

    for (const QVector<ScpiCommand> &line : wholeLines) {
        QVERIFY(!line.isEmpty());
        for (const ScpiCommand &command : line) {
            QVERIFY2(!command.text.contains(QLatin1Char('\n')), seedText.constData());
            // Comparing addresses works because the loops run over references and the const line
            // is not detached by last().
            if (command.malformed) {
                // A malformed command ends its line.
                QVERIFY2(&command == &line.last(), seedText.constData());
                continue;
            }
            if (command.common) {
                QVERIFY2(!command.commonName.isEmpty(), seedText.constData());
                continue;
            }
            QVERIFY2(!command.nodes.isEmpty(), seedText.constData());
            for (const ScpiNode &node : command.nodes) {
                QVERIFY2(!node.text.isEmpty() && !node.keyword.isEmpty(), seedText.constData());
                // isLetterOrNumber also accepts letters such as 'é', hence the separate limit to
                // ASCII.
                for (const QChar c : node.text)
                    QVERIFY2(c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_')),
                             seedText.constData());
            }
        }
    }
}

void TestScpiFuzz::mutatedCommandsKeepTheInstrumentSane_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("lineCount");
    for (quint32 seed : FuzzSeeds::seeds(8))
        QTest::addRow("seed %u", seed) << seed << 300;
    // Findings, cut to the first line that showed them.
    QTest::newRow("event query acted and answered nothing, seed 4") << 4u << 3;
    // The first lines of a seed do not depend on how many follow, so a short count replays the
    // beginning of the long run.
    QTest::newRow("delta marker beyond the span, seed 7") << 7u << 5;
}

// An instrument answers queries only, answers nothing it does not know (and
// queues an error instead), frames its blocks correctly and keeps every
// setting within its limits, whatever it is sent.
void TestScpiFuzz::mutatedCommandsKeepTheInstrumentSane()
{
    QFETCH(quint32, seed);
    QFETCH(int, lineCount);

    InstrumentState state(shippedAnalyzerLimits());
    SpectrumGenerator generator(seed);
    CommandTable table(state, generator, QStringLiteral("Sim,SA,1,1.0"));
    LineMutator mutator(seed);
    for (int i = 0; i < lineCount; ++i) {
        const QByteArray line = mutator.line();
        const QByteArray what = describe(seed, i, line);
        for (const ScpiCommand &command : ScpiParser::parseLine(QString::fromUtf8(line))) {
            // The queue has to be emptied before each command. Otherwise an error left by an
            // earlier one would pass for the error expected below from a query without a reply.
            QVERIFY2(drainErrors(state) <= 32, what.constData());
            const CommandTable::Outcome outcome = table.execute(command);
            if (!command.query || !outcome.known)
                QVERIFY2(!outcome.hasReply, what.constData());
            if (command.query && !outcome.hasReply)
                QVERIFY2(state.status().popError() != noError, what.constData());
            if (outcome.isBlock) {
                const QByteArray &block = outcome.reply;
                // A block is "#9", nine digits of length, the data and a newline, so 2 + 9 + 1 =
                // 12 bytes are not data. Five data bytes make "#9000000005", the data and the
                // newline: 17 bytes, and 17 - 12 = 5.
                QVERIFY2(block.startsWith("#9") && block.endsWith('\n'), what.constData());
                bool ok = false;
                const int length = block.mid(2, 9).toInt(&ok);
                QVERIFY2(ok && length == block.size() - 12, what.constData());
            } else if (outcome.hasReply) {
                // Plain replies come without a terminator here; a newline inside one would look
                // like the end of the reply to a client.
                QVERIFY2(!outcome.reply.contains('\n'), what.constData());
            }
            checkLimits(state, what);
            // A failed QVERIFY returns only from checkLimits itself, so this test has to stop the
            // loop.
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Called after each executed command, so the message names the line that first broke a limit and
// not a later one.
void TestScpiFuzz::checkLimits(InstrumentState &state, const QByteArray &what)
{
    const InstrumentLimits &lim = state.limits();
    const char *text = what.constData();
    // Tested first because the check on the span has only a lower bound, which infinity would
    // pass.
    for (double v : {state.center(), state.span(), state.rbw(), state.vbw(), state.sweepTime(),
                     state.refLevel(), state.attenuation()})
        QVERIFY2(std::isfinite(v), text);
    QVERIFY2(state.span() >= 0, text);
    // The slack of 1e-3 lets small rounding differences at the band edges pass; the other limits
    // are compared exactly.
    QVERIFY2(state.start() >= lim.minFreq - 1e-3 && state.stop() <= lim.maxFreq + 1e-3, text);
    QVERIFY2(state.rbw() >= lim.minRbw && state.rbw() <= lim.maxRbw, text);
    // The video bandwidth is held to the limits of the resolution bandwidth.
    QVERIFY2(state.vbw() >= lim.minRbw && state.vbw() <= lim.maxRbw, text);
    QVERIFY2(state.sweepTime() >= lim.minSweepTime && state.sweepTime() <= lim.maxSweepTime, text);
    QVERIFY2(state.points() >= lim.minPoints && state.points() <= lim.maxPoints, text);
    QVERIFY2(state.measuredPoint() >= 0 && state.measuredPoint() < state.points(), text);
    QVERIFY2(state.refLevel() >= -150 && state.refLevel() <= 30, text);
    QVERIFY2(state.attenuation() >= 0 && state.attenuation() <= 50, text);
    QVERIFY2(systemModes.contains(state.mode()), text);
    // Traces and markers are numbered from 1, so the count itself is a valid index.
    for (int t = 1; t <= lim.traceCount; ++t) {
        const InstrumentState::TraceSettings &trace = state.trace(t);
        QVERIFY2(traceModes.contains(trace.mode) && detectors.contains(trace.detector), text);
        QVERIFY2(trace.peakExcursion >= 0 && trace.peakExcursion <= 100, text);
    }
    for (int m = 1; m <= lim.markerCount; ++m) {
        const InstrumentState::MarkerSettings &marker = state.marker(m);
        QVERIFY2(markerModes.contains(marker.mode), text);
        QVERIFY2(marker.trace >= 1 && marker.trace <= lim.traceCount, text);
        // A position may go down to 0, even below minFreq. The delta is signed, so its magnitude
        // is compared with the width of the whole frequency range.
        QVERIFY2(std::isfinite(marker.x) && marker.x >= 0 && marker.x <= lim.maxFreq, text);
        QVERIFY2(std::isfinite(marker.deltaX) &&
                     std::fabs(marker.deltaX) <= lim.maxFreq - lim.minFreq,
                 text);
    }
}

void TestScpiFuzz::faultRepliesStayBounded_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("attempts");
    for (quint32 seed : FuzzSeeds::seeds(20))
        QTest::addRow("seed %u", seed) << seed << 40;
    QTest::newRow("two gigabytes of garbage, seed 10") << 10u << 6;
}

// Whatever fault a client asks for, the simulator never sends more than a
// bounded answer per reply: a typo in an argument must not exhaust memory.
void TestScpiFuzz::faultRepliesStayBounded()
{
    QFETCH(quint32, seed);
    QFETCH(int, attempts);
    QRandomGenerator random(seed);
    // Any kind is joined with any argument, which gives plausible texts such as "GARB,32" as well
    // as nonsense such as "bogus,x" or a lone ",,".
    const QStringList kinds = {"NONE", "SIL", "DELay", "GARB",  "garbage", "TRUN",
                               "STAL", "SPL", "DROP",  "bogus", "",        "GARBAGE,1,2"};
    const QStringList arguments = {"",    ",0",          ",1",          ",32",  ",2000000000",
                                   ",-5", ",2147483647", ",2147483648", ",1e3", ",x",
                                   ",,"};
    const QByteArray block = SpectrumGenerator::definiteLengthBlock(QVector<double>(801, -90.5));
    for (int i = 0; i < attempts; ++i) {
        FaultInjector injector;
        const QString text = kinds.at(int(random.bounded(quint32(kinds.size())))) +
                             arguments.at(int(random.bounded(quint32(arguments.size()))));
        const QByteArray what = "seed " + QByteArray::number(seed) + ": " + text.toUtf8();
        // A refused text has to leave a new injector without a fault. Each attempt starts with a
        // new one, so nothing carries over.
        if (!injector.configure(text)) {
            QVERIFY2(injector.faultKind() == FaultInjector::Kind::None, what.constData());
            continue;
        }
        // The description has to be valid input again and describe the same fault when read back.
        FaultInjector again;
        QVERIFY2(again.configure(injector.describe()), what.constData());
        QVERIFY2(again.describe() == injector.describe(), what.constData());
        for (const bool isBlock : {false, true}) {
            const QByteArray reply = isBlock ? block : QByteArray("1000000\n");
            const QByteArray shaped = injector.shapeReply(reply, isBlock ? 0 : -1, 0);
            // Two copies of the reply plus the garbage limit and one byte are the most allowed.
            // For "1000000\n", 8 bytes, that is 17 bytes beyond maxGarbageBytes, however large the
            // number asked for.
            QVERIFY2(shaped.size() <= 2 * reply.size() + FaultInjector::maxGarbageBytes + 1,
                     what.constData());
        }
    }
}

QTEST_GUILESS_MAIN(TestScpiFuzz)
#include "tst_scpifuzz.moc"
