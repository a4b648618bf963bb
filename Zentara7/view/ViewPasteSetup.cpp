// The format or the shown values of another project's top box pasted onto the selected boxes.
#include <vector>

#include "VLZtxx/ChartUtils.h"
#include "Widgetry/FieldAssigner.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CComparer.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/MessageBox.h"
#include "view/PasteContext.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"

namespace {

constexpr long kContentsMode = 1, kSetupMode = 2;
constexpr LONG kAssistant = 3;

// Every property kind but the branch layout and the spacing, which stay the target's.
class CSetupCopier : public IXPropSelector, public vlx::CAutoObj {
public:
  CSetupCopier() {
    for (int kind = XP_BOX; kind <= XP_LABEL_SHADOW; ++kind)
      if (kind != XP_BRANCH_LAYOUT && kind != XP_SPACING) m_kinds.push_back(EXProperty(kind));
  }
  LONG getPropIds(const EXProperty*& ids) override {
    ids = m_kinds.data();
    return LONG(m_kinds.size());
  }
  bool hasPropId(EXProperty kind) override { return kind != XP_BRANCH_LAYOUT && kind != XP_SPACING; }

private:
  std::vector<EXProperty> m_kinds;
};

// The source's box of the lowest level, an ordinary box before an assistant of its level.
XPtr<XChPosition> TopPosition(XProject* source) {
  XPtr<XChSubChart> top;
  if (!source || !source->GetFirstSubChart(&top) || !top) return {};
  std::vector<XPtr<XChPosition>> level{SubChartRoot(top.get())};
  while (!level.empty() && level.front()) {
    XPtr<XChPosition> found;
    std::vector<XPtr<XChPosition>> next;
    for (const XPtr<XChPosition>& position : level) {
      const LONG kind = position->GetKind();
      const bool box = kind == 2 || kind == 4 || kind == kAssistant;
      if (box && (!found || (found->GetKind() == kAssistant && kind != kAssistant))) found = position;
      XPtr<XIterator> children;
      position->EnumChildren(&children);
      for (XPtr<vlx::XObj> child; children && children->GetNext(&child);)
        if (auto* box = dynamic_cast<XChPosition*>(child.get())) next.emplace_back(box);
    }
    if (found) return found;
    level = std::move(next);
  }
  return {};
}

std::vector<XChPosition*> SelectedPositions(CZTSelection* selection) {
  std::vector<XChPosition*> positions;
  CZTBoxList boxes(false);
  if (selection) selection->GetBoxList(boxes);
  for (CZTBox* box : boxes)
    if (box->GetXPosition()) positions.push_back(box->GetXPosition());
  return positions;
}

// The values of the source box's shown fields into the same fields of the targets; false when
// the user cancels.
bool CopyPositionValues(const std::vector<XChPosition*>& targets, XChPosition* source, CFieldAssigner& assigner,
                        CZTModel* model) {
  bool replaceAll = true, asked = false;
  XPtr<XIterator> fields;
  source->EnumFields(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);) {
    auto* field = dynamic_cast<XChField*>(next.get());
    XPtr<XChFieldVal> from;
    const long targetId = field ? assigner.SrcToDst(field->GetId()) : -1;
    XChFieldDef* definition = assigner.GetDstFld(targetId);
    if (targetId < 0 || !definition || definition->GetKind() == efoComputed || !field->GetFieldVal(&from) || !from ||
        IsFieldValEmpty(from.get()))
      continue;
    XVariant value;
    auto* data = dynamic_cast<XObject*>(from.get());
    if (!data || !data->GetValue(&value)) continue;
    for (XChPosition* target : targets) {
      XPtr<XChField> shown;
      XPtr<XChFieldVal> to;
      if (!target->GetField(LONG(targetId), &shown) || !shown) continue;
      const bool person = definition->GetKind() == efoPerson;
      const bool filled = shown->GetFieldVal(&to) && to && !IsFieldValEmpty(to.get());
      if (filled && !asked) {
        asked = true;
        const int answer = AfxMessageBox(ViewString(IDS_REPLACE_FILLED_FIELDS), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return false;
        replaceAll = answer == IDYES;
      }
      if (filled && !replaceAll) continue;
      XPtr<XChPerson> created;
      if (person && !to && (!model->NewPerson(target, &created, nullptr) || !shown->GetFieldVal(&to) || !to)) return false;
      // A value of another type than the field's is left out: the field keeps what it has.
      if (to->GetValueTag() != LONG(value.Tag())) continue;
      model->ChangeContents(value, to.get(), 6, 0);
    }
  }
  return true;
}

}  // namespace

bool CZentaraView::PasteSetupFromDoc(XProject* source) {
  CZTModel* model = GetModel();
  const std::vector<XChPosition*> targets = SelectedPositions(GetSelection());
  const XPtr<XChPosition> from = TopPosition(source);
  if (!model || !model->GetProject() || GetMasterPageMode() || targets.empty() || !from) return false;
  CZTViewUpdator update(this);
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_FORMAT));
  CFieldAssigner assigner(model->GetProject(), source, kSetupMode);
  if (!assigner.Assign(this, nullptr, 0, false, false)) {
    step.Rollback();
    return false;
  }
  CSetupCopier copier;
  for (XChPosition* target : targets) vlxutils::CopyPositionProperties(target, from.get(), &assigner, &copier);
  return true;
}

bool CZentaraView::PasteContentsFromDoc(XProject* source) {
  CZTModel* model = GetModel();
  const std::vector<XChPosition*> targets = SelectedPositions(GetSelection());
  const XPtr<XChPosition> from = TopPosition(source);
  if (!model || !model->GetProject() || GetMasterPageMode() || targets.empty() || !from) return false;
  CZTViewUpdator update(this);
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_CONTENTS));
  CFieldAssigner assigner(model->GetProject(), source, kContentsMode);
  if (!assigner.Assign(this, nullptr, 0, false, false) || !CopyPositionValues(targets, from.get(), assigner, model)) {
    step.Rollback();
    return false;
  }
  return true;
}
