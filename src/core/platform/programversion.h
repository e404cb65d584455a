#pragma once

// What a crash dump says about the program that wrote it.

// The project's version, as CMakeLists.txt names it.
const char *programVersion();

// When the executable was linked; "unknown" until the executable hands over
// its build stamp, which the build regenerates whenever the program changed.
const char *programBuildTime();

// Keeps the pointer: the text must live as long as the process.
void setProgramBuildTime(const char *text);
