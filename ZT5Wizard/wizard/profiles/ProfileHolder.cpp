#include "wizard/profiles/ProfileHolder.h"

#include "vlx/XChReports.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "wizard/profiles/ProfileDlg.h"

void XProfileHolder::LoadProfiles(XProject* project, long currentId) {
  m_current = GetSize() >= 2 ? 0 : GetSize() - 1;
  XPtr<XIterator> profiles;
  if (project) project->EnumProfiles(&profiles);
  for (XPtr<vlx::XObj> object; profiles && profiles->GetNext(&object);) {
    XPtr<XChProfile> profile(object.get());
    if (!profile) continue;
    XPtr<XProfile> copy;
    XProfile::NewProfile(&copy, profile.get(), project, m_caller);
    if (profile->GetId() == currentId) m_current = GetSize();
    m_items.push_back(copy);
  }
}

void XProfileHolder::SaveProfiles(XProject* project) {
  if (!m_modified || !project) return;
  for (const XPtr<XProfile>& profile : m_items) profile->Save(project);
  SaveOrderAndDeletions(project);
}

CString XProfileHolder::FormanName(int n) { return NumberedName(kNameFormat, n); }

bool XProfileHolder::Copy(int index) {
  if (!IsIndex(index)) return false;
  CString name;
  if (!GetCopyName(index, name)) return false;
  XPtr<XProfile> copy(new XProfile(*m_items[index]));
  copy->ReleaseProfile();
  copy->name = name;
  m_items.push_back(copy);
  m_modified = true;
  return true;
}

void XProfileHolder::SetNameAt(int index, const CString& name) {
  m_items.at(index)->name = name;
  m_items[index]->SetModified();
  m_modified = true;
}

bool XProfileHolder::AddItem(CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) {
  // Its stored profile is made when the holder is saved, inside the applier's step: a cancelled
  // dialog leaves nothing in the project, and undoing the step takes the profile away.
  XPtr<XProfile> profile(new XProfile(GetFreeName(kNameFormat), project, m_caller, true));
  return EditUntilNamed(profile, -1, parent, project, applyer, constants, kNameEmpty, kNameTaken);
}

bool XProfileHolder::ModifyAt(int index, CWnd* parent, XProject* project, IApplyer* applyer, IConstantEdit* constants) {
  if (!IsIndex(index)) return false;
  XPtr<XProfile> copy(new XProfile(*m_items[index]));
  return EditUntilNamed(copy, index, parent, project, applyer, constants, kNameEmpty, kNameTaken);
}

bool XProfileHolder::RunItemDialog(XProfile* profile, bool, CWnd* parent, XProject* project, IConstantEdit*) {
  CProfileDlg dialog(profile, project, parent);
  return dialog.DoModal() == IDOK;
}
