// Races on purpose, so that a ThreadSanitizer run proves it still reports a
// race in the project's own code through tests/tsan.supp. Each way of
// starting the racing threads is one that the program uses: plain threads,
// a QThread's run(), a slot queued to an object living on a QThread while
// the GUI thread's event loop runs, a call handed over by queueCall, and a
// runnable on a thread pool. Both writers of `counter` run at
// once and take no lock, so any report-free run means the suppressions hide
// too much.
#include "core/tasks/queuedcall.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

int counter = 0;

void bump()
{
    for (int i = 0; i < 100000; ++i)
        counter = counter + 1;
}

class BumpingThread : public QThread
{
protected:
    void run() override { bump(); }
};

class BumpingRunnable : public QRunnable
{
public:
    void run() override { bump(); }
};

class Bumper : public QObject
{
    Q_OBJECT
public:
    // QThread::wait() on a thread that has already finished orders nothing
    // that ThreadSanitizer can see: the end of the slot is stated here, so
    // that the only race left is the one on `counter`.
    std::atomic<bool> done{false};
public slots:
    void bumpNow()
    {
        bump();
        QThread::currentThread()->quit();
        done.store(true, std::memory_order_release);
    }
};

void plainThreads()
{
    std::thread first(bump);
    std::thread second(bump);
    first.join();
    second.join();
}

void qthreadRun()
{
    BumpingThread thread;
    thread.start();
    bump();
    thread.wait();
}

void queuedSlot(QCoreApplication &app)
{
    QThread thread;
    Bumper bumper;
    bumper.moveToThread(&thread);
    thread.start();
    QTimer::singleShot(0, &app, [&] {
        QMetaObject::invokeMethod(&bumper, "bumpNow", Qt::QueuedConnection);
        bump();
        thread.wait();
        bumper.done.load(std::memory_order_acquire);
        app.quit();
    });
    app.exec();
}

void handedOverCall(QCoreApplication &app)
{
    QThread thread;
    Bumper bumper;
    bumper.moveToThread(&thread);
    thread.start();
    QTimer::singleShot(0, &app, [&] {
        queueCall(&bumper, [&bumper] { bumper.bumpNow(); });
        bump();
        thread.wait();
        bumper.done.load(std::memory_order_acquire);
        app.quit();
    });
    app.exec();
}

void poolTask()
{
    BumpingRunnable runnable;
    runnable.setAutoDelete(false);
    QThreadPool pool;
    pool.start(&runnable);
    bump();
    pool.waitForDone();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const char *kind = argc > 1 ? argv[1] : "";
    if (!std::strcmp(kind, "threads"))
        plainThreads();
    else if (!std::strcmp(kind, "qthread"))
        qthreadRun();
    else if (!std::strcmp(kind, "queued"))
        queuedSlot(app);
    else if (!std::strcmp(kind, "queuecall"))
        handedOverCall(app);
    else if (!std::strcmp(kind, "pool"))
        poolTask();
    else {
        std::fprintf(stderr, "usage: deliberaterace threads|qthread|queued|queuecall|pool\n");
        return 2;
    }
    std::printf("counter %d\n", counter);
    return 0;
}

#include "deliberaterace.moc"
