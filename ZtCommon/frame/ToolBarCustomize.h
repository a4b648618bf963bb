#pragma once
// The main frame's toolbar customisation: the sheet, its Toolbars page and the New Toolbar
// dialog, and the check they share that a toolbar name is free.
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/ui/ToolBarCustomizeKit.h"

// True when a custom toolbar of the frame other than `excluded` carries the name, in any letter case.
bool ToolBarNameExists(const CFrameWnd& frame, const CString& name, const CControlBar* excluded = nullptr);

// The sheet shows no Apply button; F1 and the caption's help command open the customisation's topic.
class CZTToolBarSheet : public CHelpPropertySheet {
public:
  CZTToolBarSheet(UINT captionId, CWnd* parent, UINT startPage);
};

// Asks for the name of a new toolbar; OK only with a name no toolbar of the frame has.
class CNewToolbarDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 6704;
  static constexpr int IDC_TOOLBAR_NAME = 6705;
  static constexpr int kNameLimit = 126;

  CNewToolbarDlg(const CFrameWnd& frame, CWnd* parent);
  int GetHelpID() override;

  CString m_strName;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnNameChange();
  DECLARE_MESSAGE_MAP()

private:
  // OK and Cancel move down or up together until OK ends 10 pixels above the dialog's bottom.
  void PlaceButtons();
  void UpdateOk();

  const CFrameWnd& m_frame;
};

// The kit's Toolbars page with the main frame's New dialog and a rename that refuses taken names.
class SECToolBarsPageZT : public SECToolBarsPage {
public:
  static constexpr int kNameFieldLimit = 128;
  // Where a new toolbar floats: this far right of and below its anchor.
  static constexpr int kNewToolbarOffset = 5;

protected:
  BOOL OnInitDialog() override;
  void OnNewToolbar() override;
  void OnNameKillFocus() override;
  // The screen point a new toolbar floats at.
  CPoint NewToolbarPoint() const;
};
