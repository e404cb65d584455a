/*
 * Gives Qt's metatype system the six link record types by name; a queued connection looks its
 * argument types up there, so the call has to come before the first connect.
 */
#include "link/records/linkmetatypes.h"

#include "link/records/commtask.h"
#include "link/records/content.h"
#include "link/records/message.h"
#include "link/records/realtimedata.h"
#include "link/records/realtimekey.h"
#include "link/records/realtimetask.h"

void registerLinkMetaTypes()
{
    qRegisterMetaType<CommTask>("CommTask");
    qRegisterMetaType<RealtimeTask>("RealtimeTask");
    qRegisterMetaType<RealtimeKey>("RealtimeKey");
    qRegisterMetaType<Message>("Message");
    qRegisterMetaType<RealTimeData>("RealTimeData");
    qRegisterMetaType<Content>("Content");
}
