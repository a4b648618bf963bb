#include "profiles/CHSProfileManagerImpl.h"

#include <algorithm>

namespace HSProfile {

void CHSProfileManagerImpl::AddProfile(XChPosition* position, SubChartKey key, XChProfile* profile,
                                       CBoxPhotoKeeper* keeper) {
  if (key == 0 || !profile) return;
  auto& panels = m_profiles[key];
  const bool known = std::any_of(panels.begin(), panels.end(), [&](const auto& p) { return p->GetProfile() == profile; });
  if (known) return;
  // A profile that cannot be read is left out; a later box that uses it tries again.
  if (auto panel = CHSProfile::Read(m_styles, position, profile, keeper)) panels.push_back(std::move(panel));
  if (panels.empty()) m_profiles.erase(key);
}

bool CHSProfileManagerImpl::HasProfiles(SubChartKey key) const {
  return key == 0 ? !m_profiles.empty() : m_profiles.count(key) != 0;
}

void CHSProfileManagerImpl::Clear() {
  m_profiles.clear();
  m_styles.Clear();
}

bool CHSProfileManagerImpl::GetProfilesHtml(SubChartKey key, CString& out) const {
  if (m_profiles.empty()) return false;
  out.Empty();
  const auto found = m_profiles.find(key);
  if (found == m_profiles.end()) return false;
  CString panel;
  for (const auto& profile : found->second) {
    profile->WriteHtml(panel);
    out += panel;
  }
  return true;
}

bool CHSProfileManagerImpl::GetProfilesCss(CString& out) const {
  out = m_styles.Css() +
        u".prof_bottom_brd {border-bottom-style: solid; border-bottom-width: 1px; border-bottom-color: #808080}\n"
        u".prof_right_brd {border-right-style: solid; border-right-width: 1px; border-right-color: #808080}\n";
  return true;
}

}  // namespace HSProfile

CHSProfileManager& GetManager() {
  static HSProfile::CHSProfileManagerImpl manager;
  return manager;
}
