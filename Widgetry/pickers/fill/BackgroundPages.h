#pragma once
// The pages of the "Fill Effects" sheet. Each page works on the sheet's background: the
// gradient page writes every change at once, the texture and picture pages turn a file or an
// address into a linked or a stored picture of it.
#include "Widgetry/BackgroundSheet.h"
#include "Widgetry/ColorPicker.h"
#include "Widgetry/PopupBase.h"
#include "dialogs/controls/SmallControls.h"
#include "platform/ui/PropertySheet.h"

class CScrollBar;

class CXBaseBkPage : public ETSLayoutPropertyPage {
public:
  CXBaseBkPage(const DLGTEMPLATE& dialogTemplate, CBackgroundSheet* sheet);

  // The sample and the page's controls follow the background.
  virtual void updatePageSample() = 0;
  // The base paints the sheet's background into the rectangle.
  virtual void drawPageSample(CDC* dc, const CRect& rect);
  // The background takes the page's kind and the page's choice.
  virtual void takeOverBackground() = 0;
  virtual void initPageControls() {}
  // Writes the page's choice; `closing` when the sheet ends with OK.
  virtual void applyToBackground(bool closing) = 0;

  BOOL OnSetActive() override;
  bool hasChoice() const { return m_hasChoice; }
  bool isInitialised() const { return m_initialised; }

protected:
  // Between the alignment choice and the background's bits; unknown bits leave the choice.
  void AlignmentFromBackground();
  void AlignmentToBackground();
  void ShowItem(int id, bool show);
  bool Checked(int id) const;
  void Check(int id, bool checked);
  // The alignment radios (chart, box, field) shown for the sheet's show flags.
  void ShowAlignment(int group, int chart, int box, int field);
  void SetDlgItemTextOf(int id, const CString& text);

  CBackgroundSheet* m_sheet;
  CBackground* m_bb;
  bool m_initialised = false;
  int* m_alignment;
  bool m_hasChoice = false;
};

class CGradientPage : public CXBaseBkPage {
public:
  enum {
    IDD = 1006,
    IDC_ONE_COLOR = 1005,
    IDC_TWO_COLORS = 1006,
    IDC_COLOR1 = 1007,
    IDC_COLOR2 = 1008,
    IDC_SHADE = 1010,
    IDC_HORIZONTAL = 1011,
    IDC_FROM_CENTER = 1017,
    IDC_VARIANTS = 1018,
    IDC_ALIGN_GROUP = 1019,
    IDC_ALIGN_BOX = 1020,
    IDC_ALIGN_FIELD = 1021,
    IDC_ALIGN_CHART = 1022,
    IDC_COLOR2_LABEL = 1034,
    IDC_DARK = 1035,
    IDC_LIGHT = 1036,
    IDC_COLOR1_LABEL = 1037,
  };
  explicit CGradientPage(CBackgroundSheet* sheet);

  // A colour shaded towards black (position below 50) or white (above 50).
  static COLORREF ShadeColor(int position, COLORREF colour);
  // The position at which colour 1 shades into colour 2.
  static int ShadePosition(COLORREF second, COLORREF first);

  void updatePageSample() override;
  void takeOverBackground() override;
  void initPageControls() override;
  void applyToBackground(bool) override {}
  BOOL OnKillActive() override;
  CVariantListBox& variants() { return m_variants; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnColours();
  void OnShadingRange(UINT id);
  void OnVariant();
  void OnAlignmentRange(UINT id);
  LRESULT OnHScroll(WPARAM wParam, LPARAM);
  LRESULT OnColourChosen(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  // The first change of a background that is not yet a gradient makes it one.
  void BecomeGradient(int change);
  void UpdateControls();
  void ReadRadios();
  // The list's entries for the style, without taking the list's own notices for the user's.
  void SetVariants(bool redraw);
  CScrollBar* Bar() const;
  int StyleIndex() const { return (m_bb->gradStyle >> 8) & 0x7F; }

  CVariantListBox m_variants;
  CColorPicker m_color1;
  CColorPicker m_color2;
  int m_colorsMode = -1;
  int m_styleIndex = -1;
  int m_variant = -1;
  bool m_quiet = false;
};

// What the texture and picture pages share: the chosen picture and its name, and making a
// picture of a file or an address, linked or stored.
class CBasePictThings {
public:
  virtual ~CBasePictThings() = default;
  virtual void onImageChosen() = 0;
  virtual CWnd* getOwnerWindow() = 0;
  virtual int getBkKind() = 0;
  virtual int getImageDialogKind() = 0;

  // The part after the last backslash (else slash), without its extension.
  static CString FileTitleFromPath(const CString& path);
  const CString& imageName() const { return m_name; }
  bool isLinked() const { return m_linked; }
  vlxpu::IPUPicture* image() const { return m_image.get(); }
  // The address being opened before it is taken, or null.
  IZtImage* checkedAddress() const { return m_checking; }
  // The download of an address ended; true when it was the one this page waits for. One that
  // does not answer leaves the background as it was and says so.
  bool AddressCheckEnded(IZtImage* image);
  void NoteDownloadError(IZtImage* image, const CString& error);

protected:
  CBasePictThings(CBackgroundSheet* sheet);
  // Takes the background's picture when it is of the page's kind.
  void TakeInitialImage();
  // Without a name: the background's picture and its path or address.
  void setImageName();
  // A linked picture of the name becomes the page's choice.
  void setImageName(const CString& name);
  // Writes the choice into the background; false when nothing was written.
  bool applyImage();
  // The file dialog; true when a new picture went into the background.
  bool chooseImageFile();
  // A picture of the name, linked or stored; null when it cannot be made.
  XPtr<vlxpu::IPUPicture> MakePicture(const CString& name, bool embed, bool address);
  // The chosen file or downloaded address becomes the background's picture.
  bool TakeChosen(const CString& chosen);

  CBackgroundSheet* m_pictSheet;
  XPtr<vlxpu::IPUPicture> m_image;
  CString m_name;
  bool m_linked = false;
  bool m_address = false;
  // An address chosen in the file dialog, opened in the sheet's image manager.
  IZtImage* m_checking = nullptr;
  CString m_checkingName, m_checkingError;
  bool m_checkingLinked = false;
};

class CTexturePage : public CXBaseBkPage, public CBasePictThings, public CImageListBox::ISelChngHandler {
public:
  enum { IDD = 1007, IDC_LIST = 1024, IDC_NAME = 1025, IDC_OTHER = 1026, IDC_FRAME = 5368 };
  explicit CTexturePage(CBackgroundSheet* sheet);

  void updatePageSample() override;
  void takeOverBackground() override;
  void initPageControls() override;
  void applyToBackground(bool) override { applyImage(); }
  void onImageChosen() override;
  CWnd* getOwnerWindow() override { return this; }
  int getBkKind() override { return CBackground::STYLE_TEXTURE; }
  int getImageDialogKind() override { return 2; }
  void OnSelChange(CImageListBox* list) override;
  CImageListBox& list() { return m_list; }
  int folderTextures() const { return m_folderTextures; }

protected:
  BOOL OnInitDialog() override;
  void OnOther();
  void OnDoubleClick();
  DECLARE_MESSAGE_MAP()

private:
  CImageListBox m_list;
  int m_folderTextures = 0;
};

class CPicturePage : public CXBaseBkPage, public CBasePictThings, public IXPreviewCB {
public:
  enum {
    IDD = 1008,
    IDC_PREVIEW = 1027,
    IDC_NAME = 1029,
    IDC_SELECT = 1030,
    IDC_ALIGN_GROUP = 1031,
    IDC_ALIGN_CHART = 1032,
    IDC_ALIGN_BOX = 1033,
    IDC_ALIGN_FIELD = 1034,
    IDC_FILL_LABEL = 1076,
    IDC_FILL = 1077,
    IDC_LOCK = 5208,
    IDC_FRAME = 5369,
  };
  explicit CPicturePage(CBackgroundSheet* sheet);

  void updatePageSample() override;
  void drawPageSample(CDC* dc, const CRect& rect) override;
  void takeOverBackground() override;
  void applyToBackground(bool closing) override;
  void onImageChosen() override;
  CWnd* getOwnerWindow() override { return this; }
  int getBkKind() override { return CBackground::STYLE_PICTURE; }
  int getImageDialogKind() override { return 3; }
  void drawPreview(CDC* dc, const CRect& rect) override;
  CPreviewPad& preview() { return m_preview; }
  COLORREF fillColour() const { return m_fillColour; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnSelect();
  void OnOptionChanged();
  LRESULT OnFillChosen(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  void ShowOptional();

  CPreviewPad m_preview;
  CColorPicker m_fill;
  COLORREF m_fillColour = RGB(255, 255, 255);
  int m_lockAspect = 0;
};
