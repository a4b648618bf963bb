#pragma once
// The event object of a format sheet that no box helper serves: its picture page runs the chart's
// picture dialog through it, and the property panel stays quiet while the sheet is open (the
// panel's agent is taken away for the helper's life and given back after it).
#include "sheets/PropHelpers.h"
#include "vlx/XPtr.h"

class CXPropInfo;
class CZTModel;
class CZentaraView;
class IXPropAgent;

// The chart's picture dialog over a picture record; true when the user chose a picture, which the
// record then holds (none for a link to nothing). A file that gives no picture leaves the record
// as it was.
bool RunReplacePictureDialog(CZTModel* model, CWnd* parent, CImgCBData& record);

class CImgPropHelper : public IXImgPropHelper {
public:
  // Without a view the helper runs no dialog.
  explicit CImgPropHelper(CZentaraView* view);
  ~CImgPropHelper() override;
  CImgPropHelper(const CImgPropHelper&) = delete;
  CImgPropHelper& operator=(const CImgPropHelper&) = delete;

  // The sheet's changes are applied by its caller.
  bool onApply(CStdPropList*, EApplyMode) override { return false; }
  long getSelectedPicture(CImgCBData&, bool&) const override { return 0; }
  // The picture dialog over the record; false without a view.
  bool doReplacePicture(CWnd* parent, CImgCBData* record) override;

private:
  CZTModel* m_model = nullptr;
  CXPropInfo* m_propInfo = nullptr;
  XPtr<IXPropAgent> m_savedAgent;
};

// A picture helper over the view that is the list's sink while this lives; the list's own sink
// comes back after it. Without a list only the property panel rests.
class CListPictureHelper {
public:
  CListPictureHelper(CZentaraView* view, CStdPropList* list);
  ~CListPictureHelper();
  CListPictureHelper(const CListPictureHelper&) = delete;
  CListPictureHelper& operator=(const CListPictureHelper&) = delete;

private:
  CImgPropHelper m_helper;
  CStdPropList* m_list;
  IXPropEvent* m_previous;
};
