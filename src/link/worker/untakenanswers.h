#pragma once

#include <algorithm>
#include <atomic>

// The finished tasks the link thread has handed to its consumer that the
// consumer has not taken yet, shared by the two threads without a hand-over
// of its own: taking one is an atomic step on the consumer's thread, and
// wakes the link thread only where it holds its next round for it. A
// hand-back queued per answer would cost every query a third hand-over, and
// a wake-up of the link thread, that only the held rounds need.
class UntakenAnswers
{
public:
    // Link thread: one more finished task handed over.
    void handedOver() { count.fetch_add(1); }

    // Consumer's thread: `taken` of them were taken. True when the link
    // thread holds its round for the last of them and must now be woken.
    bool take(int taken)
    {
        int left = count.load();
        // Never below nothing: a consumer may say it took more than it got.
        while (!count.compare_exchange_weak(left, std::max(0, left - taken))) {
        }
        return left - taken <= 0 && waiting.exchange(false);
    }

    // Link thread: true when answers handed over are still untaken; the
    // consumer's take() of the last one then says the thread must be woken.
    // The flag is set before the count is looked at again, and take() lowers
    // the count before it looks at the flag: one of the two sees the other.
    bool holdForTaking()
    {
        if (count.load() == 0)
            return false;
        waiting.store(true);
        if (count.load() > 0)
            return true;
        waiting.store(false);
        return false;
    }

    int untaken() const { return count.load(); }

private:
    std::atomic<int> count{0};
    std::atomic<bool> waiting{false};
};
