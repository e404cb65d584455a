// Stand-in VISA library for tests. Each instrument session is a TCP
// connection to FAKEVISA_PORT on 127.0.0.1 (the simulated instrument); reads
// honour the I/O time-out and the termination character set through
// viSetAttribute. FAKEVISA_LEFTOVER, when set, is what a new session finds
// still queued in the instrument before anything was asked.
// FAKEVISA_WRITE_STATUS, when set (hexadecimal), is the status every viWrite
// returns without sending anything.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

// Exports a small set of VISA calls that open, read, write and close TCP connections to a
// simulated instrument, so code built on VISA runs without hardware. A caller takes a resource
// manager handle first, may search the configured names with it, then opens a session and
// exchanges bytes on that session's handle. Managers, find lists and sessions draw their handles
// from one counter, and registryLock guards the three maps, the counter and the call log. Each
// session has its own locks, so a read waiting for input holds up neither other sessions nor a
// write on its own.
#define FAKEVISA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
using Status = std::int32_t;
using Object = std::uint32_t;

constexpr Status kSuccess = 0;
constexpr Status kSuccessTermChar = 0x3FFF0005;
constexpr Status kSuccessMaxCount = 0x3FFF0006;
// Error codes have the top bit set, so the cast to a signed 32-bit value makes them negative,
// while the success codes above are zero or positive. The sign alone tells the two apart.
constexpr Status kErrorInvalidObject = static_cast<Status>(0xBFFF000E);
constexpr Status kErrorResourceNotFound = static_cast<Status>(0xBFFF0011);
constexpr Status kErrorTimeout = static_cast<Status>(0xBFFF0015);
constexpr Status kErrorIo = static_cast<Status>(0xBFFF003E);
constexpr std::uint32_t kAttrTimeout = 0x3FFF001A;
constexpr std::uint32_t kAttrTermChar = 0x3FFF0018;
constexpr std::uint32_t kAttrTermCharEnabled = 0x3FFF0038;

// State of one open session. readLock guards pending and the three settings after it; writeLock
// keeps the bytes of two writes from mixing. The destructor does not close the socket, viClose
// does.
struct Instrument
{
    int socket = -1;
    std::string pending; // received, not yet read
    int timeoutMs = 2000;
    int termChar = '\n';
    bool termCharEnabled = false;
    std::mutex readLock;
    std::mutex writeLock;
};

struct FindList
{
    std::vector<std::string> names;
    // Starts at 1 because viFindRsrc has already handed out names[0].
    std::size_t next = 1;
};

std::mutex registryLock;
std::map<Object, std::shared_ptr<Instrument>> instruments;
std::map<Object, FindList> findLists;
std::map<Object, bool> resourceManagers;
Object nextHandle = 1;
std::vector<std::string> callLog;

// The caller must hold registryLock, as callLog has no lock of its own.
void logCall(const std::string &line)
{
    callLog.push_back(line);
}

// Reads the variable afresh on each call, so a test can change the resources between two calls.
// Empty pieces are dropped: "A;;B" gives A and B, and an unset variable gives no names.
std::vector<std::string> configuredResources()
{
    std::vector<std::string> names;
    const char *list = std::getenv("FAKEVISA_RESOURCES");
    if (!list)
        return names;
    std::stringstream stream(list);
    std::string name;
    while (std::getline(stream, name, ';')) {
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

// VISA expressions: '?' one character, '*' any run; case-insensitive.
bool matches(const char *pattern, const char *text)
{
    if (*pattern == '\0')
        return *text == '\0';
    // The star either stands for nothing or swallows one character and is tried again. With "A*C"
    // and "abc", C fails against b, so the star takes b and C then matches c.
    if (*pattern == '*')
        return matches(pattern + 1, text) || (*text && matches(pattern, text + 1));
    // Comes after the star, so that a trailing '*' can match an empty rest, and before '?', which
    // needs a character to stand for.
    if (*text == '\0')
        return false;
    if (*pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                               std::tolower(static_cast<unsigned char>(*text)))
        return matches(pattern + 1, text + 1);
    return false;
}

// Writes 256 bytes whatever the length of the name, since strncpy pads with zeros, so the caller's
// buffer must be at least that large. Longer names are cut to 255 characters.
void copyName(const std::string &name, char *description)
{
    std::strncpy(description, name.c_str(), 255);
    description[255] = '\0';
}

// Locks registryLock itself, and that mutex is not recursive, so it must not be held by the
// caller. The returned pointer keeps the session object alive even if viClose drops it from the
// map meanwhile.
std::shared_ptr<Instrument> instrument(Object handle)
{
    std::lock_guard<std::mutex> guard(registryLock);
    auto found = instruments.find(handle);
    return found == instruments.end() ? nullptr : found->second;
}
} // namespace

FAKEVISA_EXPORT Status viOpenDefaultRM(Object *session)
{
    std::lock_guard<std::mutex> guard(registryLock);
    *session = nextHandle++;
    resourceManagers[*session] = true;
    logCall("viOpenDefaultRM");
    return kSuccess;
}

FAKEVISA_EXPORT Status viFindRsrc(Object manager, const char *expression, Object *list,
                                  std::uint32_t *count, char *description)
{
    std::lock_guard<std::mutex> guard(registryLock);
    logCall(std::string("viFindRsrc ") + expression);
    if (!resourceManagers.count(manager))
        return kErrorInvalidObject;
    FindList found;
    for (const std::string &name : configuredResources()) {
        if (matches(expression, name.c_str()))
            found.names.push_back(name);
    }
    if (found.names.empty())
        return kErrorResourceNotFound;
    copyName(found.names.front(), description);
    *count = static_cast<std::uint32_t>(found.names.size());
    *list = nextHandle++;
    findLists[*list] = found;
    return kSuccess;
}

FAKEVISA_EXPORT Status viFindNext(Object list, char *description)
{
    std::lock_guard<std::mutex> guard(registryLock);
    auto found = findLists.find(list);
    if (found == findLists.end())
        return kErrorInvalidObject;
    if (found->second.next >= found->second.names.size())
        return kErrorResourceNotFound;
    copyName(found->second.names[found->second.next++], description);
    return kSuccess;
}

FAKEVISA_EXPORT Status viOpen(Object manager, const char *name, std::uint32_t, std::uint32_t,
                              Object *session)
{
    {
        std::lock_guard<std::mutex> guard(registryLock);
        logCall(std::string("viOpen ") + name);
        if (!resourceManagers.count(manager))
            return kErrorInvalidObject;
    }
    bool known = false;
    // The name must equal a configured one exactly, case included, unlike the search in
    // viFindRsrc.
    for (const std::string &resource : configuredResources())
        known = known || resource == name;
    const char *port = std::getenv("FAKEVISA_PORT");
    if (!known || !port)
        return kErrorResourceNotFound;

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(std::atoi(port)));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        if (fd >= 0)
            ::close(fd);
        return kErrorResourceNotFound;
    }
    auto opened = std::make_shared<Instrument>();
    opened->socket = fd;
    // Output the instrument still holds from an earlier session.
    if (const char *leftover = std::getenv("FAKEVISA_LEFTOVER"))
        opened->pending = leftover;
    // Taken only now, so that a slow connect does not block calls on other handles.
    std::lock_guard<std::mutex> guard(registryLock);
    *session = nextHandle++;
    instruments[*session] = opened;
    return kSuccess;
}

FAKEVISA_EXPORT Status viClose(Object object)
{
    // Declared before the lock on readLock below, so that lock is released before the last
    // reference can destroy the mutex it holds.
    std::shared_ptr<Instrument> closed;
    {
        std::lock_guard<std::mutex> guard(registryLock);
        logCall("viClose");
        // A handle is in at most one of the maps, so the first erase that succeeds settles it.
        // Closing a manager leaves the sessions opened through it open.
        if (resourceManagers.erase(object) || findLists.erase(object))
            return kSuccess;
        auto found = instruments.find(object);
        if (found == instruments.end())
            return kErrorInvalidObject;
        closed = found->second;
        instruments.erase(found);
    }
    // Waits for a read under way to end before its socket is closed. registryLock is already
    // released, so other sessions carry on during the wait.
    std::lock_guard<std::mutex> reading(closed->readLock);
    ::close(closed->socket);
    return kSuccess;
}

FAKEVISA_EXPORT Status viSetAttribute(Object object, std::uint32_t attribute, std::uintptr_t value)
{
    {
        std::lock_guard<std::mutex> guard(registryLock);
        logCall("viSetAttribute " + std::to_string(attribute) + " " + std::to_string(value));
    }
    std::shared_ptr<Instrument> target = instrument(object);
    if (!target)
        return kErrorInvalidObject;
    // A running viRead holds this lock until it returns, so a new setting takes effect from the
    // next read.
    std::lock_guard<std::mutex> reading(target->readLock);
    if (attribute == kAttrTimeout)
        target->timeoutMs = static_cast<int>(value);
    else if (attribute == kAttrTermChar)
        target->termChar = static_cast<int>(value & 0xFF);
    else if (attribute == kAttrTermCharEnabled)
        target->termCharEnabled = value != 0;
    // An attribute that none of the branches handles is ignored and still reported as set.
    return kSuccess;
}

FAKEVISA_EXPORT Status viRead(Object session, unsigned char *buffer, std::uint32_t count,
                              std::uint32_t *returned)
{
    *returned = 0;
    std::shared_ptr<Instrument> source = instrument(session);
    if (!source)
        return kErrorInvalidObject;
    std::lock_guard<std::mutex> reading(source->readLock);
    // Fixed once for the whole call, so input arriving in small pieces does not extend the
    // time-out.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(source->timeoutMs);
    for (;;) {
        if (source->termCharEnabled) {
            const std::size_t end = source->pending.find(static_cast<char>(source->termChar));
            // The terminator must fit in the buffer too. With "AB\nCD" pending, a count of 3 or
            // more returns "AB\n" and keeps "CD"; a count of 2 falls through and returns "AB" as a
            // full buffer.
            if (end != std::string::npos && end < count) {
                const std::size_t take = end + 1;
                std::memcpy(buffer, source->pending.data(), take);
                source->pending.erase(0, take);
                *returned = static_cast<std::uint32_t>(take);
                return kSuccessTermChar;
            }
        }
        if (source->pending.size() >= count) {
            std::memcpy(buffer, source->pending.data(), count);
            source->pending.erase(0, count);
            *returned = count;
            return kSuccessMaxCount;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            // As VISA does: what arrived before the time-out is handed over
            // with the error.
            const std::size_t take = source->pending.size();
            // Fits the buffer, because the check above has already returned for count bytes or
            // more.
            std::memcpy(buffer, source->pending.data(), take);
            source->pending.clear();
            *returned = static_cast<std::uint32_t>(take);
            return kErrorTimeout;
        }
        pollfd wait = {source->socket, POLLIN, 0};
        // When poll runs out or is interrupted, the loop goes round again and the deadline check
        // decides.
        if (::poll(&wait, 1, static_cast<int>(left)) > 0) {
            char chunk[4096];
            const ssize_t n = ::recv(source->socket, chunk, sizeof(chunk), 0);
            // Zero means the peer closed the connection. Bytes already in pending stay there and
            // the returned count stays 0.
            if (n <= 0)
                return kErrorIo;
            source->pending.append(chunk, static_cast<std::size_t>(n));
        }
    }
}

FAKEVISA_EXPORT Status viWrite(Object session, const unsigned char *buffer, std::uint32_t count,
                               std::uint32_t *returned)
{
    std::shared_ptr<Instrument> target = instrument(session);
    if (!target)
        return kErrorInvalidObject;
    // Parsed as unsigned and then cast, because error codes do not fit a positive 32-bit signed
    // value. The returned count is left untouched.
    if (const char *refused = std::getenv("FAKEVISA_WRITE_STATUS"))
        return static_cast<Status>(std::strtoul(refused, nullptr, 16));
    std::lock_guard<std::mutex> writing(target->writeLock);
    std::uint32_t sent = 0;
    while (sent < count) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(target->socket, buffer + sent, count - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return kErrorIo;
        sent += static_cast<std::uint32_t>(n);
    }
    if (returned)
        *returned = sent;
    return kSuccess;
}

// Test hook: the calls made so far, one per line, and the log emptied.
FAKEVISA_EXPORT int fakeVisaTakeCallLog(char *buffer, int size)
{
    std::lock_guard<std::mutex> guard(registryLock);
    std::string text;
    for (const std::string &line : callLog)
        text += line + "\n";
    callLog.clear();
    // Leaves room for the terminator, so size must be at least 1. With 12 characters logged and a
    // size of 5, 4 are copied and the rest is lost, as the log is already cleared.
    const int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}
