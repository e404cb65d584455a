#pragma once

#include <QComboBox>

// A choice whose entries always read whole: the box never gets narrower than
// its longest entry in the current language, so a layout short of room
// squeezes its neighbours or widens the panel rather than cut the chosen text.
class WholeEntryComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit WholeEntryComboBox(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
};
