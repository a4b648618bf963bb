// The field table's name check, deletion, keyboard and sorting.
#include <algorithm>

#include "Widgetry/DefineFieldsDlg.h"
#include "dialogs/fields/FieldTable.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MessageBox.h"

BOOL CFldTbl::OnValidateCell(ROWCOL row, ROWCOL col) {
  if (col != ecnName || !m_bValidate) return CGXGridWnd::OnValidateCell(row, col);
  CString text = EditingText();
  CCmnFieldDef* field = getFldDef(row);
  if (text.IsEmpty()) {
    SetWarningText(WidgetryString(IDS_EMPTY_NAME));
    return FALSE;
  }
  if (!m_list.checkUnique(CCmnFieldDefList::ecnCheck, text, field, false)) {
    m_validate.state = 1;
    m_validate.row = row;
    m_validate.col = ecnName;
    m_validate.message = WidgetryString(IDS_UNIQUE_NAME);
    m_validate.rejected = text;
    SetWarningText(m_validate.message);
    return FALSE;
  }
  // The record follows the name it refused: cleared once that name is free, else at its holder.
  if (!m_validate.rejected.IsEmpty()) {
    CString rejected = m_validate.rejected;
    if (m_list.checkUnique(CCmnFieldDefList::ecnCheck, rejected, getFldDef(m_validate.row), false)) {
      m_validate.state = 0;
      m_validate.row = row;
      m_validate.col = ecnName;
    } else {
      for (ROWCOL r = 1; r <= GetRowCount(); ++r)
        if (CCmnFieldDef* holder = getFldDef(r); holder && holder->m_name == m_validate.rejected) {
          m_validate.state = 1;
          m_validate.row = r;
          m_validate.col = ecnName;
          break;
        }
    }
  }
  return TRUE;
}

bool CFldTbl::isValidFld(TValidateInfo** info) {
  if (!info) return m_validate.state == 0;
  CCmnFieldDef* field = getFldDef(m_validate.row);
  if (field) {
    CString rejected = m_validate.rejected;
    if (m_list.checkUnique(CCmnFieldDefList::ecnCheck, rejected, field, false)) {
      m_validate = TValidateInfo();
      return true;
    }
    if (field->m_nState == CCmnFieldDef::stDeleted ||
        (field->m_nState == CCmnFieldDef::stChanged && field->m_name != m_validate.rejected)) {
      for (ROWCOL r = 1; r <= GetRowCount(); ++r)
        if (CCmnFieldDef* holder = getFldDef(r);
            holder && holder->m_nState != CCmnFieldDef::stDeleted && holder->m_name == m_validate.rejected) {
          m_validate.state = 1;
          m_validate.row = r;
          m_validate.col = ecnName;
          break;
        }
    }
  }
  *info = &m_validate;
  return m_validate.state == 0;
}

void CFldTbl::returnToInvalidCell() {
  m_bValidate = false;
  SetCurrentCell(m_validate.row, m_validate.col);
  if (m_validate.col == ecnName) startEditing(m_validate.row, ecnName);
  m_bValidate = true;
}

void CFldTbl::doDeleteFld(bool ask) {
  m_bValidate = false;
  if (IsEditing()) TransferCurrentCell();
  ROWCOL currentRow = 0, currentCol = 0;
  GetCurrentCell(&currentRow, &currentCol);
  std::vector<ROWCOL> rows = selectedRows();
  const bool oneRow = rows.size() < 2 && currentRow >= 1;
  if (rows.empty() && currentRow >= 1) rows.push_back(currentRow);
  m_selectedRows = rows;
  std::vector<XChFieldDef*> engines;
  for (ROWCOL row : rows)
    if (CCmnFieldDef* field = getFldDef(row); field && field->m_engine) engines.push_back(field->m_engine.get());
  const CString question = WidgetryString(m_selectedRows.size() <= 1 ? IDS_DELETE_FIELD : IDS_DELETE_FIELDS);
  auto finish = [&] {
    m_bValidate = true;
    m_selectedRows.clear();
  };
  if (rows.empty() || !m_pDialog) {
    finish();
    return;
  }
  auto remove = [&](CCmnFieldDef* field) {
    const bool email = field->isEmail(nullptr);
    doHideFieldDefRow(field);
    if (email) m_pDialog->doCheckForPrimaryEmail();
  };
  if (oneRow) {
    CCmnFieldDef* field = getFldDef(rows.front());
    m_pDialog->checkFormulas(true, field, false, -1, true);
    const int warned = m_pDialog->doExpressionWarning(engines);
    if (warned == IDNO) {
      finish();
      return;
    }
    SetSelection(CGXRange());
    const bool confirmed = !ask || warned == IDYES || AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    SetFocus();
    SetSelection(CGXRange());
    {
      CUpdateScope scope(*this);
      if (confirmed) {
        if (!m_pDialog->dependents().empty()) m_pDialog->correctFormulas(m_pDialog->dependents());
        remove(field);
        // The nearest row still shown, downwards first.
        ROWCOL next = 0;
        for (ROWCOL r = currentRow; r <= GetRowCount() && !next; ++r)
          if (!IsRowHidden(r)) next = r;
        for (ROWCOL r = currentRow; r >= 1 && !next; --r)
          if (!IsRowHidden(r)) next = r;
        if (next) SetCurrentCell(next, currentCol ? currentCol : ROWCOL(ecnName));
      } else {
        TValidateInfo* info = nullptr;
        if (isValidFld(&info)) {
          SetCurrentCell(currentRow, currentCol);
        } else {
          SetWarningText(info->message);
          returnToInvalidCell();
        }
      }
    }
    finish();
    return;
  }
  SetFocus();
  SetSelection(CGXRange());
  {
    CUpdateScope scope(*this);
    for (ROWCOL row : rows) m_pDialog->checkFormulas(true, getFldDef(row), false, -1, true);
    const int warned = m_pDialog->doExpressionWarning(engines);
    if (warned != IDNO && (warned == IDYES || AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) == IDYES)) {
      m_pDialog->correctFormulas(m_pDialog->dependents());
      for (ROWCOL row : rows)
        if (CCmnFieldDef* field = getFldDef(row); field && field->m_nState != CCmnFieldDef::stDeleted) remove(field);
    }
    for (ROWCOL r = GetRowCount(); r >= 1; --r)
      if (!IsRowHidden(r)) {
        SetCurrentCell(r, ecnName);
        break;
      }
  }
  finish();
}

BOOL CFldTbl::OnGridKeyDown(UINT key, UINT, UINT) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  ROWCOL row = 0, col = 0;
  const bool current = GetCurrentCell(&row, &col);
  if (key == VK_DELETE) {
    doDeleteFld(true);
    return TRUE;
  }
  if (key != VK_TAB && key != VK_RIGHT && key != VK_LEFT) return FALSE;
  if (!current) return TRUE;
  const bool backward = col == ecnIcon && (((key == VK_TAB || key == VK_RIGHT) && shift) || key == VK_LEFT);
  const bool forward = col == ecnOptions && (key == VK_TAB || key == VK_RIGHT) && !shift;
  if (backward) {
    ROWCOL previous = row - 1;
    while (previous >= 1 && IsRowHidden(previous)) --previous;
    if (previous >= 1) {
      SetCurrentCell(previous, ecnOptions);
    } else {
      SetSelection(CGXRange());
      if (m_pDialog && m_pDialog->cancelButton()) m_pDialog->cancelButton()->SetFocus();
      if (m_pDialog) m_pDialog->updateBtnState();
    }
    return TRUE;
  }
  if (forward) {
    ROWCOL next = row + 1;
    if (next <= GetRowCount() && !IsRowHidden(next)) {
      SetCurrentCell(next, ecnIcon);
    } else {
      SetSelection(CGXRange());
      if (m_pDialog && m_pDialog->addButton()) m_pDialog->addButton()->SetFocus();
    }
    return TRUE;
  }
  return FALSE;
}

BOOL CFldTbl::OnLButtonHitHeader(ROWCOL row, ROWCOL col, UINT, CPoint) {
  if (row == 0 && col >= ecnIcon && col <= ecnOptions) doSortByColumn(EColNum(col));
  return FALSE;
}

void CFldTbl::doSortByColumn(EColNum column) {
  if (column != m_sortColumn) {
    m_sortColumn = column;
    m_sortDirection = 1;
  } else {
    m_sortDirection = m_sortDirection == 1 ? 0 : 1;
  }
  std::vector<CCmnFieldDef*> sorted(m_list.begin(), m_list.end());
  typeList(nullptr);  // the names the comparison reads
  std::sort(sorted.begin(), sorted.end(), [this](const CCmnFieldDef* a, const CCmnFieldDef* b) {
    const int order = dosort(a, b);
    return (m_sortDirection == 0 ? -order : order) < 0;
  });
  m_list.assign(sorted.begin(), sorted.end());
  PostMessage(WM_UPDATE_ROWS_STATE);
}

int CFldTbl::dosort(const CCmnFieldDef* a, const CCmnFieldDef* b) const {
  const auto typeKey = [](const CCmnFieldDef* field) {
    if (!field->isMap() && (field->getSchema() & efsCalculated)) return 0;
    const int low = field->getSchema() & 0xFF;
    return low == 2 ? 1 : low == 3 ? 4 : low;
  };
  const auto flag = [](bool x, bool y) { return int(x) - int(y); };
  switch (m_sortColumn) {
    case ecnIcon:
    case ecnType: return typeName(typeKey(a)).CompareNoCase(typeName(typeKey(b)));
    case ecnName: return a->m_name.CompareNoCase(b->m_name);
    case ecnCategory: {
      const auto name = [](const CCmnFieldDef* field) {
        const int low = field->getSchema() & 0xFF;
        return low == eftPicture || low == eftDate ? CString()
                                                   : CString(XGetFieldSchemaName(EFieldSchema(field->getSchema() & ~efsCalculated), false));
      };
      return name(a).CompareNoCase(name(b));
    }
    case ecnLink: {
      if (a->canbeLink() != b->canbeLink()) return flag(a->canbeLink(), b->canbeLink());
      return a->canbeLink() ? flag(a->isLink(), b->isLink()) : 0;
    }
    case ecnFormat: return flag(a->needFormat(), b->needFormat());
    case ecnOptions:
      if (a->needFormula() != b->needFormula()) return flag(a->needFormula(), b->needFormula());
      return flag(a->isMap(), b->isMap());
    default: return 1;
  }
}

LRESULT CFldTbl::OnUpdateRowsState(WPARAM, LPARAM) {
  GetParam()->SetLockUpdate(true);
  if (GetRowCount()) HideRows(1, GetRowCount(), FALSE);
  for (CCmnFieldDef* field : m_list)
    if (field->m_nState == CCmnFieldDef::stDeleted) doHideFieldDefRow(field);
  GetParam()->SetLockUpdate(false);
  Redraw();
  return 1;
}
