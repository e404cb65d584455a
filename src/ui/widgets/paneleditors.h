#pragma once

class QWidget;

// Cuts the commit signals of every value editor inside a panel. A panel
// calls it first thing in its destructor: deleting the editors moves the
// focus between them, and an editor that loses the focus commits its text,
// which would reach the settings groups and, through their refresh, a panel
// that is already half destroyed.
void disconnectPanelEditors(QWidget *panel);
