#include "link/worker/identityanswer.h"

namespace {

// Far longer than any identity; a longer line is some other answer.
constexpr int longestIdentity = 200;
constexpr int identityFields = 4;

} // namespace

bool looksLikeIdentityAnswer(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > longestIdentity ||
        trimmed.count(QLatin1Char(',')) != identityFields - 1)
        return false;
    for (const QChar c : trimmed) {
        if (!c.isPrint())
            return false;
    }
    return !trimmed.startsWith(QLatin1Char(','));
}
