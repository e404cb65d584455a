/*
 * Parses a requested fault, describes it and reshapes reply lines accordingly. configure() sets
 * the kind, argument and loss counter that shapeReply() reads for each reply. Delay, Split and
 * Drop leave the bytes alone here; the session learns of them through the accessors. A timed
 * Silent counts from markActivated(), which configure() does not call.
 */
#include "faultinjector.h"

#include "scpivalue.h"

#include <QStringList>
#include <algorithm>

namespace {

struct KindName
{
    FaultInjector::Kind kind;
    const char *mnemonic;
};
const KindName kindNames[] = {
    {FaultInjector::Kind::None, "NONE"},         {FaultInjector::Kind::Silent, "SILent"},
    {FaultInjector::Kind::Delay, "DELay"},       {FaultInjector::Kind::Garbage, "GARBage"},
    {FaultInjector::Kind::Truncate, "TRUNcate"}, {FaultInjector::Kind::Stale, "STALe"},
    {FaultInjector::Kind::Split, "SPLit"},       {FaultInjector::Kind::Drop, "DROP"},
    {FaultInjector::Kind::Lose, "LOSe"},
};

} // namespace

bool FaultInjector::configure(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 2)
        return false;
    int value = 0;
    if (parts.size() == 2) {
        bool ok = false;
        value = parts.at(1).trimmed().toInt(&ok);
        if (!ok || value < 0)
            return false;
    }
    const QString name = parts.at(0).trimmed();
    for (const KindName &k : kindNames) {
        if (ScpiValue::keywordMatches(name, QLatin1String(k.mnemonic))) {
            kind = k.kind;
            arg = value;
            // A missing or zero argument still loses one reply; any other kind resets the counter.
            repliesToLose = kind == Kind::Lose ? std::max(1, value) : 0;
            return true;
        }
    }
    return false;
}

QString FaultInjector::describe() const
{
    for (const KindName &k : kindNames) {
        if (k.kind == kind) {
            const QString name = QString::fromLatin1(k.mnemonic).toUpper();
            return kind == Kind::None ? name : name + QLatin1Char(',') + QString::number(arg);
        }
    }
    return QString();
}

QByteArray FaultInjector::shapeReply(const QByteArray &reply, int blockOffset, qint64 nowMs)
{
    QByteArray out = reply;
    switch (kind) {
    case Kind::Silent:
        if (silences(nowMs))
            out.clear();
        break;
    case Kind::Garbage: {
        const int length = arg > 0 ? std::min(arg, maxGarbageBytes) : 32;
        std::uniform_int_distribution<int> byte(0x21, 0x7e);
        out.clear();
        for (int i = 0; i < length; ++i)
            out += char(byte(random));
        out += '\n';
        break;
    }
    case Kind::Truncate:
        if (blockOffset >= 0) {
            const int header = 11; // "#9" and nine digits
            bool ok = false;
            // The nine digits after "#9" give the data length. For a complete block of 1000 bytes
            // and argument 0, 500 data bytes are kept, so the output ends 511 bytes after
            // blockOffset.
            const int data = reply.mid(blockOffset + 2, 9).toInt(&ok);
            const int available = reply.size() - blockOffset - header;
            if (ok && data >= 0 && available >= 0) {
                const int length = std::min(data, available);
                const int keep = arg > 0 ? std::min(arg, length) : length / 2;
                out = reply.left(blockOffset + header + keep);
            }
        }
        break;
    case Kind::Stale:
        // With no earlier reply to repeat, the current one is sent twice.
        out += previousReply.isEmpty() ? reply : previousReply;
        break;
    case Kind::Lose:
        if (repliesToLose > 0) {
            --repliesToLose;
            out.clear();
        }
        break;
    default:
        break;
    }
    // Keeps the unshaped reply under every kind, even when it was swallowed, so a later switch to
    // Stale has something to repeat.
    previousReply = reply;
    return out;
}
