/*
 * Supplies the option texts of the standard masks as fixed lists. Each function builds its list
 * once, on its first call, and from then on hands out a reference to that same object. An entry's
 * position serves as the option's index, also in the record SEM stores, so reordering or inserting
 * texts would change what saved indices mean.
 */
#include "measure/semoptiontexts.h"

const QStringList &SemOptionTexts::fddPowerClasses()
{
    static const QStringList texts = {
        QStringLiteral("P \uFF1E\uFF1D 43"),
        QStringLiteral("39 \uFF1C\uFF1D P \uFF1C 43"),
        QStringLiteral("31 \uFF1C\uFF1D P \uFF1C 39"),
        QStringLiteral("P \uFF1C 31"),
        QStringLiteral("None"),
        QStringLiteral("6 \uFF1C\uFF1D P \uFF1C\uFF1D 20"),
        QStringLiteral("P \uFF1C 6"),
    };
    return texts;
}

const QStringList &SemOptionTexts::tddPowerClasses()
{
    static const QStringList texts = {
        QStringLiteral("P \uFF1E\uFF1D 43"),
        QStringLiteral("39 \uFF1C\uFF1D P \uFF1C 43"),
        QStringLiteral("31 \uFF1C\uFF1D P \uFF1C 39"),
        QStringLiteral("P \uFF1C 31"),
        QStringLiteral("P \uFF1E\uFF1D 34"),
        QStringLiteral("26 \uFF1C\uFF1D P \uFF1C 34"),
        QStringLiteral("P \uFF1C 26"),
    };
    return texts;
}

const QStringList &SemOptionTexts::chipRates()
{
    // Index 0, "1.28M", is the rate that SEM::applyOptionIndices pairs with the TDD power classes
    // 4 to 6.
    static const QStringList texts = {QStringLiteral("1.28M"), QStringLiteral("3.84M"),
                                      QStringLiteral("7.68M")};
    return texts;
}

const QStringList &SemOptionTexts::ieee80211gModulations()
{
    static const QStringList texts = {QStringLiteral("OFDM"), QStringLiteral("DSSS/PBCC/CCK")};
    return texts;
}

const QStringList &SemOptionTexts::ieee80211nBandwidths()
{
    static const QStringList texts = {QStringLiteral("20M"), QStringLiteral("40M")};
    return texts;
}

const QStringList &SemOptionTexts::ieee80216Bandwidths()
{
    static const QStringList texts = {QStringLiteral("10M"), QStringLiteral("20M")};
    return texts;
}
