#pragma once
// Small controls the dialogs of several libraries share.
//
// CAutoEdit and CAutoRemoveEdit hand their text to their parent with WM_AUTOEDIT (2345): wParam 1
// asks the parent to take the text (lParam: the edit's window; the parent reads the text itself
// and answers negative to refuse it), wParam 0 tells it that editing was cancelled.
#include <memory>

#include "ZTViewCtrl/NumberEdits.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "VLZtxx/records/CBackground.h"

class CTextStyle;
class QObject;

constexpr UINT WM_AUTOEDIT = 2345;

// A number edit that offers a changed value to its parent when it loses the focus; Return
// without Ctrl or Shift moves the focus on, and so commits.
class CAutoEdit : public CDblEd {
public:
  CAutoEdit();
  ~CAutoEdit() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  void SetText(const CString& text);
  void SetChanged(bool changed) { m_changed = changed; }
  bool IsChanged() const { return m_changed; }
  // Offers a change to the parent; false when the parent refused it (the edit keeps the focus).
  bool update();

private:
  class CEvents;
  bool m_changed = false;
  std::unique_ptr<QObject> m_events;
};

// An in-place editor over a cell or a box: commits on Return or when it loses the focus, cancels
// on Escape, and hides itself when editing ends. Any text can be typed.
class CAutoRemoveEdit : public CDblEd {
public:
  CAutoRemoveEdit();
  ~CAutoRemoveEdit() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  // The style's alignment (0 left, 2 right, anything else centred) and its font at the screen's size.
  void SetTextStyle(CTextStyle& style, int redraw);
  bool IsCommitted() const { return m_committed; }
  // Hands the text over when it changed; the edit stays shown when the parent refuses it.
  void update();

private:
  class CEvents;
  friend class CEvents;
  void OnReturn();
  void OnEscape();
  void Bind();

  std::unique_ptr<CFont> m_font;
  bool m_hasOldFont = false;
  std::unique_ptr<CFont> m_oldFont;
  bool m_committed = true;
  std::unique_ptr<QObject> m_events;
};

// A list box of thumbnails of picture files: each entry's text is the file's path and its data
// the number of its picture in the list's image list.
class CImageListBox : public CListBox {
public:
  class ISelChngHandler {
  public:
    virtual ~ISelChngHandler() = default;
    virtual void OnSelChange(CImageListBox* list) = 0;
  };

  CImageListBox();
  ~CImageListBox() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  void SetSelChngHandler(ISelChngHandler* handler) { m_handler = handler; }

  // Every picture file the pattern (a folder and a name with * and ?) finds in the folder itself;
  // false when the pattern finds nothing at all.
  bool LoadFolder(const CString& pattern, int width, int height);
  // False for a path listed already and for a file without a thumbnail.
  bool AddFile(const CString& path);
  void RemoveAt(int index);
  // The entry whose text is exactly the path, selected; -1 when none.
  int SelectFile(const CString& path);
  const CImageList& GetImages() const { return m_images; }
  // The picture the entry shows, null for none.
  const QImage* GetEntryImage(int index) const;
  void UpdateItemSize();

private:
  class CDelegate;
  int m_cy = 50, m_cx = 50;
  CImageList m_images;
  COLORREF m_mask = 0xFFFFFF;
  ISelChngHandler* m_handler = nullptr;
};

// A list box of four variants of a gradient, in two columns and two rows.
// SetGradient's values go into the background as: colour the first colour, style the low byte
// of the gradient style and shading the word above it, extra the gradient type (the word before
// the variant number).
class CVariantListBox : public CListBox {
public:
  CVariantListBox();
  ~CVariantListBox() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  bool SetMode(int mode);
  // Stores the last variant clamped to 0..3, and lists the entries 0 to `last`.
  void SetVariantCount(int last, bool redraw);
  void SetGradient(COLORREF color, int style, int shading, int extra, bool redraw);
  // Both colours, the gradient style value and the two-colour flag, as a background holds them.
  void SetColors(COLORREF first, COLORREF second, int gradStyle, int gradType, bool redraw);
  void UpdateItemSize();
  int GetVariantCount() const { return m_variants; }
  bool IsDrawing() const { return m_drawing; }
  const CBackground& GetBackground() const { return m_background; }

private:
  class CDelegate;
  CBackground m_background;
  int m_variants = 0;
  bool m_drawing = false;
};

// A report list whose column widths the user cannot drag.
class CNoTrackListCtrl : public CListCtrl {
public:
  BOOL SubclassDlgItem(int id, CWnd* dialog);
};
