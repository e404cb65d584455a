#include "ui/widgets/wholeentrycombobox.h"

WholeEntryComboBox::WholeEntryComboBox(QWidget *parent) : QComboBox(parent)
{
    // The size hint follows every change of an entry's text (a language
    // change renames them all), not only the entries of the first showing.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QSize WholeEntryComboBox::minimumSizeHint() const
{
    return QSize(sizeHint().width(), QComboBox::minimumSizeHint().height());
}
