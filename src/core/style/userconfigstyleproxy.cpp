/*
 * Turns the qproperty rules of a style sheet into writes of the global user colours. The setters
 * keep nothing in the widget, so the lasting proxy and a short-lived reader change the same
 * globals once a style polishes them.
 */
#include "core/style/userconfigstyleproxy.h"

#include "core/style/usercolors.h"

#include <QPointer>
#include <QStyle>

namespace {

QPointer<UserConfigStyleProxy> g_proxy;

} // namespace

UserConfigStyleProxy::UserConfigStyleProxy(QWidget *parent) : QWidget(parent) {}

void UserConfigStyleProxy::setTraceColors(const QString &text)
{
    userTraceColors = parseColorList(text);
}

void UserConfigStyleProxy::setEmiTraceColor(const QString &text)
{
    userEmiTraceColors = parseColorList(text);
}

void UserConfigStyleProxy::setMarkerColor(const QColor &colour)
{
    userMarkerColor = colour;
}

void UserConfigStyleProxy::setPassColor(const QColor &colour)
{
    userPassColor = colour;
}

void UserConfigStyleProxy::setFailColor(const QColor &colour)
{
    userFailColor = colour;
}

void UserConfigStyleProxy::setMaskColors(const QString &text)
{
    userMaskColors = parseColorList(text);
}

UserConfigStyleProxy *createUserConfigStyleProxy()
{
    auto *proxy = new UserConfigStyleProxy;
    // The defaults go in before the polish: installed after it, they would wipe out the colours
    // the sheet has just set.
    installDefaultTraceColors();
    installDefaultGradient();
    g_proxy = proxy;
    repolishUserConfigStyleProxy();
    return proxy;
}

void repolishUserConfigStyleProxy()
{
    if (!g_proxy)
        return;
    // Style sheet properties are written during a polish, and a widget that is never shown gets
    // none by itself, so one is forced here.
    g_proxy->style()->unpolish(g_proxy);
    g_proxy->style()->polish(g_proxy.data());
}

void readUserColours(const QString &styleSheet)
{
    if (!g_proxy)
        return;
    // A reader of its own, gone at once: a sheet left on the proxy would
    // outrank the application's later ones.
    UserConfigStyleProxy reader;
    reader.setStyleSheet(styleSheet);
    reader.style()->unpolish(&reader);
    reader.style()->polish(&reader);
}
