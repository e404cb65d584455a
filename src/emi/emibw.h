#pragma once

#include "core/device/rbwentry.h"
#include "core/values/freqvariant.h"
#include "model/settings/basebw.h"

struct EMIBwParams;
class EMITestStandardProvider;

// The bandwidths of the EMI receiver: the scan RBW (also the RBW of the
// current CISPR segment), the meter RBW and the RBW auto switch. Every RBW
// is a key of the instrument's EMI bandwidth table; a request between two
// keys takes the nearer, but one above the second-largest key the largest.
// The automatic RBW is the mode controller's: it listens to rbwAutoChanged.
// With an empty table nothing can be picked and the values stay.
class EMIBw : public BaseBW
{
    Q_OBJECT
public:
    // The provider is not owned; null stands for "no test standard".
    explicit EMIBw(EMITestStandardProvider *provider, QObject *parent = nullptr);

    // Snapped to the table, kept as the scan RBW and written into the
    // current segment; the auto switch is left as it is.
    bool setRbw(const QVariant &value) override;
    void setRbwShown(const QVariant &value, bool show) override;
    AutoVariant rbwAuto() const override;
    // Tells rbwAutoChanged before the state is taken.
    void setRbwAuto(const SwitchVariant &state) override;
    void preset() override;

    // The current segment's RBW where it has one, else the own one.
    FreqVariant scanRbw() const;
    FreqVariant meterRbw() const { return m_meterRbw; }
    const RbwEntry &meterFilterEntry() const { return m_meterEntry; }
    // Auto off first, then setRbw.
    bool setRbwManual(const QVariant &value);
    bool setMeterRbw(const QVariant &value);

    void getParams(EMIBwParams &params) const;
    // Replays the meter RBW through its input slot, which sends it.
    void applyParams(const EMIBwParams &params);

signals:
    void meterRbwChanged();
    void rbwAutoChanged(bool isAuto);

public slots:
    void rbwStepSlot(bool up);
    void rbwWheelSlot(int count);
    // u: power of 1000 of a bare number (0 Hz).
    void rbwInputSlot(QString value, signed char u);
    void rbwInputSlot(QString value);
    void rbwPressSlot();
    void meterRbwStepSlot(bool up);
    void meterRbwWheelSlot(int count);
    void meterRbwInputSlot(QString value, signed char u);
    void meterRbwInputSlot(QString value);

private:
    // The table key for a request; false for no number or an empty table.
    static bool snapToTable(const QVariant &value, quint64 *key);
    // The key `count` places from `from` (its own place, or just before the
    // first key when it is none), kept inside the table; false when empty.
    static bool keyAfter(const FreqVariant &from, int count, quint64 *key);
    void sendRbw();
    void sendMeterRbw();

    RbwEntry m_meterEntry;
    FreqVariant m_scanRbw;
    FreqVariant m_meterRbw;
    EMITestStandardProvider *m_provider;
};
