#include <set>
#include <string>

#include "ImgKit/IZtImage.h"
#include "ImgKit/IZtImgMgr.h"
#include "VLZtxx/NameFormat.h"
#include "ZTViewCtrl/FindHolder.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XData.h"
#include "wizard/photos/CPhotoList.h"
#include "wizard/photos/CPhotoMgr.h"
#include "wizard/photos/Listed.h"
#include "wizard/photos/ShownEntries.h"
#include "wizard/photos/CPictureAssignment.h"

namespace PhotoManager {

namespace {

enum ENameTemplate { eLast = 0, eFirst = 1, eFLast = 2, eFirstL = 3, eFirstLast = 4 };

XPtr<XChField> FieldOf(XChPosition* box, LONG id) {
  XPtr<XChField> field;
  if (!box || !box->GetField(id, &field)) return nullptr;
  return field;
}

XPtr<XChFieldVal> ValueOf(XChField* field) {
  XPtr<XChFieldVal> value;
  if (!field || !field->GetFieldVal(&value)) return nullptr;
  return value;
}

// A name that would leave the folder or the address it is put behind.
bool LeavesTheBase(const CString& text) {
  return text.Find(u'/') >= 0 || text.Find(u'\\') >= 0 || text == u"." || text == u"..";
}

CString PercentEncoded(const CString& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  CString out;
  for (unsigned char c : ToUtf8(name.str())) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += WCHAR(c);
    } else {
      out += u'%';
      out += WCHAR(kHex[c >> 4]);
      out += WCHAR(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace

CPhotoMgr::CPhotoImage CPhotoMgr::GetPhotoImage(const CString& location, EPHGTargetType target, EPHGStoreType store) {
  CPhotoImage result;
  result.link = store == ePHGLink;
  if (!m_imgMgr) return result;
  if (target == ePHGFtp || target == ePHGHttp) {
    result.image = m_imgMgr->getURLImage(location.GetString(), true);
    if (result.image && !result.link) result.image->startDownload();
  } else {
    result.image = m_imgMgr->getLocalImage(location.GetString(), true);
  }
  return result;
}

void CPhotoMgr::ApplyNameTemplate(CString& name, int nameTemplate) {
  if (name.IsEmpty()) return;
  CString first, middle, last, suffix;
  formatname::DecodeZtxName(name, first, middle, last, suffix);
  switch (nameTemplate) {
    case eFirst:
      name = first;
      break;
    case eFLast:
      name = first.IsEmpty() ? last : first.Left(1) + last;
      break;
    case eFirstL:
      name = first + last.Left(1);
      break;
    case eFirstLast:
      name = first + last;
      break;
    default:
      name = last;
  }
}

CString CPhotoMgr::ComposeLocation(const CPhotoGenInfo7& rule, const CString& text) {
  if (text.IsEmpty() || LeavesTheBase(text)) return CString();
  const CString name = text + PhotoFileExtension(rule.fileType);
  const bool remote = rule.targetType == ePHGFtp || rule.targetType == ePHGHttp;
  return rule.location + (remote ? PercentEncoded(name) : name);
}

CString CPhotoMgr::GenerationText(const CPhotoGenInfo7& rule, XChFieldDef* generation, XChField* field) const {
  if (!generation || !field) return CString();
  if (generation->GetType() != eftName) return FindFieldText(field, nullptr);
  XPtr<XChFieldVal> value = ValueOf(field);
  auto* stored = dynamic_cast<XObject*>(value.get());
  XVariant name;
  if (!stored || !stored->GetValue(&name) || name.Tag() != XVariant::kText) return CString();
  CString text(name.GetText());
  ApplyNameTemplate(text, rule.nameTemplate);
  return text;
}

void CPhotoMgr::EnumRecord(XChRecord* record, CPhotoGenInfo7* rule, unsigned depth) {
  XPtr<XChFieldDef> generation;
  if (!record || !rule || !m_project || !m_project->GetFieldDef(rule->generationFieldId, &generation) || !generation)
    return;
  for (const auto& [entry, box] : ShownEntries(record, m_chart.get())) {
    XPtr<XChField> photo = FieldOf(box.get(), rule->photoFieldId);
    XPtr<XChField> named = FieldOf(box.get(), rule->generationFieldId);
    const CString location = photo && named ? ComposeLocation(*rule, GenerationText(*rule, generation.get(), named.get())) : CString();
    if (!location.IsEmpty())
      m_images[photo.get()] = GetPhotoImage(location, EPHGTargetType(rule->targetType), EPHGStoreType(rule->storeType));
  }
  if (m_level != 0 && depth >= m_level) return;
  XPtr<XIterator> children;
  record->EnumDown(&children);
  for (const XPtr<XChRecord>& child : Listed<XChRecord>(children.get())) EnumRecord(child.get(), rule, depth + 1);
}

void CPhotoMgr::FillPhotoField(LONG photoFieldId, CPhotoGenInfo7* rule) {
  CPhotoList* list = m_photoList;
  if (!list || !rule || !m_project) return;
  const int photoColumn = list->GetFieldColumn(photoFieldId), nameColumn = list->GetFieldColumn(rule->generationFieldId);
  XPtr<XChFieldDef> generation;
  if (photoColumn < 0 || nameColumn < 0 || !m_project->GetFieldDef(rule->generationFieldId, &generation) || !generation)
    return;
  const bool byName = generation->GetType() == eftName;
  const bool remote = rule->targetType == ePHGFtp || rule->targetType == ePHGHttp;
  for (HTREEITEM row : list->Rows()) {
    XPtr<XChPosition> box = list->GetBox(row);
    XPtr<XChField> photo = FieldOf(box.get(), photoFieldId);
    CString text = byName ? GenerationText(*rule, generation.get(), FieldOf(box.get(), rule->generationFieldId).get())
                          : list->GetItemText(row, nameColumn);
    const CString location = ComposeLocation(*rule, text);
    // A box that does not show the photo field still shows the name its picture would have.
    list->SetItemText(row, photoColumn, location.IsEmpty() ? u"" : (text + PhotoFileExtension(rule->fileType)).GetString());
    if (!photo) continue;
    if (location.IsEmpty()) {
      m_images[photo.get()] = CPhotoImage();
      continue;
    }
    CPhotoImage found = GetPhotoImage(location, EPHGTargetType(rule->targetType), EPHGStoreType(rule->storeType));
    // Linked URL pictures are fetched too, so that the page can show their state and preview.
    if (remote && found.image) found.image->startDownload();
    m_images[photo.get()] = found;
  }
  list->ReselectRow();
}

void CPhotoMgr::ReleaseUnusedImages() {
  if (!m_photoList) return;
  std::set<XChField*> listed;
  for (HTREEITEM row : m_photoList->Rows()) {
    XPtr<XChPosition> box = m_photoList->GetBox(row);
    for (const auto& [id, rule] : m_rules)
      if (XPtr<XChField> field = FieldOf(box.get(), id)) listed.insert(field.get());
  }
  for (auto& [field, image] : m_images)
    if (image.image && !listed.count(field)) image = CPhotoImage();
}

void CPhotoMgr::CancelDownloadingUrlImages() {
  for (const auto& [field, image] : m_images)
    if (image.image && image.link) image.image->cancelDownload();
}

void CPhotoMgr::UpdateGeneration() {
  if (m_photoList) {
    for (const auto& [id, rule] : m_rules) FillPhotoField(id, rule.get());
    return;
  }
  XPtr<XChHierarchy> hierarchy;
  if (m_chart) m_chart->GetHierarchy(&hierarchy);
  if (!hierarchy) return;
  XPtr<XIterator> tops;
  hierarchy->EnumDown(&tops);
  const std::vector<XPtr<XChRecord>> records = Listed<XChRecord>(tops.get());
  for (const auto& [id, rule] : m_rules)
    for (const XPtr<XChRecord>& record : records) EnumRecord(record.get(), rule.get(), 1);
}

bool CPhotoMgr::DoPhotoGeneration() {
  for (const auto& [field, image] : m_images) {
    if (!field || !image.image) continue;
    WritePicture(field, image);
  }
  return true;
}

void CPhotoMgr::WritePicture(XChField* field, const CPhotoImage& image) {
  XPtr<XChFieldVal> value = ValueOf(field);
  if (!value) return;
  if (!image.link) {
    image.image->startDownload();
    m_imgMgr->waitForDownload(image.image);
    const int state = image.image->getState();
    if (state != IMG_STATE_READY && state != IMG_STATE_DOWNLOADED) {
      XPtr<vlxpu::IPUPicture> empty;
      if (m_project->GetPictureStore(&empty) && empty) {
        m_project->ExecuteCommand(XCommand(kAssignCode, static_cast<vlx::XObj*>(empty.get()), field));
        ApplyPhotoSize(field);
      }
      return;
    }
  }
  XVariant held;
  auto* stored = dynamic_cast<XObject*>(value.get());
  XPtr<vlxpu::IPUPicture> current;
  if (stored && stored->GetValue(&held) && held.Tag() == XVariant::kObject)
    current = XPtr<vlxpu::IPUPicture>(dynamic_cast<vlxpu::IPUPicture*>(held.GetObject()));
  // A field that never held a picture makes its new one through the project's store.
  if (!current) m_project->GetPictureStore(&current);
  const CPictureAssignment assignment(current.get(), image.image, !image.link);
  if (!assignment.assigned) return;
  m_project->ExecuteCommand(XCommand(kAssignCode, static_cast<vlx::XObj*>(assignment.picture.get()), field));
  ApplyPhotoSize(field);
}

void CPhotoMgr::ApplyPhotoSize(XChField* field) {
  CAutoStdListIterator places;
  XPtr<XChPosition> box;
  XPtr<XChRecord> record;
  if (field->GetBox(&box) && box && box->GetRecord(&record) && record) {
    XPtr<XIterator> boxes;
    record->EnumBoxes(&boxes);
    for (const XPtr<XChPosition>& shown : Listed<XChPosition>(boxes.get()))
      if (XPtr<XChField> same = FieldOf(shown.get(), field->GetId())) places.emplace_back(static_cast<vlx::XObj*>(same.get()));
  }
  if (places.empty()) places.emplace_back(static_cast<vlx::XObj*>(field));
  m_project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(&m_photoSize), &places));
}

}  // namespace PhotoManager

bool DoApplyPhotoManager(XChart* chart) {
  PhotoManager::CPhotoMgr manager(chart);
  if (!manager.LoadInfo()) return false;
  manager.UpdateGeneration();
  return manager.DoPhotoGeneration();
}
