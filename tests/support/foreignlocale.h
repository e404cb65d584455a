#pragma once

#include <QByteArray>
#include <QLocale>

// Switches Qt's default locale and, where the system has it, the C library's
// locale to one that writes a decimal comma; restores both on destruction.
// Number texts of the value types must not change under it.
class ForeignLocale
{
public:
    explicit ForeignLocale(QLocale::Language language);
    ~ForeignLocale();

    ForeignLocale(const ForeignLocale &) = delete;
    ForeignLocale &operator=(const ForeignLocale &) = delete;

    // Whether the C library's locale could be switched too (the system may lack it).
    bool cLocaleSwitched() const { return switchedC; }

private:
    QLocale previous;
    QByteArray previousC;
    bool switchedC = false;
};
