#include "link/transport/socketsend.h"

#ifndef Q_OS_WIN

#include <cerrno>
#include <sys/socket.h>
#include <sys/types.h>

#ifndef MSG_NOSIGNAL
// The systems this is built for all have the flag; one without it would need
// the socket itself set not to raise SIGPIPE.
#define MSG_NOSIGNAL 0
#endif

qint64 sendWithoutWaiting(qintptr descriptor, const char *data, qint64 size)
{
    for (;;) {
        const ssize_t sent =
            ::send(int(descriptor), data, size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            return qint64(sent);
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        return -1;
    }
}

#endif
