#include "logcapture.h"

#include <cstdio>
#include <mutex>

namespace {
// Guards the chain of captures and every capture's lines. A standard mutex:
// thread checkers see inside it, not inside QMutex.
std::mutex captureMutex;
LogCapture *innermostCapture = nullptr;
} // namespace

LogCapture::LogCapture(Forwarding forwarding) : LogCapture(nullptr, forwarding) {}

LogCapture::LogCapture(const char *category, Forwarding forwarding)
    : m_category(category), m_forwarding(forwarding)
{
    std::lock_guard<std::mutex> lock(captureMutex);
    m_outer = innermostCapture;
    innermostCapture = this;
    m_previous = qInstallMessageHandler(&LogCapture::handle);
}

LogCapture::~LogCapture()
{
    std::lock_guard<std::mutex> lock(captureMutex);
    qInstallMessageHandler(m_previous);
    innermostCapture = m_outer;
}

void LogCapture::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    QtMessageHandler next = nullptr;
    {
        std::lock_guard<std::mutex> lock(captureMutex);
        LogCapture *capture = innermostCapture;
        while (capture) {
            if (capture->catches(context)) {
                // A copy of its own: the text is shared with the logging
                // thread, which the handlers after this one still read, and
                // Qt drops that thread's reference where no thread checker
                // sees it.
                capture->m_lines.append(
                    {type, QByteArray(context.category), QString(text.constData(), text.size())});
                if (capture->m_forwarding == Keep)
                    return;
            }
            if (!capture->m_outer) {
                next = capture->m_previous;
                break;
            }
            capture = capture->m_outer;
        }
    }
    if (next) {
        next(type, context, text);
        return;
    }
    // A line that raced with the end of the last capture: its handler may
    // already be installed again, or may have been replaced by one that
    // passes lines back here; standard error loses nothing and cannot loop.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

bool LogCapture::catches(const QMessageLogContext &context) const
{
    return m_category.isEmpty() || (context.category && m_category == context.category);
}

QList<LogCapture::Line> LogCapture::lines() const
{
    std::lock_guard<std::mutex> lock(captureMutex);
    return m_lines;
}

QStringList LogCapture::texts() const
{
    const QList<Line> caught = lines();
    QStringList found;
    for (const Line &line : caught)
        found.append(line.text);
    return found;
}

QStringList LogCapture::texts(QtMsgType type) const
{
    const QList<Line> caught = lines();
    QStringList found;
    for (const Line &line : caught)
        if (line.type == type)
            found.append(line.text);
    return found;
}

QStringList LogCapture::texts(const char *category) const
{
    const QList<Line> caught = lines();
    QStringList found;
    for (const Line &line : caught)
        if (line.category == category)
            found.append(line.text);
    return found;
}

QStringList LogCapture::warnings() const
{
    const QList<Line> caught = lines();
    QStringList found;
    for (const Line &line : caught)
        if (line.type != QtDebugMsg && line.type != QtInfoMsg)
            found.append(line.text);
    return found;
}

void LogCapture::clear()
{
    std::lock_guard<std::mutex> lock(captureMutex);
    m_lines.clear();
}
