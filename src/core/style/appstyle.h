#pragma once

#include "core/style/themecolorregistry.h"

#include <QString>
#include <QVector>

// The application style: a dark (0) or light (1) style sheet read from the
// style folder beside the program, remembered under "App"/"Style". The dark
// style also sets the class-wide colours of custom widgets through
// ThemeColorRegistry; the light style leaves them as they are. GUI thread.

// 0 dark, 1 light; 0 before any style is applied.
int currentStyle();

// The folder of "dark-style.qss" and "light-style.qss": the program folder's
// "style" unless set otherwise (tests).
QString styleFolder();
void setStyleFolder(const QString &folder);

// Installs the file `name` of the style folder as the application style
// sheet; a missing or unreadable file removes the style sheet.
void loadStyleSheet(const QString &name);
void applyDarkStyle();
void applyLightStyle();
// applyLightStyle when `style` is not 0, otherwise applyDarkStyle.
void applyStyle(int style);

// The class-wide colours the dark style sets, in the order it sets them.
QVector<ThemeColor> darkStyleColors();
// Those the light style sets; the others keep what they were.
QVector<ThemeColor> lightStyleColors();
