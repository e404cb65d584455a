/*
 * Gives two-way settings a type each, so that one cannot be passed by accident where another is
 * meant, while SwitchVariant keeps the state. The named setters and readers only forward to setOn
 * and isOn, and by doing so fix which side counts as on. Text comes in through fromString and the
 * words go out through names; both are virtual, so they also work through a base reference. Each
 * class brings the base assignments back with a using line, because its own implicit copy
 * assignment would hide them. Q_OBJECT makes the classes depend on moc running over this header.
 */
#pragma once

#include "core/values/switchvariant.h"

// The two-state values with names and words of their own. Each differs from
// SwitchVariant only in its names, its accepted words and its text forms.

// 0 power spectral density, 1 total power (emission mask reference).
class MeasRefTypeVariant : public SwitchVariant
{
    Q_OBJECT
public:
    MeasRefTypeVariant();
    // A bool promotes to int and lands here rather than in the text form, so
    // MeasRefTypeVariant(true) is the same call as MeasRefTypeVariant(1).
    explicit MeasRefTypeVariant(int state);
    explicit MeasRefTypeVariant(const QString &text);
    using SwitchVariant::operator=;

    void setTotalPwr(bool on) { setOn(on); }
    // Not marked as an override, unlike fromString and names. Declaring it hides any toString of
    // another signature in the base.
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    // Static and returned by non-const reference: the list belongs to the class, not to an object,
    // and members can fill it in place.
    static QStringList &classNames();
};

// 0 relative, 1 absolute limit.
class AbsRelVariant : public SwitchVariant
{
    Q_OBJECT
public:
    AbsRelVariant();
    explicit AbsRelVariant(int state);
    explicit AbsRelVariant(const QString &text);
    using SwitchVariant::operator=;

    // On is the absolute side, so setAbsolute(false) goes back to a relative limit.
    void setAbsolute(bool on) { setOn(on); }
    QString toString(bool flag) const;
    // The text comes by value, so the implementation can reshape its own copy without touching the
    // caller's string.
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 TDD, 1 FDD.
class DuplexModeVariant : public SwitchVariant
{
    Q_OBJECT
public:
    DuplexModeVariant();
    explicit DuplexModeVariant(int state);
    explicit DuplexModeVariant(const QString &text);
    using SwitchVariant::operator=;

    // False selects TDD; it does not mean that the mode is undecided.
    void setFdd(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    // Virtual, so a caller holding only a SwitchVariant reference still gets the words of this
    // class and not those of the base.
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 user equipment, 1 base station.
class TransmissionVariant : public SwitchVariant
{
    Q_OBJECT
public:
    TransmissionVariant();
    explicit TransmissionVariant(int state);
    explicit TransmissionVariant(const QString &text);
    using SwitchVariant::operator=;

    void setBs(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    // The same name in the sibling classes is no clash: the function is private and not virtual,
    // so each class reaches only its own.
    static QStringList &classNames();
};

// 0 near field, 1 far field (EMI radiation measurement).
class RadiationMeasVariant : public SwitchVariant
{
    Q_OBJECT
public:
    RadiationMeasVariant();
    explicit RadiationMeasVariant(int state);
    explicit RadiationMeasVariant(const QString &text);
    using SwitchVariant::operator=;

    void setFarField(bool on) { setOn(on); }
    // Takes no flag, unlike toString in the sibling classes that declare one, so template code
    // cannot call them all alike.
    QString toString() const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 external, 1 internal frequency reference.
class IntExtVariant : public SwitchVariant
{
    Q_OBJECT
public:
    IntExtVariant();
    explicit IntExtVariant(int state);
    explicit IntExtVariant(const QString &text);
    using SwitchVariant::operator=;

    // Asks whether the reference is internal; it is no test of the type of the stored value.
    bool isInt() const { return isOn(); }
    void setInt(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 manual, 1 automatic coupling.
class AutoVariant : public SwitchVariant
{
    Q_OBJECT
public:
    AutoVariant();
    explicit AutoVariant(int state);
    explicit AutoVariant(const QString &text);
    using SwitchVariant::operator=;

    bool isAuto() const { return isOn(); }
    // Changes only the coupling state held here; a value coupled to it has to be updated by the
    // caller.
    void setAuto(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 logarithmic, 1 linear axis.
class ScaleTypeVariant : public SwitchVariant
{
    Q_OBJECT
public:
    ScaleTypeVariant();
    explicit ScaleTypeVariant(int state);
    explicit ScaleTypeVariant(const QString &text);
    using SwitchVariant::operator=;

    // Linear is the on side, so a logarithmic axis answers false.
    bool isLin() const { return isOn(); }
    void setLin(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 continuous, 1 single sweep.
class SweepModeVariant : public SwitchVariant
{
    Q_OBJECT
public:
    SweepModeVariant();
    explicit SweepModeVariant(int state);
    explicit SweepModeVariant(const QString &text);
    using SwitchVariant::operator=;

    bool isSingle() const { return isOn(); }
    // Single is the on side: setSingle(false) returns to continuous sweeping and does not stop the
    // sweep.
    void setSingle(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 minimum, 1 maximum (peak search).
class MinMaxVariant : public SwitchVariant
{
    Q_OBJECT
public:
    MinMaxVariant();
    explicit MinMaxVariant(int state);
    explicit MinMaxVariant(const QString &text);
    using SwitchVariant::operator=;

    bool isMax() const { return isOn(); }
    void setMax(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 ascending, 1 descending.
class SortVariant : public SwitchVariant
{
    Q_OBJECT
public:
    SortVariant();
    explicit SortVariant(int state);
    explicit SortVariant(const QString &text);
    using SwitchVariant::operator=;

    // Descending is the on side, so a check box labelled "ascending" would have to pass its state
    // negated.
    void setDesc(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 by amplitude, 1 by frequency.
class PeakSortVariant : public SwitchVariant
{
    Q_OBJECT
public:
    PeakSortVariant();
    explicit PeakSortVariant(int state);
    explicit PeakSortVariant(const QString &text);
    using SwitchVariant::operator=;

    bool isFreq() const { return isOn(); }
    // False sorts by amplitude, so one of the two orders is in force after either call.
    void setFreq(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 stop, 1 start.
class StartStopVariant : public SwitchVariant
{
    Q_OBJECT
public:
    StartStopVariant();
    explicit StartStopVariant(int state);
    explicit StartStopVariant(const QString &text);
    using SwitchVariant::operator=;

    bool isStart() const { return isOn(); }
    void setStart(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 lower, 1 upper limit.
class UpLowVariant : public SwitchVariant
{
    Q_OBJECT
public:
    UpLowVariant();
    explicit UpLowVariant(int state);
    explicit UpLowVariant(const QString &text);
    using SwitchVariant::operator=;

    bool isUp() const { return isOn(); }
    // Swapping the meaning of on here would also need isUp and the order of the words changed,
    // since they share the one state.
    void setUp(bool on) { setOn(on); }
    QString toString(bool flag) const;
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};

// 0 positive, 1 negative trigger edge. Built from an edge index: any non-zero index is negative.
class TriggerModeVariant : public SwitchVariant
{
    Q_OBJECT
public:
    TriggerModeVariant();
    // Explicit, so a bare edge index does not turn into a trigger edge unasked in a call or a
    // comparison.
    explicit TriggerModeVariant(int state);
    using SwitchVariant::operator=;

    // This class has no text constructor, so text is read into an object that already exists.
    bool fromString(QString text) override;
    QStringList names() const override;

private:
    static QStringList &classNames();
};
