#pragma once
// The main program's side of the Tree panel: moves, new and deleted boxes, label edits, drops,
// the clipboard and the panel's column settings, each run as engine commands inside one "Edit Tree" step of the
// active chart view's document.
#include "ZTViewCtrl/ITreePanelEdit.h"

class CZTModel;
class CZentaraApp;
class XChIndex;
class XVariant;

class CTreePanelEdit : public ITreePanelEdit {
public:
  explicit CTreePanelEdit(CZentaraApp& app) : m_app(app) {}

  void moveUp(CXPositionList* positions) override;
  void moveDown(CXPositionList* positions) override;
  XChPosition* addPosition(XChPosition* position) override;
  void deletePositions(CXPositionList* positions) override;
  void setLabelText(XChField* field, const WCHAR* text) override;
  bool checkSiblingSet(CXPositionList* positions) override;
  bool checkCommonRelated(CXPositionList* positions) override;
  // The boxes go through the chart's clipboard, as the chart view copies and pastes them.
  bool isPasteAvailable(COleDataObject* data) override;
  bool copyPositions(CXPositionList* positions) override;
  bool pastePositions() override;
  bool cutPositions(CXPositionList* positions) override;
  bool modifyTreeSettings(XProject* project, LONG index) override;
  bool createDefaultTreeSettings(XProject* project, LONG index) override;
  void dropPositions(XChPosition* target, CXPositionList* positions, UINT keyFlags) override;

private:
  // The first position goes beside the last one of the list (mode 1 before it, 0 after it).
  void move(CXPositionList* positions, LONG mode);
  CZTModel* model() const;

  CZentaraApp& m_app;
};
