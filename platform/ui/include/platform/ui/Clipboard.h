#pragma once
// Named clipboard formats: one number per name for the process (shared with the registered window
// messages, as on Windows) and one MIME type per name, which the data objects put on the desktop's
// clipboard.
#include "platform/CString.h"
#include "platform/Types.h"

UINT RegisterClipboardFormat(LPCWSTR name);
// The MIME type of a registered format: the desktop's own for rich text and HTML, else one of our
// own after the name; empty for a number no name has.
CString GetClipboardFormatMimeType(UINT format);
