/*
 * Compiles the header notation of an instrument into a list of nodes and matches parsed commands
 * against it. The constructor fills either the common name or the node list, and matching then
 * follows the one that was filled. The pattern does not change after construction, so the node
 * positions that the lookups return also index the suffix list of a match.
 */
#include "scpiheaderpattern.h"

#include "scpivalue.h"

ScpiHeaderPattern::ScpiHeaderPattern(const QString &pattern) : patternText(pattern)
{
    // The question mark is dropped and match() does not look at the command's query flag, so one
    // pattern fits both the setting and the query.
    QString text = pattern.trimmed();
    if (text.endsWith(QLatin1Char('?')))
        text.chop(1);
    if (text.startsWith(QLatin1Char('*'))) {
        commonName = text.mid(1).toUpper();
        return;
    }
    // Moves the colon out of the bracket, so "SENSe[:FREQuency]" splits into "SENSe" and
    // "[FREQuency]". Each optional node needs its own brackets, as both ends are tested on a
    // single token.
    text.replace(QStringLiteral("[:"), QStringLiteral(":["));
    for (const QString &token : text.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        Node node;
        QString name = token;
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) {
            node.optional = true;
            name = name.mid(1, name.size() - 2);
        }
        node.mnemonics = name.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        nodes << node;
    }
}

bool ScpiHeaderPattern::match(const ScpiCommand &command, QVector<int> *suffixes) const
{
    if (!commonName.isEmpty() || command.common)
        return command.common && command.commonName == commonName;
    // Matching works on a local list, so the caller's suffixes stay as they were when the header
    // does not fit.
    QVector<int> found(nodes.size(), -1);
    if (!matchFrom(command.nodes, 0, 0, &found))
        return false;
    if (suffixes)
        *suffixes = found;
    return true;
}

// Backtracks: it tries the sent node under each alias, then tries leaving an optional pattern node
// out. Entries written by a failed attempt do no harm, since a successful path writes each
// position again.
bool ScpiHeaderPattern::matchFrom(const QVector<ScpiNode> &sent, int sentIndex, int patternIndex,
                                  QVector<int> *suffixes) const
{
    if (patternIndex == nodes.size())
        return sentIndex == sent.size();
    const Node &node = nodes.at(patternIndex);
    if (sentIndex < sent.size()) {
        const ScpiNode &s = sent.at(sentIndex);
        for (const QString &mnemonic : node.mnemonics) {
            // -2 marks no match, as -1 already means a match without suffix. The full text is
            // tried first, so a mnemonic that itself ends in digits is not split.
            int suffix = -2;
            if (ScpiValue::keywordMatches(s.text, mnemonic))
                suffix = -1;
            else if (s.suffix >= 0 && ScpiValue::keywordMatches(s.keyword, mnemonic))
                suffix = s.suffix;
            if (suffix == -2)
                continue;
            (*suffixes)[patternIndex] = suffix;
            if (matchFrom(sent, sentIndex + 1, patternIndex + 1, suffixes))
                return true;
        }
    }
    if (node.optional) {
        (*suffixes)[patternIndex] = -1;
        return matchFrom(sent, sentIndex, patternIndex + 1, suffixes);
    }
    return false;
}

int ScpiHeaderPattern::nodeIndex(const QString &mnemonic) const
{
    // Compares with the whole mnemonic as the pattern spells it, ignoring case: "SENSe" is found,
    // its short form "SENS" is not.
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes.at(i).mnemonics.contains(mnemonic, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

bool ScpiHeaderPattern::nodeIs(int index, const QString &mnemonic) const
{
    // The range check lets a caller pass on the -1 of nodeIndex() and get false.
    return index >= 0 && index < nodes.size() &&
           nodes.at(index).mnemonics.contains(mnemonic, Qt::CaseInsensitive);
}
