#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <type_traits>
#include <utility>

namespace queuedcall {

// A call built on one thread and run on another.
class HandedOver
{
public:
    virtual ~HandedOver() = default;
    virtual void run() = 0;
    void release() { released.store(true, std::memory_order_release); }

private:
    friend HandedOver *takeHandedOver(HandedOver **capture);
    std::atomic<bool> released{false};
};

template <typename Call> class HandedOverCall final : public HandedOver
{
public:
    explicit HandedOverCall(Call &&call) : call(std::move(call)) {}
    void run() override { call(); }

private:
    Call call;
};

// Takes the call out of the copy Qt made of the carrier and acquires what
// was released with it. That copy is written by Qt's own template on the
// posting thread, after the release and out of a thread checker's sight, so
// this one function reads it (tests/tsan.supp names it); nothing of the call
// runs beneath it.
HandedOver *takeHandedOver(HandedOver **capture);

// What Qt queues: only a pointer to the call. A carrier whose event is never
// delivered (its receiver went first) frees the call unrun.
class Carrier
{
public:
    explicit Carrier(HandedOver *call) : handed(call) {}
    Carrier(Carrier &&other) noexcept : handed(std::exchange(other.handed, nullptr)) {}
    Carrier(const Carrier &) = delete;
    Carrier &operator=(const Carrier &) = delete;
    ~Carrier() { delete takeHandedOver(&handed); }
    void operator()()
    {
        HandedOver *call = takeHandedOver(&handed);
        call->run();
        delete call;
    }

private:
    HandedOver *handed;
};

} // namespace queuedcall

// Runs `call` in the thread of `receiver`, from its event loop, as
// QMetaObject::invokeMethod with Qt::QueuedConnection does. The event that
// carries a functor travels under a lock inside Qt, where thread checkers
// cannot see the ordering. Here the call and its captures are built first and
// handed over on an atomic of their own, released before the event is posted
// and acquired before the call runs.
template <typename Call> void queueCall(QObject *receiver, Call &&call)
{
    using Stored = std::decay_t<Call>;
    auto *handed = new queuedcall::HandedOverCall<Stored>(Stored(std::forward<Call>(call)));
    handed->release();
    QMetaObject::invokeMethod(receiver, queuedcall::Carrier(handed), Qt::QueuedConnection);
}
