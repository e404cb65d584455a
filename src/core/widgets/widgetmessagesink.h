#pragma once

#include "core/widgets/messagesink.h"

// Shows each request as a modal QMessageBox.
class WidgetMessageSink : public MessageSink
{
public:
    MessageReply ask(const MessageRequest &request) override;
};
