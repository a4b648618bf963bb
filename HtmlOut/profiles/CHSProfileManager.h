#pragma once
// The hot-spot profiles of a publishing run: the hidden panels each chart page shows when the
// pointer rests on a box, and the font and colour classes they use, numbered across the site so
// that one style sheet serves every page.
#include <cstdint>

#include "platform/CString.h"

class CBoxPhotoKeeper;
class XChPosition;
class XChProfile;

class CHSProfileManager {
public:
  // A sub-chart's key: its chart element model reference as a number; 0 is no sub-chart.
  using SubChartKey = std::uintptr_t;

  virtual ~CHSProfileManager() = default;
  // Notes that the sub-chart shows the profile, built from this first box that uses it there.
  virtual void AddProfile(XChPosition* position, SubChartKey key, XChProfile* profile, CBoxPhotoKeeper* keeper) = 0;
  // With 0: whether any sub-chart has profiles.
  virtual bool HasProfiles(SubChartKey key) const = 0;
  virtual void Clear() = 0;
  // The panels of the sub-chart; false without any.
  virtual bool GetProfilesHtml(SubChartKey key, CString& out) const = 0;
  // The style sheet of every class the panels use.
  virtual bool GetProfilesCss(CString& out) const = 0;
};

// The library's one manager, made on first use.
CHSProfileManager& GetManager();
