#pragma once
// "Photo Manager": the rules page and the photo size page over one manager for the chart. On OK
// the caller writes the pictures on the still living sheet.
#include <memory>

#include "ZTViewCtrl/HelpDlg.h"
#include "wizard/photos/CPhotoMgrPg.h"

class CZTView;

namespace PhotoManager {

class CPhotoSizePg;

class ZT5WIZARD_API CPhotoMgrSheet : public CHelpPropertySheet, public IPHGenerator {
public:
  static constexpr UINT IDS_CAPTION = 4300;
  static constexpr int kHelpId = 103;

  CPhotoMgrSheet(XChart* chart, CWnd* parent);
  ~CPhotoMgrSheet() override;

  int GetHelpID() override { return kHelpId; }
  void UserCancel() override { m_userCancel = true; }
  bool IsUserCancel() const { return m_userCancel; }
  CPhotoMgr* GetPhotoMgr() override { return m_manager.get(); }
  CPhotoMgrPg& GetMainPage() { return m_page; }
  CPhotoSizePg* GetSizePage() const { return m_sizePage.get(); }
  // The pictures written and the rules saved; false when nothing was generated.
  bool DoPhotoGeneration();

protected:
  // OK confirms both pages before the sheet closes.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  bool m_userCancel = false;
  XPtr<XChart> m_chart;
  std::unique_ptr<CPhotoMgr> m_manager;
  CPhotoMgrPg m_page;
  std::unique_ptr<CPhotoSizePg> m_sizePage;
};

// The question of 4564: a picture field added, and whether to all boxes of the chart.
class CPhotoMgrAddField : public CDialog {
public:
  static constexpr UINT IDD = 4564;
  static constexpr int IDC_TO_ALL_BOXES = 4327, IDC_ICON = 4568;
  explicit CPhotoMgrAddField(CWnd* parent);
  bool m_toAllBoxes = true;

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

}  // namespace PhotoManager
