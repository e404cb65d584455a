#include "core/platform/compositorprobe.h"

#include <QByteArray>
#include <QGuiApplication>

#ifdef SPECAN_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

CompositorProbe *installedProbe = nullptr;

#ifdef SPECAN_HAVE_XCB
// A compositing manager owns the selection "_NET_WM_CM_S<screen>" while it
// runs (EWMH). Asked over a connection of our own, so nothing depends on the
// toolkit's private interfaces.
bool x11Compositing()
{
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
        nullptr);
    bool owned = false;
    if (atom) {
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
        std::free(atom);
    }
    xcb_disconnect(connection);
    return owned;
}
#endif

class DesktopCompositorProbe : public CompositorProbe
{
public:
    bool isCompositing() const override
    {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("xcb")) {
#ifdef SPECAN_HAVE_XCB
            // Asked once per run: the main window and each busy window ask,
            // and every answer would cost a connection to the X server.
            static const bool compositing = x11Compositing();
            return compositing;
#else
            return false;
#endif
        }
        // Windows (since 8), macOS and Wayland always composite; the
        // off-screen platform keeps the alpha channel in its pictures.
        return true;
    }
};

} // namespace

CompositorProbe::~CompositorProbe() = default;

CompositorProbe *CompositorProbe::current()
{
    static DesktopCompositorProbe desktop;
    return installedProbe ? installedProbe : &desktop;
}

void CompositorProbe::install(CompositorProbe *probe)
{
    installedProbe = probe;
}
