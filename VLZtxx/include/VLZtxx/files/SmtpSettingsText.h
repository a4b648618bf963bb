#pragma once
// The text form of the mail settings record ("SmtpData"): the record's bytes in ASCII85.
#include "VLZtsm/SMTPSettingsStrings.h"
#include "platform/CString.h"

namespace nsPID {

CString EncodeSmtpSettings(const CSMTPSettingsStrings& settings);
// False, the settings left as they are, when the text decodes to nothing.
bool DecodeSmtpSettings(const CString& text, CSMTPSettingsStrings& settings);

}  // namespace nsPID
