// The value types' texts: whatever an instrument reply, a stored file or the
// keypad hands them is read, and what was read is written back in every unit.
//
// Input: one byte choosing the default unit and the decimals, then the text
// (UTF-8).

#include "core/values/amptvariant.h"
#include "core/values/attvariant.h"
#include "core/values/decibelvariant.h"
#include "core/values/durationvariant.h"
#include "core/values/freqvariant.h"
#include "core/values/ndbvariant.h"
#include "core/values/sweepindexvariant.h"
#include "core/values/timevariant.h"
#include "core/values/unittext.h"

#include <cstdint>

namespace {

// The formatted results are dropped on purpose, since a finding can only be a crash or a sanitizer
// report. Values that failed to parse stop at the check, so the formatters see only what isValid()
// accepts.
void writeFrequency(const FreqVariant &value, int decimals)
{
    if (!value.isValid())
        return;
    value.toString(decimals & 1, decimals);
    value.toFixedString(decimals);
    // The negated argument covers zero and negative decimal counts, 0 down to -7.
    value.decimalText(-decimals, decimals & 1);
    value.unitLetter();
    for (int unit = FreqVariant::Hz; unit <= FreqVariant::GHz; ++unit)
        value.toNumberString(unit);
}

void writeAmplitude(const AmptVariant &value, int decimals)
{
    if (!value.isValid())
        return;
    value.dbmText();
    value.dbmText(decimals);
    for (int unit = 0; unit < AmptVariant::unitCount; ++unit) {
        value.toString(unit);
        value.valueText(unit, decimals & 1);
        value.toUnit(unit);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int choice = data[0];
    // The low three bits give 0 to 7 decimals and the bits above them pick the default unit. For
    // example, 0x1A (26) means 2 decimals and unit (26 >> 3) & 3 = 3.
    const int decimals = choice & 7;
    // A one-byte input is still useful: the length is then 0 and every parser gets an empty text.
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));

    writeFrequency(FreqVariant(text), decimals);
    FreqVariant frequency;
    if (frequency.fromString(text, (choice >> 3) & 3))
        writeFrequency(frequency, decimals);

    bool ok = false;
    AmptVariant stored(text, &ok);
    if (ok)
        writeAmplitude(stored, decimals);
    // This constructor reports no success flag, so writeAmplitude() relies on isValid() to skip a
    // failed parse.
    writeAmplitude(AmptVariant(text), decimals);
    AmptVariant amplitude;
    if (amplitude.fromString(text, (choice >> 3) % AmptVariant::unitCount))
        writeAmplitude(amplitude, decimals);
    // Text cut out of a longer reply is parsed again, which checks that the extractor's output can
    // be fed back to the constructor.
    QString found;
    if (extractAmplitudeText(text, found))
        AmptVariant(found, &ok);
    AmptVariant::unitFromText(text);

    TimeVariant time;
    if (time.fromString(text, (choice >> 3) & 3)) {
        time.toString(decimals);
        for (int unit = 0; unit < 4; ++unit)
            time.toUnitString(unit);
    }
    DurationVariant duration(text, (choice >> 3) % 5);
    if (duration.isValid()) {
        duration.toString(decimals);
        duration.timeSpanText();
        duration.msecClockText();
    }
    // Parses into the object the constructor has already filled, so this also runs over a previous
    // value. The output unit comes from the whole byte: 26 reads with unit 3 and writes with unit
    // 26 % 5 = 1.
    if (duration.fromNumber(text, (choice >> 3) % 5))
        duration.valueIn(choice % 5);

    DecibelVariant decibels;
    if (decibels.fromString(text))
        decibels.toString(decimals);
    AttVariant attenuation;
    if (attenuation.fromString(text))
        attenuation.toString();
    NdbVariant ndb;
    if (ndb.fromString(text))
        ndb.decibelText(decimals & 1);
    SweepIndexVariant index;
    index.fromString(text);

    double number = 0;
    UnitText::toPlainNumber(text, &number);
    UnitText::leadingNumberLength(text);
    UnitText::strippedZeros(text);
    return 0;
}
