#pragma once
// The scheduler's task list: a printable report list with striped rows in one font, an in-place
// editor for the task name (column 1 of a row already selected), and the dialog's edit-schedule
// button living inside it (its clicks still reach the dialog). Edited names go to the owner
// through ITextReceiver; the list's scrolling is told to the dialog.
#include <memory>

#include "Widgetry/SmallControls.h"
#include "platform/CString.h"
#include "platform/gdi/CFont.h"
#include "view/PrintListCtrl.h"

class CEdit;
class QObject;

class CTasksList : public CPrintListCtrl {
public:
  class ITextReceiver {
  public:
    // False refuses the text: the cell keeps its old one and the editor stays open.
    virtual bool OnTextChanged(const CString& text, int row, int column, DWORD_PTR data) = 0;

  protected:
    ~ITextReceiver() = default;
  };

  // Sent to the dialog while the list scrolls, so that it places the button again.
  static constexpr UINT kPlaceButtonMessage = 0x963;
  static constexpr int kNameColumn = 1;
  static constexpr COLORREF kStripeColour = 0xC0C0C0;

  explicit CTasksList(ITextReceiver* receiver);
  ~CTasksList() override;

  BOOL SubclassDlgItem(int id, CWnd* dialog);
  // The item font from the list's font, and the header's font in points.
  void SetupFonts();

  // The left button went down and up at the point (client coordinates): a click on the name of
  // the row that was selected already opens the editor there.
  void OnLButtonDown(CPoint point);
  void OnLButtonUp(CPoint point);
  CAutoRemoveEdit* Editor() const { return m_editor.get(); }
  int EditRow() const { return m_editRow; }
  int EditColumn() const { return m_editColumn; }

  CFont* FontForItem(int, UINT, LPARAM) override { return &m_itemFont; }
  CFont* FontForSubItem(int, int, UINT, LPARAM) override { return &m_itemFont; }
  bool IsNotifyItemDraw() override { return true; }
  bool IsNotifySubItemDraw(int, UINT, LPARAM) override { return true; }
  COLORREF BkColorForItem(int item, UINT, LPARAM) override { return Stripe(item); }
  COLORREF BkColorForSubItem(int item, int, UINT, LPARAM) override { return Stripe(item); }

protected:
  LRESULT OnEditEnd(WPARAM accepted, LPARAM editor);
  DECLARE_MESSAGE_MAP()

private:
  class CMouse;
  static COLORREF Stripe(int item) { return item % 2 ? kStripeColour : CLR_DEFAULT; }
  void Watch();
  void OpenEditor(int row, int column);

  CFont m_itemFont;
  ITextReceiver* m_receiver;
  std::unique_ptr<CEdit> m_editPlace;
  std::unique_ptr<CAutoRemoveEdit> m_editor;
  int m_editRow = -1, m_editColumn = -1;
  // The row under the pointer when the button went down was selected then.
  bool m_pressedOnSelected = false;
  std::unique_ptr<QObject> m_mouse;
};
