#pragma once
// The plain functions the whole user interface shares: the program's own open and save dialogs
// driven by a request record, the program and user folders, colour names, checked whole numbers,
// the Zoom dialog, icons of file types and bitmaps with a transparent colour.
#include "platform/CString.h"
#include "platform/Types.h"

class CBitmap;
class CCmdUI;
class CDC;
class CIcon;
class CWnd;
class IPreview;
class ISaveTypeMgr;
class IScaleProvider;

// The request of CommonGetOpenFileName and CommonGetSaveFileName. The caller zero-fills it and
// sets what it needs; the text pointers stay the caller's.
struct tagXOFN {
  CWnd* hwndOwner;
  DWORD Flags;
  // The low four bits: the remembered folder's kind; 0x10 a preview (open); 0x2 or 0x4 the
  // picture dialog (open); 0x80 the save dialog with save types.
  DWORD nKind;
  const WCHAR* lpstrInitialDir;
  const WCHAR* lpstrTitle;
  const WCHAR* lpstrFilter;
  WCHAR* lpstrFile;
  const WCHAR* lpstrDefExt;
  const WCHAR* lpstrSubmitTitle;
  DWORD nFilterIndex;
  DWORD nMaxFile;
  DWORD nFileType;
  DWORD nSaveType;
  IPreview* pPreview;
  DWORD nHelpID;
  ISaveTypeMgr* pSaveTypeMgr;
};
using XOFN = tagXOFN;

// Nonzero when the user confirmed; the chosen path (or link) is in lpstrFile.
BOOL CommonGetOpenFileName(tagXOFN* request);
BOOL CommonGetSaveFileName(tagXOFN* request);

// The program's folder without a trailing "/"; the length copied (with a null buffer the length
// of the folder), 0 when it is not known.
int CommonGetAppPath(WCHAR* buffer, int capacity);
// The user's data folder "Zentara", "Zentara5", "Zentara6" or "Zentara7" by the version (created
// only when asked), below the application-data folder.
bool GetApplicationDataPath(CString& path, int version, bool create);
// The user's charts folder "My Charts" in the documents folder, created when missing.
bool GetMyChartsFolder(CString& path);
CString GetMyChartsPath();
bool GetMyTemplatesFolder(CString& path, bool create);
bool GetMyPicturesFolder(CString& path);

// The colour's name (localised when asked) and true, or its hexadecimal RRGGBB and false.
bool ColorToString(const COLORREF& color, CString& out, bool localised);
// A colour's name (either form, spaces and letter case not counting), or with `allowHex` six
// hexadecimal digits RRGGBB; false leaves `out` as it was.
bool StringToColor(CString text, COLORREF& out, bool allowHex);
// 1 when the text is a whole number within [min, max] (no range when min is not below max); the
// failure is told in a box when asked.
int CommonAtoI(const WCHAR* text, int min, int max, int* out, int showMessage);

// Opens a web, ftp or mail address in the desktop's program for it; nonzero when it was opened.
// The flag is passed on.
int ExOpenIE(const WCHAR* address, int flag);

// Runs the Zoom dialog for the provider; on OK the chosen scale (a percentage, -1 fit to window,
// -2 fit to width) and true.
bool CommonShowScaleDialog(CWnd* parent, IScaleProvider* provider, int* scale);

// Checks or unchecks the command; a menu item without a submenu shows a radio mark.
void SetRadioCmdUI(CCmdUI* cmdUI, int check);

// The desktop's icons of the file type, 32 and 16 pixels, for the places given; the number of
// icons handed out, 0 when the desktop knows no icon of the type. The caller destroys them.
int ExGetIconForExt(const WCHAR* extension, CIcon** large, CIcon** small);

// Draws the bitmap with its top-left corner at (x, y), at the size its pixels have on the
// context's device, leaving out the pixels of the transparent colour.
void DrawTransparentBitmap(CDC* dc, CBitmap* bitmap, int x, int y, COLORREF transparent);
