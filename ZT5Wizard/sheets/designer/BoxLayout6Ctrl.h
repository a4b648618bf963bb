#pragma once
// The "Box Layout" page of the box sheet: the designer canvas over a working copy of the boxes'
// content layout, the list of items to drag into it, the line tools and the hotspot dialog.
// Applying the sheet writes the copy to the boxes through the page's layout property.
#include <array>
#include <memory>

#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "Widgetry/DragBar.h"
#include "sheets/CXNewPropSheet.h"
#include "sheets/designer/BoxLayoutPlacement.h"
#include "sheets/designer/DragManager.h"
#include "sheets/designer/Label6Form.h"
#include "sheets/designer/Label6List.h"
#include "sheets/designer/L6LabelPropHelper.h"

class QObject;

class ZT5WIZARD_API CBoxLayout6Ctrl : public CXBasePropPage,
                                      public ILabel6Page,
                                      public ILabelPropPage,
                                      public IXOptionsCreator {
public:
  static constexpr UINT IDD = 4597;
  enum : int {
    IDC_SELECT_TOOL = 4197,
    IDC_INSET_LINE_TOOL = 4196,
    IDC_LINE_TOOL = 4195,
    IDC_FIELDS = 4709,
    IDC_PREVIEW = 4166,
    IDC_LAYOUT_OPTIONS = 4690,
    IDC_CELL_FORMAT = 4419,
    IDC_HOTSPOTS = 4774,
    IDC_DRAG_BAR = 4773,
  };
  // The layouts the page edits: the single-record one, the multi-record one and its sub-box.
  enum ELayout { kSingle = 0, kMulti = 1, kSubBox = 2 };

  // Over the boxes' layout property (kind 51) and, when the list has one, their layout record.
  CBoxLayout6Ctrl(XProperty* layouts, XProperty* posLayout, bool singleRecord, bool noMultiRecord, bool startOnSubBox);
  ~CBoxLayout6Ctrl() override;
  // The page of a box sheet over a copy of the list's layout property: single- or multi-record
  // as the boxes' layout record says. A conditional format formats the records of a multi-record
  // box, so its page starts on the sub-box.
  static CBoxLayout6Ctrl* ForBoxes(XProperty* layouts, XProperty* posLayout, bool conditional);
  // Whether the property names a layout to design.
  static bool HasLayout(XProperty* layouts);

  EPgType getPgType() override { return epgBoxLayout; }
  EXProperty getXPropId() override { return XP_L6_POS; }
  XProperty* getXProperty() override { return m_layouts.get(); }
  bool doApply() override;
  bool fillApplyList(CStdPropList* list) override;
  void drawSample(CDC*, const CRect&) override {}
  bool isSubBoxScope() override { return m_startOnSubBox; }
  void onSheetInitialized() override;
  // The selection's layout and its fields' texts, or the boxes' defaults, in place of what the
  // page holds.
  void useSelection(XProperty* property) override;
  void clearFormat() override;
  BOOL OnKillActive() override;

  CLabel6Form* canvas() const { return m_canvas.get(); }
  CLabel6List& fieldList() { return m_list; }
  CDragBar& dragBar() { return m_dragBar; }
  vlxl6::ILSBoxLayout* layout(int index) const { return m_entries[index].get(); }
  int shownLayout() const { return m_shown; }
  void switchLayout(int index, bool forced);
  bool isSingleRecord() const { return m_singleRecord; }
  // The sheet's "Show Sub-box Properties" follows the layout shown: disabled on the single-record
  // layout, checked on the sub-box.
  void updateSubBoxCheck() override;
  // The tool buttons' pictures: the active tool shows only its pressed face, the line tools only
  // their disabled one while the sub-box layout is shown.
  void updateToolBitmaps();

  // What the canvas asks.
  void formatCells(int pageType) override;
  void updateButtons() override;
  void setDirty(bool dirty) override { CXBasePropPage::setDirty(dirty); }
  bool isMetric() const override { return !m_inches; }
  void refillItems() override { m_list.RefillItems(); }
  void showSubBoxProperties(bool on) override;
  XPtr<vlxpu::IPUPicture> fieldPicture(LONG fieldId) override;
  IXBoxPropHelper* pictureHelper() override;
  // What the cell-format sheet's helper asks.
  void applyFormat(CStdPropList* list, EApplyMode mode) override;
  void repaintCanvas() override;
  CXBasePropPage* createOptionsPage() override;

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnTool(UINT id);
  void OnHotspots();
  void OnCellFormat() { formatCells(0); }
  void OnLayoutOptions();
  void OnSize(UINT kind, int cx, int cy);
  DECLARE_MESSAGE_MAP()

private:
  void build();
  void buildLayouts();
  // The multi-record copy and its sub-box, made when a multi-record layout is first needed.
  bool buildMultiRecord();
  // 2 when the boxes differ, 1 when they are multi-record boxes, 0 when not (or cannot be).
  int multiRecordValue() const;
  void takeRecordMode(bool singleRecord);
  // The shown single-record layout becomes a working copy of the property's box layout; false
  // when the property names none.
  bool takeSingleLayout(XProperty* layouts);
  // The box helper learns which sub-boxes the sheet applies to; -1 outside the sub-box scope.
  void passSubBoxScope();
  // Each field's text and text shadow (and a picture field's picture and its shadow) as `read`
  // gives them, handed to the box helper.
  template <class Read>
  void takeFieldProps(Read read);
  void fillList();
  // The drag bar's place of the last page shown in this program run; 0 until there is one.
  static int& rememberedBarX();

  XPtr<XProperty> m_layouts;
  XPtr<XProperty> m_posLayout;
  // A selection handed over before the page was first shown.
  XPtr<XProperty> m_pendingSelection;
  XProject* m_project = nullptr;
  bool m_singleRecord;
  bool m_noMultiRecord;
  bool m_startOnSubBox;
  int m_initialMultiRecord;
  bool m_inches;
  int m_shown = kSingle;
  std::array<XPtr<vlxl6::ILSBoxLayout>, 3> m_entries;
  CDragManager m_drags;
  CLabel6List m_list{&m_drags};
  std::unique_ptr<CLabel6Form> m_canvas;
  CDragBar m_dragBar;
  std::unique_ptr<designer::CBoxLayoutPlacement> m_placement;
  std::unique_ptr<QObject> m_sizeWatch;
  // The bar's place is remembered only once the sheet has put it where the last page had it.
  bool m_rememberBar = false;
};
