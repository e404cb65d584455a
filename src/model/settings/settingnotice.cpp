/*
 * Logs a notice, then hands it to the installed handler or, while that is empty, to the message
 * sink.
 */
#include "model/settings/settingnotice.h"

#include "core/widgets/messagesink.h"

#include <QDebug>

namespace {

SettingNotice::Handler &installedNoticeHandler()
{
    // Built on first use, so the order of static initialisation does not matter.
    static SettingNotice::Handler handler;
    return handler;
}

} // namespace

void SettingNotice::show(const QString &text)
{
    qInfo().noquote() << "[Settings]" << text;
    if (installedNoticeHandler()) {
        installedNoticeHandler()(text);
        return;
    }
    MessageSink::note(text);
}

void SettingNotice::setHandler(Handler handler)
{
    installedNoticeHandler() = std::move(handler);
}
