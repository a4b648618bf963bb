#pragma once
// The properties of one legend key on their way to the key's sheet and back: its box and
// shadow, on a working copy of the legend that the sheet's pages change. Applying writes them to
// the key and commits the copy in one step "Change legend propeties".
#include "sheets/IXPropLegenEvent.h"
#include "vlx/XPtr.h"

class CWnd;
class CZentaraView;
class CZTModel;
class XChDrawing;
class XChDrawingLegend;
class XChDrawingLegendItem;

class CLegendItmPropEvent : public IXPropLegenEvent, public CStdPropList {
public:
  static constexpr EPropEventType kType = 2;

  // textSettings and start go to the key's sheet as they are.
  CLegendItmPropEvent(XChDrawing* drawing, LONG keyIndex, CZTModel* model, bool textSettings, int start);
  ~CLegendItmPropEvent() override;

  // The sheet's result; false (IDCANCEL's 0) when the key's styles cannot be read.
  int DoProperties(CZentaraView* parent);
  // The view whose chart shows the key, for a sheet another caller runs over another list.
  void BindView(CZentaraView* view) { m_view = view; }
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return kType; }
  XChDrawingLegend* GetLegendEditState() override { return m_copy.get(); }

private:
  XPtr<XChDrawingLegendItem> m_key;
  XPtr<XChDrawing> m_drawing;
  XPtr<XChDrawingLegend> m_copy;
  CZTModel* m_model;
  LONG m_keyIndex;
  bool m_textSettings;
  int m_start;
  CZentaraView* m_view = nullptr;
};
