#pragma once
// The report wizard's Format page: the text style of every part of the report in a tree, each
// part shown in its own font, edited in the program's format sheet with the page as its agent;
// and the report's grid lines and row fills.
#include <map>

#include "Widgetry/ColorPicker.h"
#include "ZTChart/text/ReportWrap.h"
#include "dialogs/OwnedPropAgent.h"
#include "dialogs/reports/ReportWizard.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeCtrl.h"

class CTextStyle;

// Each item shows in the font and colour of the style it carries.
class CGroupFntTree : public CTreeCtrl {
public:
  // The pictures of the tree's items, in the strip's order.
  enum EPicture : int { epSummary = 0, epGroup = 1, epPage = 2, epColumn = 3, epFolder = 4 };
  static constexpr UINT IDB_PARTS = 5537;

  // Its pictures, once the window exists.
  void TakePictures();
  HTREEITEM InsertStyled(const CString& text, CTextStyle* style, EPicture picture, HTREEITEM parent);
  CTextStyle* StyleOf(HTREEITEM item) const;
  // Shows the item in its style as it is now.
  void ShowStyle(HTREEITEM item);
  void Clear();

private:
  std::map<HTREEITEM, CTextStyle*> m_styles;
  CImageList m_pictures;
};

class CRepFontTreePg : public CReportPage, public COwnedPropAgent {
public:
  enum {
    IDD = 5527,
    IDC_INTRO = 5528,
    IDC_TREE = 5529,
    IDC_FORMAT = 5530,
    IDC_SHOW_GRID = 5531,
    IDC_ODD_LABEL = 5532,
    IDC_ODD_COLOR = 5533,
    IDC_EVEN_LABEL = 5534,
    IDC_EVEN_COLOR = 5535,
  };

  CRepFontTreePg(CReportWrap& report, XProject* project);

  bool InitPage() override;
  BOOL OnSetActive() override;
  CGroupFntTree& Tree() { return m_tree; }
  CColorPicker& OddPicker() { return m_odd; }
  CColorPicker& EvenPicker() { return m_even; }
  void OnFormat();

  // What the format sheet reads and writes through this window.
  void GetProps(LONG variant, IXPropAnalyzer* analyzer, IXPropSelector* selector) override;
  LONG GetPropIds(const EXProperty** ids) override;
  bool setStdPropList(CStdPropList* list, EApplyMode mode) override;
  bool setXProp(XProperty* property, LONG mask) override;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT OnColourChosen(WPARAM colour, LPARAM id);
  DECLARE_MESSAGE_MAP()

private:
  void Refill();
  void CompleteStyles();
  void AddSummaries(CRepGroupWrap& group, HTREEITEM parent);
  // The selected part's style takes the text property's fields of the mask.
  bool TakeStyle(XProperty* property, LONG mask);
  void UpdateFormatButton();

  CGroupFntTree m_tree;
  CColorPicker m_odd, m_even;
};
