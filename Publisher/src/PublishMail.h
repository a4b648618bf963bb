#pragma once
// The mail step of a run: the published output handed to the mail sender when the job asks for
// a mail, with the mail settings of the options ("SmtpData") and the job's own password.
#include "platform/CString.h"

class XProject;

// True when the job asks for a mail and it was handed over. The document is attached under the
// output's name, from `documentPath` when given (an uploaded document lies in the run's temporary
// folder, which goes when the run ends: the mail sender is then waited for).
bool SendPublishedMail(XProject* project, const CString& outputPath, const CString& documentPath = CString());
// The options' mail settings text; a settings record with a logon name but no password takes
// the job's password and keeps it, sealed, for the mail sender.
CString MailSettingsText(XProject* project);
