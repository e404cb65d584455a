#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// One node of a command header: the keyword as sent and its numeric suffix
// (TRAC2 -> "TRAC", 2); -1 when the node carries none.
struct ScpiNode
{
    QString text;    // the node as sent: "TRAC2"
    QString keyword; // without the suffix: "TRAC"
    int suffix = -1;
};

// One command of a program message, with its header resolved to an absolute
// path (compound commands after ";" inherit the previous path).
struct ScpiCommand
{
    bool common = false;     // "*IDN?", "*RST": no path
    bool query = false;      // header ended with "?"
    QVector<ScpiNode> nodes; // empty for common commands
    QString commonName;      // "IDN" for "*IDN?"
    QStringList parameters;  // split at commas outside quotes, trimmed
    QString text;            // the command as received, for the log
    // The parser could not read it (or the line it ends was too long): the
    // instrument reports a syntax error and discards the rest of the line.
    bool malformed = false;
};
