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
    // A box that needs no answer, shown without waiting for it to be
    // closed: for word that comes at any moment, as in the middle of a
    // measurement, where a modal box's own event loop would run inside the
    // caller. By default it is asked like any box.
    virtual void present(const MessageRequest &request);
    // A text that needs no answer, shown for a few seconds.
    virtual void notify(const QString &text) = 0;

    static MessageSink *current();
    // Not owned; nullptr restores the default boxes.
    static void install(MessageSink *sink);

    static void information(const QString &title, const QString &text, bool onHostWindow = true);
    static void warning(const QString &title, const QString &text, bool onHostWindow = true);
    // The same boxes through present: the caller goes on at once.
    static void informWithoutWaiting(const QString &title, const QString &text);
    static void warnWithoutWaiting(const QString &title, const QString &text);
    // True when the user answered Yes.
    static bool question(const QString &title, const QString &text, bool onHostWindow = true);
    static void note(const QString &text);
};
