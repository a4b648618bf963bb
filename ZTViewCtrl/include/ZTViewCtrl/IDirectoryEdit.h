#pragma once
// What the Directory panel asks of the host to change directories and persons, and what the Search
// and Tree panels ask to edit their column settings: each change is an undo step of the active
// chart view's document.
//
// The panel's side names some operations apart (NewDirectory, EditDirectory, ApplyDirectory,
// DeletePersons, NewPerson, GetSelChange, SetPersonFieldValue, SetColumnWidth, EditLink); the
// host's names hold here.
#include <vector>

#include "platform/Types.h"
#include "vlx/XPtr.h"

class CWnd;
class ISelectionChange;
class XChFieldVal;
class XChIndex;
class XChIndexItem;
class XChPerson;
class XProject;
class XVariant;
namespace vlx {
class XObj;
}

class IDirectoryEdit {
public:
  virtual ~IDirectoryEdit() = default;
  // The Directory Settings dialog over a new directory, or over the given one; false when it was
  // cancelled (nothing is left of the step then).
  virtual bool newDirectory(XProject* project) = 0;
  virtual bool modifyDirectory(XProject* project, XChIndex* directory) = 0;
  // The Manage dialog of directories, that id current (-1: none); the id of the directory current
  // when it closed, -1 for none.
  virtual LONG manageDirectories(XProject* project, LONG currentId) = 0;
  // The directory becomes the active chart's; false refuses the change.
  virtual bool setCurrentDirectory(XProject* project, XChIndex* directory) = 0;
  // Asks the user, then deletes the persons; true when they were deleted.
  virtual bool deletePersons(const std::vector<XPtr<XChPerson>>& persons, CWnd* parent, bool orphans) = 0;
  // A new person made by the object (a scenario); false when none was made.
  virtual bool newPerson(vlx::XObj* creator, XChPerson** person) = 0;
  // The active chart view's selection; null without a view.
  virtual ISelectionChange* getViewSelectionChange() = 0;
  // The active view edits a field item in place.
  virtual bool isFieldItemActive() = 0;
  // The object's field of that definition takes the value (empty: no value).
  virtual bool changePersonField(vlx::XObj* object, LONG fieldId, const XVariant& value) = 0;
  // The directory item's stored width, in points.
  virtual bool changeColumnWidth(XChIndexItem* column, LONG width, DWORD flags) = 0;
  // The link of a person's value in the host's link dialog, one undo step; false when nothing
  // changed or no chart view is active.
  virtual bool editFieldHyperlink(XChFieldVal* value) = 0;
};

class ISearchPanelEdit {
public:
  virtual ~ISearchPanelEdit() = default;
  // The Directory Settings dialog over a copy of the index (its columns and looks), or with
  // `makeDefault` the default columns without a dialog; true when the index was changed.
  virtual bool editIndexSettings(XProject* project, XChIndex* index, bool makeDefault) = 0;
};
