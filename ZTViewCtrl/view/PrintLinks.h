#pragma once
// The documents that printed charts link to, printed after the charts: the targets of the
// hyperlink fields of their boxes and of the hyperlinks of their drawings. Only regular local
// files that exist are printed; addresses of any scheme, mail addresses, network paths and
// programs never are. Each document is one job of the desktop's print command, given its path as
// an argument (no shell).
#include <vector>

#include "platform/CString.h"

class CWnd;
class CZTChart;
class XChart;
class XProject;

// Neither empty nor an address (http:, https:, ftp:, mailto:), nor a text with exactly one "@"
// inside it.
bool IsPrintableLinkTarget(const CString& target);
// A printable target that is a regular local file, not a program, and exists.
bool IsPrintableDocument(const CString& target);
// Whether the project has a hyperlink field, or a drawing of a chart with a printable target.
bool HasLinkedDocuments(XProject* project);
// The printable documents of the charts, each once, in a fixed order.
std::vector<CString> CollectLinkedDocuments(const std::vector<CZTChart*>& charts);
// Collects, lets the user choose, then prints with progress; nothing for an empty list.
void PrintLinkedDocuments(const std::vector<CZTChart*>& charts, CWnd* parent);
// Sends one document to the default printer; false when the print command could not take it.
bool PrintDocument(const CString& path);
