#pragma once
// How a dialog or holder hands a change to its caller: the caller writes the change into the
// project inside one transaction, which becomes one undo step.
class IApplyer {
public:
  // Discards any transaction still open.
  virtual ~IApplyer() = default;
  // Writes the holder's content into the project (the caller supplies what that means).
  virtual void Apply() = 0;
  // Discards any open transaction and opens a new one.
  virtual void BeginChange() = 0;
  // Commits the open transaction as one undo step; nothing without one.
  virtual void EndChange() = 0;
  // Rolls the open transaction back; nothing without one.
  virtual void CancelChange() = 0;
};
