#pragma once
// Files dropped from the desktop onto a window that accepts them: once the drop has ended, the
// window gets WM_DROPFILES with the list of the dropped local files (wParam) while the message is
// sent. Folders and addresses that are not local files are left out; a drop with no file left is
// refused and sends nothing.
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "platform/ui/RichEditCtrl.h"  // WM_DROPFILES

struct HDROP__ {
  std::vector<CString> files;
};
using HDROP = HDROP__*;

// Drags of desktop files (text/uri-list) onto the window are taken, or no longer.
void DragAcceptFiles(CWnd* window, BOOL accept);
// With index 0xFFFFFFFF the number of files; else the index's path into `file` and its length
// (0 past the end).
UINT DragQueryFile(HDROP drop, UINT index, CString& file);
