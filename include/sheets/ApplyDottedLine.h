#pragma once
// What the duplicates dialog (CDottedLineSetup) works over: an applier that fills its lists from
// its own settings and receives the choice. Show modes: 0 the other managers of a duplicated
// person as a callout, 1 not shown, 2 as part of the box.
#include "platform/Types.h"

class CButton;
class CComboBox;
class CStdPropList;

class IApplyDottedLine {
public:
  // The key combo (field names, field ids as item data), the identify and auto-update boxes.
  virtual void InitKeyControls(CComboBox* keys, CButton* identify, CButton* autoUpdate) = 0;
  virtual void Apply(LONG keyField, bool autoUpdate, LONG showMode, LONG showField1, LONG showField2) = 0;
  virtual bool CanAutoUpdate(LONG keyField) = 0;
  // Fills a show-field combo (with an empty first entry of id -1 when asked) and selects the
  // current choice; answers the current show mode.
  virtual LONG FillShowFieldCombo(CComboBox* combo, bool withEmpty) = 0;
  // The properties that format the shown duplicates.
  virtual void FillFormatProperties(CStdPropList* list) = 0;

protected:
  ~IApplyDottedLine() = default;
};
