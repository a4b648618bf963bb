#pragma once
// Editable copies of a directory (a table of people with chosen columns) and of one column of a
// directory or one line of a profile. Nothing reaches the project before Save.
#include <vector>

#include "platform/CString.h"
#include "vlx/XAction.h"
#include "vlx/XChReports.h"
#include "vlx/XPropAgent.h"
#include "vlx/XPtr.h"

class XChFieldDef;
class XProject;
class XProfDirItem;

using ProfDirVector = std::vector<XPtr<XProfDirItem>>;

// As a property selector it takes every kind the property sheets hand it.
class XProfDirItem : public vlx::CObj, public IXPropSelector {
public:
  // The text styles of a column's label and of its field's values.
  static constexpr EXProperty kLabelText = EXProperty(28), kValueText = EXProperty(4);

  // A new column (directory true) or profile line for the field, or a text line without one; its
  // look comes from the items already present, else from the project's defaults.
  XProfDirItem(XChFieldDef* field, XProject* project, bool directory, const ProfDirVector& present);
  XProfDirItem(XChIndexItem* column, XProject* project);
  XProfDirItem(XChProfileItem* line, XProject* project);
  XProfDirItem(const XProfDirItem& other);
  XProfDirItem& operator=(const XProfDirItem& other);

  // Writes the item into its directory or profile; false when that gives no entry for it.
  bool Save(XProject* project, XChIndex* directory);
  bool Save(XProject* project, XChProfile* profile);
  void SetModified() { modified = true; }

  bool hasPropId(EXProperty) override { return true; }
  bool preAnalyze(XProperty* property) override;

  bool modified = false;
  CStdPropList properties;
  CString caption;    // empty or the field's name: the field's name is shown
  CString fixedText;  // the text of a line without field
  CString fieldName;
  LONG fieldId = -1;

private:
  void CopyProperties(const CStdPropList& from);
  // The entry is written; an empty caption when it is the field's name.
  void WriteEntry(XProject* project, vlx::XObj* entry, bool captionIsFieldName);
};

class XDirectory : public vlx::CObj {
public:
  static constexpr COLORREF kWhite = 0xFFFFFF;

  // A new directory; with a project, a column for every ordinary field that is not a picture.
  XDirectory(const CString& directoryName, XProject* project);
  // Duplicates the columns.
  XDirectory(const XDirectory& other);
  // Shares the columns.
  XDirectory& operator=(const XDirectory& other);

  // The copy of a stored directory, unchanged; one reference for the caller.
  static void NewDirectory(XDirectory** out, XChIndex* index);
  void Save(XProject* project);

  bool getOriginal(XChIndex** out) const { return XObjCopyRef(m_original.get(), out); }
  XChIndex* GetOriginalIndex() const { return m_original.get(); }
  // The copy becomes a new directory, every column with it.
  void ResetOriginal();
  void SetModified() { modified = true; }

  bool modified = true;
  CString name;
  ProfDirVector columns;
  COLORREF evenColor = kWhite;
  COLORREF oddColor = kWhite;
  bool showGrid = true;

private:
  XPtr<XChIndex> m_original;
};
