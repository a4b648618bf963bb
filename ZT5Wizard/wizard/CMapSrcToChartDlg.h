#pragma once
// "Import Field From Source" for a source field: which chart field takes its values, or a new
// chart field of a typed name, made at OK with the source field's definition settings.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"
#include "platform/Types.h"

class XProject;

class ZT5WIZARD_API CMapSrcToChartDlg : public CHelpDlg {
public:
  enum : int { IDD = 4914, IDC_SOURCE_FIELD = 4725, IDC_CHART_FIELD = 4726 };
  CMapSrcToChartDlg(XProject* chart, XProject* source, LONG sourceFieldId, CWnd* parent);
  // After OK: the chosen chart field, and whether the dialog made it.
  LONG GetChartFieldId() const { return m_chartFieldId; }
  bool IsCreated() const { return m_created; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnTextChanged();
  DECLARE_MESSAGE_MAP()

private:
  // The chart field the user means: the chosen entry, else the first whose text is the typed
  // one, case aside; -1 without either.
  LONG MeantField(const CString& typed) const;
  // A new chart field named `typed`, or `typed` with the first free number after it.
  LONG CreateField(const CString& typed);

  XProject* m_chart;
  XProject* m_source;
  LONG m_sourceFieldId;
  LONG m_chartFieldId = -1;
  bool m_created = false;
};
