#pragma once

#include "core/widgets/messagesink.h"

// Shows each request as a modal QMessageBox. A box asked for while another
// is open opens StackOffset pixels below and right of it, not on top of it.
class WidgetMessageSink : public MessageSink
{
public:
    static constexpr int StackOffset = 32;

    MessageReply ask(const MessageRequest &request) override;
};
