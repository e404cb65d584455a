/*
 * Installs itself as the current message sink for its lifetime, logs what it is given to show and
 * answers questions from a first-in, first-out queue of replies.
 */
#include "recordingmessagesink.h"

RecordingMessageSink::RecordingMessageSink()
{
    MessageSink::install(this);
}

RecordingMessageSink::~RecordingMessageSink()
{
    // A sink installed later stays in place; only this object's own registration is withdrawn.
    if (MessageSink::current() == this)
        MessageSink::install(nullptr);
}

MessageReply RecordingMessageSink::ask(const MessageRequest &request)
{
    requests.append(request);
    if (!m_replies.isEmpty())
        return m_replies.takeFirst();
    MessageReply reply;
    reply.button = 0;
    return reply;
}

void RecordingMessageSink::present(const MessageRequest &request)
{
    requests.append(request);
    presented.append(request);
}

void RecordingMessageSink::queueReply(int button, bool checked)
{
    m_replies.append({button, checked});
}

void RecordingMessageSink::notify(const QString &text)
{
    notes.append(text);
}
