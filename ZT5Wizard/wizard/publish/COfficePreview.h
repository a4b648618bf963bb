#pragma once
// The picture an Office publisher draws of what it will make: in the template file dialog the
// chosen PowerPoint template, on the output page the slide or page of the job's first published
// sub-chart. The publisher library draws it through its CreatePreview export; without the
// library or the export the window stays empty.
#include <QImage>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/IPreview.h"
#include "platform/CString.h"
#include "platform/ui/Wnd.h"

class CDataInterfaceHolder;
class IZTPreviewInterface;
class QPainter;
class QRect;

class ZT5WIZARD_API COfficePreview : public CWnd, public IPreview {
public:
  explicit COfficePreview(const CString& libraryPath);
  ~COfficePreview() override;

  bool IsAvailable() const { return m_preview != nullptr; }
  // The publish preview of the job's data, in a window of its own under the parent.
  bool CreatePublishPreview(CWnd* parent, CDataInterfaceHolder* holder, UINT id);
  // A template was applied and is drawn.
  bool IsLoaded() const { return m_loaded; }
  // Paints as the window does, into a client area of that size.
  QImage Render(int width, int height);

  // The file dialog's preview pane: each file chosen there is tried as a template.
  void LoadFile(const WCHAR* path) override;
  BOOL SubclassDlgItem(UINT id, CWnd* dialog) override;
  CWnd* GetWnd() override { return this; }
  void Enable(bool enable) override;
  void Abort() override {}

private:
  void Paint(QPainter& painter, const QRect& client);

  void* m_library = nullptr;
  IZTPreviewInterface* m_preview = nullptr;
  CDataInterfaceHolder* m_holder = nullptr;
  bool m_loaded = false;
  bool m_enabled = true;
  // Kept between paints; grown with room to spare when the window outgrows it.
  QImage m_canvas;
};
