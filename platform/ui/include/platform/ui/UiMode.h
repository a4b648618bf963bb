#pragma once
// Whether a person answers: interactive runs show boxes and wait in modal loops for as long as the
// user takes; batch runs (ZT_BATCH set, or a display nobody sees: the offscreen and minimal
// platforms) answer boxes themselves and end a modal loop that runs past the watchdog's time.
#include <functional>

#include "platform/CString.h"

enum class EUiMode { Interactive, Batch };

EUiMode AfxGetUiMode();
void AfxSetUiMode(EUiMode mode);

// How long a modal loop may run in a batch run (60 s unless set), and what is told when the
// watchdog ends one; by default the report goes to stderr. Tests make it fail the test.
void AfxSetModalWatchdog(int milliseconds, std::function<void(const CString& what)> report = {});
int AfxGetModalWatchdogTime();
void AfxReportModalOverrun(const CString& what);
