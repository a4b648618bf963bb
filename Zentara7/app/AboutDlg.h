#pragma once
// The about box: the build number, the product's web link, the about picture of the installation
// and the Support and Acknowledgments buttons. The build field is a read-only edit, so its text
// can be selected and copied and nothing else, its right-click menu too.
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/IEStatic.h"

class CBitmap;
class CMenu;

// A read-only edit whose right-click menu offers only copying and selecting all; the other
// editing items are there, disabled.
class CSilentEdit {
public:
  static constexpr UINT ID_EDIT_CLEAR = 0xE120, ID_EDIT_COPY = 0xE122, ID_EDIT_CUT = 0xE123, ID_EDIT_PASTE = 0xE125,
                        ID_EDIT_SELECT_ALL = 0xE12A, ID_EDIT_UNDO = 0xE12B;
  // Takes over the dialog's edit's right-click menu.
  bool SubclassDlgItem(UINT id, CWnd* parent);
  static void FillMenu(CMenu& menu);
  // What a choice of the menu does to the edit.
  void OnCommand(UINT id);

private:
  CWnd* m_pEdit = nullptr;
};

class CAboutDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 100;
  static constexpr int kHelpId = 174;
  static constexpr int IDC_BUILD = 1002, IDC_VISIT_LINK = 1005, IDC_PICTURE = 1239, IDC_SUPPORT = 1077,
                       IDC_ACKNOWLEDGMENTS = 1286;
  static constexpr int kBuild = 554;
  // Used when the installation names no web site of its own.
  static constexpr const WCHAR* kDefaultVisitLink = u"https://www.velmora.com/zentara";

  CAboutDlg();
  ~CAboutDlg() override;
  int GetHelpID() override { return kHelpId; }
  // The page of the web-link control: one link, its address and text escaped.
  static CString LinkPage(const CString& address, const CString& text);
  // The page of the installation's "VisitLink" and "VisitLinkText", or of the default address.
  static CString VisitPage();

protected:
  BOOL OnInitDialog() override;
  void OnSupport();
  void OnAcknowledgments();
  DECLARE_MESSAGE_MAP()

private:
  void LoadAboutImage();

  CIEStatic m_link;
  CSilentEdit m_build;
  CBitmap* m_pImage = nullptr;
};
