#include "model/settings/settingnotice.h"

#include "core/widgets/showmessage.h"

#include <QApplication>
#include <QDebug>

namespace {

SettingNotice::Handler &installedNoticeHandler()
{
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
    // Without a widget application (command-line tools) the log line is all.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        new ShowMessage(text);
}

void SettingNotice::setHandler(Handler handler)
{
    installedNoticeHandler() = std::move(handler);
}
