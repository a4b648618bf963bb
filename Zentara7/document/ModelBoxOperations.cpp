// New boxes and their formats, current profiles and directories, names, order, box sizes,
// field values of persons, pictures of fields and free pictures, and chart offsets.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "VLZtxx/ChartUtils.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CL6ItemStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "ImgKit/CXImgConverter.h"
#include "ImgKit/IZtImage.h"
#include "ZTChart/elements/content/CComparer.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/free/CZTFreeObj.h"
#include "ZTViewCtrl/CommonFunctions.h"
#include "ZTViewCtrl/ZTFileDialog.h"
#include "ZTViewCtrl/XChartApp.h"
#include "Widgetry/ImagePreview.h"
#include "document/FieldValueConversion.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/SortComparers.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/Currency.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"
#include "vlx/IPUPicture.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XAction.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kCoManager = 2, kAssistant = 3, kOrdinary = 4, kCoManagerGroup = 1;
constexpr double kMoneyLimit = 922337203685477.6;
constexpr DWORD kLinkFollowsText = 0x08;
constexpr LONG kPictureFile = 1, kPictureAddress = 2;
constexpr DWORD kPictureDialogKind = ZTFD_PICTURES | ZTFD_PREVIEW, kPictureDialogExtra = 0x4;
// The dialog's help topics: a box field's picture, a free picture's.
constexpr DWORD kFieldPictureTopic = 102, kFreePictureTopic = 63;

CZTModel::PictureDialog g_pictureDialog = nullptr;

// The path or address of the holder's picture; empty when it has none.
CString PicturePath(vlx::XObj* holder) {
  const XPtr<vlxpu::IPUPicture> picture = CZTModel::HeldPicture(holder);
  IZtImage* image = picture ? picture->GetImage() : nullptr;
  return image ? image->getPath() : CString();
}

// The file's bytes; none when it cannot be read whole or is larger than a picture may be.
std::vector<BYTE> FileBytes(const CString& path) {
  std::error_code error;
  const std::string name = ToUtf8(path.str());
  const auto size = std::filesystem::file_size(name, error);
  if (error || size == 0 || size > std::uintmax_t(std::numeric_limits<int32_t>::max() / 2)) return {};
  std::ifstream file(name, std::ios::binary);
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) return {};
  return bytes;
}

bool IsBox(XChPosition* position) {
  const LONG kind = position ? position->GetKind() : -1;
  return kind >= kCoManager && kind <= kOrdinary;
}

// The relation code of the engine's insert for a placement of a new box; -1 for others.
LONG RelationOf(int placement) {
  switch (placement) {
    case 13: return 4;
    case 14: return 3;
    case 15: return 2;
    case 16: return 1;
    case 17: return 0;
    default: return -1;
  }
}

XPtr<XChPosition> ParentOf(XChPosition* box) {
  XPtr<XChPosition> parent;
  if (box->GetParent(&parent) == -1) parent.Release();
  return parent;
}

// The first member of the parent, other than the box, that the test accepts.
template <class Test>
XPtr<XChPosition> FirstMember(XChPosition* parent, XChPosition* box, Test accept) {
  XPtr<XIterator> members;
  if (parent) parent->EnumChildren(&members);
  for (XPtr<vlx::XObj> item; members && members->GetNext(&item);) {
    XPtr<XChPosition> member(item.get());
    if (member && member.get() != box && accept(member.get())) return member;
  }
  return {};
}

bool IsEmptyText(const XVariant& value) { return value.IsEmpty() || (value.Tag() == XVariant::kText && *value.GetText() == 0); }

bool LinkIsEmpty(XChFieldVal* value) {
  CFieldValStyle style;
  return !value->GetFieldValStyle(style) || IsEmptyText(style.value);
}

bool FollowsText(XChFieldVal* value) {
  XPtr<XChFieldDef> definition;
  if (!value->GetFieldDef(&definition) || !definition) return false;
  const XPtr<XProperty> read = ReadProperty(definition.get(), XP_FIELD_DEF);
  return read && (dynamic_cast<CFieldDefStyle*>(read.get())->flags & kLinkFollowsText) != 0;
}

XPtr<XProperty> LinkProperty(const WCHAR* link) {
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  style.value.SetString(link);
  return MakeProperty(XP_FIELD_VAL, style);
}

}  // namespace

XVariant ConvertForField(const XVariant& source, XChFieldVal* from, XChFieldVal* to) {
  const DWORD tag = static_cast<DWORD>(to->GetValueTag());
  if (source.IsEmpty() || source.Tag() == tag) return source;
  XVariant value;
  switch (to->GetType()) {
    case eftMoney:
      if (source.Tag() == XVariant::kNumber) {
        CY amount = kEmptyMoney;
        if (std::fabs(source.GetDouble()) > kMoneyLimit || !CurrencyFromDouble(source.GetDouble(), amount)) amount = kEmptyMoney;
        value.SetMoney(amount);
      }
      break;
    case eftAmount:
      if (source.Tag() == XVariant::kMoney)
        value.SetDouble(source.GetMoney() == kEmptyMoney ? kEmptyAmount : CurrencyToDouble(source.GetMoney()));
      break;
    case eftPicture:
    case eftDate: break;
    default: value.SetString(GetFieldValText(from)); break;
  }
  if (value.Tag() != tag) value.Reset();
  return value;
}

bool CZTModel::CreateNewBox(int placement, XChPosition* source, XChPosition** out, bool parentFallback) {
  if (out) *out = nullptr;
  if (!IsBox(source)) return false;
  CZTTransaction step(this, ModelString(IDS_CREATE_NEW_BOX));
  XPtr<XChPosition> made;
  const LONG relation = RelationOf(placement);
  if (relation < 0 || !source->Insert(relation, &made) || !made) {
    step.Rollback();
    return false;
  }
  switch (placement) {
    case 13:
      if (source->GetKind() != kCoManager) CopyFormatToManager(made.get(), source);
      break;
    case 14:
      if (auto peer = FirstMember(ParentOf(made.get()).get(), made.get(), [](XChPosition* p) { return p->GetKind() == kAssistant; }))
        CopyPositionFormat(made.get(), peer.get());
      break;
    case 15: {
      XPtr<XChPosition> peer;
      if (made->GetKind() == kCoManager)
        peer = FirstMember(ParentOf(made.get()).get(), made.get(), [](XChPosition* p) { return p->GetKind() != kCoManagerGroup; });
      if (peer) CopyPositionFormat(made.get(), peer.get());
      else CopyFormatFromSibling(made.get(), parentFallback);
      break;
    }
    default: CopyPositionFormat(made.get(), source); break;
  }
  XObjCopyRef(made.get(), out);
  return true;
}

bool CZTModel::CopyPositionFormat(XChPosition* destination, XChPosition* source) {
  // Only boxes of records carry a format of their own: no root, no grouping node.
  XPtr<XChRecord> to, from;
  if (!destination || !source || !m_project || !destination->GetRecord(&to) || !source->GetRecord(&from)) return false;
  CZTTransaction step(this, ModelString(IDS_CHANGE_PROPERTIES));
  vlxutils::CopyPositionProperties(destination, source, nullptr, nullptr);
  return true;
}

bool CZTModel::CopyFormatFromSibling(XChPosition* box, bool parentFallback) {
  if (!box) return false;
  XPtr<XChPosition> parent = ParentOf(box);
  if (!parent || parent->GetChildCount(nullptr) < 2) return parentFallback && parent && CopyPositionFormat(box, parent.get());
  XPtr<XChPosition> before, after;
  bool passed = false;
  const LONG count = parent->GetChildCount(nullptr);
  for (LONG i = 0; i < count && !after; ++i) {
    XPtr<XChPosition> child;
    if (parent->GetChild(i, &child) != kOrdinary || !child) continue;
    if (child.get() == box) passed = true;
    else if (passed) after = child;
    else before = child;
  }
  XChPosition* sibling = before ? before.get() : after.get();
  return sibling && CopyPositionFormat(box, sibling);
}

bool CZTModel::CopyFormatToManager(XChPosition* manager, XChPosition* source) {
  if (!manager || !source) return false;
  XPtr<XChPosition> parent = ParentOf(manager);
  if (!parent) return false;
  if (parent->GetChildCount(nullptr) < 2 && source->GetKind() != kCoManager) return false;
  return CopyPositionFormat(manager, source);
}

bool CZTModel::SetCurrentProfile(vlx::XObj* chart, vlx::XObj* profile) {
  return chart && profile && RunStep(IDS_SET_CURRENT_PROFILE, CZTCommand(XCommand(kLinkCode, profile, chart), 0, 6));
}

bool CZTModel::SetCurrentDirectory(vlx::XObj* chart, vlx::XObj* directory) {
  return chart && directory &&
         RunStep(IDS_SET_CURRENT_DIRECTORY, CZTCommand(XCommand(kLinkCode, directory, chart), 0, 6));
}

bool CZTModel::RenameSubChart(const WCHAR* name, XChSubChart* subChart) {
  if (!name || !*name || !subChart) return false;
  CString text(name);
  text.Replace(u"\r\n", u"  ");
  text.Replace(u"\r", u"  ");
  text.Replace(u"\n", u"  ");
  return RunStep(IDS_RENAME_SUBCHART, CZTCommand(XCommand(text.GetString(), subChart), 0, 0));
}

bool CZTModel::ChangeOrder(vlx::XObj* object, bool before, vlx::XObj* reference) {
  if (!object) return false;
  const LONG code = before ? kMoveBeforeCode : kMoveAfterCode;
  return RunStep(IDS_CHANGE_ORDER, CZTCommand(XCommand(code, reference, object), 0, 3));
}

bool CZTModel::ChangeBoxSize(XChPosition* box, const double size[2]) {
  if (!box || !size) return false;
  CPosLayout layout(CPosLayout::M_AUTO_WIDTH | CPosLayout::M_AUTO_HEIGHT | CPosLayout::M_MIN_SIZE);
  layout.minSize = {size[0], size[1]};
  XPtr<XProperty> property = MakeProperty(XP_POS_LAYOUT, layout);
  CXPropList list(property.get());
  CZTTransaction step(this, ModelString(IDS_CHANGE_BOX_SIZE));
  return ChangeProperties(static_cast<vlx::XObj*>(box), &list, 2, 0);
}

bool CZTModel::ChangePerson(XChPerson* person, LONG fieldId, const XVariant* value) {
  XPtr<XChFieldVal> field;
  if (!person || !value || !person->GetFieldVal(fieldId, &field) || !field) return false;
  const bool linkFollows = FollowsText(field.get()) && GetFieldValText(field.get()).IsEmpty() && LinkIsEmpty(field.get());
  CZTTransaction step(this, ModelString(IDS_CHANGE_PERSON));
  bool changed = ChangeContents(*value, field.get(), 6, 0);
  if (changed && linkFollows && value->Tag() == XVariant::kText)
    changed = DoCommandOnObject(field.get(), LinkProperty(value->GetText()).get(), 0, 0);
  return changed;
}

bool CZTModel::SetPersonFieldValues(XChPerson* person, const CXFieldValVector* values) {
  if (!person) return false;
  if (!values) return true;
  CZTTransaction step(this, ModelString(IDS_CHANGE_PERSON), 0, false);
  bool changed = true;
  for (int i = 0; i < values->getCount(); ++i) {
    const CXFieldVal& entry = *values->getAt(i);
    const int changes = entry.getDirty() & (CXFieldVal::kValueSet | CXFieldVal::kLinkSet);
    XPtr<XChFieldVal> field;
    if (changes == 0 || !entry.getFieldDef() || !person->GetFieldVal(entry.getFieldDef()->GetId(), &field) || !field)
      continue;
    step.Begin(ModelString(IDS_CHANGE_PERSON), 0, 1);
    if (changes & CXFieldVal::kValueSet) changed = ChangeContents(entry.getValue(), field.get(), 6, 0) && changed;
    if (changes & CXFieldVal::kLinkSet)
      changed = DoCommandOnObject(field.get(), LinkProperty(entry.getLink()).get(), 0, 0) && changed;
  }
  return changed;
}

bool CZTModel::CopyPersonFieldValues(XChPerson* destination, XChPerson* source, IXFieldAssigner* assigner) {
  if (!destination || !source || !assigner) return false;
  XPtr<XIterator> values;
  source->EnumFieldVals(&values);
  for (XPtr<vlx::XObj> item; values && values->GetNext(&item);) {
    XPtr<XChFieldVal> from(item.get());
    XPtr<XChFieldVal> to;
    if (!from || !destination->GetFieldVal(assigner->AssignField(from->GetId()), &to) || !to) continue;
    XVariant value;
    if (auto* data = dynamic_cast<XObject*>(from.get())) data->GetValue(&value);
    // A value the field's type cannot take is left out: the field keeps what it has.
    const XVariant converted = ConvertForField(value, from.get(), to.get());
    if (converted.IsEmpty() && !value.IsEmpty()) continue;
    if (!ChangeContents(converted, to.get(), 6, 0)) return false;
  }
  return true;
}

bool CZTModel::ChangeChartOffset(vlx::XObj* subChart, double x, double y, bool xFlag, bool yFlag, LONG beginHint) {
  if (!subChart) return false;
  XPtr<XProperty> property = ReadProperty(subChart, XP_SUBCHART);
  if (!property) return false;
  auto* style = dynamic_cast<CSubChartStyle*>(property.get());
  style->chartOffset = {std::max(x, 0.0), std::max(y, 0.0)};
  LONG members = CSubChartStyle::M_CHART_OFFSET;
  if (xFlag) {
    members |= CSubChartStyle::M_CENTER_HORIZONTALLY;
    style->pageFlags &= ~DWORD(CSubChartStyle::F_CENTER_HORIZONTALLY);
  }
  if (yFlag) {
    members |= CSubChartStyle::M_CENTER_VERTICALLY;
    style->pageFlags &= ~DWORD(CSubChartStyle::F_CENTER_VERTICALLY);
  }
  property->SetMembers(members);
  CZTTransaction step(this, ModelString(IDS_CHANGE_CHART_OFFSET));
  return DoCommandOnObject(subChart, property.get(), 2, beginHint);
}

bool CZTModel::SortBoxes(XIterator* boxes, const CSortInfo* sortInfo) {
  if (!boxes || !sortInfo) return false;
  XPtr<XSortBoxCompare> comparer(new XSortBoxCompare(sortInfo));
  return DoCommand(CZTCommand(XCommand(kSortCode, comparer.get(), boxes), 0, 2)) == 0;
}

bool CZTModel::MarkL6Item(vlxl6::ILSBoxLayout* layout, LONG fieldDefId) {
  if (!m_project || !layout || fieldDefId < 0) return false;
  CCellWalk walk(layout);
  for (vlxl6::ILSItem* item = walk.Next(); item; item = walk.Next()) {
    XPtr<XChFieldDef> field;
    if (item->GetItemType() != 0 || item->GetFieldDef(&field) < 0 || !field || field->GetId() != fieldDefId) continue;
    CL6ItemStyle shown(CL6ItemStyle::M_LABEL_SHOWN);
    XPtr<XProperty> current = ReadProperty(item, XP_L6_ITEM);
    shown.itemFlags = (current ? dynamic_cast<CL6ItemStyle*>(current.get())->itemFlags : 0) | CL6ItemStyle::F_LABEL_SHOWN;
    m_project->BeginUpdate(0, 0, false);
    m_project->ExecuteCommand(XCommand(MakeProperty(XP_L6_ITEM, shown).get(), item));
    m_project->EndUpdate(0, false);
    return true;
  }
  return false;
}

void CZTModel::SetPictureDialog(PictureDialog dialog) { g_pictureDialog = dialog; }

bool CZTModel::IsPictureDrawing(vlx::XObj* object) {
  constexpr int32_t kPictureDrawing = 6;
  auto* drawing = dynamic_cast<XChDrawing*>(object);
  CDrawingStyle style(CDrawingStyle::M_DRAWING_TYPE);
  return drawing && drawing->GetDrawingStyle(style) && style.drawingType == kPictureDrawing;
}

XPtr<vlxpu::IPUPicture> CZTModel::HeldPicture(vlx::XObj* holder) {
  XPtr<vlxpu::IPUPicture> picture;
  if (auto* drawing = dynamic_cast<XChDrawing*>(holder)) {
    drawing->GetPicture(&picture);
    return picture;
  }
  XVariant value;
  if (auto* data = dynamic_cast<XObject*>(holder); data && data->GetValue(&value))
    picture = XPtr<vlxpu::IPUPicture>(dynamic_cast<vlxpu::IPUPicture*>(GetVariantObject(value)));
  return picture;
}

bool CZTModel::SelectPicture(CPictureRequest* request, CWnd* parent) {
  CWnd* main = AfxGetMainWnd();
  if (!request || !main || !m_project) return false;
  WCHAR file[260] = {};
  // A new picture's dialog starts without a file.
  const CString current = request->holder ? PicturePath(request->holder.get()) : CString();
  current.str().copy(file, std::size(file) - 1);
  const CString title = ModelString(IDS_SELECT_PICTURE), filter = ModelString(IDS_PICTURE_FILTER);
  tagXOFN dialog{};
  dialog.hwndOwner = parent ? parent : main;
  dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  dialog.nKind = kPictureDialogKind | ((request->options & 0x1) ? kPictureDialogExtra : 0);
  dialog.lpstrTitle = title.GetString();
  dialog.lpstrFilter = filter.GetString();
  dialog.lpstrFile = file;
  dialog.nMaxFile = std::size(file);
  dialog.nHelpID = request->target == CPictureRequest::kFieldTarget ? kFieldPictureTopic : kFreePictureTopic;
  CImagePreview preview(AfxGetChartApp());
  dialog.pPreview = &preview;
  if (!(g_pictureDialog ? g_pictureDialog : CommonGetOpenFileName)(&dialog)) return false;
  // "Open as Link" keeps the file or the address; "Open" stores the picture in the project.
  const CString chosen(file);
  if (dialog.nSaveType == 1 && chosen.IsEmpty()) {
    request->removed = true;
    return true;
  }
  XPtr<vlxpu::IPUPicture> picture;
  if (dialog.nSaveType == 1) {
    m_project->CreatePictureFromFile(&picture, chosen, dialog.nFileType == 1 ? kPictureAddress : kPictureFile);
  } else {
    const std::vector<BYTE> bytes = FileBytes(chosen);
    const EImgType format = CXImgConverter::getImgType(chosen);
    if (!bytes.empty() && format != IMG_UNKNOWN)
      m_project->CreatePictureFromData(&picture, format, DWORD(bytes.size()), bytes.data(), 0);
  }
  request->picture = picture;
  request->unreadable = !picture;
  return picture != nullptr;
}

bool CZTModel::ReplacePicture(vlx::XObj* holder, vlxpu::IPUPicture* picture) {
  if (!holder) return false;
  CZTTransaction step(this, ModelString(IDS_CHANGE_PICTURE));
  XVariant value;
  if (picture) value.SetObject(static_cast<vlx::XObj*>(picture));
  return ChangeContents(value, holder, 6, 0);
}

bool CZTModel::ChangePicture(CZTElement* element, CWnd* parent) {
  CPictureRequest request;
  XPtr<XChFieldVal> fieldValue;
  if (auto* field = dynamic_cast<CZTField*>(element); field && field->GetXField()) {
    if (!field->GetXField()->GetFieldVal(&fieldValue) || !fieldValue) return false;
    request.holder = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(fieldValue.get()));
  } else if (auto* box = dynamic_cast<CZTFreeObjBox*>(element); box && CZTModel::IsPictureDrawing(box->GetXObj())) {
    request.holder = XPtr<vlx::XObj>(box->GetXObj());
    request.target = CPictureRequest::kFreePictureTarget;
  } else {
    return false;
  }
  request.placement = ReadProperty(request.holder.get(), XP_PICTURE);
  if (!SelectPicture(&request, parent)) return false;
  CZTTransaction step(this, ModelString(IDS_CHANGE_PICTURE));
  bool changed = ReplacePicture(request.holder.get(), request.removed ? nullptr : request.picture.get());
  if (request.removed) return changed;
  if (changed && request.placement) changed = ChangeProperties(request.holder.get(), request.placement.get(), 6, 0);
  // A link field links to the picture's file or address, or names a stored picture.
  if (changed && fieldValue && FollowsText(fieldValue.get())) {
    CString link = PicturePath(request.holder.get());
    if (link.IsEmpty()) {
      auto* named = dynamic_cast<XObject*>(request.picture.get());
      link = named ? named->GetName() : CString();
    }
    changed = DoCommandOnObject(request.holder.get(), LinkProperty(link.IsEmpty() ? u"--invalid name--" : link.GetString()).get(), 0, 0);
  }
  return changed;
}
