#pragma once

#include <QColor>

// Where a colour is asked of the user. The default shows the modal colour
// dialog; tests install one that answers at once, so nothing blocks headless.
class ColorChooser
{
public:
    virtual ~ColorChooser();
    // An invalid colour when the user cancelled.
    virtual QColor choose(const QColor &initial) = 0;

    static ColorChooser *current();
    // Not owned; nullptr restores the dialog.
    static void install(ColorChooser *chooser);
    static QColor getColor(const QColor &initial);
};
