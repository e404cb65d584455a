#pragma once

#include "hub/synccommand.h"

// The profiles that read the settings of a mode back from the instrument.
// Texts come from the command catalogue as it stands when a profile is
// built, so an overridden catalogue text serves every later profile. Loop
// bounds are the device limits (TRACE_SIZE, EMI_TRACE_SIZE, MARKER_SIZE) and
// the EMI scan-segment and meter counts below.
//
// To synchronise another setting: give its query a name in
// link/scpi/scpicodes.h and a text in the catalogue, add the code to the
// mode's profile here (initial, and the runtime scope whose changes can move
// it), and take the reply in the mode's applyDeviceValue (ModeBase for what
// every mode shares). Indexed settings (per trace, marker, segment) use a
// pattern and an index, as the trace and marker blocks do.

// "Spectrum Initial Sync" (0), "Modulation Initial Sync" (2), "EMI Initial
// Sync" (3); any other system mode gives the empty profile.
SyncProfile initialSyncProfile(int systemMode);
// "Spectrum Runtime Sync" (0) or "EMI Runtime Sync" (3) with the queries of
// the scope (none for a scope without a list); any other mode the empty profile.
SyncProfile runtimeSyncProfile(int systemMode, int scope);

SyncProfile spectrumInitialSyncProfile();
SyncProfile emiInitialSyncProfile();
SyncProfile modulationInitialSyncProfile();

// The number of EMI scan segments the EMI profile reads: set by the hub from
// the probe of the EMI mode, 0 before that. Limited to [0, 100].
int emiScanSegmentCount();
void setEmiScanSegmentCount(int count);
// The number of EMI meters whose settings the EMI profile reads; 0 unless set.
int emiMeterCount();
void setEmiMeterCount(int count);
