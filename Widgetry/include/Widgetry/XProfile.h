#pragma once
// The editable copy of a project's profile: a standard list of lines with a box and a shadow, an
// HTML page, or a composite of other profiles shown together (the selected ones, in columns or
// rows) and as tabs. Nothing reaches the project before Save.
#include <map>
#include <vector>

#include "Widgetry/XDirectory.h"
#include "platform/CString.h"
#include "vlx/XChReports.h"
#include "vlx/XProperty.h"
#include "vlx/XPtr.h"

class CProfileStyle;
class CStdPropList;
class CWnd;
class ICallCondFormat;
class XProject;

class XProfile : public vlx::CObj {
public:
  enum EKind : int { kHtml = 1, kStandard = 2, kComposite = 3 };
  // View options of a composite profile.
  enum EView : int { kViewRows = 0x1, kViewFixedWidth = 0x10, kViewOption = 0x20 };

  // A new profile, with one line for every field of the project when `allFields`.
  XProfile(const CString& profileName, XProject* project, ICallCondFormat* caller, bool allFields);
  // Duplicates the lines and the looks.
  XProfile(const XProfile& other);
  // Shares the lines.
  XProfile& operator=(const XProfile& other);

  // The copy of a stored profile, unchanged; one reference for the caller.
  static void NewProfile(XProfile** out, XChProfile* profile, XProject* project, ICallCondFormat* caller);
  // Writes the copy into its stored profile, made first for a new one; false when nothing was
  // written because none could be made (or nothing changed).
  bool Save(XProject* project);
  // A stored profile for a new copy, holding its lines; false when there is one already or none
  // could be made.
  bool CreateOriginalProfile();

  bool getOriginal(XChProfile** out) const { return XObjCopyRef(m_original.get(), out); }
  XChProfile* GetOriginalProfile() const { return m_original.get(); }
  // The copy becomes a new profile: every line with it, without the box and shadow it had.
  void ResetOriginal();
  // The copy becomes a new profile that keeps its looks (a duplicate).
  void ReleaseProfile();

  // The composite's profiles shown together (`selected`) or as tabs; each one once.
  bool AddCompositeProfile(LONG id, bool selected);
  bool RemoveCompositeProfile(LONG id, bool selected);
  bool ClearCompositeProfile(bool selected);
  bool GetCompositeProfiles(std::vector<LONG>& out, bool selected) const;
  // A selected profile's width in percent; -1 for none.
  LONG GetCompViewWidth(LONG id) const;
  void SetCompViewWidth(LONG id, LONG width) { m_widths[id] = width; }
  int GetCompViewType() const { return m_viewType; }
  void SetCompViewType(int type) { m_viewType = type; }
  void AddCompViewType(int bits) { m_viewType |= bits; }
  void RemCompViewType(int bits) { m_viewType &= ~bits; }
  // The stored profile's parts of one kind made the list, in its order.
  bool CopyCompositeDataToProfile(bool selected);

  // The conditional formats of the profile edited; OK marks the profile changed.
  void DoCallCondFormat(CWnd* parent);
  // The stored profile's style, with the composite option as the copy has it, added to the list.
  bool AddProfilePropeties(CStdPropList* list);
  void SetModified() { modified = true; }

  bool modified = true;
  CString name;
  ProfDirVector lines;
  bool showGrid = true;
  bool displayForTopBox = true;
  bool excludeFromSelector = false;
  int kind = kStandard;
  CString htmlText;
  // Written only once edited: each starts with no field set.
  XPtr<XProperty> standardBox, standardShadow, compositeBox, compositeText;

private:
  XProfile() = default;
  std::vector<LONG>& listOf(bool selected) { return selected ? m_selected : m_tabs; }
  void copyLooks(const XProfile& other);
  void saveStandard(XProject* project, CProfileStyle& style, DWORD storedKind);
  void saveComposite(XProject* project, CProfileStyle& style, DWORD storedKind);
  // Removes the stored lines before the last `kept` (all of them for 0).
  void clearLinesBefore(int kept);
  void removeParts(XProject* project, bool tabs, const std::vector<LONG>& keep);

  XPtr<XChProfile> m_original;
  std::vector<LONG> m_tabs, m_selected;
  std::map<LONG, LONG> m_widths;
  int m_viewType = kViewRows;
  ICallCondFormat* m_caller = nullptr;
  bool m_conditionsChanged = false;
  XPtr<XProject> m_project;
};
