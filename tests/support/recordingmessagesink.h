#pragma once

#include "core/widgets/messagesink.h"

#include <QList>
#include <QStringList>

// Stands in for the message boxes: records every request and answers it at
// once with the next queued reply (by default the first button).
class RecordingMessageSink : public MessageSink
{
public:
    RecordingMessageSink();
    ~RecordingMessageSink() override;

    MessageReply ask(const MessageRequest &request) override;
    // Recorded in `requests` like any box, and in `presented`.
    void present(const MessageRequest &request) override;
    void notify(const QString &text) override;

    void queueReply(int button, bool checked = false);

    QList<MessageRequest> requests;
    // The boxes shown without waiting for an answer.
    QList<MessageRequest> presented;
    QStringList notes;

private:
    QList<MessageReply> m_replies;
};
