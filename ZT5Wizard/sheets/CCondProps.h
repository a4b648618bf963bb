#pragma once
// The "Conditional Formats " page of a legend entry's key sheet: it links the entry to one of the
// chart's conditional formats and picks which of the format's box properties the key takes over.
// Those are locked on the sheet's box and shadow pages. Every change goes to the entry at once;
// Cancel puts back the link and the use flags the page opened with.
#include <memory>
#include <vector>

#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "sheets/CXNewPropSheet.h"
#include "vlx/XPtr.h"

class CXBaseShdwPage;
class CXBoxFmtPg;
class CXLegendProp;
class XChart;
class XChClampingItem;
class XChDrawingLegend;
class XChDrawingLegendItem;
class XProject;

// What a conditional format sets for the boxes it selects (its design for all levels).
struct ZT5WIZARD_API CCondFormatLook {
  CBoxStyle box;
  CShadowStyle shadow;

  explicit CCondFormatLook(XChClampingItem* format);
  // The use flags of the properties the format defines.
  LONG definedUses() const;
};

class ZT5WIZARD_API CCondProps : public CXBasePropPage {
public:
  static constexpr UINT IDD = 4909;
  enum : int {
    IDC_CHK_LINK = 4712,
    IDC_CMB_COND_FMT = 4713,
    IDC_CHK_BOX_SHAPE = 4689,
    IDC_USE_FILL_COLOR = 4706,
    IDC_USE_BORDER_COLOR = 4707,
    IDC_CHK_BORDER_DASHED = 4695,
    IDC_CHK_BORDER_STYLE = 4710,
    IDC_CHK_SHADOW_PROP = 4711,
    IDC_USE_COND_NAME = 4740,
    // The samples of shape, fill colour, border colour, border dash, border style and shadow.
    IDC_SAMPLE_SHAPE = 4714,
    IDC_SAMPLE_FILL = 4715,
    IDC_SAMPLE_BORDER_COLOR = 4716,
    IDC_SAMPLE_BORDER_DASH = 4717,
    IDC_SAMPLE_BORDER_STYLE = 4718,
    IDC_SAMPLE_SHADOW = 4719,
  };
  // The use flags: which of the linked format's properties the key takes over.
  enum EUse : LONG {
    useShape = 0x1,
    useFill = 0x2,
    useBorderStyle = 0x4,
    useBorderColor = 0x8,
    useBorderDash = 0x10,
    useName = 0x4000,
    useShadow = 0x8000,
  };
  static constexpr LONG kBoxUses = 0x1F;

  CCondProps(XProject* project, XChart* chart, XChDrawingLegendItem* item);
  ~CCondProps() override;

  EPgType getPgType() override { return epgCondProps; }
  EXProperty getXPropId() override { return EXProperty(-2); }
  XProperty* getXProperty() override { return nullptr; }
  bool doApply() override;
  void drawSample(CDC* dc, const CRect& rect) override;
  void onCancelled() override;

  // Beside each use check, in the sample control of that id, the linked format's property as it
  // looks, or "Not Defined"; nothing while the entry is not linked.
  void drawPropertySample(CDC& dc, int id, const CRect& rect);

  // The key as the legend will show it: the format's properties taken over, the pages' others.
  void getMixedBoxProp(CBoxStyle& box, CShadowStyle& shadow);
  bool isClampingInUse(XChClampingItem* format);

protected:
  BOOL OnInitDialog() override;
  void OnBnClickedChkLink();
  void OnCbnSelchangeCmbCondFmt();
  void OnBnClickedChkBoxShape() { onUseClicked(IDC_CHK_BOX_SHAPE, useShape); }
  void OnBnClickedUseFillColor() { onUseClicked(IDC_USE_FILL_COLOR, useFill); }
  void OnBnClickedUseBorderColor() { onUseClicked(IDC_USE_BORDER_COLOR, useBorderColor); }
  void OnBnClickedChkBorderDashed() { onUseClicked(IDC_CHK_BORDER_DASHED, useBorderDash); }
  void OnBnClickedChkBorderStyle() { onUseClicked(IDC_CHK_BORDER_STYLE, useBorderStyle); }
  void OnBnClickedChkShadowProp() { onUseClicked(IDC_CHK_SHADOW_PROP, useShadow); }
  void OnBnClickedUseCondName() { onUseClicked(IDC_USE_COND_NAME, useName); }
  DECLARE_MESSAGE_MAP()

private:
  void FillCondFmtCmb();
  void EnableControls(bool enable);
  void doCheckAllDefinedProps(XChClampingItem* format);
  void doUpdateProp(LONG bit, bool on);
  // Locks (on) or releases the control of a taken-over property on the box or shadow page.
  void OnRefreshProp(bool on, LONG bit);
  void onUseClicked(int id, LONG bit);
  void runCommand(LONG members, LONG uses, XChClampingItem* link);
  XPtr<XChClampingItem> currentLink() const;
  LONG currentUses() const;
  XChClampingItem* selectedFormat();
  XChDrawingLegend* legend() const;
  // The Legend page the key sheet was opened from; null from elsewhere.
  CXLegendProp* legendPage() const;
  bool isChecked(int id);
  void setCheck(int id, bool on);
  void enable(int id, bool on);
  void drawNotDefined(CDC& dc, const CRect& rect);

  XPtr<XProject> m_project;
  XPtr<XChart> m_chart;
  XPtr<XChDrawingLegendItem> m_item;
  XPtr<XChClampingItem> m_linkAtOpening;
  LONG m_usesAtOpening = 0;
  CXBoxFmtPg* m_boxPage = nullptr;
  CXBaseShdwPage* m_shadowPage = nullptr;
  // The windows that paint the samples, each over its place.
  std::vector<std::unique_ptr<CWnd>> m_samples;
};
