#pragma once
// The system-information program, started from the program's own folder while the main window
// waits disabled.
class CWnd;

constexpr const char* kSystemInfoProgram = "zentara7-sysinfo";

// Starts the program (the system-information program unless another of the program's folder is
// named) and waits for it, handling the window system's events every 10 ms; the window is
// enabled again when it ends. A program that is not there, or does not start, ends it at once.
void RunSystemInfo(CWnd* mainWindow, const char* program = kSystemInfoProgram);
