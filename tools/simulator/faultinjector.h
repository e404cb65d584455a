#pragma once

#include <QByteArray>
#include <QString>
#include <random>

// The misbehaviour one connection of the simulated instrument shows on
// request. It decides what becomes of a reply; the session carries it out.
class FaultInjector
{
public:
    enum class Kind
    {
        None,
        Silent,   // no reply for `arg` ms (0: until cleared); commands still act
        Delay,    // every reply goes out `arg` ms late
        Garbage,  // every reply is replaced by a line of `arg` random bytes (capped)
        Truncate, // "#9" blocks stop after `arg` data bytes (0: half), no line end
        Stale,    // every reply is followed by the previous one again
        Split,    // every write goes out one byte at a time, `arg` ms apart
        Drop,     // the connection is closed `arg` ms after (0: at the next query)
        Lose,     // the next `arg` replies (0: one) are swallowed, later ones go out
    };

    // Longest garbage line: a slip in the argument must not exhaust memory.
    static constexpr int maxGarbageBytes = 1 << 20;

    // "<kind>[,<arg>]" as given on the command line or after the fault header;
    // kinds in short or long form: NONE, SILent, DELay, GARBage, TRUNcate,
    // STALe, SPLit, DROP, LOSe. False (and no change) for anything else.
    bool configure(const QString &text);
    void clear()
    {
        kind = Kind::None;
        arg = 0;
        repliesToLose = 0;
    }
    Kind faultKind() const { return kind; }
    int argument() const { return arg; }
    QString describe() const;

    // What goes on the wire for one reply line (already carrying its line
    // end); empty when the reply is swallowed. `blockOffset` is where the
    // line's "#9" block starts, -1 when it has none: other answers of the
    // same line may come before it.
    QByteArray shapeReply(const QByteArray &reply, int blockOffset, qint64 nowMs);
    // Silent in force at that time: no reply goes out, a raw one (a file's
    // bytes) included.
    bool silences(qint64 nowMs) const
    {
        return kind == Kind::Silent && (arg == 0 || nowMs - activatedAt < arg);
    }
    int replyDelayMs() const { return kind == Kind::Delay ? arg : 0; }
    bool splitsWrites() const { return kind == Kind::Split; }
    int splitIntervalMs() const { return kind == Kind::Split ? arg : 0; }
    // Drop: the connection closes `argument()` ms after activation, or at the
    // next query when that is 0.
    bool dropsConnection() const { return kind == Kind::Drop; }
    void markActivated(qint64 nowMs) { activatedAt = nowMs; }

private:
    Kind kind = Kind::None;
    int arg = 0;
    qint64 activatedAt = 0;
    int repliesToLose = 0;
    QByteArray previousReply;
    std::mt19937 random{std::random_device{}()};
};
