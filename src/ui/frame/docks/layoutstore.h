#pragma once

#include <QByteArray>
#include <QString>

// Where one dock host keeps its named layouts in the application's ini file:
// the group is the layout name followed by "Layout", holding "geometry" and
// "windowState".
//
// The three hosts' own show/hide layouts ("10MainWindow", "12CenterWindow",
// "17CenterInnerWindow") used to be shared by every mode, so one mode came
// back with another mode's docks. Once a host knows its mode, those three
// go to a group of that mode instead ("10MainWindowMode0Layout"); a mode
// that has no group of its own yet starts from the old shared one, which is
// copied into the mode's group the first time, so it is read only once.
class LayoutStore
{
public:
    struct Layout
    {
        QByteArray geometry;
        QByteArray state;
        bool isEmpty() const { return geometry.isEmpty() && state.isEmpty(); }
    };

    // -1 (the default) keeps every name shared by all modes.
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }

    // The group a layout name is written to with the current mode.
    QString groupFor(const QString &name) const;
    static QString sharedGroup(const QString &name);
    static bool isPerModeName(const QString &name);

    // Geometry first, then the dock state.
    void save(const QString &name, const Layout &layout) const;
    // Empty parts for what was never written.
    Layout load(const QString &name) const;

private:
    static Layout read(const QString &group);
    static void write(const QString &group, const Layout &layout);

    int m_mode = -1;
};
