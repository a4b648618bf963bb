#pragma once
// Writes an items dialog's holder back into the project inside the caller's steps: the save is the
// change, so the caller's own Apply is not asked.
#include <functional>
#include <utility>

#include "vlx/IApplyer.h"

class CHolderApplyer : public IApplyer {
public:
  CHolderApplyer(std::function<void()> save, IApplyer* step) : m_save(std::move(save)), m_step(step) {}

  void Apply() override { m_save(); }
  void BeginChange() override {
    if (m_step) m_step->BeginChange();
  }
  void EndChange() override {
    if (m_step) m_step->EndChange();
  }
  void CancelChange() override {
    if (m_step) m_step->CancelChange();
  }

private:
  std::function<void()> m_save;
  IApplyer* m_step;
};
