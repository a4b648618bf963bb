#include "wizard/photos/CPhotoMgr.h"

#include <set>

#include "ImgKit/IZtImgMgr.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XIterator.h"
#include "vlx/XVariant.h"
#include "wizard/photos/FtpPhotoFetcher.h"

namespace PhotoManager {

namespace {

constexpr LONG kPhotoInfo = 1252, kOldPhotoInfo = 1202;
// Downloads the manager runs at once.
constexpr int kDownloads = 5;

// The binary value of an entry, or null.
const XVariant* Block(XProject* project, LONG id, LONG index, XVariant& value) {
  return project && project->GetParameterValue(id, index, value) && value.Tag() == XVariant::kBytes ? &value : nullptr;
}

}  // namespace

CPhotoMgr::CPhotoMgr(XChart* chart)
    : m_chart(chart),
      m_project(chart ? XGetProject(static_cast<vlx::XObj*>(chart)) : nullptr),
      m_imgMgr(g_fnCreateImgMgr(nullptr, kDownloads, true)) {
  RegisterFtpPhotoFetcher();
  SetPhotoSize(DefaultPhotoSize());
}

CPhotoMgr::~CPhotoMgr() {
  m_images.clear();
  if (m_imgMgr) m_imgMgr->release();
}

void CPhotoMgr::SetPhotoSize(const CZtImageStyle& size) { static_cast<CZtImageStyle&>(m_photoSize) = size; }

CPhotoGenInfo7* CPhotoMgr::GetGenInfo(LONG photoFieldId) {
  auto& rule = m_rules[photoFieldId];
  if (!rule) rule = std::make_unique<CPhotoGenInfo7>(photoFieldId);
  return rule.get();
}

void CPhotoMgr::GetFieldsIds(std::vector<LONG>& ids) const {
  for (const auto& [id, rule] : m_rules) ids.push_back(id);
}

bool CPhotoMgr::IsGenAvailable() const {
  if (m_rules.empty()) return false;
  for (const auto& [field, image] : m_images)
    if (image.image) return true;
  return false;
}

IZtImage* CPhotoMgr::FindImage(XChField* field) const {
  const auto found = m_images.find(field);
  return found == m_images.end() ? nullptr : found->second.image;
}

void CPhotoMgr::SaveInfo() {
  if (m_rules.empty() || !m_project) return;
  CStoredPhotoInfo info;
  info.level = m_level;
  info.size = m_photoSize;
  info.rules.swap(m_rules);
  const std::vector<BYTE> bytes = WritePhotoInfo(info);
  m_rules.swap(info.rules);
  XVariant value;
  value.SetBytes(DWORD(bytes.size()), bytes.data());
  if (value.Tag() == XVariant::kBytes) m_project->SetParameterValue(kPhotoInfo, 0, value);
  m_project->RemoveParameter(kOldPhotoInfo, 0);
  m_project->RemoveParameter(kOldPhotoInfo, 1);
}

bool CPhotoMgr::LoadInfo() {
  XVariant value;
  CStoredPhotoInfo info;
  info.size = m_photoSize;
  bool read = false;
  if (const XVariant* stored = Block(m_project.get(), kPhotoInfo, 0, value)) {
    read = ReadPhotoInfo(stored->GetBytes(), stored->GetLength(), info);
    // A damaged entry gives no rule at all.
    if (!read) m_rules.clear();
  } else {
    if (const XVariant* size = Block(m_project.get(), kOldPhotoInfo, 1, value))
      ReadOldPhotoSize(size->GetBytes(), size->GetLength(), info.size);
    const XVariant* older = Block(m_project.get(), kOldPhotoInfo, 0, value);
    read = older && ReadOldPhotoInfo(older->GetBytes(), older->GetLength(), info);
  }
  m_level = info.level;
  for (auto& [id, rule] : info.rules) m_rules[id] = std::move(rule);
  SetPhotoSize(info.size);
  return read && DropInvalidRules() && !m_rules.empty();
}

bool CPhotoMgr::DropInvalidRules() {
  if (!m_project) return false;
  std::set<LONG> pictures, others;
  XPtr<XIterator> fields;
  m_project->EnumFieldDefs(&fields);
  XPtr<vlx::XObj> next;
  while (fields && fields->GetNext(&next)) {
    if (auto* definition = dynamic_cast<XChFieldDef*>(next.get()))
      (definition->GetType() == eftPicture ? pictures : others).insert(definition->GetId());
    next = nullptr;
  }
  if (pictures.empty() && others.empty()) return false;
  for (auto rule = m_rules.begin(); rule != m_rules.end();) {
    XPtr<XChFieldDef> generation;
    const LONG by = rule->second->generationFieldId;
    const bool valid = pictures.count(rule->first) && others.count(by) && m_project->GetFieldDef(by, &generation) &&
                       generation && generation->GetType() != eftPicture;
    rule = valid ? std::next(rule) : m_rules.erase(rule);
  }
  return true;
}

}  // namespace PhotoManager

bool GetPhotoManagerGenFields(XChart* chart, std::vector<LONG>& fieldIds) {
  PhotoManager::CPhotoMgr manager(chart);
  if (!manager.LoadInfo()) return false;
  manager.GetFieldsIds(fieldIds);
  return true;
}
