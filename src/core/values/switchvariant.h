#pragma once

#include <QObject>
#include <QStringList>

// A two-state value: off/on, or one of two named alternatives. Used as a plain
// value although a QObject: copies and assignments carry only the state.
// Texts are parsed against the class's two names and its fixed words, ignoring
// letter case but not blanks (instrument replies arrive already trimmed).
class SwitchVariant : public QObject
{
    Q_OBJECT
public:
    SwitchVariant();
    explicit SwitchVariant(int state);
    explicit SwitchVariant(const QString &text);
    SwitchVariant(const SwitchVariant &other);
    ~SwitchVariant() override;

    SwitchVariant &operator=(const SwitchVariant &other);
    bool operator==(const SwitchVariant &other) const { return state == other.state; }
    bool operator!=(const SwitchVariant &other) const { return state != other.state; }

    bool isOn() const { return state == 1; }
    void setOn(bool on) { state = on ? 1 : 0; }
    void setValue(bool on) { setOn(on); }
    void toggle() { state = state ? 0 : 1; }
    void setText(const QString &text) { fromString(text); }

    // flag set: "Off"/"On"; flag clear: the name upper-cased, "OFF"/"ON".
    QString toString(bool flag) const;

    virtual bool fromString(QString text);
    virtual QStringList names() const;

    static void setNames(const QStringList &names);

protected:
    // The shared parse: name of state 1, its words, then name of state 0, its words.
    bool parseWords(const QString &text, const QStringList &names, const QStringList &onWords,
                    const QStringList &offWords);
    // Entry `state` of a two-name list, optionally upper-cased.
    QString stateName(const QStringList &names, bool upper) const;
    // Fills a class list with its two names the first time a class is constructed.
    static void fillNames(QStringList &list, const QString &offName, const QString &onName);

    quint8 state = 0;

private:
    static QStringList &baseNames();
};
