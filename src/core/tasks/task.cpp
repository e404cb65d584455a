#include "core/tasks/task.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

Task::Task(std::function<void()> body, QObject *owner) : m_body(std::move(body)), m_owner(owner)
{
    setAutoDelete(false);
    if (owner)
        m_ownerLabel = QStringLiteral("%1(0x%2)")
                           .arg(QString::fromLatin1(owner->metaObject()->className()))
                           .arg(quintptr(owner), 0, 16);
}

Task::~Task()
{
    // The owner may already be gone: its label was taken at construction.
    qDebug().noquote() << "~Task" << m_ownerLabel;
}

void Task::pause()
{
    m_paused.store(true);
    wakeStoppedBody();
}

void Task::resume()
{
    std::lock_guard<std::mutex> locker(m_mutex);
    m_paused.store(false);
    m_pauseCondition.notify_all();
}

void Task::stop()
{
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        m_stopped.store(true);
        m_pauseCondition.notify_all();
    }
    wakeStoppedBody();
}

void Task::wakeStoppedBody()
{
    if (m_stopWake)
        m_stopWake();
}

void Task::startPaused()
{
    m_paused.store(true);
}

bool Task::callBody(const char *failureText)
{
    try {
        if (!m_body)
            throw std::bad_function_call();
        m_body();
        return true;
    } catch (...) {
        qCritical() << failureText;
        return false;
    }
}

void Task::waitWhilePaused(std::unique_lock<std::mutex> &lock)
{
    setState(State::Paused);
    while (m_paused.load() && !m_stopped.load())
        m_pauseCondition.wait(lock);
    setState(State::Running);
}

void Task::notifyOwner(const char *method)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || m_owner.isNull())
        return;
    // The owner may be deleted on its own thread at any time: only the weak
    // pointer crosses threads, and it is dereferenced in the owner's thread.
    // The method's name is a literal: a text made here would share its buffer
    // with the copy the owner's thread reads, and implicit sharing orders the
    // two threads only through a relaxed reference count.
    QPointer<QObject> owner = m_owner;
    QMetaObject::invokeMethod(
        app,
        [owner, method] {
            if (owner.isNull())
                return;
            const QByteArray name(method);
            const QByteArray signature = name + "()";
            if (owner->metaObject()->indexOfMethod(signature.constData()) < 0)
                return;
            QMetaObject::invokeMethod(owner.data(), name.constData(), Qt::AutoConnection);
        },
        Qt::QueuedConnection);
}
