/*
 * Keeps a two-state value as 0 or 1 and converts it to and from text. The two names sit in a
 * static list, off name first, so the state doubles as the index into it. That list is filled
 * before a constructor parses a text, and parseWords() accepts the names as well as fixed words.
 * Subclasses can pass their own lists to the same helpers.
 */
#include "core/values/switchvariant.h"

#include <mutex>

SwitchVariant::SwitchVariant() : QObject()
{
    fillNames(baseNames(), QStringLiteral("Off"), QStringLiteral("On"));
}

SwitchVariant::SwitchVariant(int state) : SwitchVariant()
{
    this->state = state ? 1 : 0;
}

SwitchVariant::SwitchVariant(const QString &text) : SwitchVariant()
{
    SwitchVariant::fromString(text);
}

SwitchVariant::SwitchVariant(const SwitchVariant &other) : QObject(), state(other.state) {}

SwitchVariant::~SwitchVariant() = default;

SwitchVariant &SwitchVariant::operator=(const SwitchVariant &other)
{
    state = other.state;
    return *this;
}

QStringList &SwitchVariant::baseNames()
{
    // Built on first use, so global values of this type can be constructed during start-up in any
    // order.
    static QStringList list;
    return list;
}

void SwitchVariant::fillNames(QStringList &list, const QString &offName, const QString &onName)
{
    // Values may be built first on a worker thread; filling must not race.
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    // Names already present win, so names set before the first value is built are kept; an emptied
    // list is filled again by the next constructor that gets here.
    if (list.isEmpty())
        list << offName << onName;
}

void SwitchVariant::setNames(const QStringList &names)
{
    baseNames() = names;
}

QStringList SwitchVariant::names() const
{
    return baseNames();
}

bool SwitchVariant::fromString(QString text)
{
    return parseWords(text, baseNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("ON"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("OFF"), QStringLiteral("0")});
}

QString SwitchVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("On") : QStringLiteral("Off");
    return stateName(baseNames(), true);
}

QString SwitchVariant::stateName(const QStringList &names, bool upper) const
{
    const QString name = names.value(state);
    return upper ? name.toUpper() : name;
}

bool SwitchVariant::parseWords(const QString &text, const QStringList &names,
                               const QStringList &onWords, const QStringList &offWords)
{
    if (text.isEmpty())
        return false;
    const QString upper = text.toUpper();
    const auto matches = [&upper](const QString &name, const QStringList &words) {
        if (!name.isEmpty() && name.toUpper() == upper)
            return true;
        for (const QString &word : words) {
            if (word.toUpper() == upper)
                return true;
        }
        return false;
    };
    // State 1 is tried first and wins if a text fits both. Without a match the state stays as it
    // was.
    if (matches(names.value(1), onWords)) {
        state = 1;
        return true;
    }
    if (matches(names.value(0), offWords)) {
        state = 0;
        return true;
    }
    return false;
}
