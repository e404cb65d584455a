/*
 * Gives numbered EMI settings their own types on a shared numeric base. The measurement signal and
 * sequence can be built from a display name through the shared name lookup, whereas the sort key
 * hands its text straight to the base. The two on/off types store 0 or 1 when built from a bool
 * and override the text form to give none.
 */
#include "core/values/emienumvariants.h"

#include "core/values/enumnames.h"
#include "core/values/switchvariant.h"

EMIMeasSignalVariant::EMIMeasSignalVariant() : StringNumVariant() {}

EMIMeasSignalVariant::EMIMeasSignalVariant(unsigned type)
    : StringNumVariant(static_cast<double>(type))
{
}

EMIMeasSignalVariant::EMIMeasSignalVariant(const QString &name) : StringNumVariant()
{
    // The result of the lookup is not kept: an unknown name leaves the value as
    // default-constructed, with no error to the caller.
    EnumNames::parseInto(*this, name, names());
}

const QMap<int, QString> &EMIMeasSignalVariant::names()
{
    // These texts are also what the constructor compares with, so changing one changes the names
    // it accepts.
    static const QMap<int, QString> map = {
        {0, QStringLiteral("Current Signal")},
        {1, QStringLiteral("All Signal")},
        {2, QStringLiteral("Marker Signal")},
    };
    return map;
}

EMIMeasSequenceVariant::EMIMeasSequenceVariant() : StringNumVariant() {}

EMIMeasSequenceVariant::EMIMeasSequenceVariant(unsigned type)
    : StringNumVariant(static_cast<double>(type))
{
}

EMIMeasSequenceVariant::EMIMeasSequenceVariant(const QString &name) : StringNumVariant()
{
    EnumNames::parseInto(*this, name, names());
}

const QMap<int, QString> &EMIMeasSequenceVariant::names()
{
    // Names are compared whole, so "search & meas" gives 4 and is not confused with entry 2, which
    // contains the same words.
    static const QMap<int, QString> map = {
        {0, QStringLiteral("Scan Only")},
        {1, QStringLiteral("Search Only")},
        {2, QStringLiteral("Scan & Search & Meas")},
        {3, QStringLiteral("Scan & Search")},
        {4, QStringLiteral("Search & Meas")},
        {5, QStringLiteral("Meas")},
    };
    return map;
}

QString EMIMeasSequenceVariant::name() const
{
    // A number outside 0 to 5 has no entry and gives an empty name.
    return names().value(toInt());
}

EMISignalSortVariant::EMISignalSortVariant() : StringNumVariant() {}

EMISignalSortVariant::EMISignalSortVariant(unsigned type)
    : StringNumVariant(static_cast<double>(type))
{
}

EMISignalSortVariant::EMISignalSortVariant(const QString &text) : StringNumVariant(text) {}

const QMap<int, QString> &EMISignalSortVariant::names()
{
    // For a detector index i, the level key is 1 + i and the difference key 4 + i: QPeak, index 1,
    // has keys 2 and 5.
    static const QMap<int, QString> map = {
        {0, QStringLiteral("Frequency")},          {1, QStringLiteral("Detector Result1")},
        {2, QStringLiteral("Detector Result2")},   {3, QStringLiteral("Detector Result3")},
        {4, QStringLiteral("Difference Result1")}, {5, QStringLiteral("Difference Result2")},
        {6, QStringLiteral("Difference Result3")}, {7, QStringLiteral("Meas Time")},
    };
    return map;
}

StartNameVariant::StartNameVariant() : StringNumVariant() {}

StartNameVariant::StartNameVariant(unsigned n) : StringNumVariant(static_cast<double>(n)) {}

// The bool is turned into 1.0 or 0.0 explicitly, so the stored number has the same form as with
// the unsigned constructor.
StartNameVariant::StartNameVariant(bool b) : StringNumVariant(b ? 1.0 : 0.0) {}

StartNameVariant::StartNameVariant(const SwitchVariant &s) : StringNumVariant()
{
    setValue(s.isOn());
}

QString StartNameVariant::toString() const
{
    // As an override of a virtual method, this null text is also what a caller holding a
    // StringNumVariant reference receives.
    return QString();
}

ResumeVariant::ResumeVariant() : StringNumVariant() {}

ResumeVariant::ResumeVariant(unsigned n) : StringNumVariant(static_cast<double>(n)) {}

ResumeVariant::ResumeVariant(bool b) : StringNumVariant(b ? 1.0 : 0.0) {}

QString ResumeVariant::toString() const
{
    return QString();
}
