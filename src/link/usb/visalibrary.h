#pragma once

#include <QByteArray>
#include <QLibrary>
#include <QString>

// The platform's VISA library, loaded at run time: the program starts and
// runs its other links on machines without one. Only the eight operations
// the USB transport needs are resolved. The types below are this program's
// own declarations of the library's scalar types.
class VisaLibrary
{
public:
    using Status = qint32;  // below 0 an error, 0 or above success
    using Object = quint32; // a session or a find list
    using Session = quint32;
    using FindList = quint32;
    using Attribute = quint32;
    using AttributeValue = quintptr; // pointer-sized in the library's interface

    static constexpr Status ErrorResourceLocked = static_cast<Status>(0xBFFF000F);
    static constexpr Status ErrorTimeout = static_cast<Status>(0xBFFF0015);
    // Returned by every operation while no library is loaded.
    static constexpr Status ErrorLibraryNotFound = static_cast<Status>(0xBFFF009E);
    static constexpr Attribute AttrTimeoutValue = 0x3FFF001A;
    static constexpr Attribute AttrTermChar = 0x3FFF0018;
    static constexpr Attribute AttrTermCharEnabled = 0x3FFF0038;
    static constexpr int DescriptionSize = 256;

    explicit VisaLibrary(const QString &fileName);
    ~VisaLibrary();
    VisaLibrary(const VisaLibrary &) = delete;
    VisaLibrary &operator=(const VisaLibrary &) = delete;

    // The library the program uses, loaded on first use from defaultFileName().
    static VisaLibrary &shared();
    // SPECAN_VISA_LIBRARY when set, else the platform's library name.
    static QString defaultFileName();

    bool isLoaded() const { return m_loaded; }
    QString fileName() const { return m_library.fileName(); }
    QString errorString() const { return m_error; }

    Status openDefaultRM(Session *resourceManager) const;
    Status findRsrc(Session resourceManager, const QByteArray &expression, FindList *list,
                    quint32 *count, char *description) const;
    Status findNext(FindList list, char *description) const;
    Status open(Session resourceManager, const QByteArray &name, quint32 accessMode,
                quint32 openTimeout, Session *session) const;
    Status close(Object object) const;
    Status setAttribute(Object object, Attribute attribute, AttributeValue value) const;
    Status read(Session session, uchar *buffer, quint32 count, quint32 *returned) const;
    Status write(Session session, const uchar *buffer, quint32 count, quint32 *returned) const;

private:
    struct Functions;
    QLibrary m_library;
    Functions *m_functions;
    bool m_loaded = false;
    QString m_error;
};
