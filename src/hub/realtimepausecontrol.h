#pragma once

#include "model/settings/realtimepauseguard.h"

#include <functional>
#include <memory>

class RestartTimer;

// What a realtime pause does: every guard entered stops acquisition at once,
// and one restart follows 100 ms after the outermost guard has ended, so a
// burst of changes (a spin wheel, a preset) costs one restart. The restart
// only happens once the instrument is ready; until then it stays owed, and
// the next guard that ends schedules it again.
class RealtimePauseControl : public RealtimePauseHandler
{
public:
    struct Actions
    {
        std::function<void()> stopAcquisition;
        // Configured and synchronised.
        std::function<bool()> ready;
        // newHandle: start afresh instead of resuming.
        std::function<void(bool newHandle)> restart;
    };

    static constexpr int RestartDelayMs = 100;

    explicit RealtimePauseControl(Actions actions);
    ~RealtimePauseControl() override;

    // Installs this control as the handler of every RealtimePauseGuard, and
    // removes it again on destruction.
    void install();
    // A test seam: the countdown of the delayed restart.
    void setRestartTimer(std::unique_ptr<RestartTimer> timer);

    // Set by the EMI mode before it pauses: the next restart starts a new
    // realtime handle instead of resuming the old one. Applies to the
    // installed control.
    static void restartWithNewHandle();

    bool restartScheduled() const { return !restartTimerIdle; }
    bool restartPending() const { return pending; }

    void pauseRealtime() override;
    void pausesEnded() override;
    // The countdown ran out.
    void onRestartTimer();

private:
    Actions actions;
    std::unique_ptr<RestartTimer> restartTimer;
    bool restartTimerIdle = true;
    bool pending = false;
    bool newHandle = false;
};
