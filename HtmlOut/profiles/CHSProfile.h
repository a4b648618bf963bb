#pragma once
// One hidden profile panel of a chart page: a table of captions and value cells that the page
// script fills with the hovered box's data, or for a web-page profile the address it loads.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XChReports.h"
#include "vlx/XPtr.h"

class CBoxPhotoKeeper;
class XChPosition;

namespace HSProfile {

class CHSStyleTable;

struct HSProfileItem {
  bool merged = false;  // one cell over both columns
  bool picture = false;
  int32_t fieldId = -1;  // -1: the item shows its fixed text
  CString caption;
  CString fixedText;
  CString captionClass;  // "fnt<n> clr<n>"
  CString valueClass;
};

class CHSProfile {
public:
  // The profile as the box shows it; none when the profile has no items or a picture item's
  // field or record cannot be read.
  static std::unique_ptr<CHSProfile> Read(CHSStyleTable& styles, XChPosition* position, XChProfile* profile,
                                          CBoxPhotoKeeper* keeper);

  XChProfile* GetProfile() const { return m_profile.get(); }
  void WriteHtml(CString& out) const;
  void WritePageDiv(CString& out) const;

private:
  explicit CHSProfile(XChProfile* profile) : m_profile(profile) {}
  bool addItem(CHSStyleTable& styles, XChPosition* position, XChProfileItem* item, CBoxPhotoKeeper* keeper);
  CString rows() const;

  std::vector<HSProfileItem> m_items;
  XPtr<XChProfile> m_profile;
  bool m_showGrid = false;
  bool m_webPage = false;
  CString m_pageAddress;
};

}  // namespace HSProfile
