#pragma once
// The page setup dialog: orientation, paper, scaling, page order and print switches on the "Page"
// tab, margins on the "Margins" tab with the margins control. It works on a copy of the page
// settings and on copies of the application's printer, so nothing changes until the caller takes
// the results; besides OK it can end with Print (10) or Print Preview (11).
#include <memory>
#include <vector>

#include "ZTChart/elements/chart/CPageSettings.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/MrgSettingsImp.h"
#include "ZTViewCtrl/NumberEdits.h"
#include "platform/gdi/CIcon.h"
#include "platform/GlobalMemory.h"

class QTabBar;

class IPageSetupPagesOwner {
public:
  virtual ~IPageSetupPagesOwner() = default;
  virtual bool IsBookMode() = 0;
  virtual bool IsUniformDisabled() = 0;
  virtual CPageSettings* getPageSettings() = 0;
  // Every page shows the orientation and paper again.
  virtual void Update() = 0;
  virtual HGLOBAL GetDevModeHandle() = 0;
  virtual HGLOBAL GetDevNamesHandle() = 0;
};

// A tab page: made from its own template as a child of the dialog.
class CBasePageSetupPage : public CHelpDlg {
public:
  CBasePageSetupPage(const DLGTEMPLATE& page, IPageSetupPagesOwner* owner, UINT titleId);
  bool CreatePage(CWnd* dialog);
  CString GetTitle() const { return m_title; }
  // Checks and stores the page's values; false keeps the user on the page.
  virtual bool Validate() = 0;
  // Shows the values: all of them, or the orientation and paper only.
  virtual void UpdatePage(bool all) = 0;

protected:
  bool checked(int id) const;
  void check(int id, bool on);
  void enable(int id, bool on);
  void show(int id, bool on);
  CString text(int id) const;
  void setText(int id, const CString& value);

  IPageSetupPagesOwner* m_pOwner;
  CString m_title;
};

class CPageSetupPage : public CBasePageSetupPage {
public:
  static constexpr UINT IDD = 12632;
  static constexpr int IDC_PORTRAIT = 12609, IDC_LANDSCAPE = 12610, IDC_ADJUST = 12611, IDC_FIT = 12612,
                       IDC_PERCENT = 12613, IDC_PERCENT_SPIN = 12614, IDC_WIDE = 12615, IDC_WIDE_SPIN = 12616,
                       IDC_TALL = 12617, IDC_TALL_SPIN = 12618, IDC_UNIFORM = 12619, IDC_UNIFORM_MASTER = 12620,
                       IDC_PAPER = 12621, IDC_DOWN_OVER = 12622, IDC_OVER_DOWN = 12623, IDC_ORDER_PICTURE = 12624,
                       IDC_PORTRAIT_ICON = 12625, IDC_LANDSCAPE_ICON = 12626, IDC_OVERLAP = 12627,
                       IDC_MASTER_SCALE = 12628, IDC_COMMENTS = 12629, IDC_MASTER_SPIN = 12636,
                       IDC_ORDER_GROUP = 12808, IDC_ORDER_FRAME = 12809;
  // The page-order pictures: down then over, over then down.
  static constexpr UINT IDB_DOWN_OVER = 12100, IDB_OVER_DOWN = 12102;
  // Posted to the page when a paper is chosen; the handler takes it.
  static constexpr UINT UM_PAPER_CHOSEN = 0x0906;

  explicit CPageSetupPage(IPageSetupPagesOwner* owner);
  ~CPageSetupPage() override;
  bool Validate() override;
  void UpdatePage(bool all) override;

protected:
  BOOL OnInitDialog() override;
  void OnOrientation();
  void OnPaperChange();
  LRESULT OnPaperChosen(WPARAM, LPARAM);
  void OnScaling();
  void OnAdjustTyped();
  void OnFitTyped();
  void OnSpin(UINT id, NMHDR* header, LRESULT* result);
  void OnPageOrder();
  DECLARE_MESSAGE_MAP()

private:
  void fillPapers();
  void paperRoundTrip();
  void enableUniform();
  void showOrderPicture();

  CDigitalEdit m_percent{100, 10, 400};
  CDigitalEdit m_wide{1, 1, 100};
  CDigitalEdit m_tall{1, 1, 100};
  CDigitalEdit m_masterScale{100, 1, 999};
  CString m_masterRange;
  CBitmap m_orderBitmaps[2];
  CIcon* m_icons[2] = {};
  bool m_bLoading = false;
};

class CMarginsPage : public CBasePageSetupPage, public IPgMarginsEvents, public IMarker {
public:
  static constexpr UINT IDD = 12634;
  static constexpr int IDC_LEFT = 12131, IDC_TOP = 12125, IDC_RIGHT = 12128, IDC_BOTTOM = 12134,
                       IDC_LEFT_LABEL = 12129, IDC_TOP_LABEL = 12123, IDC_RIGHT_LABEL = 12126,
                       IDC_BOTTOM_LABEL = 12132, IDC_HORIZONTALLY = 12620, IDC_VERTICALLY = 12635,
                       IDC_MIN_MARGINS = 12628, IDC_CONTROL = 12135, IDC_LEFT_SPIN = 12130, IDC_TOP_SPIN = 12124,
                       IDC_RIGHT_SPIN = 12127, IDC_BOTTOM_SPIN = 12133;
  // A spin step, in inches.
  static constexpr double kSpinStep = 0.025;

  explicit CMarginsPage(IPageSetupPagesOwner* owner);
  bool Validate() override;
  void UpdatePage(bool all) override;
  bool IsUSMeasure() const { return m_bUS; }
  CPgMarginsCtl& Control() { return m_control; }

  // IPgMarginsEvents: a dragged margin is shown and stored.
  void OnLeftMarginMoved() override { takeDrag(0); }
  void OnTopMarginMoved() override { takeDrag(1); }
  void OnRightMarginMoved() override { takeDrag(2); }
  void OnBottomMarginMoved() override { takeDrag(3); }
  // IMarker
  void SelectMargin(int kind, bool focus) override;
  int GetMarkedMargin() override { return m_marked; }
  int GetPrevMarkedMargin() override { return m_prevMarked; }

protected:
  BOOL OnInitDialog() override;
  void OnMinMargins();
  void OnMarginTyped(UINT id);
  void OnMarginFocus(UINT id);
  void OnMarginSpin(UINT id, NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void takeDrag(int side);
  void showMargins();
  void applyMinMargins();
  // The side's limits in the shown unit, rounded to its precision.
  void limits(int side, double& low, double& high);
  // Stores a side's margin given in the shown unit.
  void storeMargin(int side, double shown);
  double unitFactor() const;

  CMrgSettingsImp m_settings;
  CPgMarginsCtl m_control;
  CDblEd m_edits[4];
  bool m_bUS = true;
  bool m_bUpdating = false;  // the page sets its edits' texts itself
  int m_marked = 0, m_prevMarked = 0;
};

class CPageSetupDlg : public CHelpDlg, public IPageSetupPagesOwner {
public:
  static constexpr UINT IDD = 12633;
  static constexpr int IDC_TABS = 12603, IDC_PRINT = 12604, IDC_PREVIEW = 12605, IDC_OPTIONS = 12606,
                       IDC_APPLY_PROJECT = 13100, IDC_APPLY_CHART = 13064, IDC_APPLY_GROUP = 13103;
  static constexpr int kPrint = 10, kPrintPreview = 11;

  CPageSetupDlg(const CPageSettings* settings, CWnd* parent);
  ~CPageSetupDlg() override;

  int GetHelpID() override { return 51; }
  void ShowButtons(int mask) { m_buttons = mask; }
  void SetBookMode(bool on) { m_bBookMode = on; }
  void DisableUniformScaleBtn(bool on) { m_bUniformDisabled = on; }
  void HideApplyToGroup(bool on) { m_bHideApplyTo = on; }
  bool IsApplyToProject() const { return m_bApplyToProject; }
  // Shows the tab (0 page, 1 margins); false when the current page's values are not valid.
  bool SelectTab(int index);
  int GetCurrentTab() const { return m_current; }
  CBasePageSetupPage* GetPage(int index) { return m_pages[size_t(index)]; }
  static int m_iLastPage;

  // IPageSetupPagesOwner
  bool IsBookMode() override { return m_bBookMode; }
  bool IsUniformDisabled() override { return m_bUniformDisabled; }
  CPageSettings* getPageSettings() override { return &m_settings; }
  void Update() override;
  HGLOBAL GetDevModeHandle() override { return m_hDevMode; }
  HGLOBAL GetDevNamesHandle() override { return m_hDevNames; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnPrint();
  void OnPreview();
  void OnOptions();
  DECLARE_MESSAGE_MAP()

private:
  void shortenBelowTabs();

  CPageSettings m_settings;
  int m_current = 0;
  int m_buttons = 7;
  bool m_bApplyToProject = false;
  bool m_bBookMode = false;
  bool m_bUniformDisabled = false;
  bool m_bHideApplyTo = false;
  CPageSetupPage m_page;
  CMarginsPage m_margins;
  std::vector<CBasePageSetupPage*> m_pages;
  QTabBar* m_pTabs = nullptr;
  HGLOBAL m_hDevMode = nullptr;
  HGLOBAL m_hDevNames = nullptr;
};
