#pragma once

// Registers the link records under their own names so that they can travel
// in queued calls and signals between the GUI thread and the link thread.
// Safe to call more than once.
void registerLinkMetaTypes();
