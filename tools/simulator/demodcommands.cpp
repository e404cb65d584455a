/*
 * Registers the SCPI commands that set up the simulated demodulator, the tone it receives and the
 * query that fetches the result. The handlers keep no copy of a setting: they read and write
 * state.demod() directly, so a change shows in the next waveform. The data query has DemodTone
 * compute the samples from those settings and then frame them as a block.
 */
#include "commandtable.h"
#include "instrumentstate.h"
#include "scpierrors.h"
#include "scpivalue.h"
#include "spectrumgenerator.h"

#include <cmath>

bool CommandTable::inModulationMode() const
{
    return state.mode() == QLatin1String("Modulation");
}

void CommandTable::addDemodCommands()
{
    add(QStringLiteral(":[SENSe]:DEMod:AM:STATe"), Syntax::setting(), [this](Call &call) {
        // Despite the AM node in its header, this selects the demodulation type: AM, FM or PM. A
        // refused name leaves the type as it was.
        if (call.command.query)
            call.answer(state.demod().type());
        else if (!state.demod().setType(call.parameter()))
            reportError(ScpiErrors::illegalParameterValue);
    });
    // 30 MHz over 6000 and over 10: 5 kHz to 3 MHz. A value inside the range is still snapped by
    // setIfBandwidth, so 400 kHz reads back as about 405.4 kHz.
    const double minBandwidth = DemodTone::clock / DemodTone::maxDecimation;
    const double maxBandwidth = DemodTone::clock / DemodTone::minDecimation;
    addNumber(
        QStringLiteral(":[SENSe]:DEMod:AM:IFBW"), [this] { return state.demod().ifBandwidth(); },
        [this](double hz) { state.demod().setIfBandwidth(hz); }, minBandwidth, maxBandwidth,
        maxBandwidth);
    // The carrier answers with its unit, unlike the sweep settings; in the
    // modulation mode it is also the centre frequency.
    for (const QString &kind : {QStringLiteral("AM"), QStringLiteral("FM")}) {
        // Both headers work on the same carrier, so a frequency set through AM is also what FM
        // answers.
        const QString pattern = QStringLiteral(":[SENSe]:DEMod:%1:[CARrier]:FREQuency").arg(kind);
        add(pattern, Syntax::setting(), [this](Call &call) {
            if (call.command.query) {
                call.answer(ScpiValue::formatNumber(state.demod().carrier()) +
                            QStringLiteral(" Hz"));
                return;
            }
            double hz = 0;
            if (numberParameter(call, state.limits().minFreq, state.limits().maxFreq, 100e6, &hz))
                state.demod().setCarrier(hz);
        });
    }
    add(QStringLiteral(":DEMod:DATA"), Syntax::queryOnly(), [this](Call &call) {
        // The reply already has its length header and final newline from DemodTone::block. Asking
        // is not free of effects: it moves the tone's phase on, and noise draws from the
        // generator's shared random engine.
        call.outcome.hasReply = true;
        call.outcome.isBlock = true;
        call.outcome.reply = DemodTone::block(
            state.demod().waveform(state.limits().demodPoints, generator.engine()));
    });

    // Simulator only: the demodulated tone. A rate or deviation of 0 is
    // automatic (some 20 periods per waveform, five times the rate).
    addNumber(
        QStringLiteral(":SIMulator:DEMod:RATE"), [this] { return state.demod().rate; },
        [this](double v) { state.demod().rate = v; }, 0, DemodTone::clock, 0);
    addNumber(
        QStringLiteral(":SIMulator:DEMod:DEPTh"), [this] { return state.demod().depth; },
        [this](double v) { state.demod().depth = v; }, 0, 1, 0.5);
    addNumber(
        QStringLiteral(":SIMulator:DEMod:DEViation"), [this] { return state.demod().deviation; },
        [this](double v) { state.demod().deviation = v; }, 0, DemodTone::clock, 0);
    addNumber(
        QStringLiteral(":SIMulator:DEMod:PHASe"), [this] { return state.demod().phase; },
        [this](double v) { state.demod().phase = v; }, 0, 2 * M_PI, 1);
    addNumber(
        QStringLiteral(":SIMulator:DEMod:NOISe"), [this] { return state.demod().noise; },
        [this](double v) { state.demod().noise = v; }, 0, 1, 0.001);
    addNumber(
        QStringLiteral(":SIMulator:DEMod:DISTortion"),
        [this] { return state.demod().distortion; },
        [this](double v) { state.demod().distortion = v; }, 0, 1, 0);
    // A switch carried as a number: 0.5 and above turns the filter on, and it reads back as 1 or
    // 0.
    addNumber(
        QStringLiteral(":SIMulator:DEMod:IFFilter"),
        [this] { return state.demod().ifFilter ? 1.0 : 0.0; },
        [this](double v) { state.demod().ifFilter = v >= 0.5; }, 0, 1, 0);
    // Signed, up to 15 MHz either way; waveform() uses it for FM alone.
    addNumber(
        QStringLiteral(":SIMulator:DEMod:OFFSet"), [this] { return state.demod().carrierOffset; },
        [this](double v) { state.demod().carrierOffset = v; }, -DemodTone::clock / 2,
        DemodTone::clock / 2, 0);
}
