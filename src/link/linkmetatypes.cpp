/*
 * Registers the link's record types with Qt under these names, which queued signals need to carry
 * them between threads; call it before such signals are used.
 */
#include "link/linkmetatypes.h"

#include "link/commtask.h"
#include "link/content.h"
#include "link/message.h"
#include "link/realtimedata.h"
#include "link/realtimekey.h"
#include "link/realtimetask.h"

void registerLinkMetaTypes()
{
    qRegisterMetaType<CommTask>("CommTask");
    qRegisterMetaType<RealtimeTask>("RealtimeTask");
    qRegisterMetaType<RealtimeKey>("RealtimeKey");
    qRegisterMetaType<Message>("Message");
    qRegisterMetaType<RealTimeData>("RealTimeData");
    qRegisterMetaType<Content>("Content");
}
