#pragma once
// The model of an editable profile: the rows of a vector of detached field values, in display
// order, each main row followed by its child rows. The profile's grid asks it for every value
// cell's style and text and hands it every edit, which it announces to the host.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/ui/grid/GridStyle.h"
#include "vlx/XPtr.h"
#include "ZTViewCtrl/XFieldVal.h"

class CGXGridCore;
class CXProfileAttr;
class IZtImgCallBack;

class IProfileCallback {
public:
  virtual ~IProfileCallback() = default;
  virtual void OnValueChanged(CXProfileAttr* attribute, CGXGridCore* grid) = 0;
};

class CXProfileInfo {
public:
  // Null gives a model without rows.
  CXProfileInfo(CXFieldValVector* values, IProfileCallback* callback);
  ~CXProfileInfo();
  CXProfileInfo(const CXProfileInfo&) = delete;
  CXProfileInfo& operator=(const CXProfileInfo&) = delete;

  CXFieldValVector* getFldValVec() const { return m_values.get(); }
  int getProfileCount() const { return int(m_rows.size()); }
  bool isValidRow(int row) const { return row >= 1 && row <= getProfileCount(); }
  CXProfileAttr* getAt(int row) const { return isValidRow(row) ? m_rows[size_t(row - 1)].get() : nullptr; }
  int getPMState(int row) const;

  // The value cell's style and its text, tab and line breaks written as "\t", "\n" and "\r".
  void getCellGridStyle(int row, CGXStyle& style, CGXGridCore* grid);
  // Stores the edited cell text of the style; 1 when stored, 0 for no such row.
  int storeStyle(CGXGridCore* grid, int row, const CGXStyle* style);

  void getCollapsedAttrs(std::vector<int>& rows) const;
  void setCollapsedAttrs(const std::vector<int>& rows);
  void onClickPMState(CGXGridCore* grid, int row);

  // Picture rows are one logical inch high until set otherwise.
  int getPhotoHeight();
  void setPhotoHeight(int height) { m_photoHeight = height; }
  // The host's picture editor; none, and pictures are not edited.
  IZtImgCallBack* getZtImgCallBack() const { return m_imgCallback; }
  void setZtImgCallBack(IZtImgCallBack* callback) { m_imgCallback = callback; }

  static CString EscapeCellText(const CString& text);
  static CString UnescapeCellText(const CString& text);

  // The next row's number as an attribute joins the list.
  int add(std::unique_ptr<CXProfileAttr> attribute);

private:
  void addRows(int index);

  XPtr<CXFieldValVector> m_values;
  std::vector<std::unique_ptr<CXProfileAttr>> m_rows;
  IProfileCallback* m_callback;
  int m_photoHeight = 0;
  IZtImgCallBack* m_imgCallback = nullptr;
};
