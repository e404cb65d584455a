#pragma once

#include <QMetaType>
#include <QString>

// One command, query or reply of a settings group. Code 0 means `text` is a
// finished command; otherwise `code` is a catalogue code.
struct Content
{
    quint64 code = 0;
    quint16 channel = 0; // trace or marker index
    QString text;
};

Q_DECLARE_METATYPE(Content)
