#pragma once
// What the Profile panel asks of the host to change the project's profiles: each change is an
// undo step of the document that holds the project.
#include "platform/CString.h"
#include "platform/Types.h"

class CTextStyle;
class XChProfile;
class XProject;
namespace vlx {
class XObj;
}

class IProfile {
public:
  virtual ~IProfile() = default;
  // The profile dialogs; true when a profile was saved.
  virtual bool newProfile(XProject* project) = 0;
  virtual bool modifyProfile(XProject* project, XChProfile* profile) = 0;
  // The active chart's current profile becomes this one.
  virtual bool setCurrentProfile(XProject* project, XChProfile* profile) = 0;
  virtual bool manageProfiles(XProject* project, bool dialogFlag, bool withParent) = 0;
  // A profile item takes the text: as its own label when `label` is true, else as the constant
  // text it shows in place of a field value.
  virtual void setProfileText(XProject* project, vlx::XObj* item, const WCHAR* text, bool label) = 0;
  virtual void setProfileTextStyle(XProject* project, vlx::XObj* item, const CTextStyle& style) = 0;
};
