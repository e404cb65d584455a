#pragma once

#include "link/records/message.h"

class Listener;

// What the probe needs of the device link: its listener registered, plain
// sends, and queries whose reply or time-out comes back through the listener
// with the request's code and channel.
class ProbeLink
{
public:
    virtual ~ProbeLink() = default;

    // Gives the listener its id; requests carry that id.
    virtual void registerListener(Listener *listener) = 0;
    // No reply and no time-out come back.
    virtual void send(const Message &message) = 0;
    // level: the link's time-out level, 0 (shortest) to 3.
    virtual void query(const Message &message, int level) = 0;
};
