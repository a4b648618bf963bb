// The format or the shown values of another project's top box pasted onto the selected boxes, and
// another project's person onto a box: the same person where this chart already has it, else a
// copy of its values.
#include <vector>

#include "ImgKit/IZtImage.h"
#include "VLZtxx/ChartUtils.h"
#include "Widgetry/FieldAssigner.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZtCommon/CopyUtils.h"
#include "document/FieldValueConversion.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/Stream.h"
#include "platform/ui/MessageBox.h"
#include "view/PasteContext.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr long kContentsMode = 1, kSetupMode = 2, kPersonMode = 3;
// The kinds of a picture: a file, an address, stored bytes.
constexpr BYTE kPictureFile = 1, kPictureAddress = 2, kPictureStored = 3;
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

std::vector<XPtr<XChFieldVal>> ValuesOf(XIterator* values) {
  std::vector<XPtr<XChFieldVal>> all;
  for (XPtr<vlx::XObj> next; values && values->GetNext(&next);)
    if (auto* value = dynamic_cast<XChFieldVal*>(next.get())) all.emplace_back(value);
  return all;
}

// The values into the same fields of the targets, converted to each field's type; false when the
// user cancels or a person cannot be created.
bool CopyFieldValues(const std::vector<XChPosition*>& targets, const std::vector<XPtr<XChFieldVal>>& values,
                     CFieldAssigner& assigner, CZTModel* model) {
  bool replaceAll = true, asked = false;
  for (const XPtr<XChFieldVal>& from : values) {
    const long targetId = assigner.SrcToDst(from->GetId());
    XChFieldDef* definition = targetId < 0 ? nullptr : assigner.GetDstFld(targetId);
    XVariant value;
    auto* data = dynamic_cast<XObject*>(from.get());
    if (!definition || definition->GetKind() == efoComputed || IsFieldValEmpty(from.get()) || !data ||
        !data->GetValue(&value))
      continue;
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
      // A value the field's type cannot take is left out: the field keeps what it has.
      const XVariant converted = ConvertForField(value, from.get(), to.get());
      if (!IsEmptyConversion(converted) && !IsReadFieldValEmpty(to.get(), converted))
        model->ChangeContents(converted, to.get(), 6, 0);
    }
  }
  return true;
}

XPtr<XChScenario> ScenarioOf(XChSubChart* subChart) {
  XPtr<XChScenario> scenario;
  if (subChart) subChart->GetScenario(&scenario);
  return scenario;
}

XVariant ValueOf(XChFieldVal* value) {
  XVariant read;
  if (auto* data = dynamic_cast<XObject*>(value)) data->GetValue(&read);
  return read;
}

// The picture's image as stored bytes; empty without an image.
std::vector<BYTE> PictureBytes(vlxpu::IPUPicture* picture) {
  IZtImage* image = picture->GetImage();
  EImgType type = image ? image->getImgType() : IMG_UNKNOWN;
  if (!image) return {};
  IStream* stream = CMemoryStream::Create();
  std::vector<BYTE> bytes = image->saveToStream(stream, type) ? CopyUtils::StreamBytes(stream) : std::vector<BYTE>();
  stream->Release();
  return bytes;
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
  if (!assigner.Assign(this, nullptr, 0, false, false) || !CopyPositionValues(targets, from.get(), assigner)) {
    step.Rollback();
    return false;
  }
  return true;
}

bool CZentaraView::CopyPositionValues(const std::vector<XChPosition*>& targets, XChPosition* source,
                                      CFieldAssigner& assigner) {
  std::vector<XPtr<XChFieldVal>> values;
  XPtr<XIterator> fields;
  source->EnumFields(&fields);
  for (XPtr<vlx::XObj> next; fields && fields->GetNext(&next);) {
    auto* field = dynamic_cast<XChField*>(next.get());
    XPtr<XChFieldVal> value;
    if (field && field->GetFieldVal(&value) && value) values.push_back(value);
  }
  return GetModel() && CopyFieldValues(targets, values, assigner, GetModel());
}

bool CZentaraView::CopyPersonValues(const std::vector<XChPosition*>& targets, XIterator* values, CFieldAssigner& assigner) {
  return GetModel() && CopyFieldValues(targets, ValuesOf(values), assigner, GetModel());
}

bool CZentaraView::ValuesEqual(vlx::XObj* one, vlx::XObj* two) {
  if (one == two) return true;
  auto* first = dynamic_cast<vlxpu::IPUPicture*>(one);
  auto* second = dynamic_cast<vlxpu::IPUPicture*>(two);
  if (!first || !second || first->GetKind() != second->GetKind() || first->GetKind() < kPictureFile) return false;
  auto* firstNamed = dynamic_cast<XObject*>(one);
  auto* secondNamed = dynamic_cast<XObject*>(two);
  switch (first->GetKind()) {
    case kPictureFile: return firstNamed && secondNamed && firstNamed->GetName().CompareNoCase(secondNamed->GetName()) == 0;
    case kPictureAddress: return firstNamed && secondNamed && firstNamed->GetName() == secondNamed->GetName();
    case kPictureStored: {
      const std::vector<BYTE> bytes = PictureBytes(first);
      return !bytes.empty() && bytes == PictureBytes(second);
    }
    default: return false;
  }
}

bool CZentaraView::PersonsHaveEqualData(XChPerson* one, XChPerson* two) {
  if (!one || !two) return false;
  if (one == two) return true;
  auto* oneData = dynamic_cast<XObject*>(one);
  auto* twoData = dynamic_cast<XObject*>(two);
  if (!oneData || !twoData) return false;
  CFieldAssigner assigner(oneData->GetProject(), twoData->GetProject(), kPersonMode);
  assigner.Assign(nullptr, nullptr, 0, false, true);
  XPtr<XIterator> values;
  two->EnumFieldVals(&values);
  for (const XPtr<XChFieldVal>& theirs : ValuesOf(values.get())) {
    // Every value of the second person needs a field of the first's to compare with.
    const long id = assigner.SrcToDst(theirs->GetId());
    XPtr<XChFieldVal> mine;
    if (id < 0 || !one->GetFieldVal(LONG(id), &mine) || !mine) return false;
    // Two empty values are equal, whatever empty object each project gives them.
    if (IsFieldValEmpty(theirs.get()) && IsFieldValEmpty(mine.get())) continue;
    const XVariant theirValue = ValueOf(theirs.get()), myValue = ValueOf(mine.get());
    const bool objects = theirValue.GetObject() || myValue.GetObject();
    if (objects ? !ValuesEqual(theirValue.GetObject(), myValue.GetObject())
                : GetFieldValText(theirs.get()) != GetFieldValText(mine.get()))
      return false;
  }
  return true;
}

XPtr<XChPerson> CZentaraView::FindPersonById(LONG id) {
  const XPtr<XChScenario> scenario = ScenarioOf(GetXSubChart());
  XPtr<XChPerson> person;
  if (!scenario || !scenario->GetPerson(id, &person)) person.Release();
  return person;
}

XPtr<XChPerson> CZentaraView::FindPersonByName(const CString& name, XChPerson* twin) {
  const XPtr<XChScenario> scenario = ScenarioOf(GetXSubChart());
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next);) {
    auto* person = dynamic_cast<XChPerson*>(next.get());
    auto* named = dynamic_cast<XObject*>(next.get());
    if (person && named && named->GetName() == name && PersonsHaveEqualData(person, twin)) return XPtr<XChPerson>(person);
  }
  return {};
}

XPtr<XChPerson> CZentaraView::FindMatchingPerson(XChPerson* person) {
  const XPtr<XChScenario> scenario = ScenarioOf(GetXSubChart());
  XPtr<XChScenario> own;
  auto* named = dynamic_cast<XObject*>(person);
  if (!scenario || !person || !named) return {};
  person->GetScenario(&own);
  if (own.get() == scenario.get()) return XPtr<XChPerson>(person);
  XPtr<XChPerson> found = FindPersonById(person->GetId());
  if (found && PersonsHaveEqualData(found.get(), person)) return found;
  return FindPersonByName(named->GetName(), person);
}

bool CZentaraView::PastePersonOnBox(CZTBox* box, XChPerson* person) {
  CZTModel* model = GetModel();
  XChPosition* position = box && box->IsSelectable() ? box->GetXPosition() : nullptr;
  auto* source = dynamic_cast<XObject*>(person);
  if (!model || !model->GetProject() || !position || !source) return false;
  if (const XPtr<XChPerson> matching = FindMatchingPerson(person)) {
    XPtr<XChOffice> office;
    XVariant assigned;
    assigned.SetObject(static_cast<vlx::XObj*>(matching.get()));
    return position->GetOffice(&office) && office && model->ChangeContents(assigned, office.get(), 6, 0);
  }
  CZTViewUpdator update(this);
  CZTTransaction step(model, ViewString(IDS_STEP_PASTE_PERSON));
  CFieldAssigner assigner(model->GetProject(), source->GetProject(), kPersonMode);
  XPtr<XIterator> values;
  person->EnumFieldVals(&values);
  if (!assigner.Assign(this, nullptr, 0, false, false) || !CopyPersonValues({position}, values.get(), assigner)) {
    step.Rollback();
    return false;
  }
  return true;
}

bool CZentaraView::DropSinglePersonDoc(CZTBox* box, XProject* source) {
  constexpr int kPersonsTool = 1, kFieldsTool = 2;
  XPtr<XChSubChart> top;
  if (!GetZTChart() || !box || !box->IsSelectable() || !source || !source->GetFirstSubChart(&top) || !top) return false;
  const XPtr<XChScenario> scenario = ScenarioOf(top.get());
  XPtr<XIterator> persons;
  if (scenario) scenario->EnumPersons(&persons);
  std::vector<XPtr<XChPerson>> all;
  for (XPtr<vlx::XObj> next; persons && persons->GetNext(&next) && all.size() < 2;)
    if (auto* person = dynamic_cast<XChPerson*>(next.get())) all.emplace_back(person);
  // Held: the paste may build the chart anew.
  const XPtr<XChPosition> position(box->GetXPosition());
  if (all.size() != 1 || !PastePersonOnBox(box, all.front().get())) return false;
  const int tool = GetToolKind();
  CZTElement* shown = GetZTChart() ? GetZTChart()->Find(static_cast<vlx::XObj*>(position.get()), true) : nullptr;
  if ((tool == kPersonsTool || tool == kFieldsTool) && shown) SetActiveElement(shown, true, true, true);
  return true;
}
