#pragma once

#include <QString>
#include <QVariant>

// A file size in KB (1024 bytes). Units: 0 KB, 1 MB, 2 GB.
class FileSizeVariant : public QVariant
{
public:
    enum Unit
    {
        KB = 0,
        MB = 1,
        GB = 2
    };

    FileSizeVariant();
    FileSizeVariant(double value, int unit);
    // A lone "B" reads as GB (the first name holding the letters).
    FileSizeVariant(const QString &text, int defaultUnit);

    static QString unitName(int unit);
    static double toKB(double value, int unit);

    double sizeIn(int unit) const;
    // Automatic unit; null when the value is no number.
    QString toString(int decimals) const;
    // Always a text; a value that is no number is written as 0.
    QString toString(int unit, int decimals) const;
};
