#pragma once

#include "../core/cputime.h"

#include <QByteArray>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// Where the time of a measured row goes: the GUI thread's CPU beside that of
// the process's other threads (the simulated instrument's taken out), the
// paints of each widget class and the instrument's queries by command. A
// figure alone says that a page costs; these say what to look at.
namespace appbench {

// The queries the simulated instrument took, by command. Fed from the
// message handler that sees the simulator's log, on the simulator's thread.
class QueryTally
{
public:
    static QueryTally &instance()
    {
        static QueryTally tally;
        return tally;
    }

    // `logText` is the simulator's line: command: ":CALC:MARK1:Y?"
    void note(const QString &logText)
    {
        QString command = logText;
        const int colon = command.indexOf(QLatin1String("command:"));
        if (colon >= 0)
            command = command.mid(colon + 8);
        command = command.trimmed();
        command.remove(QLatin1Char('"'));
        if (!command.contains(QLatin1Char('?')))
            return;
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_counts[command.left(48).toStdString()];
    }

    std::map<std::string, long> take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::map<std::string, long> counts;
        counts.swap(m_counts);
        return counts;
    }

private:
    std::mutex m_lock;
    std::map<std::string, long> m_counts;
};

// Paints by the widget painted (its class, name and owner's class), and the GUI thread's timer
// wake-ups by what received them, while it lives.
class PaintsByClass : public QObject
{
public:
    PaintsByClass() { qApp->installEventFilter(this); }
    ~PaintsByClass() override { qApp->removeEventFilter(this); }
    long total() const { return m_total; }
    const QHash<QByteArray, long> &counts() const { return m_counts; }
    const QHash<QByteArray, long> &timers() const { return m_timers; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            ++m_total;
            ++m_counts[receiverName(watched)];
        } else if (event->type() == QEvent::Timer && watched->thread() == qApp->thread()) {
            ++m_timers[receiverName(watched)];
        }
        return false;
    }

private:
    // A timer is named after its owner: a QTimer alone says nothing.
    static QByteArray receiverName(const QObject *object)
    {
        QByteArray name(object->metaObject()->className());
        if (!object->objectName().isEmpty())
            name += '#' + object->objectName().toLatin1();
        if (const QObject *owner = object->parent())
            name += QByteArray(" in ") + owner->metaObject()->className();
        else if (const auto *timer = qobject_cast<const QTimer *>(object))
            // An ownerless timer is at least told apart by its interval.
            name += " every " + QByteArray::number(timer->interval()) + " ms";
        return name;
    }

    long m_total = 0;
    QHash<QByteArray, long> m_counts;
    QHash<QByteArray, long> m_timers;
};

// Started and stopped on the GUI thread around a measured row.
class TimeBreakdown
{
public:
    TimeBreakdown() { QueryTally::instance().take(); }
    void start() { m_gui0 = threadCpuSeconds(); }

    // `processCpu`: the process's CPU over the row less the simulator's, s.
    void print(const char *row, double wall, double processCpu, FILE *out = stdout) const
    {
        const double gui = threadCpuSeconds() - m_gui0;
        std::fprintf(out, "  where %s goes: GUI thread %.2f %%, other threads %.2f %% of a core\n",
                     row, 100.0 * gui / wall, 100.0 * std::max(0.0, processCpu - gui) / wall);
        std::vector<std::pair<long, std::string>> paints;
        for (auto it = m_paints.counts().cbegin(); it != m_paints.counts().cend(); ++it)
            paints.emplace_back(it.value(), it.key().toStdString());
        printTop(out, "paints/s", paints, wall);
        std::vector<std::pair<long, std::string>> timers;
        for (auto it = m_paints.timers().cbegin(); it != m_paints.timers().cend(); ++it)
            timers.emplace_back(it.value(), it.key().toStdString());
        printTop(out, "GUI timer wake-ups/s", timers, wall);
        std::vector<std::pair<long, std::string>> queries;
        for (const auto &entry : QueryTally::instance().take())
            queries.emplace_back(entry.second, entry.first);
        printTop(out, "queries/s", queries, wall);
        std::fflush(out);
    }

private:
    static void printTop(FILE *out, const char *what,
                         std::vector<std::pair<long, std::string>> items, double wall)
    {
        std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
            return a.first > b.first || (a.first == b.first && a.second < b.second);
        });
        std::fprintf(out, "    %s:", what);
        if (items.empty())
            std::fprintf(out, " none");
        for (size_t i = 0; i < items.size() && i < 6; ++i)
            std::fprintf(out, " %s %.1f;", items[i].second.c_str(), items[i].first / wall);
        std::fprintf(out, "\n");
    }

    PaintsByClass m_paints;
    double m_gui0 = threadCpuSeconds();
};

} // namespace appbench
