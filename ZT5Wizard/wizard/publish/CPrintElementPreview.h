#pragma once
// One page of the book as it will print, drawn in a bordered window in place of a tab's control.
#include <memory>

class CWnd;
class CZTPrintElem;
class CZTView;

class CPrintElementPreview {
public:
  CPrintElementPreview();
  ~CPrintElementPreview();
  CPrintElementPreview(const CPrintElementPreview&) = delete;
  CPrintElementPreview& operator=(const CPrintElementPreview&) = delete;

  // The view takes the element over.
  void Create(CWnd* dialog, int placeId, CZTPrintElem* element);
  // The element reads the job's paper and orientation again.
  void ReloadPrintInfo();
  // Draws the element again after the job or its layout changed.
  void Redraw();
  void Enable(bool enable);
  CZTView* GetView() const { return m_view.get(); }

private:
  std::unique_ptr<CZTView> m_view;
  CZTPrintElem* m_element = nullptr;
};
