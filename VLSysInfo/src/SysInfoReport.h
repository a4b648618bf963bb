#pragma once
// The system-information report: probes that only read the machine's state (the single write is
// the short-lived file of the folder test), and the "mailto:" text that hands the report on.
// Probe results are short texts whose fields are separated by "|".
#include "platform/CString.h"

// Field n (from 0) of a "|"-separated text; empty when it has fewer fields.
CString GetFieldAt(const CString& text, int field);
// Display text of a probe result: each "||" becomes a blank and a tab, each other "|" two blanks.
CString ExpandFieldSeparators(const CString& text);
// Appends "(ok)  " when a new file can be made in the folder (given with its trailing "/"), else
// "(failed)  ". The file has a name of its own, made exclusively and removed at once, so no file
// of the user's is ever touched.
void TestFolderWrite(const CString& folder, CString& report);

// The shell's folders the report names: the documents folder's "My Charts" and the user's
// application-data folder "Zentara7".
enum : int { kDocumentsFolder = 5, kAppDataFolder = 26 };
// False when the desktop has no such folder.
bool GetSpecialFolderPath(int folderId, CString& path);
// The localisation library's language code, "en" without one.
CString GetUiLanguage();

// The CUPS destinations, one "\t\t\tname (make and model) " line each, "(Default)" at the default
// one, then one more line feed.
CString PrinterList();
// The whole report with LF line ends.
CString BuildReport();
// LF to CR LF.
CString WithCrLf(const CString& text);
// "mailto:" text for the report; subject and body percent-encoded as UTF-8.
CString MailtoText(const CString& recipient, const CString& subject, const CString& body);
