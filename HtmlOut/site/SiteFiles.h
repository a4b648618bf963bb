#pragma once
// The file operations of a site: pages written in the site's encoding, the mark-of-the-web
// comment, copies and folder removal that report their failures to the run's messages.
#include <string>

#include "platform/CString.h"
#include "platform/Types.h"

class IGlobalProgress;

// The installation's folder of the fixed site files, ending in "/": <prefix>/share/zentara7/HtmlData/.
CString HtmlDataFolder();

// The text as the encoding stores it: 1 UTF-16 little-endian with its mark, 2 UTF-8, others the
// ANSI code page; line feeds as carriage return and line feed.
std::string EncodedText(const CString& text, int32_t encoding);
// Creates or truncates the file with the text; false, with message 9008, when it cannot.
bool WriteHtmlFile(const CString& path, const CString& text, int32_t encoding, IGlobalProgress* progress);

// "<!-- saved from url=(0014)about:internet -->" and the line end.
CString MarkOfTheWebComment(const WCHAR* lineEnd);
// Puts the comment in front of the file's contents, in UTF-16 after a UTF-16 mark; a file of
// fewer than two bytes or one that cannot be read is left as it is.
void AddMarkOfTheWeb(const CString& path);
// Copies over an existing target; false, with message 9004 or 9003, when it cannot.
bool CopyFileChecked(const CString& source, const CString& target, IGlobalProgress* progress);
// Removes the folder's contents, and the folder too unless it is kept; false, with message 9005,
// 9006 or 9007, at the first failure.
bool DeleteFolder(const CString& folder, bool keepFolder, IGlobalProgress* progress);
