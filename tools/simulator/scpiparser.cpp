/*
 * Cuts a byte stream into lines, lines into commands and commands into header nodes and
 * parameters. Bytes without a line end wait in a buffer from one call to the next, and a flag
 * remembers that an overlong line is still being skipped. Each finished line is parsed on its own,
 * so a header path does not carry over to the next line. Whatever cannot be read comes out as a
 * malformed command in its place, so the receiver sees it in order with the rest.
 */
#include "scpiparser.h"

#include <algorithm>

namespace {

// Splits at `separator` outside single or double quotes.
QStringList splitOutsideQuotes(const QString &text, QChar separator)
{
    // The quotes stay in the parts. A doubled quote inside a string closes and reopens it, so a
    // separator after it is still protected, and an unclosed quote protects the rest of the text.
    QStringList parts;
    QString current;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == separator) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

ScpiCommand malformedCommand(const QString &text, QStringList *malformed)
{
    if (malformed)
        *malformed << text;
    ScpiCommand command;
    command.text = text;
    command.malformed = true;
    return command;
}

// Accepts ASCII letters, digits and underscores, and fails on an empty node, which is what a
// doubled colon leaves behind.
bool parseNode(const QString &text, ScpiNode *node)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
            return false;
    }
    node->text = text;
    int digits = 0;
    while (digits < text.size() && text.at(text.size() - 1 - digits).isDigit())
        ++digits;
    // A node made of digits alone, or ending in more than six, stays whole without a suffix. The
    // limit of six keeps the conversion within an int.
    if (digits > 0 && digits < text.size() && digits <= 6) {
        node->keyword = text.left(text.size() - digits);
        node->suffix = text.right(digits).toInt();
    } else {
        node->keyword = text;
        node->suffix = -1;
    }
    return true;
}

} // namespace

QVector<QVector<ScpiCommand>> ScpiParser::feed(const QByteArray &bytes, QStringList *malformed)
{
    pending += bytes;
    QVector<QVector<ScpiCommand>> commands;
    // Lines are taken by offset and the consumed bytes removed once: removing
    // each line from the front would move the rest of a large read every time.
    int from = 0;
    int lineEnd;
    while ((lineEnd = pending.indexOf('\n', from)) >= 0) {
        int length = lineEnd - from;
        if (length > 0 && pending.at(lineEnd - 1) == '\r')
            --length;
        const int start = from;
        from = lineEnd + 1;
        // This line end closes the overlong line, so what stands before it is dropped and normal
        // reading resumes with the next line.
        if (discarding) {
            // Already reported when it outgrew the limit without a line end.
            discarding = false;
            continue;
        }
        if (length > maxLineLength) {
            commands << QVector<ScpiCommand>{
                malformedCommand(QStringLiteral("<line of %1 bytes>").arg(length), malformed)};
            continue;
        }
        const QVector<ScpiCommand> parsed =
            parseLine(QString::fromUtf8(pending.constData() + start, length), malformed);
        // A blank line gives no entry, so the caller gets no empty command list.
        if (!parsed.isEmpty())
            commands << parsed;
    }
    pending.remove(0, from);
    // Still set here means that no line end has arrived yet, so these bytes belong to the overlong
    // line too.
    if (discarding) {
        pending.clear();
    } else if (pending.size() > maxLineLength + 1) { // room for the CR of a CR LF
        commands << QVector<ScpiCommand>{malformedCommand(
            QStringLiteral("<%1 bytes without line end>").arg(pending.size()), malformed)};
        pending.clear();
        discarding = true;
    }
    return commands;
}

QVector<ScpiCommand> ScpiParser::parseLine(const QString &line, QStringList *malformed)
{
    QVector<ScpiCommand> commands;
    const QStringList parts = splitOutsideQuotes(line, QLatin1Char(';'));
    // Empty parts do not count toward the limit: "A;;B" has two commands.
    const auto count = std::count_if(parts.begin(), parts.end(),
                                     [](const QString &part) { return !part.trimmed().isEmpty(); });
    if (count > maxCommandsPerLine) {
        commands << malformedCommand(QStringLiteral("<line of %1 commands>").arg(count), malformed);
        return commands;
    }
    QVector<ScpiNode> path; // the nodes a relative header continues from
    for (const QString &part : parts) {
        const QString text = part.trimmed();
        if (text.isEmpty())
            continue;
        int blank = 0;
        while (blank < text.size() && !text.at(blank).isSpace())
            ++blank;
        QString header = text.left(blank);
        const QString arguments = text.mid(blank).trimmed();

        ScpiCommand command;
        command.text = text;
        // One question mark at the end makes a query. Another one left in the header makes the
        // command malformed.
        if (header.endsWith(QLatin1Char('?'))) {
            command.query = true;
            header.chop(1);
        }
        bool ok = !header.contains(QLatin1Char('?'));
        if (ok && header.startsWith(QLatin1Char('*'))) {
            command.common = true;
            command.commonName = header.mid(1).toUpper();
            ok = !command.commonName.isEmpty();
            for (const QChar c : command.commonName)
                ok = ok && c.isLetterOrNumber();
        } else if (ok) {
            const bool absolute = header.startsWith(QLatin1Char(':'));
            if (absolute)
                header.remove(0, 1);
            // A relative header starts from the saved path: after ":FREQ:CENT 1GHz", the command
            // "SPAN 2MHz" resolves to FREQ, SPAN.
            command.nodes = absolute ? QVector<ScpiNode>() : path;
            // Empty parts are kept in this split so that parseNode() can reject them. A lone ":"
            // fails this way.
            for (const QString &nodeText : header.split(QLatin1Char(':'))) {
                ScpiNode node;
                ok = ok && parseNode(nodeText, &node);
                command.nodes << node;
            }
        }
        // The commands read before the faulty one are still returned, and those after it are
        // dropped.
        if (!ok) {
            commands << malformedCommand(text, malformed);
            break;
        }
        // A header without arguments has no parameters at all, while "1,,2" has three, the middle
        // one empty.
        if (!arguments.isEmpty()) {
            for (const QString &argument : splitOutsideQuotes(arguments, QLatin1Char(',')))
                command.parameters << argument.trimmed();
        }
        // The last node is cut off, since the next command replaces it. A common command such as
        // "*WAI" leaves the path alone.
        if (!command.common)
            path = command.nodes.mid(0, command.nodes.size() - 1);
        commands << command;
    }
    return commands;
}
