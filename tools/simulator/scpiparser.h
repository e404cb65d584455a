#pragma once

#include "scpicommand.h"

#include <QByteArray>
#include <QStringList>
#include <QVector>

// Frames a byte stream into program messages (LF or CR LF) and splits each
// into commands at ";" the way an instrument does: a command that does not
// start with ":" or "*" continues the path of the previous one.
class ScpiParser
{
public:
    // Lines longer than this are discarded, whether they arrive whole or a
    // peer never sends the line end: input must not make the instrument grow
    // without bound.
    static constexpr int maxLineLength = 1 << 20;
    // A line with more commands than this is discarded unexecuted: the
    // application sends a few per line, and hundreds of thousands would keep
    // the instrument busy for seconds.
    static constexpr int maxCommandsPerLine = 256;

    // Appends bytes; returns the commands of every line completed by them,
    // one list per line (the replies of one line go out as one line). A
    // command that cannot be parsed ends its line as a `malformed` command
    // (an instrument discards the rest of a message after a syntax error); a
    // line beyond the limits above comes out as that one malformed command.
    // Each is also described in `malformed` when given.
    QVector<QVector<ScpiCommand>> feed(const QByteArray &bytes, QStringList *malformed = nullptr);
    // Parses one program message without a line end.
    static QVector<ScpiCommand> parseLine(const QString &line, QStringList *malformed = nullptr);
    void clear()
    {
        pending.clear();
        discarding = false;
    }

private:
    QByteArray pending;
    bool discarding = false; // skipping the rest of an overlong line up to its line end
};
