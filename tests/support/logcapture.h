#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Catches what is logged while it lives, for a test to read: installs itself
// as the message handler on construction and puts the previous handler back
// on destruction. Lines may come from any thread. Captures nest; the inner
// one ends first, and a line it does not catch goes on to the outer one.
class LogCapture
{
public:
    // Whether a caught line also goes on to the handler found at construction
    // (the application's log file, Qt Test's output). A test that only counts
    // a few lines among many keeps them out of the output.
    enum Forwarding
    {
        Keep,
        PassOn
    };

    struct Line
    {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    // Catches every line.
    explicit LogCapture(Forwarding forwarding = Keep);
    // Catches the lines of one logging category (every line when null); the
    // others go on untouched.
    explicit LogCapture(const char *category, Forwarding forwarding = Keep);
    ~LogCapture();

    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // What was caught so far, in the order it was logged.
    QList<Line> lines() const;
    QStringList texts() const;
    QStringList texts(QtMsgType type) const;
    QStringList texts(const char *category) const;
    // Warnings, criticals and fatals: what a quiet run logs none of.
    QStringList warnings() const;

    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);
    bool catches(const QMessageLogContext &context) const;

    const QByteArray m_category; // empty: every category
    const Forwarding m_forwarding;
    LogCapture *m_outer = nullptr;
    QtMessageHandler m_previous = nullptr;
    QList<Line> m_lines;
};
