/*
 * Moves the call out of its carrier, leaving null so that it is freed once.
 */
#include "core/tasks/queuedcall.h"

namespace queuedcall {

HandedOver *takeHandedOver(HandedOver **capture)
{
    HandedOver *call = std::exchange(*capture, nullptr);
    if (call)
        call->released.load(std::memory_order_acquire);
    return call;
}

} // namespace queuedcall
