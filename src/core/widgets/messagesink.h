#pragma once

#include <QList>
#include <QString>

// One button of a message box; a button without text is the standard button
// of its role (Accept: Ok, Reject: Cancel, Yes, No).
struct MessageButton
{
    enum Role
    {
        Accept,
        Reject,
        Destructive,
        Yes,
        No
    };
    QString text;
    Role role = Accept;
};

struct MessageRequest
{
    enum class Icon
    {
        Information,
        Warning,
        Critical,
        Question
    };
    Icon icon = Icon::Information;
    QString title;
    QString text;
    QString informativeText;
    QList<MessageButton> buttons; // empty: a single Ok button
    QString checkBoxText;         // empty: no check box
    bool onHostWindow = true;     // parent the box to the main window
};

struct MessageReply
{
    int button = -1; // index into the request's buttons; -1 when closed otherwise
    bool checked = false;
};

// Where modal boxes and passing notes go. The default shows QMessageBoxes and
// message strips on the main window; tests install one that records the
// requests and answers them, so nothing blocks headless. Services below the
// interface show nothing themselves: they hand their texts to this sink.
class MessageSink
{
public:
    virtual ~MessageSink();
    virtual MessageReply ask(const MessageRequest &request) = 0;
    // A text that needs no answer, shown for a few seconds.
    virtual void notify(const QString &text) = 0;

    static MessageSink *current();
    // Not owned; nullptr restores the default boxes.
    static void install(MessageSink *sink);

    static void information(const QString &title, const QString &text, bool onHostWindow = true);
    static void warning(const QString &title, const QString &text, bool onHostWindow = true);
    // True when the user answered Yes.
    static bool question(const QString &title, const QString &text, bool onHostWindow = true);
    static void note(const QString &text);
};
