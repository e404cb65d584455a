/*
 * Specialises the two-state base for pairs such as FDD/TDD or Start/Stop. Each class has its own
 * name list, which its constructors fill before fromString() compares a text with the names and
 * the class's fixed words. fromString() and names() override virtual methods, so setText() of the
 * base reaches the class's words; toString() is not virtual in the base, so through a
 * SwitchVariant reference it gives the base texts. Where toString(true) exists, its text is among
 * the fixed words of the same state, so fromString() can read it back.
 */
#include "core/values/switchvariants.h"

// One list per class: filling or renaming one pair leaves the others alone. It is returned by
// reference because fillNames() writes into it.
QStringList &MeasRefTypeVariant::classNames()
{
    static QStringList list;
    return list;
}

MeasRefTypeVariant::MeasRefTypeVariant() : SwitchVariant()
{
    // fillNames() adds two entries whatever they hold, so the list then counts as filled and later
    // constructors leave it alone.
    fillNames(classNames(), QString(), QString());
}

MeasRefTypeVariant::MeasRefTypeVariant(int state) : MeasRefTypeVariant()
{
    // Limits the state to 0 or 1, the two positions in the name list. A direct assignment would
    // also lose bits: 256 stored in a quint8 becomes 0, while here it gives 1. The this-> is
    // needed because the parameter hides the member.
    this->state = state ? 1 : 0;
}

// Base words first, then the class words: "ON"/"OFF" count here even where
// fromString alone would refuse them.
MeasRefTypeVariant::MeasRefTypeVariant(const QString &text) : SwitchVariant(text)
{
    fillNames(classNames(), QString(), QString());
    // The base constructor has already parsed the text with the base names and words. This second
    // parse has the last word, but when it finds nothing, it leaves the state from the first one.
    MeasRefTypeVariant::fromString(text);
}

QString MeasRefTypeVariant::toString(bool flag) const
{
    // The flagged text is fixed; the other form comes from the class list and changes with it.
    if (flag)
        return state ? QStringLiteral("TotalPwr") : QStringLiteral("PSD");
    return stateName(classNames(), false);
}

bool MeasRefTypeVariant::fromString(QString text)
{
    // Words are upper-cased before the comparison, so "totalpwr" sets state 1 and "psd" state 0.
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("1"), QStringLiteral("TotalPwr"),
                       QStringLiteral("ON")},
                      {QStringLiteral("FALSE"), QStringLiteral("0"), QStringLiteral("PSD"),
                       QStringLiteral("OFF")});
}

QStringList MeasRefTypeVariant::names() const
{
    // Returns a copy: callers that change it do not change the class list. Entry 0 names state 0.
    return classNames();
}

QStringList &AbsRelVariant::classNames()
{
    static QStringList list;
    return list;
}

AbsRelVariant::AbsRelVariant() : SwitchVariant()
{
    fillNames(classNames(), QString(), QString());
}

AbsRelVariant::AbsRelVariant(int state) : AbsRelVariant()
{
    this->state = state ? 1 : 0;
}

// Base words first, then the class words: "ON"/"OFF" count here even where
// fromString alone would refuse them.
AbsRelVariant::AbsRelVariant(const QString &text) : SwitchVariant(text)
{
    fillNames(classNames(), QString(), QString());
    AbsRelVariant::fromString(text);
}

QString AbsRelVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("Absolute") : QStringLiteral("Relative");
    return stateName(classNames(), false);
}

bool AbsRelVariant::fromString(QString text)
{
    // "on" means Absolute and "off" Relative, beside the class's own words. The whole text must
    // match: "abs" is refused unless the list names it so.
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("1"), QStringLiteral("Absolute"),
                       QStringLiteral("ON")},
                      {QStringLiteral("FALSE"), QStringLiteral("0"), QStringLiteral("Relative"),
                       QStringLiteral("OFF")});
}

QStringList AbsRelVariant::names() const
{
    return classNames();
}

QStringList &DuplexModeVariant::classNames()
{
    static QStringList list;
    return list;
}

DuplexModeVariant::DuplexModeVariant() : SwitchVariant()
{
    fillNames(classNames(), QString(), QString());
}

DuplexModeVariant::DuplexModeVariant(int state) : DuplexModeVariant()
{
    this->state = state ? 1 : 0;
}

// Base words first, then the class words: "ON"/"OFF" count here even where
// fromString alone would refuse them.
DuplexModeVariant::DuplexModeVariant(const QString &text) : SwitchVariant(text)
{
    // Filling must come before the parse below, which looks up both names in this list.
    fillNames(classNames(), QString(), QString());
    DuplexModeVariant::fromString(text);
}

QString DuplexModeVariant::toString(bool flag) const
{
    // FDD is state 1, so isOn() is true for FDD and a default-constructed value is TDD.
    if (flag)
        return state ? QStringLiteral("FDD") : QStringLiteral("TDD");
    return stateName(classNames(), false);
}

bool DuplexModeVariant::fromString(QString text)
{
    return parseWords(
        text, classNames(),
        {QStringLiteral("TRUE"), QStringLiteral("1"), QStringLiteral("FDD"), QStringLiteral("ON")},
        {QStringLiteral("FALSE"), QStringLiteral("0"), QStringLiteral("TDD"),
         QStringLiteral("OFF")});
}

QStringList DuplexModeVariant::names() const
{
    return classNames();
}

QStringList &TransmissionVariant::classNames()
{
    static QStringList list;
    return list;
}

TransmissionVariant::TransmissionVariant() : SwitchVariant()
{
    fillNames(classNames(), QString(), QString());
}

TransmissionVariant::TransmissionVariant(int state) : TransmissionVariant()
{
    this->state = state ? 1 : 0;
}

// Base words first, then the class words: "ON"/"OFF" count here even where
// fromString alone would refuse them.
TransmissionVariant::TransmissionVariant(const QString &text) : SwitchVariant(text)
{
    fillNames(classNames(), QString(), QString());
    TransmissionVariant::fromString(text);
}

QString TransmissionVariant::toString(bool flag) const
{
    // BS is state 1 and UE state 0, the default.
    if (flag)
        return state ? QStringLiteral("BS") : QStringLiteral("UE");
    return stateName(classNames(), false);
}

bool TransmissionVariant::fromString(QString text)
{
    return parseWords(
        text, classNames(),
        {QStringLiteral("TRUE"), QStringLiteral("1"), QStringLiteral("BS"), QStringLiteral("ON")},
        {QStringLiteral("FALSE"), QStringLiteral("0"), QStringLiteral("UE"),
         QStringLiteral("OFF")});
}

QStringList TransmissionVariant::names() const
{
    return classNames();
}

QStringList &RadiationMeasVariant::classNames()
{
    static QStringList list;
    return list;
}

RadiationMeasVariant::RadiationMeasVariant() : SwitchVariant()
{
    fillNames(classNames(), QString(), QString());
}

RadiationMeasVariant::RadiationMeasVariant(int state) : RadiationMeasVariant()
{
    this->state = state ? 1 : 0;
}

// Base words first, then the class words: "ON"/"OFF" count here even where
// fromString alone would refuse them.
RadiationMeasVariant::RadiationMeasVariant(const QString &text) : SwitchVariant(text)
{
    fillNames(classNames(), QString(), QString());
    // "on" and "off" are no fixed words of this class, so they take effect through the base parse:
    // "on" gives 1, far field, and this call then refuses it without undoing that.
    RadiationMeasVariant::fromString(text);
}

QString RadiationMeasVariant::toString() const
{
    // There is no flag here: the text is the list entry for the state, with its case kept.
    return stateName(classNames(), false);
}

bool RadiationMeasVariant::fromString(QString text)
{
    // The blank inside "Far field" belongs to the word: "far field" matches, "farfield" does not.
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("Far field"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("Near field"), QStringLiteral("0")});
}

QStringList RadiationMeasVariant::names() const
{
    return classNames();
}

QStringList &IntExtVariant::classNames()
{
    static QStringList list;
    return list;
}

IntExtVariant::IntExtVariant() : SwitchVariant()
{
    // Off name first: Ext is state 0 and so the default, Int is state 1.
    fillNames(classNames(), QStringLiteral("Ext"), QStringLiteral("Int"));
}

IntExtVariant::IntExtVariant(int state) : IntExtVariant()
{
    this->state = state ? 1 : 0;
}

IntExtVariant::IntExtVariant(const QString &text) : IntExtVariant()
{
    // Delegating to the default constructor fills the list first and skips the base parse of the
    // text. "on" is therefore unknown: the call returns false, which is ignored, and the value
    // stays Ext.
    IntExtVariant::fromString(text);
}

QString IntExtVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("Int") : QStringLiteral("Ext");
    return stateName(classNames(), true);
}

bool IntExtVariant::fromString(QString text)
{
    // Short and long words are both listed because a match needs the whole text: "internal" is
    // accepted, "intern" is not.
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("1"), QStringLiteral("INT"),
                       QStringLiteral("INTERNAL")},
                      {QStringLiteral("FALSE"), QStringLiteral("0"), QStringLiteral("EXT"),
                       QStringLiteral("EXTERNAL")});
}

QStringList IntExtVariant::names() const
{
    return classNames();
}

QStringList &AutoVariant::classNames()
{
    static QStringList list;
    return list;
}

AutoVariant::AutoVariant() : SwitchVariant()
{
    // Man is state 0 and so the default; isOn() is true for Auto.
    fillNames(classNames(), QStringLiteral("Man"), QStringLiteral("Auto"));
}

AutoVariant::AutoVariant(int state) : AutoVariant()
{
    this->state = state ? 1 : 0;
}

AutoVariant::AutoVariant(const QString &text) : AutoVariant()
{
    AutoVariant::fromString(text);
}

QString AutoVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("Auto") : QStringLiteral("Man");
    // No upper-casing here: with the unchanged names both forms are the same, "Auto" or "Man".
    return stateName(classNames(), false);
}

bool AutoVariant::fromString(QString text)
{
    return parseWords(
        text, classNames(),
        {QStringLiteral("TRUE"), QStringLiteral("1"), QStringLiteral("AUTO"), QStringLiteral("ON")},
        {QStringLiteral("FALSE"), QStringLiteral("0"), QStringLiteral("MAN"),
         QStringLiteral("OFF")});
}

QStringList AutoVariant::names() const
{
    return classNames();
}

QStringList &ScaleTypeVariant::classNames()
{
    static QStringList list;
    return list;
}

ScaleTypeVariant::ScaleTypeVariant() : SwitchVariant()
{
    // LOG is state 0 and so the default, LIN is state 1.
    fillNames(classNames(), QStringLiteral("LOG"), QStringLiteral("LIN"));
}

ScaleTypeVariant::ScaleTypeVariant(int state) : ScaleTypeVariant()
{
    this->state = state ? 1 : 0;
}

ScaleTypeVariant::ScaleTypeVariant(const QString &text) : ScaleTypeVariant()
{
    ScaleTypeVariant::fromString(text);
}

QString ScaleTypeVariant::toString(bool flag) const
{
    // The capitals show the short form inside the long one, as in SCPI command notation. Case is
    // ignored when reading, so "LINear" matches the word LINEAR.
    if (flag)
        return state ? QStringLiteral("LINear") : QStringLiteral("LOGarithmic");
    return stateName(classNames(), false);
}

bool ScaleTypeVariant::fromString(QString text)
{
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("1"), QStringLiteral("LIN"),
                       QStringLiteral("LINEAR")},
                      {QStringLiteral("FALSE"), QStringLiteral("0"), QStringLiteral("LOG"),
                       QStringLiteral("LOGARITHMIC")});
}

QStringList ScaleTypeVariant::names() const
{
    return classNames();
}

QStringList &SweepModeVariant::classNames()
{
    static QStringList list;
    return list;
}

SweepModeVariant::SweepModeVariant() : SwitchVariant()
{
    // Cont is state 0, so isOn() and setOn(true) stand for Single here.
    fillNames(classNames(), QStringLiteral("Cont"), QStringLiteral("Single"));
}

SweepModeVariant::SweepModeVariant(int state) : SweepModeVariant()
{
    this->state = state ? 1 : 0;
}

SweepModeVariant::SweepModeVariant(const QString &text) : SweepModeVariant()
{
    // A refused text, for example "on", leaves the Cont set by the delegated constructor; the
    // caller gets no sign of it.
    SweepModeVariant::fromString(text);
}

QString SweepModeVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("Single") : QStringLiteral("Cont");
    return stateName(classNames(), true);
}

bool SweepModeVariant::fromString(QString text)
{
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("SINGLE"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("CONT"), QStringLiteral("0")});
}

QStringList SweepModeVariant::names() const
{
    return classNames();
}

QStringList &MinMaxVariant::classNames()
{
    static QStringList list;
    return list;
}

MinMaxVariant::MinMaxVariant() : SwitchVariant()
{
    // Min is state 0 and so the default; toggle() swaps it with Max.
    fillNames(classNames(), QStringLiteral("Min"), QStringLiteral("Max"));
}

MinMaxVariant::MinMaxVariant(int state) : MinMaxVariant()
{
    this->state = state ? 1 : 0;
}

MinMaxVariant::MinMaxVariant(const QString &text) : MinMaxVariant()
{
    MinMaxVariant::fromString(text);
}

QString MinMaxVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("Max") : QStringLiteral("Min");
    // Upper-casing works on a copy, so the list keeps "Min" and "Max".
    return stateName(classNames(), true);
}

bool MinMaxVariant::fromString(QString text)
{
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("MAX"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("MIN"), QStringLiteral("0")});
}

QStringList MinMaxVariant::names() const
{
    return classNames();
}

QStringList &SortVariant::classNames()
{
    static QStringList list;
    return list;
}

SortVariant::SortVariant() : SwitchVariant()
{
    fillNames(classNames(), QString(), QString());
}

SortVariant::SortVariant(int state) : SortVariant()
{
    this->state = state ? 1 : 0;
}

// Base words first, then the class words: "ON"/"OFF" count here even where
// fromString alone would refuse them.
SortVariant::SortVariant(const QString &text) : SwitchVariant(text)
{
    fillNames(classNames(), QString(), QString());
    // Here too the base parse decides for "on" and "off": "on" ends as 1, Desc, though the fixed
    // words of this class do not contain it.
    SortVariant::fromString(text);
}

QString SortVariant::toString(bool flag) const
{
    // Both forms come from the fixed texts, unlike the other classes here with a flag, which read
    // the list when it is clear. Changing the class names alters names() and what fromString()
    // accepts, not this text.
    const QString text = state ? QStringLiteral("Desc") : QStringLiteral("Asc");
    return flag ? text : text.toUpper();
}

bool SortVariant::fromString(QString text)
{
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("DESC"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("ASC"), QStringLiteral("0")});
}

QStringList SortVariant::names() const
{
    return classNames();
}

QStringList &PeakSortVariant::classNames()
{
    static QStringList list;
    return list;
}

PeakSortVariant::PeakSortVariant() : SwitchVariant()
{
    // Ampt is state 0 and so the default; Freq is state 1.
    fillNames(classNames(), QStringLiteral("Ampt"), QStringLiteral("Freq"));
}

PeakSortVariant::PeakSortVariant(int state) : PeakSortVariant()
{
    this->state = state ? 1 : 0;
}

PeakSortVariant::PeakSortVariant(const QString &text) : PeakSortVariant()
{
    PeakSortVariant::fromString(text);
}

QString PeakSortVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("Freq") : QStringLiteral("Ampt");
    return stateName(classNames(), true);
}

bool PeakSortVariant::fromString(QString text)
{
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("FREQ"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("AMPT"), QStringLiteral("0")});
}

QStringList PeakSortVariant::names() const
{
    return classNames();
}

QStringList &StartStopVariant::classNames()
{
    static QStringList list;
    return list;
}

StartStopVariant::StartStopVariant() : SwitchVariant()
{
    // Off name first, so Stop is the default and isOn() means Start.
    fillNames(classNames(), QStringLiteral("Stop"), QStringLiteral("Start"));
}

StartStopVariant::StartStopVariant(int state) : StartStopVariant()
{
    this->state = state ? 1 : 0;
}

StartStopVariant::StartStopVariant(const QString &text) : StartStopVariant()
{
    StartStopVariant::fromString(text);
}

QString StartStopVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("Start") : QStringLiteral("Stop");
    return stateName(classNames(), true);
}

bool StartStopVariant::fromString(QString text)
{
    // "true" and "1" read as Start, "false" and "0" as Stop; "on" and "off" are not among the
    // words.
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("START"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("STOP"), QStringLiteral("0")});
}

QStringList StartStopVariant::names() const
{
    return classNames();
}

QStringList &UpLowVariant::classNames()
{
    static QStringList list;
    return list;
}

UpLowVariant::UpLowVariant() : SwitchVariant()
{
    // The order follows the state, not the class name: Low is entry 0, Up entry 1.
    fillNames(classNames(), QStringLiteral("Low"), QStringLiteral("Up"));
}

UpLowVariant::UpLowVariant(int state) : UpLowVariant()
{
    this->state = state ? 1 : 0;
}

UpLowVariant::UpLowVariant(const QString &text) : UpLowVariant()
{
    UpLowVariant::fromString(text);
}

QString UpLowVariant::toString(bool flag) const
{
    if (flag)
        return state ? QStringLiteral("Up") : QStringLiteral("Low");
    return stateName(classNames(), true);
}

bool UpLowVariant::fromString(QString text)
{
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("UP"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("LOW"), QStringLiteral("0")});
}

QStringList UpLowVariant::names() const
{
    return classNames();
}

QStringList &TriggerModeVariant::classNames()
{
    static QStringList list;
    return list;
}

TriggerModeVariant::TriggerModeVariant() : SwitchVariant()
{
    // Pos is state 0 and so the default. isOn() is true for Neg, so code that tests it must not
    // read it as the positive case.
    fillNames(classNames(), QStringLiteral("Pos"), QStringLiteral("Neg"));
}

TriggerModeVariant::TriggerModeVariant(int state) : TriggerModeVariant()
{
    this->state = state ? 1 : 0;
}

bool TriggerModeVariant::fromString(QString text)
{
    // Reached through setText() too, since the base calls fromString() virtually. "neg" gives 1
    // and "pos" 0; a text outside the names and these words leaves the state alone.
    return parseWords(text, classNames(),
                      {QStringLiteral("TRUE"), QStringLiteral("NEG"), QStringLiteral("1")},
                      {QStringLiteral("FALSE"), QStringLiteral("POS"), QStringLiteral("0")});
}

QStringList TriggerModeVariant::names() const
{
    // Overrides the base method, so a caller holding a SwitchVariant reference gets this class's
    // pair in state order.
    return classNames();
}
