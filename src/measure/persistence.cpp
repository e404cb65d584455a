#include "measure/persistence.h"

#include "model/trace/basetrace.h"

#include <QMetaObject>
#include <QMutexLocker>

Persistence::Persistence(QObject *parent) : QObject(parent) {}

void Persistence::enqueueTrace()
{
    if (!m_target)
        return;
    QMutexLocker locker(&m_lock);
    m_queued = *m_target->dataRef();
    ++m_enqueued;
}

QVector<double> Persistence::lastEnqueued() const
{
    QMutexLocker locker(&m_lock);
    return m_queued;
}

void Persistence::setImageSize(const QSize &size)
{
    QMutexLocker locker(&m_lock);
    m_size = size;
    ++m_sizeChanges;
}

QSize Persistence::imageSize() const
{
    QMutexLocker locker(&m_lock);
    return m_size;
}

void Persistence::publishImage(const QImage &image)
{
    QMetaObject::invokeMethod(this, "deliverImage", Qt::QueuedConnection,
                              Q_ARG(QImage, image));
}

void Persistence::deliverImage(const QImage &image)
{
    emit sendPixmap(QPixmap::fromImage(image));
}
