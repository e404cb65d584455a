#pragma once

class SpectrumBase;

// The commands `from` emits (send, sendSync, query) leave through `to`
// unchanged: a mode relays those of its groups, traces and measurements,
// and the hub wires the mode.
void relayCommands(SpectrumBase *from, SpectrumBase *to);
