#include "core/widgets/synctimeoutprompt.h"

#include "core/widgets/messagesink.h"

#include <QCoreApplication>

// The box is the application's: its texts are translated under that name,
// spelled out in each call so that lupdate files them there too.
SyncTimeoutPrompt::Answer SyncTimeoutPrompt::ask(const QString &profileName, const QString &cmdStr,
                                                 ushort channel, int current, int total)
{
    MessageRequest request;
    request.icon = MessageRequest::Icon::Warning;
    request.title = QCoreApplication::translate("Application", "同步超时");
    request.text = QCoreApplication::translate("Application", "同步命令超时：") +
                   QLatin1Char('\n') + profileName + QLatin1Char('\n') + cmdStr;
    request.informativeText = QCoreApplication::translate("Application", "步骤：%1/%2，通道：%3")
                                  .arg(current)
                                  .arg(total)
                                  .arg(static_cast<uint>(channel));
    // Order matters: the answer is the index of the button clicked.
    request.buttons = {
        {QCoreApplication::translate("Application", "重试"), MessageButton::Accept},
        {QCoreApplication::translate("Application", "忽略"), MessageButton::Destructive},
        {QCoreApplication::translate("Application", "终止"), MessageButton::Reject}};
    request.checkBoxText = QCoreApplication::translate("Application", "后续命令没同步到都忽略");
    request.onHostWindow = true;

    const MessageReply reply = MessageSink::current()->ask(request);
    Answer answer;
    if (reply.button == 0)
        answer.decision = Retry;
    else if (reply.button == 1)
        answer.decision = Ignore;
    else
        answer.decision = Stop;
    answer.ignoreAll = reply.checked;
    return answer;
}
