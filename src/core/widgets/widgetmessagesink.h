#pragma once

#include "core/widgets/messagesink.h"

// Shows each request as a modal QMessageBox, each presented one as a box that
// closes itself when dismissed, and each note as a message strip.
// A box asked for while another is open opens StackOffset pixels below and
// right of it, not on top of it.
class WidgetMessageSink : public MessageSink
{
public:
    static constexpr int StackOffset = 32;

    MessageReply ask(const MessageRequest &request) override;
    // Without a widget application the box is dropped: its callers log it.
    void present(const MessageRequest &request) override;
    // Without a widget application (command-line tools) the note is dropped:
    // its callers log what they note.
    void notify(const QString &text) override;
};
