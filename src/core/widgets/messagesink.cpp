/*
 * Turns the static helpers' texts into MessageRequest values and hands them to one replaceable
 * sink, by default a WidgetMessageSink made on first use. information, warning and question go
 * through ask and go on once it returns; the WithoutWaiting pair goes through present, and note
 * through notify. Fields left unset keep the request's defaults, such as the information icon.
 */
#include "core/widgets/messagesink.h"

#include "core/widgets/widgetmessagesink.h"

namespace {
MessageSink *installedMessageSink = nullptr;
}

MessageSink::~MessageSink() = default;

void MessageSink::present(const MessageRequest &request)
{
    // The reply is dropped. A sink whose ask blocks has to override present, or the WithoutWaiting
    // callers will wait.
    ask(request);
}

MessageSink *MessageSink::current()
{
    static WidgetMessageSink boxes;
    return installedMessageSink ? installedMessageSink : &boxes;
}

void MessageSink::install(MessageSink *sink)
{
    installedMessageSink = sink;
}

void MessageSink::information(const QString &title, const QString &text, bool onHostWindow)
{
    MessageRequest request;
    request.title = title;
    request.text = text;
    request.onHostWindow = onHostWindow;
    current()->ask(request);
}

void MessageSink::warning(const QString &title, const QString &text, bool onHostWindow)
{
    MessageRequest request;
    request.icon = MessageRequest::Icon::Warning;
    request.title = title;
    request.text = text;
    request.onHostWindow = onHostWindow;
    current()->ask(request);
}

void MessageSink::informWithoutWaiting(const QString &title, const QString &text)
{
    MessageRequest request;
    request.title = title;
    request.text = text;
    current()->present(request);
}

void MessageSink::warnWithoutWaiting(const QString &title, const QString &text)
{
    MessageRequest request;
    request.icon = MessageRequest::Icon::Warning;
    request.title = title;
    request.text = text;
    current()->present(request);
}

bool MessageSink::question(const QString &title, const QString &text, bool onHostWindow)
{
    MessageRequest request;
    request.icon = MessageRequest::Icon::Question;
    request.title = title;
    request.text = text;
    request.buttons = {{QString(), MessageButton::Yes}, {QString(), MessageButton::No}};
    request.onHostWindow = onHostWindow;
    // The index follows the button order above: Yes is 0, while No gives 1 and closing the box -1,
    // so both count as a refusal.
    return current()->ask(request).button == 0;
}

void MessageSink::note(const QString &text)
{
    current()->notify(text);
}
