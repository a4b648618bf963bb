#pragma once
// The settings of a table export of boxes: which fields become columns and in which order,
// whether a header row and the reporting relationship are written (the manager's value of a
// field as a last column, or two leading columns of position IDs), how the boxes are sorted,
// what is exported and where it goes. The settings sort a list of boxes and write it as
// tab-separated text, with a cell record per written cell for the workbook export; they keep
// themselves in a binary form inside other stored data, and edit themselves in "Select Fields".
#include <list>
#include <vector>

#include "ZTViewCtrl/SortInfo.h"

struct CAdvExportExcelInfo;
class CXPositionList;
class XChPosition;

class CCopyTableInfo : public CSortInfoExt {
public:
  // Where the table goes; the file dialog's entries add the two text kinds.
  enum ETARGET_TYPE : int32_t {
    ettNotChosen = -1,
    ettClipboard = 0,
    ettFile = 1,
    ettExcel = 2,
    ettWord = 3,
    ettCommaSeparated = 4,
    ettTabSeparated = 5
  };
  enum EReportingForm : int32_t { erfBasedOn = 0, erfPositionIds = 1 };
  enum EDialogMode : int32_t { edmNormal = 0, edmExportAtOnce = 1, edmDataPush = 2 };
  // Export what, beside the sort settings' three: the caller decides, and the dialog only shows it.
  static constexpr LONG kDecidedByCaller = 3;
  static constexpr int32_t kBinaryVersion = 3;

  explicit CCopyTableInfo(XProject* project);

  // IDCANCEL at once when the project has no named fields; otherwise "Select Fields" (IDOK or
  // IDCANCEL). A caption id of 0 keeps the dialog's own caption.
  int doCopyTableDlgModal(CWnd* parent, UINT captionId);

  // By the three keys; nothing without a first key. Boxes that compare equal keep their order.
  // Each box's key values are read once, before the sort.
  void SortPositions(CXPositionList* positions);
  // The table of the boxes: a header row when asked, then a row per box that has any text.
  // The cells, when asked, are emptied first and receive a record per written cell.
  void CopyTable(CString& text, CXPositionList* positions, std::list<CAdvExportExcelInfo>* cells);
  // One key's order of two boxes; the special names are "<Manager>" (the managers' texts of the
  // based-on field; equal when either has none), "<Level by Level>" and "<Hierarchy Order>"
  // (always equal); any other name is a field's.
  int ComparePositions(XChPosition* a, XChPosition* b, const WCHAR* key) const;

  // The binary form: its whole size, written as far as whole fields fit (no buffer: size only).
  long GetBinaryData(void* buffer, long size) const;
  // Takes each whole field of the version; the size the version's fields take. 4, with nothing
  // taken, without a buffer, below 4 bytes or below version 1.
  long SetBinaryData(const void* buffer, long size);

  int32_t GetTarget() const { return m_target; }
  void SetTarget(int32_t target) { m_target = target; }
  int32_t GetReportingForm() const { return m_reportingForm; }
  void SetReportingForm(int32_t form) { m_reportingForm = form; }
  int32_t GetFurtherOption() const { return m_furtherOption; }
  bool GetHeaders() const { return m_headers; }
  void SetHeaders(bool headers) { m_headers = headers; }
  std::vector<CString>& GetColumns() { return m_columns; }
  const std::vector<CString>& GetColumns() const { return m_columns; }
  const CString& GetBasedOn() const { return m_basedOn; }
  void SetBasedOn(const CString& field) { m_basedOn = field; }
  int32_t GetDialogMode() const { return m_dialogMode; }
  void SetDialogMode(int32_t mode) { m_dialogMode = mode; }

  // The special sort keys and the reserved header names.
  static CString ManagerKey();
  static CString LevelKey();
  static CString HierarchyKey();
  static CString ReportsToHeader();

protected:
  // The based-on field's text of the box's manager (for a co-manager group, of the first box beside
  // it that shows the field); the box that gave it goes to `manager`. False when none shows it.
  bool GetManagerString(CString& text, XChPosition* box, XChPosition** manager) const;

private:
  struct CKeyValue;
  // What a key compares of the box.
  CKeyValue KeyValue(XChPosition* box, const CString& key) const;

  // The reserved headers of these settings; none without headers or reporting.
  std::vector<CString> ReservedHeaders() const;
  void WriteBoxRow(CString& text, XChPosition* box, int row, const CXPositionList& positions,
                   const std::vector<CString>& reserved, std::list<CAdvExportExcelInfo>& cells) const;

  int32_t m_target = ettNotChosen;
  int32_t m_reportingForm = erfBasedOn;
  int32_t m_furtherOption = 1;  // kept and carried only
  bool m_headers = true;
  std::vector<CString> m_columns;
  CString m_basedOn;  // empty: the reporting relationship is not exported
  int32_t m_dialogMode = edmNormal;
};
