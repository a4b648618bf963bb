#pragma once
// The "Fill Effects" sheet: edits a copy of a background as a gradient, a texture or a picture,
// with a sample square to the right of its pages that shows the background as the active page
// has made it. The caller's background changes only when the sheet is confirmed.
#include <memory>

#include "ImgKit/IDwnldNotify.h"
#include "VLZtxx/records/CBackground.h"
#include "ZTViewCtrl/LayoutDialogs.h"

class CDC;
class CGradientPage;
class CTexturePage;
class CPicturePage;
class CXBaseBkPage;
class QWidget;
class IZtImgMgr;

class CBackgroundSheet : public ETSLayoutPropertySheet, public IDwnldNotify {
public:
  // Bit 0 of the show flags offers aligning to the chart or the box, bit 1 also to the field.
  static constexpr int kShowAlignment = 0x1, kShowFieldAlignment = 0x2;
  // Posted to the sheet with the image whose download ended.
  static constexpr UINT UM_DOWNLOAD_ENDED = WM_APP + 0x20;

  // True when confirmed; the background then holds the result.
  static int doStaticModal(CBackground& background, CWnd* parent, int showFlags, bool alignToBox);

  // Where new pictures come from when the background holds none: the open project's empty
  // picture, which makes linked and stored pictures. Without one no texture or picture can be
  // chosen.
  using PictureStore = bool (*)(vlxpu::IPUPicture** store);
  static void SetPictureStore(PictureStore store);
  static PictureStore GetPictureStore();
  // The file dialog the texture and picture pages open (the program's own until set).
  using FileDialog = BOOL (*)(struct tagXOFN* request);
  static void SetFileDialog(FileDialog dialog);
  // The folder of the program's textures (no trailing slash).
  static CString TextureFolder();

  ~CBackgroundSheet() override;

  CBackground& getBB() { return m_background; }
  int getFlags() const { return m_flags; }
  void setFlags(int flags) { m_flags = flags; }
  void setAlignToBox() { m_alignToBox = true; }
  IZtImgMgr* getZtImgMgr() const { return m_imgMgr; }
  int& getBkAlignment() { return m_alignment; }
  // A picture object that can make new ones: the background's own, else the project's store.
  vlxpu::IPUPicture* getPictureMaker();

  void getSampleRect(CRect& rect);
  void drawSample(CDC* dc);
  void updateSample();
  int GetHelpID() override { return 79; }

  CGradientPage* gradientPage() const { return m_gradient.get(); }
  CTexturePage* texturePage() const { return m_texture.get(); }
  CPicturePage* picturePage() const { return m_picture.get(); }

  // An address chosen on a page is taken once its download ends (handled after the notice, so
  // that no dialog opens inside the downloader).
  void notifyDownloaded(IZtImage* image, bool ok) override;
  void failedStopBinding(IZtImage* image, HRESULT hr, const CString& url, const CString& error) override;
  void notifyStartBinding(IZtImage*) override { updateSample(); }
  void notifyUpdated(IZtImage*) override { updateSample(); }

protected:
  CBackgroundSheet(CBackground& background, CWnd* parent, int showFlags);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void LayoutButtons() override;
  void OnOK();
  void OnCancel() {}
  void OnApply();
  void LayoutInit();
  void doFirstUpdate();
  bool hasRegistryEntry(const CString& section) const;
  void Resize(int cx, int cy);
  void OnSize(UINT kind, int cx, int cy);
  LRESULT OnDownloadEnded(WPARAM, LPARAM image);
  DECLARE_MESSAGE_MAP()

private:
  class CSampleCanvas;
  CXBaseBkPage* ActiveBkPage() const;
  int ColumnWidth() const;
  // The sample with its square at the given place of the device context.
  void drawSampleAt(CDC* dc, CRect square);

  std::unique_ptr<CGradientPage> m_gradient;
  std::unique_ptr<CTexturePage> m_texture;
  std::unique_ptr<CPicturePage> m_picture;
  QWidget* m_sampleLabel = nullptr;
  std::unique_ptr<CSampleCanvas> m_canvas;
  CBackground m_background;
  bool m_sampleReady = false;
  int m_flags = 0;
  IZtImgMgr* m_imgMgr = nullptr;
  int m_alignment = 0;
  IDwnldNotify* m_previousNotify = nullptr;
  IZtImgMgr* m_notifiedMgr = nullptr;
  bool m_alignToBox = false;
  XPtr<vlxpu::IPUPicture> m_store;
};
