#pragma once
// What the Tree panel asks of the host to change the chart: every operation runs as engine
// commands inside an "Edit Tree" step of the active document.
#include "platform/CString.h"
#include "platform/Types.h"

class COleDataObject;
class CXPositionList;
class XChField;
class XChPosition;
class XProject;

class ITreePanelEdit {
public:
  virtual ~ITreePanelEdit() = default;
  // The selected position followed by its previous (up) or next (down) sibling.
  virtual void moveUp(CXPositionList* positions) = 0;
  virtual void moveDown(CXPositionList* positions) = 0;
  // The new subordinate, or null.
  virtual XChPosition* addPosition(XChPosition* position) = 0;
  virtual void deletePositions(CXPositionList* positions) = 0;
  virtual void setLabelText(XChField* field, const WCHAR* text) = 0;
  virtual bool checkSiblingSet(CXPositionList* positions) = 0;
  virtual bool checkCommonRelated(CXPositionList* positions) = 0;
  virtual bool isPasteAvailable(COleDataObject* data) = 0;
  virtual bool copyPositions(CXPositionList* positions) = 0;
  virtual bool pastePositions() = 0;
  virtual bool cutPositions(CXPositionList* positions) = 0;
  virtual bool modifyTreeSettings(XProject* project, LONG index) = 0;
  virtual bool createDefaultTreeSettings(XProject* project, LONG index) = 0;
  // Key flags as a mouse message has them: MK_CONTROL copies.
  virtual void dropPositions(XChPosition* target, CXPositionList* positions, UINT keyFlags) = 0;
};
