#pragma once

class QEvent;

// Refuses mouse and wheel events so that they travel on to the parent
// widget; true when the event was one of them.
bool passMouseOnToParent(QEvent *event);
