#pragma once
// Layout Options of the Box Layout page: the shown layout's inner margins, its number of columns,
// fixed or automatic column widths, whether the boxes are multi-record boxes, and whether the
// canvas shows margins and column lines.
// Values show in inches, or in millimetres for a metric user; they are stored in inches.
#include <vector>

#include "VLZtxx/records/CL6BoxLayoutStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/HelpDlg.h"

class CLabel6Form;
class XProperty;
class ILabel6Page;

// How the boxes hold records: their layout record (none: the check stays off), whether they
// are single-record boxes, and whether multi-record boxes are out of the question here.
struct CColumnsRecordMode {
  const XProperty* posLayout = nullptr;
  bool singleRecord = true;
  bool noMultiRecord = true;
};

class ZT5WIZARD_API CColumnsDlg : public CHelpDlg {
public:
  static constexpr UINT IDD = 4919;
  enum : int {
    IDC_MARGINS = 4437,
    IDC_LEFT = 4251, IDC_LEFT_SPIN = 4252,
    IDC_TOP = 4243, IDC_TOP_SPIN = 4244,
    IDC_RIGHT = 4253, IDC_RIGHT_SPIN = 4254,
    IDC_BOTTOM = 4247, IDC_BOTTOM_SPIN = 4248,
    IDC_RESET = 4657,
    IDC_COLUMNS = 4862, IDC_COLUMNS_SPIN = 4049,
    IDC_AUTOSIZE = 4737, IDC_FIXED = 4738, IDC_PEERS = 4689,
    IDC_COLUMN = 4739, IDC_SIZE = 4685, IDC_SIZE_LABEL = 4748,
    IDC_MULTI_RECORD = 4695, IDC_SHOW_MARGINS = 4780, IDC_SHOW_LINES = 4855,
  };

  // Over the canvas's shown layout; the sub-box layout's margins stay as they are.
  CColumnsDlg(CLabel6Form& canvas, ILabel6Page& page, bool subBoxLayout, CWnd* parent, CColumnsRecordMode records = {});

  int GetHelpID() override { return 121; }
  bool isMetric() const { return !m_inches; }
  const std::vector<double>& widths() const { return m_widths; }
  // Whether the user clicked "Multi-Record Box", and whether the boxes are then single-record.
  bool multiRecordChanged() const { return m_multiChanged; }
  bool singleRecordResult() const { return m_singleResult; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnSizing();
  void OnReset();
  void OnColumn();
  void OnSizeLeft();
  void OnMarginLeft(UINT id);
  void OnSpin(UINT id, NMHDR* header, LRESULT* result);
  void OnMultiRecord();
  DECLARE_MESSAGE_MAP()

private:
  double value(int id) const;
  void show(int id, double value);
  bool checked(int id) const;
  void enableSizing();
  bool sizeFits(bool tell);
  bool marginFits(int id, bool tell);
  double marginLimit() const { return m_inches ? 3.0 : 76.2; }
  // 100 inches; in millimetres 2500 while typing, and the whole 2540 for OK.
  double sizeLimit(bool typing) const { return m_inches ? 100.0 : typing ? 2500.0 : 2540.0; }
  void setColumnCount(int count);
  void refuse(UINT message, double limit, int id);
  void showMultiRecord();

  CLabel6Form& m_canvas;
  ILabel6Page& m_page;
  bool m_subBox;
  bool m_inches;
  CL6BoxLayoutStyle m_style;
  std::vector<double> m_widths;
  int m_shownColumn = 0;
  bool m_initialised = false;
  bool m_cancelling = false;
  CColumnsRecordMode m_records;
  int m_multiState = 0;
  bool m_multiChanged = false;
  bool m_singleResult;
};
