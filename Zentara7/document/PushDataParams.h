#pragma once
// Small writers of parameter values into a parameter store, and the extension a pushed
// spreadsheet gets.
#include "platform/CString.h"
#include "platform/Types.h"

class CPidHolder;

// A narrow text, each character widened as it stands; a null text removes the parameter.
void PutPushParamNarrow(CPidHolder& store, const char* text, int pid, LONG index);
// A file time given as its low and high 32 bits, written as the store's date value (an OLE date).
void PutPushParamDate(CPidHolder& store, DWORD low, DWORD high, int pid, LONG index);
// A number as "%i".
void PutPushParamNumber(CPidHolder& store, LONG value, int pid, LONG index);

// ".xlsx": workbooks are written in the 2007 format whatever spreadsheet program is installed,
// since the older one cannot be written here.
CString DefaultSpreadsheetExtension();
