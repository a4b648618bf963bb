#pragma once
// The manager behind GetManager: each sub-chart's panels in the order its boxes first used them.
#include <map>
#include <memory>
#include <vector>

#include "profiles/CHSProfile.h"
#include "profiles/CHSProfileManager.h"
#include "profiles/CHSStyleTable.h"

namespace HSProfile {

class CHSProfileManagerImpl : public CHSProfileManager {
public:
  void AddProfile(XChPosition* position, SubChartKey key, XChProfile* profile, CBoxPhotoKeeper* keeper) override;
  bool HasProfiles(SubChartKey key) const override;
  void Clear() override;
  bool GetProfilesHtml(SubChartKey key, CString& out) const override;
  bool GetProfilesCss(CString& out) const override;

private:
  std::map<SubChartKey, std::vector<std::unique_ptr<CHSProfile>>> m_profiles;
  CHSStyleTable m_styles;
};

}  // namespace HSProfile
