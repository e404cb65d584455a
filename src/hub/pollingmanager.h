#pragma once

#include "hub/pollrequest.h"
#include "link/records/content.h"
#include "link/records/message.h"
#include "link/worker/listener.h"

#include <QMap>
#include <QObject>
#include <QPair>

#include <functional>

class DeviceController;
class QTimer;

// Repeats queries of states the instrument may change on its own side (the
// frequency reference, marker levels) and hands every answer of a running
// poll on through pollFinish. A poll waits for the answer to its previous
// query before it sends the next one, so a slow link never piles them up.
class PollingManager : public QObject
{
    Q_OBJECT
public:
    // How a poll's query leaves; the device controller's query by default.
    using QuerySender = std::function<void(const Message &message, int level)>;

    PollingManager(DeviceController *controller, QObject *parent = nullptr);
    ~PollingManager() override;

    // Starts the poll of the request's key, replacing one already running.
    void startPolling(const PollRequest &request);
    void stopPolling(quint64 code, quint16 channel);
    // What the poll asks about has changed on the instrument's side (a
    // marker moved): the answer to a query already on its way is dropped,
    // and the next query goes out as soon as it is in.
    void renewPoll(quint64 code, quint16 channel);
    void stopAllPolling();

    bool isPolling(quint64 code, quint16 channel) const;
    // The period of a running poll; 0 when there is none.
    int intervalOf(quint64 code, quint16 channel) const;
    int pollCount() const { return polls.size(); }

    // A test seam: queries go to `sender` instead of the device controller.
    void setQuerySender(const QuerySender &sender);

    // Ticks a query may stay unanswered before it is taken as lost and sent
    // again (a link reset forgets pending queries without telling anyone).
    static constexpr int MaxSkippedTicks = 10;

signals:
    void pollFinish(Content content);

public slots:
    void onReceiveData(Message msg);

private:
    using Key = QPair<quint64, quint16>;
    struct Poll
    {
        PollRequest request;
        QTimer *timer = nullptr;
        bool awaitingAnswer = false;
        // The query on its way was asked before a renewal.
        bool answerOutdated = false;
        int skippedTicks = 0;
    };

    void onTick(const Key &key);
    void onQueryTimedOut(const Message &msg);
    void sendQuery(Poll &poll);

    QMap<Key, Poll> polls;
    Listener listener;
    DeviceController *controller;
    QuerySender querySender;
};
