/*
 * Makes one Winsock send() attempt and reports a full buffer as 0 bytes taken.
 */
#include "link/transport/socketsend.h"

#ifdef Q_OS_WIN

#include <winsock2.h>

#include <climits>

qint64 sendWithoutWaiting(qintptr descriptor, const char *data, qint64 size)
{
    // send() takes an int length, so larger data goes out only in part.
    const int piece = int(qMin<qint64>(size, INT_MAX));
    const int sent = ::send(SOCKET(descriptor), data, piece, 0);
    if (sent != SOCKET_ERROR)
        return qint64(sent);
    return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

#endif
