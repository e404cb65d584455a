/*
 * Finds a USB instrument by its ids and serial number through the VISA library and exchanges bytes
 * with it. open() searches for resource names, picks one, opens a resource manager and then the
 * instrument session, and finally reads away old output; write(), read() and query() work only
 * after that. The library is held by reference and must outlive the object. A session number of 0
 * stands for "not open" throughout, and the instrument session is closed before the resource
 * manager it was opened from.
 */
#include "link/usb/visa.h"

#include <QDebug>

namespace {
constexpr int kDefaultReadSize = 8192;
constexpr VisaLibrary::AttributeValue kIoTimeoutMs = 500;
constexpr VisaLibrary::AttributeValue kLineFeed = 10;
// open() empties the instrument's output queue; a chattering instrument must
// not keep it there for ever.
constexpr int kMaxDrainReads = 101;
} // namespace

Visa::Visa(quint16 vendorId, quint16 productId, const QString &serialNumber, QObject *parent)
    : Visa(VisaLibrary::shared(), vendorId, productId, serialNumber, parent)
{
}

Visa::Visa(const VisaLibrary &library, quint16 vendorId, quint16 productId,
           const QString &serialNumber, QObject *parent)
    : QObject(parent), m_library(library), m_vendorId(vendorId), m_productId(productId),
      m_serialNumber(serialNumber)
{
}

Visa::~Visa()
{
    if (m_instrument != 0)
        m_library.close(m_instrument);
    if (m_resourceManager != 0)
        m_library.close(m_resourceManager);
}

// Ids are padded to four hex digits: 0x12 and 0xABCD give "USB?::0x0012::0xabcd::?*::INSTR". In a
// VISA expression "?" stands for one character and "?*" for any number, so the board number and
// the serial number are left open. An id of 0 is searched for as 0x0000 and is no wildcard.
QString Visa::searchExpression(quint16 vendorId, quint16 productId)
{
    return QStringLiteral("USB?::0x%1::0x%2::?*::INSTR")
        .arg(vendorId, 4, 16, QLatin1Char('0'))
        .arg(productId, 4, 16, QLatin1Char('0'));
}

QStringList Visa::findResources(quint16 vendorId, quint16 productId)
{
    return findResources(VisaLibrary::shared(), vendorId, productId);
}

QStringList Visa::findResources(const VisaLibrary &library, quint16 vendorId, quint16 productId)
{
    // The search uses a resource manager of its own and closes it before returning, so it needs no
    // open instrument. Without a VISA library the opening fails and the result is an empty list.
    VisaLibrary::Session resourceManager = 0;
    if (library.openDefaultRM(&resourceManager) < 0) {
        qDebug() << "Failed to open VISA Resource Manager";
        return {};
    }
    QStringList resources;
    VisaLibrary::FindList list = 0;
    quint32 count = 0;
    char description[VisaLibrary::DescriptionSize] = {};
    const QByteArray expression = searchExpression(vendorId, productId).toLatin1();
    // The search itself delivers the first name; the others are fetched one by one until
    // findNext() returns anything but 0.
    if (library.findRsrc(resourceManager, expression, &list, &count, description) >= 0) {
        // The library writes zero-terminated names; the last byte stays a guard.
        description[sizeof(description) - 1] = '\0';
        resources.append(QString::fromLatin1(description));
        while (library.findNext(list, description) == 0) {
            description[sizeof(description) - 1] = '\0';
            resources.append(QString::fromLatin1(description));
        }
    }
    // The find list belongs to the resource manager's session and is therefore closed first.
    if (list != 0)
        library.close(list);
    if (resourceManager != 0)
        library.close(resourceManager);
    return resources;
}

QList<UsbDeviceEntry> Visa::findDevices(quint16 vendorId, quint16 productId)
{
    return findDevices(VisaLibrary::shared(), vendorId, productId);
}

QList<UsbDeviceEntry> Visa::findDevices(const VisaLibrary &library, quint16 vendorId,
                                        quint16 productId)
{
    return devicesFromResources(findResources(library, vendorId, productId));
}

QList<UsbDeviceEntry> Visa::devicesFromResources(const QStringList &resources)
{
    QList<UsbDeviceEntry> entries;
    for (const QString &name : resources) {
        // "USB0::0x0012::0xABCD::SN1::INSTR" gives five parts, with the ids at 1 and 2 and the
        // serial number at 3. Empty parts are kept so that a missing serial number does not shift
        // the later ones.
        const QStringList parts = name.split(QStringLiteral("::"), Qt::KeepEmptyParts);
        if (parts.size() <= 3)
            continue;
        UsbDeviceEntry entry;
        entry.vendorId = static_cast<quint16>(parts[1].toUInt(nullptr, 16));
        bool productOk = false;
        entry.productId = static_cast<quint16>(parts[2].toUInt(&productOk, 16));
        entry.serialNumber = parts[3];
        entry.driver = QStringLiteral("USBTMC");
        if (productOk)
            entries.append(entry);
    }
    return entries;
}

QString Visa::chooseResource(const QStringList &resources, quint16 vendorId, quint16 productId,
                             const QString &serialNumber)
{
    // Without leading zeros 0x0012 becomes "12", which is still found within "0x0012". An empty
    // serial number is contained in every name, so the first resource with both ids is then taken.
    const QString vendor = QString::number(vendorId, 16);
    const QString product = QString::number(productId, 16);
    for (const QString &name : resources) {
        if (name.contains(vendor) && name.contains(product) && name.contains(serialNumber))
            return name;
    }
    return QString();
}

bool Visa::open()
{
    // Opening again replaces the session. If the old one cannot be closed, the object stays
    // connected to it and false is returned.
    if (m_connected) {
        if (m_library.close(m_instrument) < 0) {
            qDebug() << "Failed to close VISA Resource Manager.";
            return false;
        }
        m_instrument = 0;
        m_connected = false;
    }
    // A resource manager left from an earlier opening is not leaked.
    if (m_resourceManager != 0) {
        m_library.close(m_resourceManager);
        m_resourceManager = 0;
    }

    const QString name = chooseResource(findResources(m_library, m_vendorId, m_productId),
                                        m_vendorId, m_productId, m_serialNumber);
    if (m_library.openDefaultRM(&m_resourceManager) < 0) {
        qDebug() << "Failed to open VISA Resource Manager.";
        m_resourceManager = 0;
        return false;
    }
    if (m_library.open(m_resourceManager, name.toLatin1(), 0, 0, &m_instrument) < 0) {
        qDebug() << "Failed to open instrument session:" << name;
        m_instrument = 0;
        // Both numbers go back to 0 on failure, so neither the destructor nor the next open()
        // closes a session twice.
        m_library.close(m_resourceManager);
        m_resourceManager = 0;
        return false;
    }
    // These settings must come before the draining below: each read then waits at most 500 ms and
    // ends at a line feed.
    m_library.setAttribute(m_instrument, VisaLibrary::AttrTimeoutValue, kIoTimeoutMs);
    m_library.setAttribute(m_instrument, VisaLibrary::AttrTermChar, kLineFeed);
    m_library.setAttribute(m_instrument, VisaLibrary::AttrTermCharEnabled, 1);
    // Set before the draining because read() returns nothing while this is false.
    m_connected = true;
    qDebug() << "Successfully connected to instrument via USB:" << name;

    // Each pass takes up to one line or 8192 bytes. A silent instrument ends the loop after a
    // single time-out.
    for (int i = 0; i < kMaxDrainReads; ++i) {
        if (read().isEmpty())
            break;
    }
    return true;
}

void Visa::close()
{
    if (!m_connected)
        return;
    // A failed close is only logged; the numbers are cleared either way, so the object always ends
    // up closed.
    VisaLibrary::Status status = m_library.close(m_instrument);
    if (status < 0)
        qDebug() << "viClose failed:" << status;
    status = m_library.close(m_resourceManager);
    if (status < 0)
        qDebug() << "viClose failed:" << status;
    m_instrument = 0;
    m_resourceManager = 0;
    m_connected = false;
    qDebug() << "Visa::close end";
}

bool Visa::write(const QByteArray &data)
{
    if (!m_connected)
        return false;
    quint32 written = 0;
    const VisaLibrary::Status status =
        m_library.write(m_instrument, reinterpret_cast<const uchar *>(data.constData()),
                        static_cast<quint32>(data.size()), &written);
    if (status >= 0)
        return true;
    // A lock held by another session makes the write fail without a log line.
    if (status != VisaLibrary::ErrorResourceLocked)
        qDebug() << "Write error:" << status;
    return false;
}

QByteArray Visa::read(int maxLength)
{
    if (!m_connected)
        return {};
    // Only -1 selects the default size; 0 and other negative lengths return empty without calling
    // the library.
    const int length = maxLength == -1 ? kDefaultReadSize : maxLength;
    if (length <= 0)
        return {};
    QByteArray buffer(length, '\0');
    quint32 count = 0;
    const VisaLibrary::Status status =
        m_library.read(m_instrument, reinterpret_cast<uchar *>(buffer.data()),
                       static_cast<quint32>(length), &count);
    if (status < 0) {
        qDebug() << "Read error:" << status << count;
        // A reply that stalls mid-way times out with its first bytes already
        // in the buffer; they are part of the reply, the rest follows later.
        if (status != VisaLibrary::ErrorTimeout)
            return {};
    }
    // Cuts off the zero fill behind the bytes that arrived. Statuses above 0 also get here, such
    // as the one for a full buffer; the rest of that reply is left for the next read().
    buffer.truncate(static_cast<int>(qMin<quint32>(count, static_cast<quint32>(length))));
    return buffer;
}

// The answer is a single read, so it ends at the first line feed, at 8192 bytes or at the
// time-out. An empty result can mean a failed write as well as a silent instrument.
QByteArray Visa::query(const QByteArray &data)
{
    if (!write(data))
        return {};
    return read();
}
