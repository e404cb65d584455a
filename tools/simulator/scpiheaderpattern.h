#pragma once

#include "scpicommand.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A command header as an instrument defines it: ":[SENSe]:FREQuency:CENTer".
// Nodes in brackets may be left out, "BANDwidth|BWIDth" names aliases, and
// every node may carry a numeric suffix. Common commands are written "*IDN".
class ScpiHeaderPattern
{
public:
    explicit ScpiHeaderPattern(const QString &pattern);

    // True when the command's header fits; `suffixes` then holds one entry
    // per pattern node, -1 where the node was left out or had no suffix.
    bool match(const ScpiCommand &command, QVector<int> *suffixes = nullptr) const;
    int nodeCount() const { return int(nodes.size()); }
    // Position of the node that has `mnemonic` among its names, -1 if none.
    int nodeIndex(const QString &mnemonic) const;
    // True when the node at `index` has `mnemonic` among its names.
    bool nodeIs(int index, const QString &mnemonic) const;
    QString text() const { return patternText; }

private:
    struct Node
    {
        QStringList mnemonics;
        bool optional = false;
    };
    bool matchFrom(const QVector<ScpiNode> &sent, int sentIndex, int patternIndex,
                   QVector<int> *suffixes) const;

    QString patternText;
    QString commonName; // non-empty for "*XXX"
    QVector<Node> nodes;
};
