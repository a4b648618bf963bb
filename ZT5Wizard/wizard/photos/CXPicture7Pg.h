#pragma once
// "Picture": how a picture fits its frame (size mode), the frame's size, the picture's scale, the
// aspect lock and the alignment, over an image style; in the format sheets also the picture's
// source through the sheet's picture helper. "Photo Size" is the same page over the photo
// manager's style, without a picture. A picture the helper shows at its own size (size only) has
// no size modes: its size and its scale follow each other.
#include "VLZtxx/records/CZtImageStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/NumberEdits.h"
#include "sheets/CXNewPropSheet.h"
#include "vlx/XPtr.h"

class IXImgPropHelper;
class IZtImage;

class ZT5WIZARD_API CXPicture7Pg : public CXBasePropPage {
public:
  static constexpr UINT IDD = 5011;
  static constexpr UINT UM_ACTIVATED = 2414;
  // The preview's picture without one of the user's.
  static constexpr UINT IDR_SAMPLE = 4498;
  enum : int {
    IDC_SIZE_GROUP = 4813, IDC_FRAME_LABEL = 4814, IDC_FRAME_LINE = 4812, IDC_SCALE_LABEL = 4821, IDC_SCALE_LINE = 4820,
    IDC_FRAME_WIDTH_LABEL = 4817, IDC_FRAME_WIDTH = 4818, IDC_FRAME_WIDTH_SPIN = 4819, IDC_FRAME_WIDTH_UNIT = 4843,
    IDC_FRAME_HEIGHT_LABEL = 4822, IDC_FRAME_HEIGHT = 4815, IDC_FRAME_HEIGHT_SPIN = 4816, IDC_FRAME_HEIGHT_UNIT = 4842,
    IDC_SCALE_WIDTH_LABEL = 4826, IDC_SCALE_WIDTH = 4827, IDC_SCALE_WIDTH_SPIN = 4828, IDC_SCALE_WIDTH_UNIT = 4846,
    IDC_SCALE_HEIGHT_LABEL = 4823, IDC_SCALE_HEIGHT = 4824, IDC_SCALE_HEIGHT_SPIN = 4825, IDC_SCALE_HEIGHT_UNIT = 4847,
    IDC_LOCK = 4829, IDC_AUTOFRAME = 4781, IDC_AUTOSCALE = 4782, IDC_MANUAL = 4708,
    IDC_HORIZONTAL = 4830, IDC_LEFT = 4831, IDC_HCENTER = 4832, IDC_RIGHT = 4833,
    IDC_VERTICAL = 4834, IDC_TOP = 4835, IDC_VCENTER = 4836, IDC_BOTTOM = 4837,
    IDC_SOURCE_GROUP = 4838, IDC_SOURCE = 4839, IDC_MODIFY = 4840,
  };

  // The property holds an image style.
  explicit CXPicture7Pg(XProperty* property, UINT captionId = 0);

  EPgType getPgType() override { return epgPicture; }
  XProperty* getXProperty() override { return m_property.get(); }
  bool doApply() override;
  // Hands the sheet the size, the lock and the alignment, over what another page set of the kind.
  bool fillApplyList(CStdPropList* list) override;
  void drawSample(CDC* dc, const CRect& rect) override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  // The style as the page holds it.
  const CZtImageStyle& GetStyle() const { return m_style; }

protected:
  BOOL OnInitDialog() override;
  // The changes of one value, as typed: a frame side in inches, a scale in percent; horizontal
  // for the width.
  void FrameTyped(bool horizontal, double inches);
  void ScaleTyped(bool horizontal, double percent);
  void OnSizeMode(UINT id);
  void OnAlignment(UINT id);
  void OnLock();
  void OnModify();
  void OnSpin(UINT id, NMHDR* notice, LRESULT* result);
  void OnEditLeft(UINT id);
  LRESULT OnActivated(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  bool Locked() const;
  bool HasGroup(LONG member) const;
  // Shown frame values are millimetres unless the user's measure is inches.
  double ToShown(double inches) const;
  double FromShown(double shown) const;
  void ShowValue(int id, double shown);
  double FrameSide(bool horizontal) const;
  void SetFrameSide(bool horizontal, double inches, bool show);
  void SetScale(bool horizontal, double percent);
  void FillControls();
  void EnableBySizeMode();
  void SetChecked(int id, bool checked);
  bool IsChecked(int id) const;
  // The helper's picture, its kind and the size-only flag; the sheet's preview gets the image.
  IZtImage* TakePicture();
  void ShowSource(IZtImage* image);
  void ReadNaturalSize(IZtImage* image);
  // The side the size mode leaves to the picture follows from its natural size.
  void CompleteStyle(IZtImage* image);
  void ShowSizeOnly();
  // The preview redrawn, with the page's size, lock and alignment.
  void UpdatePreview();

  XPtr<XProperty> m_property;
  CZtImageStyle m_style;
  double m_width = 20.0 / 72.0, m_height = 25.0 / 72.0, m_ratio = 0.0;
  bool m_inches;
  bool m_editableSource = false;
  bool m_sizeOnly = false;
  bool m_active = false;
  int m_pictureKind = 0;
  IXImgPropHelper* m_helper = nullptr;
  CDblEd m_frameHeight, m_frameWidth, m_scaleHeight, m_scaleWidth;
};
