/*
 * Carries a query and its reply across two threads. connectDevice() finds the driver for the
 * wanted serial number, creates the backend once and starts the worker; write() sends on the
 * caller's thread and wakes the worker, which fills receiveBuffer for readAll() and readLine() to
 * empty. bufferMutex guards that buffer and wakeMutex the two request flags, and neither is held
 * while the backend is polled. The worker uses the backend without a lock, so disconnectDevice()
 * has to end the worker before it closes the backend.
 */
#include "link/usb/usbcomm.h"

#include "link/usb/abstractusbtmccommunication.h"
#include "link/usb/usbbackendprovider.h"

#include <QDebug>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

namespace {
// The instrument needs a moment after a query before its answer can be read.
constexpr unsigned long kQuerySettleMs = 30;
constexpr unsigned long kEmptyReadPauseMs = 5;
// A read cycle ends after this many empty reads in a row, plus the first one.
constexpr int kEmptyReadAllowance = 5;

QString hex(quint16 id)
{
    // Pads to four digits: 26 becomes 0x001a.
    return QStringLiteral("0x%1").arg(id, 4, 16, QLatin1Char('0'));
}

bool endsWithLineEnd(const QByteArray &bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}
} // namespace

UsbComm::UsbComm(const UsbTmcParams &params, QObject *parent)
    : AbstractCommunication(params, parent), usbTmcParams(params)
{
}

UsbComm::~UsbComm()
{
    // The worker captures this, so it has to end before the members are destroyed.
    disconnectDevice();
}

bool UsbComm::connectDevice()
{
    UsbBackendProvider &provider = UsbBackendProvider::current();
    const QList<UsbDeviceEntry> devices =
        provider.listDevices(usbTmcParams.vendorId, usbTmcParams.productId);
    if (devices.isEmpty()) {
        qWarning().noquote() << "UsbComm::connectDevice no USB device found for VID/PID"
                             << hex(usbTmcParams.vendorId) << hex(usbTmcParams.productId);
        return false;
    }

    QString driver;
    // The serial number must match exactly, an empty one included. An entry without a driver text
    // is treated like no match below.
    for (const UsbDeviceEntry &entry : devices) {
        if (entry.serialNumber == usbTmcParams.serialNumber) {
            driver = entry.driver;
            break;
        }
    }
    if (driver.isEmpty()) {
        qWarning().noquote() << "UsbComm::connectDevice no matching serial number found"
                             << usbTmcParams.serialNumber;
        return false;
    }

    UsbTmcParams backendParams;
    backendParams.commType = 2;
    backendParams.timeout = 3000;
    backendParams.vendorId = usbTmcParams.vendorId;
    backendParams.productId = usbTmcParams.productId;
    backendParams.serialNumber = usbTmcParams.serialNumber;
    const QString kind = driver.toUpper();
    // A second connectDevice() keeps the backend it already has.
    if (!backend) {
        if (kind == QLatin1String("WINUSB")) {
            backendParams.backend = 0;
            backend = provider.createLibusbBackend(backendParams, this);
        } else if (kind == QLatin1String("USBTMC")) {
            backendParams.backend = 1;
            backend = provider.createVisaBackend(backendParams, this);
            if (backend) {
                // The direct connection passes the signal on in whichever thread the backend emits
                // it, without needing an event loop.
                connect(
                    backend, &AbstractCommunication::readyRead, backend,
                    [this] { emit readyRead(); }, Qt::DirectConnection);
            }
        }
        // A backend that finds its device unplugged ends this link too.
        if (backend)
            connect(backend, &AbstractCommunication::connectionLost, this,
                    &AbstractCommunication::connectionLost);
    }
    if (!backend) {
        qWarning().noquote() << "UsbComm::connectDevice failed to create USB backend for driver"
                             << driver;
        return false;
    }

    if (backend->connectDevice()) {
        startReadWorkerIfNeeded();
        return true;
    }
    qWarning().noquote() << "UsbComm::connectDevice backend connectDevice() failed";
    return false;
}

void UsbComm::write(const QByteArray &data)
{
    if (!backend) {
        setWriteSucceeded(false);
        return;
    }
    backend->write(data);
    setWriteSucceeded(backend->lastWriteSucceeded());
    // Only data with a question mark is expected to bring a reply; after other commands the worker
    // stays asleep.
    if (data.contains('?')) {
        // Blocks the calling thread, so the worker does not spend its empty reads before the
        // instrument is ready.
        QThread::msleep(kQuerySettleMs);
        wakeWorker(false);
    }
}

void UsbComm::wakeWorker(bool stop)
{
    {
        // The flag changes under the mutex, so a wake-up cannot slip between the worker's check of
        // the condition and its going to sleep.
        std::lock_guard<std::mutex> locker(wakeMutex);
        if (stop)
            stopRequested = true;
        else
            readRequested = true;
    }
    workerWake.notify_one();
}

bool UsbComm::waitForReadRequest()
{
    std::unique_lock<std::mutex> locker(wakeMutex);
    workerWake.wait(locker, [this] { return stopRequested || readRequested; });
    ++wakeups;
    // The stop is tested first, so a query still pending at the close is not read.
    if (stopRequested)
        return false;
    // Cleared before the read starts, so a query written during the read cycle leads to another
    // one. It is a flag and not a counter: requests made before the worker wakes share one cycle.
    readRequested = false;
    return true;
}

void UsbComm::startReadWorkerIfNeeded()
{
    // One worker at most: a repeated connectDevice() must not put a second reader on the same
    // backend.
    if (readFuture.isRunning())
        return;
    workerHandOver.store(true, std::memory_order_release);
    readFuture = QtConcurrent::run(QThreadPool::globalInstance(), [this] { readWorker(); });
}

void UsbComm::readWorker()
{
    workerHandOver.load(std::memory_order_acquire);
    while (waitForReadRequest()) {
        if (!backend)
            continue;
        const QByteArray reply = readOneReply();
        if (!reply.isEmpty()) {
            {
                // The lock ends before the signal is emitted. A directly connected slot may call
                // readAll(), which takes this same non-recursive mutex and would deadlock.
                std::unique_lock<std::mutex> locker(bufferMutex);
                receiveBuffer += reply;
            }
            emit readyRead();
        }
    }
    workerHandOver.store(false, std::memory_order_release);
}

QByteArray UsbComm::readOneReply()
{
    QByteArray reply;
    // Starting from 5, the sixth empty read in a row brings the count to -1 and ends the cycle.
    // Any data sets it back to 5, so a slow reply in several chunks is gathered whole.
    int misses = kEmptyReadAllowance;
    for (;;) {
        const QByteArray chunk = backend->readAll();
        if (!chunk.isEmpty()) {
            reply += chunk;
            // Ends at once on a line end, sparing the pauses. Without one the function returns
            // what has arrived, possibly nothing.
            if (endsWithLineEnd(reply))
                return reply;
            misses = kEmptyReadAllowance;
            continue;
        }
        --misses;
        QThread::msleep(kEmptyReadPauseMs);
        if (misses < 0)
            return reply;
    }
}

QByteArray UsbComm::readAll()
{
    if (!backend)
        return {};
    std::unique_lock<std::mutex> locker(bufferMutex);
    QByteArray taken;
    // Swapping empties the shared buffer without copying, so the worker is held up only briefly.
    taken.swap(receiveBuffer);
    return taken;
}

QByteArray UsbComm::readLine()
{
    if (!backend)
        return {};
    std::unique_lock<std::mutex> locker(bufferMutex);
    QByteArray line;
    // An unfinished line stays in the buffer for a later call.
    if (!readLineUntilCRLF(receiveBuffer, line))
        return {};
    // Every ending is normalised to CRLF, so an empty line from the instrument still differs from
    // the empty result that means "no line yet".
    return line + "\r\n";
}

bool UsbComm::readLineUntilCRLF(QByteArray &buffer, QByteArray &outLine)
{
    if (buffer.isEmpty())
        return false;
    int end = -1;
    for (int i = 0; i < buffer.size(); ++i) {
        if (buffer[i] == '\r' || buffer[i] == '\n') {
            end = i;
            break;
        }
    }
    if (end < 0)
        return false;
    outLine = buffer.left(end);
    // CRLF is removed as one ending: "1.5\r\n2" yields "1.5" and leaves "2", while for "a\rb" a
    // single byte goes and "b" stays.
    const bool crlf = buffer[end] == '\r' && end + 1 < buffer.size() && buffer[end + 1] == '\n';
    buffer.remove(0, end + (crlf ? 2 : 1));
    return true;
}

bool UsbComm::disconnectDevice()
{
    // Stop, wait, then close. A worker in the middle of a reply finishes that cycle first, so this
    // call can block for as long as the cycle takes.
    wakeWorker(true);
    if (readFuture.isRunning())
        readFuture.waitForFinished();
    workerHandOver.load(std::memory_order_acquire);
    {
        std::lock_guard<std::mutex> locker(wakeMutex);
        readRequested = false;
    }
    return backend ? backend->disconnectDevice() : false;
}

QString UsbComm::lastError()
{
    return backend ? backend->lastError() : QStringLiteral("Not Initialized");
}
