#pragma once

#include <QString>
#include <QVariant>

// A size in bytes. Units: 0 Byte, 1 KB, 2 MB, 3 GB (powers of 1024).
class ByteSizeVariant : public QVariant
{
public:
    enum Unit
    {
        Byte = 0,
        KB = 1,
        MB = 2,
        GB = 3
    };

    ByteSizeVariant();
    // The other's value read as a double: an invalid size copies as 0 bytes.
    ByteSizeVariant(const ByteSizeVariant &other);
    ByteSizeVariant(double value, int unit);

    ByteSizeVariant &operator=(const ByteSizeVariant &other) = default;

    static QString unitName(int unit);
    double valueIn(int unit) const;
    // "1.50 KB"; always a text.
    QString toString(int unit) const;
    int toInt() const { return QVariant::toInt(); }

    // The expected size of one item of a kind: 0 150 KB, 1 250 KB, 2 40 KB, 3 7 KB, else 5 KB.
    static double sizeForKind(int kind);
};

// The name without its last suffix: "trace.tar.gz" -> "trace.tar"; null without a '.'.
QString stripLastSuffix(const QString &name);
