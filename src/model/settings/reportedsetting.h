#pragma once

#include <optional>

// What a setting may show of the value the instrument runs with. A reply the
// program refused tells nothing; the setting then shows the last value the
// instrument confirmed, or no value at all where it confirmed none, rather
// than a default or a coupling the program worked out on its own, which the
// user would take for the instrument's.
class ReportedSetting
{
public:
    // The instrument reported `value`.
    void confirm(double value)
    {
        m_confirmed = value;
        m_unknown = false;
    }
    // A reply was refused: the value to fall back on, or none when the
    // instrument confirmed none (the setting is then unknown).
    std::optional<double> refuse()
    {
        if (!m_confirmed)
            m_unknown = true;
        return m_confirmed;
    }
    // The user chose the value; it is on its way to the instrument.
    void chosen() { m_unknown = false; }
    // Another instrument, or a preset of the program's own: nothing confirmed.
    void forget()
    {
        m_confirmed.reset();
        m_unknown = false;
    }
    bool isKnown() const { return !m_unknown; }

private:
    std::optional<double> m_confirmed;
    bool m_unknown = false;
};
