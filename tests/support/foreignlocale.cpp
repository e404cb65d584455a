/*
 * Swaps two process-wide locales, Qt's default and the C library's, trying three spellings of the
 * name for the latter because systems differ.
 */
#include "foreignlocale.h"

#include <clocale>

ForeignLocale::ForeignLocale(QLocale::Language language) : previous(QLocale())
{
    const char *current = std::setlocale(LC_ALL, nullptr);
    // Copied, since a later setlocale() may overwrite the returned string.
    previousC = current ? QByteArray(current) : QByteArray("C");
    QLocale::setDefault(QLocale(language));
    const QByteArray name = QLocale(language).name().toLatin1();
    for (const QByteArray &candidate : {name + ".UTF-8", name + ".utf8", name}) {
        if (std::setlocale(LC_ALL, candidate.constData())) {
            switchedC = true;
            break;
        }
    }
}

ForeignLocale::~ForeignLocale()
{
    std::setlocale(LC_ALL, previousC.constData());
    QLocale::setDefault(previous);
}
