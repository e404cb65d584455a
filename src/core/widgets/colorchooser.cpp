/*
 * Routes colour questions through one replaceable chooser: getColor asks current(), which falls
 * back to a dialog-backed object built on first use.
 */
#include "core/widgets/colorchooser.h"

#include <QColorDialog>

namespace {
ColorChooser *installedChooser = nullptr;

class DialogColorChooser : public ColorChooser
{
public:
    QColor choose(const QColor &initial) override
    {
        return QColorDialog::getColor(initial, nullptr, QString());
    }
};
} // namespace

ColorChooser::~ColorChooser() = default;

ColorChooser *ColorChooser::current()
{
    static DialogColorChooser dialog;
    return installedChooser ? installedChooser : &dialog;
}

void ColorChooser::install(ColorChooser *chooser)
{
    // Only the pointer is kept, so a chooser must outlive its installation.
    installedChooser = chooser;
}

QColor ColorChooser::getColor(const QColor &initial)
{
    return current()->choose(initial);
}
