#include "panels/profile/XProfile.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <string>

#include "ZTViewCtrl/XFieldVal.h"
#include "panels/profile/IZtImgCallBack.h"
#include "panels/profile/XPhotoCtl.h"
#include "panels/profile/XPmCtl.h"
#include "panels/profile/XProfileAttr.h"
#include "platform/ResModule.h"
#include "platform/SysColors.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/grid/GridCurrencyEdit.h"
#include "platform/ui/grid/GridDateTimeCtrl.h"
#include "platform/ui/grid/GridMaskEdit.h"

namespace {

constexpr UINT IDS_NAME_HEADER = 13017, IDS_VALUE_HEADER = 13018;
// The profile's cells name the kit's edit and static controls by these ids.
constexpr WORD kProfileEdit = 52512, kProfileStatic = 52513;
constexpr int kPMColumnWidth = 18;

// The grid's window tells no size change of its own: the value column follows it through this.
class CProfileResizeWatch : public QObject {
public:
  CProfileResizeWatch(CXProfile& grid, QObject* parent) : QObject(parent), m_grid(grid) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) m_grid.doLayoutColumns();
    return false;
  }

private:
  CXProfile& m_grid;
};

// The grid's busy flag, set while the grid reconfigures itself so that nothing is drawn half done;
// the flag's state before returns afterwards.
class CProfileBusy {
public:
  explicit CProfileBusy(CGXGridCore& grid) : m_param(*grid.GetParam()), m_before(m_param.IsLockUpdate()) {
    m_param.SetLockUpdate(true);
  }
  ~CProfileBusy() { m_param.SetLockUpdate(m_before); }
  CProfileBusy(const CProfileBusy&) = delete;
  CProfileBusy& operator=(const CProfileBusy&) = delete;

private:
  CGXGridParam& m_param;
  const bool m_before;
};

CString ProfileString(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CXProfile, CGXGridWnd)
ON_COMMAND(CXProfile::ID_EDIT_COPY, OnEditCopy)
ON_UPDATE_COMMAND_UI(CXProfile::ID_EDIT_COPY, OnUpdateEditCopy)
ON_COMMAND(CXProfile::ID_EDIT_CUT, OnEditCut)
ON_UPDATE_COMMAND_UI(CXProfile::ID_EDIT_CUT, OnUpdateEditCut)
ON_COMMAND(CXProfile::ID_EDIT_PASTE, OnEditPaste)
ON_UPDATE_COMMAND_UI(CXProfile::ID_EDIT_PASTE, OnUpdateEditPaste)
END_MESSAGE_MAP()

CXProfile* CXProfile::doCrtChld(CWnd* parent, const RECT& rect, UINT id) {
  auto* grid = new CXProfile;
  if (!grid->Create(WS_CHILD | WS_VISIBLE, rect, parent, id)) {
    delete grid;
    return nullptr;
  }
  grid->Initialize();
  grid->GetSafeHwnd()->installEventFilter(new CProfileResizeWatch(*grid, grid->GetSafeHwnd()));
  grid->initLayout();
  grid->doLayoutColumns();
  return grid;
}

CXProfile* CXProfile::doCrtInDlg(UINT id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(int(id)) : nullptr;
  if (!item || !item->GetSafeHwnd()) return nullptr;
  CRect place;
  item->GetWindowRect(&place);
  CPoint topLeft = place.TopLeft(), bottomRight = place.BottomRight();
  dialog->ScreenToClient(&topLeft);
  dialog->ScreenToClient(&bottomRight);
  item->DestroyWindow();
  CXProfile* grid = doCrtChld(dialog, CRect(topLeft, bottomRight), id);
  if (grid) grid->setZtImgCallBack(dynamic_cast<IZtImgCallBack*>(dialog));
  return grid;
}

CXProfile::~CXProfile() = default;

void CXProfile::OnGridInitialUpdate() {
  CGXGridWnd::OnGridInitialUpdate();
  m_initialised = true;
  RegisterControl(CXPmCtl::kControlId, new CXPmCtl(this), ProfileString(CXPmCtl::kControlId).GetString());
  RegisterControl(CXPhotoCtl::kControlId, new CXPhotoCtl(this), ProfileString(CXPhotoCtl::kControlId).GetString());
  RegisterControl(kProfileEdit, new CGXEditControl(this, kProfileEdit));
  RegisterControl(kProfileStatic, new CGXStatic(this));
  RegisterControl(GX_IDS_CTRL_DATETIME, new CGXDateTimeCtrl(this, GX_IDS_CTRL_DATETIME));
  RegisterControl(GX_IDS_CTRL_CURRENCY, new CGXCurrencyEdit(this, GX_IDS_CTRL_CURRENCY));
  RegisterControl(GX_IDS_CTRL_MASKEDIT, new CGXMaskControl(this, GX_IDS_CTRL_MASKEDIT));
  {
    CProfileBusy busy(*this);
    SetColCount(3);
    SetColWidth(0, 0, 0);
    SetColWidth(kPMColumn, kPMColumn, kPMColumnWidth);
    SetValueRange(CGXRange(0, kLabelColumn), ProfileString(IDS_NAME_HEADER));
    SetValueRange(CGXRange(0, kValueColumn), ProfileString(IDS_VALUE_HEADER));
    CGXStyle normal;
    ChangeStandardStyle(normal.SetFontWeight(400));
  }
  Redraw();
}

void CXProfile::changeFldValVec(CXFieldValVector* values, IProfileCallback* callback) {
  {
    CProfileBusy busy(*this);
    replaceModel(values, callback);
  }
  if (GetSafeHwnd()) Redraw();
}

void CXProfile::replaceModel(CXFieldValVector* values, IProfileCallback* callback) {
  if (CXFieldValVector* shown = getFldValVec(); shown && shown->getXProject()) {
    m_lastProject = shown->getXProject();
    m_collapsed.clear();
    m_model->getCollapsedAttrs(m_collapsed);
  }
  m_model.reset();
  SetRowCount(0);
  if (values) {
    m_model = std::make_unique<CXProfileInfo>(values, callback);
    m_model->setZtImgCallBack(m_imgCallback);
    SetRowCount(ROWCOL(m_model->getProfileCount()));
    if (values->getXProject() == m_lastProject) m_model->setCollapsedAttrs(m_collapsed);
    m_collapsed.clear();
    hideCollapsedRows();
    m_lastProject = values->getXProject();
  }
}

void CXProfile::hideCollapsedRows() {
  std::vector<int> collapsed;
  m_model->getCollapsedAttrs(collapsed);
  for (int row : collapsed)
    if (CXKids* kids = m_model->getAt(row)->getKids()) HideRows(ROWCOL(kids->getFirstRow()), ROWCOL(kids->getLastRow()));
}

BOOL CXProfile::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType how, int type) {
  BOOL found = CGXGridWnd::GetStyleRowCol(row, col, style, how, type);
  if (row < 1 || type < 0) return found;
  if (col == kPMColumn) {
    style.SetControl(CXPmCtl::kControlId).SetInterior(GetSysColor(COLOR_BTNFACE));
    style.SetValue(FromUtf8(std::to_string(unsigned(m_model ? m_model->getPMState(int(row)) : 0))));
  } else if (col == kLabelColumn) {
    CXProfileAttr* attribute = getAt(int(row));
    style.SetControl(kProfileStatic).SetInterior(GetSysColor(COLOR_WINDOW)).SetWrapText(false);
    style.SetValue(attribute ? attribute->getLabel() : CString());
  } else if (col == kValueColumn) {
    style.SetInterior(GetSysColor(COLOR_WINDOW));
    if (m_model) m_model->getCellGridStyle(int(row), style, this);
  } else {
    return found;
  }
  return TRUE;
}

BOOL CXProfile::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType how, int type) {
  if (m_model && style && style->GetIncludeValue() && type >= 0 && row >= 1 && col == kValueColumn)
    return m_model->storeStyle(this, int(row), style);
  return CGXGridWnd::StoreStyleRowCol(row, col, style, how, type);
}

int CXProfile::GetRowHeight(ROWCOL row) {
  int height = 0;
  if (CXProfileAttr* attribute = row >= 1 ? getAt(int(row)) : nullptr; attribute && !IsRowHidden(row) && attribute->needRowHeight(height))
    return height;
  return CGXGridWnd::GetRowHeight(row);
}

BOOL CXProfile::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
  if (col != kPMColumn || row < 1 || !m_model) return CGXGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
  m_model->onClickPMState(this, int(row));
  return TRUE;
}

BOOL CXProfile::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
  if (col != kValueColumn || !dynamic_cast<CXPictureAttr*>(getAt(int(row))))
    return CGXGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
  SetCurrentCell(row, col);
  PostMessage(UM_PHOTOCTLEDIT);
  return TRUE;
}

BOOL CXProfile::CanSelectCurrentCell(ROWCOL row, ROWCOL col) {
  return col != kPMColumn && CGXGridWnd::CanSelectCurrentCell(row, col);
}

void CXProfile::OnEditCopy() { Copy(); }
void CXProfile::OnEditCut() { Cut(); }
void CXProfile::OnEditPaste() { Paste(); }
void CXProfile::OnUpdateEditCopy(CCmdUI* ui) { ui->Enable(CanCopy()); }
void CXProfile::OnUpdateEditCut(CCmdUI* ui) { ui->Enable(CanCut()); }
void CXProfile::OnUpdateEditPaste(CCmdUI* ui) { ui->Enable(CanPaste()); }

void CXProfile::setZtImgCallBack(IZtImgCallBack* callback) {
  m_imgCallback = callback;
  if (m_model) m_model->setZtImgCallBack(callback);
}

void CXProfile::editPicture() {
  ROWCOL row = 0, col = 0;
  if (GetCurrentCell(&row, &col) && !ComposeStyleRowCol(row, col).GetReadOnly())
    if (auto* picture = dynamic_cast<CXPictureAttr*>(getAt(int(row)))) picture->doEditPicture(this);
  Redraw();
}

LRESULT CXProfile::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == UM_PHOTOCTLEDIT) {
    editPicture();
    PostMessage(UM_PROFILESETFOCUS);
    return 0;
  }
  if (message == UM_PROFILESETFOCUS) {
    SetFocus();
    return 0;
  }
  return CGXGridWnd::WindowProc(message, wParam, lParam);
}

BOOL CXProfile::OnTrackColWidthMove(ROWCOL col, int width) {
  return col == kLabelColumn && width > 2 && CGXGridWnd::OnTrackColWidthMove(col, width);
}

void CXProfile::OnEndTracking(ROWCOL rowOrCol, int hit) {
  CGXGridWnd::OnEndTracking(rowOrCol, hit);
  doLayoutColumns();
}

BOOL CXProfile::OnGridKeyDown(UINT key, UINT repeat, UINT flags) {
  const BOOL handled = CGXGridWnd::OnGridKeyDown(key, repeat, flags);
  CWnd* parent = GetParent();
  ROWCOL row = 0, col = 0;
  if (key == VK_TAB && parent) parent->PostMessage(UM_PROFILETAB);
  if (key == VK_RETURN && parent && GetRowCount() > 0 && GetCurrentCell(&row, &col) && col == kValueColumn && row == GetRowCount())
    parent->PostMessage(UM_PROFILEENTER);
  return handled;
}

void CXProfile::initLayout() {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  const int rest = client.Width() - 1 - GetColWidth(0) - GetColWidth(kPMColumn);
  if (rest > 0) SetColWidth(kLabelColumn, kValueColumn, rest / 2);
  Redraw();
}

void CXProfile::doLayoutColumns() {
  CRect client;
  GetClientRect(&client);
  if (!m_initialised || client.IsRectEmpty()) return;
  const int used = GetColWidth(0) + GetColWidth(kPMColumn) + GetColWidth(kLabelColumn);
  if (used < client.Width() - 1) SetColWidth(kValueColumn, kValueColumn, client.Width() - 1 - used);
  Redraw();
}
