#pragma once
// The editable profile's grid: one row per row of its model, a plus/minus column for rows with
// child rows, a label column and a value column. Edits go into the detached values and reach the
// host through its IProfileCallback. Enter on the last value and Tab are told to the parent.
#include <memory>
#include <vector>

#include "panels/profile/XProfileInfo.h"
#include "platform/ui/grid/GridWnd.h"

class IZtImgCallBack;
class XProject;

class CXProfile : public CGXGridWnd {
public:
  static constexpr UINT UM_PROFILESETFOCUS = 0x906, UM_PHOTOCTLEDIT = 0x94D, UM_PROFILEENTER = 0x94E, UM_PROFILETAB = 0x94F;
  static constexpr ROWCOL kPMColumn = 1, kLabelColumn = 2, kValueColumn = 3;
  static constexpr UINT ID_EDIT_COPY = 57634, ID_EDIT_CUT = 57635, ID_EDIT_PASTE = 57637;

  // A new child window of the parent with the rectangle and id, laid out.
  static CXProfile* doCrtChld(CWnd* parent, const RECT& rect, UINT id);
  // The grid in place of the dialog's item of that id, which it replaces; a dialog that edits
  // pictures (IZtImgCallBack) is the grid's picture editor. Null without such an item.
  static CXProfile* doCrtInDlg(UINT id, CWnd* dialog);

  ~CXProfile() override;

  // Shows another vector; collapsed rows stay collapsed while the project stays the same.
  void changeFldValVec(CXFieldValVector* values, IProfileCallback* callback);
  CXFieldValVector* getFldValVec() const { return m_model ? m_model->getFldValVec() : nullptr; }
  CXProfileAttr* getAt(int row) const { return m_model ? m_model->getAt(row) : nullptr; }
  CXProfileInfo* getProfileInfo() const { return m_model.get(); }
  IZtImgCallBack* getZtImgCallBack() const { return m_imgCallback; }
  void setZtImgCallBack(IZtImgCallBack* callback);

  void OnGridInitialUpdate() override;
  BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how = gxCopy, int type = 0) override;
  BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type = 0) override;
  int GetRowHeight(ROWCOL row) override;
  // The plus/minus column is never the current cell.
  BOOL CanSelectCurrentCell(ROWCOL row, ROWCOL col) override;
  BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  // A double click on a picture asks for its editor.
  BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
  BOOL OnTrackColWidthMove(ROWCOL col, int width) override;
  void OnEndTracking(ROWCOL rowOrCol, int hit) override;
  BOOL OnGridKeyDown(UINT key, UINT repeat, UINT flags) override;

  // The label and value columns share the width beside the first two.
  void initLayout();
  // The value column reaches the right edge (also after every change of the window's size).
  void doLayoutColumns();

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The edit commands act on the selection, else the current cell; Cut and Paste change only the
  // values that may be edited.
  void OnEditCopy();
  void OnEditCut();
  void OnEditPaste();
  void OnUpdateEditCopy(CCmdUI* ui);
  void OnUpdateEditCut(CCmdUI* ui);
  void OnUpdateEditPaste(CCmdUI* ui);
  DECLARE_MESSAGE_MAP()

private:
  // The model over another vector, keeping the collapsed rows while the project stays.
  void replaceModel(CXFieldValVector* values, IProfileCallback* callback);
  // Hides the child rows of every collapsed row.
  void hideCollapsedRows();
  // The current row's picture edited by the host's editor.
  void editPicture();

  std::unique_ptr<CXProfileInfo> m_model;
  bool m_initialised = false;
  IZtImgCallBack* m_imgCallback = nullptr;
  XProject* m_lastProject = nullptr;  // compared only
  std::vector<int> m_collapsed;
};
