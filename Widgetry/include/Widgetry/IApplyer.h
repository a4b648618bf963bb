#pragma once
// How a dialog that edits a project hands its change to the caller, which makes it one undo step:
// BeginChange before the dialog changes the project, Apply to write the dialog's holder back, then
// EndChange, or CancelChange to drop the change.
class IApplyer {
public:
  virtual ~IApplyer() = default;
  virtual void Apply() = 0;
  virtual void BeginChange() = 0;
  virtual void EndChange() = 0;
  virtual void CancelChange() = 0;
};
