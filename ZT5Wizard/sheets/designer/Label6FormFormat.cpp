// The canvas's part in the cell-format sheet: what it collects for the sheet and what it writes
// back, and the field labels that follow from it.
#include <memory>
#include <set>

#include "VLZtxx/records/CL6ItemStyle.h"
#include "ZT5Wizard/FormatSheets.h"
#include "platform/ResModule.h"
#include "sheets/PropHelpers.h"
#include "sheets/designer/Label6Form.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"

namespace {

constexpr UINT IDS_CELL_FORMAT = 4476, IDS_PLAIN_TEXT_BOX = 4368;

LONG fieldOfItem(vlxl6::ILSItem* item) { return item ? item->GetFieldDef(nullptr) : -1; }

}  // namespace

bool CLabel6Form::CanChoosePicture(vlxl6::ILSItem* item) {
  IXBoxPropHelper* helper = m_page ? m_page->pictureHelper() : nullptr;
  if (!helper || !item) return false;
  if (designer::IsStaticPicture(item)) return true;
  if (!designer::IsPictureField(item)) return false;
  XPtr<XChFieldDef> field;
  item->GetFieldDef(&field);
  // A field a formula computes has no picture of its own to pick.
  if (!field || field->GetKind() == designer::kFormulaFieldKind) return false;
  const int uses = helper->getPictureUseCount(field->GetId());
  return uses == 1 || (uses == 0 && helper->getPictureUseCount(-1) == 1);
}

bool CLabel6Form::ChoosePicture(vlxl6::ILSItem* item) {
  if (!CanChoosePicture(item)) return false;
  IXBoxPropHelper* helper = m_page->pictureHelper();
  bool picked = false;
  if (designer::IsPictureField(item)) {
    XPtr<XChFieldDef> field;
    item->GetFieldDef(&field);
    const int uses = helper->getPictureUseCount(field->GetId());
    XPtr<vlxpu::IPUPicture> chosen;
    if (uses == 0) helper->addFieldPicture(chosen, field->GetId());
    picked = helper->doReplaceFieldPicture(this, field->GetId(), std::addressof(chosen));
    if (picked) helper->setFieldPicture(field->GetId(), chosen);
  } else if (designer::IsStaticPicture(item)) {
    CImgCBData record;
    picked = helper->doReplacePicture(this, &record);
    if (picked) {
      CL6ItemStyle reference(CL6ItemStyle::M_ITEM_REF);
      reference.itemRef = XPtr<vlx::XObj>(record.picture.get());
      item->SetStyle(&reference);
    }
  }
  if (!picked) return false;
  if (m_page) m_page->setDirty(true);
  remeasure();
  return true;
}

bool CLabel6Form::IsSubBoxLayout() { return GetLayout() && GetLayout()->GetItemType() == designer::kSubBoxItem; }

void CLabel6Form::FormatSelection(CStdPropList& list, const designer::PictureCollector& pictures, UINT startPage) {
  const auto items = m_selection.items();
  if (items.empty()) return;
  auto* labels = dynamic_cast<IXLabelPropHelper*>(list.GetEvent());
  if (labels && IsSubBoxLayout()) labels->SetLayoutKind(designer::kSubBoxItem);
  designer::CollectCellFormat(items, list, IsSubBoxLayout(), pictures);
  DoXPropSheetModal(&list, GetParent(), startPage, IDS_CELL_FORMAT, nullptr, 0, false, true);
  remeasure();
}

void CLabel6Form::ApplyFormatToItems(CStdPropList* list, int applyMode) {
  if (!list) return;
  std::vector<XPtr<vlxl6::ILSItem>> items;
  if (applyMode == 5)
    for (const auto& [item, rect] : ItemRects()) items.push_back(XPtr<vlxl6::ILSItem>(item));
  else
    items = m_selection.items();
  designer::WriteCellFormat(items, *list);
  remeasure();
}

void CLabel6Form::remeasure() {
  SyncFieldLabels();
  ClearItemRects();
  CalcLayout(true);
  if (m_page) m_page->refillItems();
  if (GetSafeHwnd()) {
    Invalidate();
    UpdateWindow();
  }
}

void CLabel6Form::ApplyFieldLabelText(const CString& text, bool selectedOnly) {
  for (const auto& [item, rect] : ItemRects()) {
    if (item->GetItemType() != designer::kFieldItem || (selectedOnly && !m_selection.contains(item))) continue;
    auto* field = dynamic_cast<vlxl6::ILSField*>(item);
    if (!field) continue;
    XVariant label;
    field->GetLabelText(label);
    CString current(label.GetText());
    if (current.GetLength() && current[current.GetLength() - 1] == u' ') current = current.Left(current.GetLength() - 1);
    if (current != text) field->SetLabelText(text.GetString());
  }
}

void CLabel6Form::SyncFieldLabels() {
  const auto items = designer::AllItems(GetLayout());
  std::set<LONG> placed, ownLabels;
  for (const auto& item : items) {
    if (item->GetItemType() != designer::kFieldItem) continue;
    placed.insert(fieldOfItem(item.get()));
    if (designer::ItemFlags(item.get()) & designer::kShowLabelFlag) ownLabels.insert(fieldOfItem(item.get()));
  }
  CString plain;
  AfxLoadString(IDS_PLAIN_TEXT_BOX, plain);
  for (const auto& item : items) {
    const LONG field = designer::IsTextBox(item.get()) ? fieldOfItem(item.get()) : -1;
    if (field < 0 || (placed.count(field) && !ownLabels.count(field))) continue;
    designer::RunDesignCommand(XCommand(plain.GetString(), static_cast<vlx::XObj*>(item.get())));
  }
}
