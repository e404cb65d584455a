#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A single-shot countdown that calls back when it runs out. The hub's
// delayed realtime restart runs on one; tests put in one they fire by hand.
class RestartTimer
{
public:
    virtual ~RestartTimer() = default;
    // (Re)starts the countdown; a running one starts again from `ms`.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    void setCallback(std::function<void()> callback) { expired = std::move(callback); }

protected:
    void fire()
    {
        if (expired)
            expired();
    }

private:
    std::function<void()> expired;
};

// The real countdown on a QTimer of the GUI thread.
class QtRestartTimer : public RestartTimer
{
public:
    QtRestartTimer()
    {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { fire(); });
    }
    void start(int ms) override { timer.start(ms); }
    void stop() override { timer.stop(); }

private:
    QTimer timer;
};
