#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <functional>

// One class-wide colour of a widget class, named after its static setter
// ("PlotWidget::setGridColor").
struct ThemeColor
{
    QString setter;
    QColor colour;
};

// The class-wide colour setters of widget classes in higher layers. A widget
// class registers its static setters under their names; applying a style
// calls every registered setter named in the style's colour table. A setter
// registered after a style set its colour gets that colour at once, so the
// order of start-up does not matter. GUI thread only.
class ThemeColorRegistry
{
public:
    using Setter = std::function<void(const QColor &)>;

    static void registerSetter(const QString &name, const Setter &setter);
    static void unregisterSetter(const QString &name);
    static bool isRegistered(const QString &name);

    // Calls the registered setters in table order and remembers the colours.
    static void apply(const QVector<ThemeColor> &colours);
    // Forgets the setters and the remembered colours.
    static void clear();
};
