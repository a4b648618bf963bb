#pragma once
// "Photo Manager": per picture field, where its pictures lie, which field names them and how, and
// person by person which picture each would get and whether it could be loaded.
#include <memory>

#include "ImgKit/IDwnldNotify.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeCtrl.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class IZtImage;
struct NMHDR;

namespace PhotoManager {

class CPhotoMgr;
class CPhotoList;
class CPhotoGenInfo7;

// The sheet as its pages see it.
class IPHGenerator {
public:
  virtual void UserCancel() = 0;
  virtual CPhotoMgr* GetPhotoMgr() = 0;

protected:
  ~IPHGenerator() = default;
};

// The picture of the person selected in the list.
class CPhotoPreviewWnd : public CWnd {
public:
  void SetImage(IZtImage* image);
  IZtImage* GetImage() const { return m_image; }
  void Refresh() { OnPaint(); }
  // The static that shows the picture.
  void Take(HWND widget) { Attach(widget); }

protected:
  void OnPaint();
  DECLARE_MESSAGE_MAP()

private:
  IZtImage* m_image = nullptr;
};

class ZT5WIZARD_API CPhotoMgrPg : public CPropertyPage, public IDwnldNotify {
public:
  static constexpr UINT IDD = 4545, UM_SETFOCUS = 2310;
  enum : int {
    IDC_PHOTO_COLUMN = 4203, IDC_GEN_FIELD = 4204, IDC_NAME_TEMPLATE = 4205, IDC_FILE_TYPE = 4206, IDC_LEVEL = 4207,
    IDC_STORE_TYPE = 4594, IDC_LOCATION = 4548, IDC_BROWSE = 4419, IDC_GENERATE = 4420, IDC_DISK = 4506,
    IDC_FTP = 4507, IDC_HTTP = 4508, IDC_PREVIEW = 4554, IDC_LIST = 4556,
  };

  CPhotoMgrPg();
  ~CPhotoMgrPg() override;

  void SetChart(XChart* chart);
  void SetPHGen(IPHGenerator* generator);
  CPhotoList* GetPhotoList() const { return m_list.get(); }

  void notifyStartBinding(IZtImage*) override {}
  void notifyDownloaded(IZtImage* image, bool ok) override;
  void failedStopBinding(IZtImage* image, HRESULT hr, const CString& url, const CString& error) override;
  void notifyUpdated(IZtImage*) override {}

  void OnOK() override;

protected:
  BOOL OnInitDialog() override;
  void OnPhotoClmnSelEndOk();
  void OnGenFieldSelEndOk();
  void OnNameTmplSelEndOk() {}
  void OnFileTypeSelEndOk();
  void OnLevelSelEndOk();
  void OnGenerateClicked();
  void OnBrowseClicked();
  void OnDiskClicked();
  void OnFtpClicked();
  void OnHttpClicked();
  void OnLstSelChanged(NMHDR* notice, LRESULT* result);
  LRESULT OnUmSetFocus(WPARAM, LPARAM);
  void OnTargetLocChange();
  DECLARE_MESSAGE_MAP()

private:
  bool initControls();
  void GenFieldChanged(int index);
  void UpdateGenInfoControls();
  void UpdateEnableOK();
  void UpdateItemImages();
  void UpdateItemImage(IZtImage* image);
  void ShowSelectedPreview();
  void ImageEnded(IZtImage* image);
  LONG GetPhotoField() const;
  CPhotoGenInfo7* CurrentRule() const;
  void SelectTarget(int target);
  int CheckedTarget() const;
  void FillNameTemplates(int fileType, int selection);
  IZtImage* ImageOf(HTREEITEM row) const;

  CPhotoPreviewWnd m_preview;
  std::unique_ptr<CPhotoList> m_list;
  CPhotoMgr* m_manager = nullptr;
  XPtr<XChart> m_chart;
  XPtr<XProject> m_project;
  IPHGenerator* m_generator = nullptr;
};

// The list icon of an image's state.
ZT5WIZARD_API int GetImageStateIcon(IZtImage* image);

}  // namespace PhotoManager
