#pragma once
// The sheet that edits one expression group: its name and criterion and, for ordinary groups,
// how the boxes outside it are shown. Conditional-formatting conditions and chart rules are
// groups too and use the same sheet with one page. Nothing reaches the group before OK; the
// caller checks the name and saves the group.
#include <memory>

#include "ZTViewCtrl/XChartApp.h"
#include "Widgetry/AutoSavePropertyPage.h"
#include "Widgetry/ConstantsSheet.h"
#include "vlx/XPtr.h"

class CExpression;
class CExpressionCtrl;
class IConstantEdit;
class XGroup;
class XProject;

class CGroupExprPg : public CAutoSavePropertyPage {
public:
  enum { IDD = 170, IDC_NAME_LABEL = 1701, IDC_NAME = 1702, IDC_EDITOR_PLACE = 1703, IDC_VIEW_GROUP = 1704 };

  // An empty name label keeps the template's.
  CGroupExprPg(XProject* project, CExpression* expression, bool groupCondition, IConstantEdit* constants,
               const CString& tabCaption, const CString& nameLabel);
  ~CGroupExprPg() override;

  // The edited name and criterion into the group (an empty criterion takes in every box); false,
  // with nothing stored, when the criterion is not valid.
  bool StoreToGroup(XGroup* group);
  CExpressionCtrl& Editor() { return *m_editor; }

  CString m_name;
  int m_viewGroup = 0;
  bool m_showViewGroup = false;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnKillActive() override;

private:
  std::unique_ptr<CExpressionCtrl> m_editor;
  CString m_nameLabel;
};

class CGroupDispOptsDlg : public CAutoSavePropertyPage {
public:
  enum {
    IDD = 5406,
    IDC_BOXES = 5407,
    IDC_GRAY_BOXES = 5408,
    IDC_KEEP_HIERARCHY = 5409,
    IDC_HIDE_BOXES = 5410,
    IDC_CONTENT = 5411,
    IDC_HIDE_CONTENT = 5412,
    IDC_GRAY_CONTENT = 5413,
  };

  CGroupDispOptsDlg();
  void OnOK() override;
  // Checks the buttons for the value, or reads the value from them.
  void ExchangeOptions(bool store);

  DWORD m_value = 0;

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  bool IsChecked(int id);
  void Check(int id, bool on);
  void EnableContent(bool on);
};

class CGroupDialog : public CConstantsSheet, public INotifyElement {
public:
  enum EHeaderMode : int { ehmManage = 0, ehmEdit = 1, ehmCondition = 2, ehmChartRule = 3 };

  // Takes a reference to the group. The main program asks for the criterion of a group (the
  // flag) for groups and not for chart rules.
  CGroupDialog(XProject* project, XGroup* group, bool groupCondition, CWnd* parent, IConstantEdit* constants,
               bool showViewGroup, EHeaderMode mode);
  ~CGroupDialog() override;

  void SetSelGroup(int value) { m_expression.m_viewGroup = value; }
  int GetSelGroup() const { return m_expression.m_viewGroup; }
  int GetHelpID() override;
  const CString& GetTitle() const { return m_title; }
  CGroupExprPg& ExpressionPage() { return m_expression; }
  CGroupDispOptsDlg& DisplayPage() { return m_display; }

  void OnItemsChanged(XUpdator* updator) override;
  void OnSelectionChanged(ISelectionChange*, CZTView*) override {}
  void OnDocumentOpened(XProject*) override {}
  void OnDocumentClosed(XProject*) override {}

protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  IConstantEdit* ConstantEditor() override { return m_constants; }
  XChartApp* EditorsHub() override { return GetRegisteredApp(); }
  LRESULT OnUmOK(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  // Every page that was shown stores what it holds (the sheet's OK).
  void StorePages();

  XPtr<XGroup> m_group;
  IConstantEdit* m_constants;
  CString m_title;
  CGroupExprPg m_expression;
  CGroupDispOptsDlg m_display;
};
