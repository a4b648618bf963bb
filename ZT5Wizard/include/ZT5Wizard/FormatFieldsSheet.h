#pragma once
// The sheet that sets the font and font shadow of several fields at once, each field with its own
// property list, and the small text measure the wizard's dialogs size their controls by.
#include <map>
#include <set>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/ui/Wnd.h"

class CStdPropList;
class IXBoxPropHelper;
class IXFormatFieldPropHelper;

// Field-definition id to that field's property list (text and shadow); the lists stay the caller's.
using CFieldPropLists = std::map<LONG, CStdPropList*>;

// Runs the sheet over the fields; the helper fills the field list, keeps the checked ids and is
// the sink the sheet applies to. 2 at once for no fields and after Cancel, else the apply scope.
ZT5WIZARD_API int DoXFormatFieldsModal(IXFormatFieldPropHelper* helper, CFieldPropLists& fields, CWnd* parent);
// Runs the sheet over the fields of one box or condition, those of the set checked first; the box
// helper reads and stores each field's value formats, or its label formats when it keeps them.
// 2 after Cancel, else the apply scope: 9 when the label formats were chosen.
ZT5WIZARD_API int DoXFormatFieldsModal(IXBoxPropHelper* helper, CStdPropList* list, const std::set<long>& fieldIds,
                                       CWnd* parent);

// The extent of a text in a window's font: the widest of its lines and their heights together;
// empty lines do not count.
class ZT5WIZARD_API CStringSize {
public:
  CStringSize(UINT stringId, HWND window);
  CStringSize(const CString& text, HWND window);
  CStringSize(const CStringSize&) = default;
  CStringSize& operator=(const CStringSize&) = default;
  ~CStringSize() = default;

  operator const WCHAR*() const { return m_text; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

protected:
  void doSize();

private:
  int m_width = 0;
  int m_height = 0;
  CString m_text;
  HWND m_window;
};
