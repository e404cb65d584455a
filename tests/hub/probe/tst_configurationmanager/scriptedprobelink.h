#pragma once

#include "hub/probe/probelink.h"
#include "link/worker/listener.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

// A link that answers nothing by itself: it writes every request into an
// event list and keeps the queries until the test answers or times them out,
// oldest first. Answers come back through the registered listener as the
// device controller's would, with the request's code and channel.
class ScriptedProbeLink : public ProbeLink
{
public:
    struct Query
    {
        Message message;
        int level = 0;
    };

    // "query <text>" or "send <text>", and whatever the test adds.
    QStringList *events = nullptr;
    QVector<Query> pending;
    QPointer<Listener> listener;

    explicit ScriptedProbeLink(QStringList *events) : events(events) {}

    void registerListener(Listener *l) override
    {
        listener = l;
        l->setId(7);
    }
    void send(const Message &message) override
    {
        events->append(QStringLiteral("send ") + message.text);
    }
    void query(const Message &message, int level) override
    {
        events->append(QStringLiteral("query ") + message.text);
        pending.append(Query{message, level});
    }

    bool hasPending() const { return !pending.isEmpty(); }
    QString pendingText() const
    {
        return pending.isEmpty() ? QString() : pending.first().message.text;
    }

    // Answers the oldest query.
    void answer(const QString &text)
    {
        const Query q = pending.takeFirst();
        events->append(QStringLiteral("reply ") + text);
        Message reply = q.message;
        reply.text = text;
        emit listener->dataArrived(reply);
    }
    // Reports the oldest query as run out of time.
    void timeOut()
    {
        const Query q = pending.takeFirst();
        events->append(QStringLiteral("timeout"));
        Message report = q.message;
        report.text.clear();
        emit listener->timeoutOccurred(report);
    }
    // Hands the listener a reply to a query that is no longer outstanding.
    void answerLate(const Query &q, const QString &text)
    {
        events->append(QStringLiteral("late ") + text);
        Message reply = q.message;
        reply.text = text;
        emit listener->dataArrived(reply);
    }
};
