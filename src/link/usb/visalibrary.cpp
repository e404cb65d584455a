/*
 * Loads the VISA library at run time and forwards each operation to the function found in it. The
 * constructor either fills the whole function table and sets m_loaded, or leaves the object
 * unloaded with a text in m_error. Every forwarding method checks m_loaded first and otherwise
 * returns ErrorLibraryNotFound, so callers handle a machine without VISA like any other failed
 * call.
 */
#include "link/usb/visalibrary.h"

#include <QDebug>

#include <type_traits>

#ifdef Q_OS_WIN
// The function pointers must have the library's calling convention; on 32-bit Windows a mismatch
// would corrupt the stack.
#define SPECAN_VISA_CALL __stdcall
#else
#define SPECAN_VISA_CALL
#endif

namespace {
using Status = VisaLibrary::Status;
using Session = VisaLibrary::Session;

using OpenDefaultRMFn = Status(SPECAN_VISA_CALL *)(Session *);
using FindRsrcFn = Status(SPECAN_VISA_CALL *)(Session, const char *, VisaLibrary::FindList *,
                                              quint32 *, char *);
using FindNextFn = Status(SPECAN_VISA_CALL *)(VisaLibrary::FindList, char *);
using OpenFn = Status(SPECAN_VISA_CALL *)(Session, const char *, quint32, quint32, Session *);
using CloseFn = Status(SPECAN_VISA_CALL *)(VisaLibrary::Object);
using SetAttributeFn = Status(SPECAN_VISA_CALL *)(VisaLibrary::Object, VisaLibrary::Attribute,
                                                  VisaLibrary::AttributeValue);
using ReadFn = Status(SPECAN_VISA_CALL *)(Session, uchar *, quint32, quint32 *);
using WriteFn = Status(SPECAN_VISA_CALL *)(Session, const uchar *, quint32, quint32 *);
} // namespace

// One pointer for each operation, all null until resolved. The type is defined only here, which
// keeps the calling convention and the C signatures out of the header.
struct VisaLibrary::Functions
{
    OpenDefaultRMFn openDefaultRM = nullptr;
    FindRsrcFn findRsrc = nullptr;
    FindNextFn findNext = nullptr;
    OpenFn open = nullptr;
    CloseFn close = nullptr;
    SetAttributeFn setAttribute = nullptr;
    ReadFn read = nullptr;
    WriteFn write = nullptr;
};

VisaLibrary::VisaLibrary(const QString &fileName) : m_library(fileName), m_functions(new Functions)
{
    if (!m_library.load()) {
        m_error = m_library.errorString();
        qWarning() << "VISA library not available:" << fileName << m_error;
        return;
    }
    bool complete = true;
    // The cast takes its target type from the pointer passed in, so each name must be paired with
    // the member of the matching signature; the compiler cannot check this. The reference is
    // stripped because decltype of the parameter is a reference type. If several names are
    // missing, m_error keeps the last one.
    auto resolve = [this, &complete](auto &function, const char *name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(m_library.resolve(name));
        if (!function) {
            complete = false;
            m_error = QStringLiteral("missing %1").arg(QLatin1String(name));
        }
    };
    resolve(m_functions->openDefaultRM, "viOpenDefaultRM");
    resolve(m_functions->findRsrc, "viFindRsrc");
    resolve(m_functions->findNext, "viFindNext");
    resolve(m_functions->open, "viOpen");
    resolve(m_functions->close, "viClose");
    resolve(m_functions->setAttribute, "viSetAttribute");
    resolve(m_functions->read, "viRead");
    resolve(m_functions->write, "viWrite");
    // One missing function makes the whole library count as not loaded. The table is cleared, so
    // no partly filled one remains.
    if (!complete) {
        qWarning() << "VISA library not usable:" << m_library.fileName() << m_error;
        *m_functions = Functions();
        return;
    }
    m_loaded = true;
}

// The library stays mapped for the life of the process: unloading a VISA
// implementation with sessions or driver threads alive is not safe.
VisaLibrary::~VisaLibrary()
{
    // Frees the table only; destroying a QLibrary does not unload the file.
    delete m_functions;
}

VisaLibrary &VisaLibrary::shared()
{
    // Created once, at the first call, even when several threads arrive together. The environment
    // variable is read at that moment, and a failed load is not tried again while the program
    // runs.
    static VisaLibrary library(defaultFileName());
    return library;
}

QString VisaLibrary::defaultFileName()
{
    // A variable that is set but empty counts as not set.
    const QString configured = qEnvironmentVariable("SPECAN_VISA_LIBRARY");
    if (!configured.isEmpty())
        return configured;
#ifdef Q_OS_WIN
    return QStringLiteral("VISA64.dll");
#else
    return QStringLiteral("libvisa.so");
#endif
}

// Without a library the output argument is not written, so callers should set it to 0 beforehand,
// as Visa does. The same goes for the other operations with output arguments.
Status VisaLibrary::openDefaultRM(Session *resourceManager) const
{
    return m_loaded ? m_functions->openDefaultRM(resourceManager) : ErrorLibraryNotFound;
}

// `description` must have room for DescriptionSize bytes, since its size is not passed on to the
// library.
Status VisaLibrary::findRsrc(Session resourceManager, const QByteArray &expression, FindList *list,
                             quint32 *count, char *description) const
{
    return m_loaded ? m_functions->findRsrc(resourceManager, expression.constData(), list, count,
                                            description)
                    : ErrorLibraryNotFound;
}

Status VisaLibrary::findNext(FindList list, char *description) const
{
    return m_loaded ? m_functions->findNext(list, description) : ErrorLibraryNotFound;
}

Status VisaLibrary::open(Session resourceManager, const QByteArray &name, quint32 accessMode,
                         quint32 openTimeout, Session *session) const
{
    return m_loaded ? m_functions->open(resourceManager, name.constData(), accessMode, openTimeout,
                                        session)
                    : ErrorLibraryNotFound;
}

// Takes sessions and find lists alike, as both are plain object numbers to the library.
Status VisaLibrary::close(Object object) const
{
    return m_loaded ? m_functions->close(object) : ErrorLibraryNotFound;
}

// The value travels as a pointer-sized integer, so only attributes with integer values fit this
// call.
Status VisaLibrary::setAttribute(Object object, Attribute attribute, AttributeValue value) const
{
    return m_loaded ? m_functions->setAttribute(object, attribute, value) : ErrorLibraryNotFound;
}

// `count` is the room in `buffer`, `returned` the bytes placed there; after a time-out it can be
// above 0 although the status is an error, and Visa::read() relies on that.
Status VisaLibrary::read(Session session, uchar *buffer, quint32 count, quint32 *returned) const
{
    return m_loaded ? m_functions->read(session, buffer, count, returned) : ErrorLibraryNotFound;
}

Status VisaLibrary::write(Session session, const uchar *buffer, quint32 count,
                          quint32 *returned) const
{
    return m_loaded ? m_functions->write(session, buffer, count, returned) : ErrorLibraryNotFound;
}
