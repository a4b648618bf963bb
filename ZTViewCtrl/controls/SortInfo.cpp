#include "ZTViewCtrl/SortInfo.h"

#include <algorithm>

#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr int kPictureType = 5;

bool Contains(const std::vector<CString>& names, const CString& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

CSortInfo::CSortInfo(XProject* project) : m_project(project) { Init(); }

void CSortInfo::Init() {
  ClearKeys();
  FillNames();
}

void CSortInfo::ClearKeys() {
  for (int i = 0; i < kMaxKeys; ++i) {
    m_keys[i].Empty();
    m_ascending[i] = true;
  }
}

void CSortInfo::FillNames() {
  m_allNames.clear();
  m_sortableNames.clear();
  XPtr<XIterator> fields;
  if (m_project) m_project->EnumFieldDefs(&fields);
  for (XPtr<vlx::XObj> item; fields && fields->GetNext(&item);) {
    XChFieldDef* field = item->QueryFieldDef();
    auto* object = dynamic_cast<XObject*>(item.get());
    if (!field || !object || object->GetName().IsEmpty()) continue;
    m_allNames.push_back(object->GetName());
    if ((static_cast<int>(field->GetSchema()) & 0xFF) != kPictureType) m_sortableNames.push_back(object->GetName());
  }
}

CString CSortInfo::getStrInfo(int i, bool& ascending) const {
  ascending = true;
  if (i < 0 || i >= kMaxKeys) return {};
  ascending = m_ascending[i];
  return m_keys[i];
}

void CSortInfo::setStrInfo(int i, const CString& name, bool ascending) {
  if (i < 0 || i >= kMaxKeys) return;
  m_keys[i] = name;
  m_ascending[i] = ascending;
}

void CSortInfoExt::Update() {
  if (!m_project) return ClearKeys();
  FillNames();
  int kept = 0;
  for (int i = 0; i < kMaxKeys && !m_keys[i].IsEmpty(); ++i) {
    if (!Contains(m_sortableNames, m_keys[i])) continue;
    m_keys[kept] = m_keys[i];
    m_ascending[kept] = m_ascending[i];
    ++kept;
  }
  for (int i = kept; i < kMaxKeys; ++i) {
    m_keys[i].Empty();
    m_ascending[i] = true;
  }
}
