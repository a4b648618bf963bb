#pragma once
// The Zoom dialog: preset scales, fit to width or window, actual size, or a typed scale with a
// spin control. It hands back a percentage, -1 for fit to window or -2 for fit to width.
#include <memory>

#include "ZTChart/view/IScaleProvider.h"
#include "ZTViewCtrl/HelpDlg.h"
#include "ZTViewCtrl/ScaleHolders.h"
#include "platform/ui/Controls.h"

class QObject;

// The edit of a typed scale. Typing keeps the holder's scale at the last text that parses within
// the range; Enter goes on to the dialog only when the text is valid.
class CScaleEdit : public CEdit {
public:
  CScaleEdit();
  ~CScaleEdit() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  CScaleHolder& GetScaleHolder() { return m_holder; }
  int GetScale() const { return m_holder.GetScale(); }
  // Stored without a range check; the text follows when asked.
  void SetScale(int scale, bool updateText = true);
  // One step within [minimum, maximum]; false, changing nothing, past either end.
  bool Increment(int step = 1);
  bool Decrement(int step = 1);
  // The spin control's step: a delta of 0 or less raises the scale by 1, a positive one lowers it.
  void OnDeltaPos(const NMUPDOWN& change);
  // The text as the scale: an empty text or one that does not parse is replaced by the scale's
  // text (the latter after message 12057); one out of range is left as typed after message 12058.
  bool Validate();
  BOOL PreTranslateMessage(MSG* message) override;

private:
  void OnTyped();

  CScaleHolder m_holder;
  std::unique_ptr<QObject> m_typing;
};

// A radio button of the Zoom dialog and the scale it stands for.
class CScaleRadio : public CButton {
public:
  CScaleRadio() : CButton(nullptr) {}
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  void SetScale(int scale) { m_scale = scale; }
  int GetScale() const { return m_scale; }

private:
  int m_scale = 0;
};

class CScaleDialog : public CHelpDlg {
public:
  static constexpr UINT IDD = 12199;
  static constexpr int IDC_SCALE_400 = 12034, IDC_FIT_TO_WIDTH = 12042, IDC_FIT_TO_WINDOW = 12043, IDC_EDIT = 12044,
                       IDC_SPIN = 12045, IDC_ACTUAL_SIZE = 12046, IDC_CUSTOM = 12048;
  static constexpr int kRadioCount = 11;

  // The provider (not null) gives the range, the current scale and the fit factors; it is asked
  // once, here.
  CScaleDialog(CWnd* parent, IScaleProvider* provider);
  int GetHelpID() override { return 269; }
  // After OK: a percentage, -1 fit to window, -2 fit to width.
  int GetScale() const { return m_iScale; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnScaleRadio(UINT id);
  void OnCustom();
  void OnEditChange();
  void OnSpin(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

  CScaleEdit m_edit;
  CScaleRadio m_radios[kRadioCount];

private:
  void showScale(int scale);

  int m_iScale;
  bool m_bProgrammatic = false;
};
