#include "core/platform/crashhandler.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include "core/platform/loghandler.h"
#include "core/platform/programversion.h"
#include "core/platform/signalsafeformat.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

// Everything the handler needs is prepared by installCrashHandler(); the
// handler itself only calls async-signal-safe functions (open, write, read,
// close, time, sigaction, raise, pause) and backtrace, whose library is
// loaded at install time so that it does not allocate later.
namespace {
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int MaxFrames = 128;
constexpr std::size_t LogPathSize = 4096;

char logPath[LogPathSize]; // empty when the path does not fit
long long utcOffsetSeconds = 0;
std::atomic<bool> crashing{false};
char alternateStack[64 * 1024]; // lets a stack overflow on the main thread be reported

void writeText(int fd, const char *text)
{
    std::size_t length = 0;
    while (text[length])
        ++length;
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void writeNumber(int fd, long long value)
{
    char text[NumberTextSize];
    formatNumber(text, value);
    writeText(fd, text);
}

void writeAddress(int fd, const void *address)
{
    char text[2 + 2 * sizeof(void *) + 1] = "0x";
    auto value = reinterpret_cast<quintptr>(address);
    for (int i = 2 * int(sizeof(void *)) - 1; i >= 0; --i) {
        text[2 + i] = "0123456789abcdef"[value & 0xF];
        value >>= 4;
    }
    text[sizeof(text) - 1] = '\0';
    writeText(fd, text);
}

const char *signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    }
    return "?";
}

void writeSignal(int fd, int signalNumber)
{
    writeText(fd, "signal ");
    writeNumber(fd, signalNumber);
    writeText(fd, " (");
    writeText(fd, signalName(signalNumber));
    writeText(fd, ")");
}

// A signal sent by kill, raise or abort (si_code 0 or below) carries the
// sender's process id where a fault would carry its address.
void writeOrigin(int fd, const siginfo_t *info)
{
    if (!info)
        return;
    if (info->si_code > 0) {
        writeText(fd, ", fault address ");
        writeAddress(fd, info->si_addr);
    } else {
        writeText(fd, ", sent by process ");
        writeNumber(fd, info->si_pid);
    }
}

void copyFile(int fd, const char *path)
{
    const int source = ::open(path, O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(source, buffer, sizeof(buffer) - 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        buffer[count] = '\0';
        writeText(fd, buffer);
    }
    ::close(source);
}

bool writeDump(const char *name, int signalNumber, const siginfo_t *info)
{
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    writeText(fd, "Crash: ");
    writeSignal(fd, signalNumber);
    writeOrigin(fd, info);
    writeText(fd, ", process ");
    writeNumber(fd, ::getpid());
    writeText(fd, "\nProgram: version ");
    writeText(fd, programVersion());
    writeText(fd, ", built ");
    writeText(fd, programBuildTime());
    writeText(fd, "\n\nBacktrace:\n");
    void *frames[MaxFrames];
    const int frameCount = backtrace(frames, MaxFrames);
    backtrace_symbols_fd(frames, frameCount, fd);
    // The load addresses turn the raw frame addresses back into source lines.
    writeText(fd, "\nMemory map:\n");
    copyFile(fd, "/proc/self/maps");
    ::close(fd);
    return true;
}

void writeLogLine(long long localSeconds, int signalNumber, const char *dumpName, bool dumpWritten)
{
    if (!logPath[0])
        return;
    const int fd = ::open(logPath, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    char time[LogTimeSize];
    formatLogTime(time, localSeconds);
    writeText(fd, time);
    writeText(fd, " Fatal: Crash: ");
    writeSignal(fd, signalNumber);
    if (dumpWritten) {
        writeText(fd, ", dump file ");
        writeText(fd, dumpName);
        writeText(fd, " written to the working directory");
    } else {
        writeText(fd, ", no dump file written");
    }
    writeText(fd, " File: : 0: \r\n");
    ::close(fd);
}

void onFatalSignal(int signalNumber, siginfo_t *info, void *)
{
    // A second thread failing meanwhile waits: the first one ends the process.
    if (crashing.exchange(true)) {
        for (;;)
            ::pause();
    }
    const long long localSeconds = static_cast<long long>(::time(nullptr)) + utcOffsetSeconds;
    char dumpName[DumpFileNameSize];
    formatDumpFileName(dumpName, localSeconds);
    const bool dumpWritten = writeDump(dumpName, signalNumber, info);
    writeLogLine(localSeconds, signalNumber, dumpName, dumpWritten);

    // No message box can be shown from here; the console gets the request.
    writeText(STDERR_FILENO, "Crash: ");
    writeSignal(STDERR_FILENO, signalNumber);
    if (dumpWritten) {
        writeText(STDERR_FILENO, ". Please send the file ");
        writeText(STDERR_FILENO, dumpName);
        writeText(STDERR_FILENO, " from the working directory to the developers.\n");
    } else {
        writeText(STDERR_FILENO, ". No dump file could be written.\n");
    }

    // The signal stays blocked until the handler returns, then kills the
    // process with its default action, so the exit status names it.
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signalNumber, &defaultAction, nullptr);
    ::raise(signalNumber);
}

void installAlternateStack()
{
    // Keep a stack somebody else installed (the sanitizers do): they own it.
    stack_t current = {};
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    ::sigaltstack(&stack, nullptr);
}
} // namespace

void installCrashHandler()
{
    const time_t now = ::time(nullptr);
    struct tm local = {};
    if (::localtime_r(&now, &local))
        utcOffsetSeconds = local.tm_gmtoff;

    const QByteArray path = QFile::encodeName(logFilePath());
    logPath[0] = '\0';
    if (std::size_t(path.size()) < LogPathSize)
        qstrcpy(logPath, path.constData());

    void *frame[1];
    backtrace(frame, 1);

    installAlternateStack();

    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : FatalSignals)
        sigaddset(&action.sa_mask, signalNumber);
    for (int signalNumber : FatalSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

#endif
