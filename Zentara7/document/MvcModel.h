#pragma once
// The observer base of the chart model: a list of observers and the change notice. Observers are
// not owned; whoever adds one removes it before it goes.
#include <vector>

class CMvcModel;

class IMvcObserver {
public:
  virtual void OnUpdate(CMvcModel* subject, long message) = 0;

protected:
  ~IMvcObserver() = default;
};

class CMvcModel {
public:
  virtual ~CMvcModel() = default;

  // An observer is listed once.
  void AddObserver(IMvcObserver* observer);
  void RemoveObserver(IMvcObserver* observer);
  // Every observer but the sender hears the message.
  void NotifyObservers(IMvcObserver* sender, long message);
  virtual bool IsModified() const { return false; }

private:
  std::vector<IMvcObserver*> m_observers;
};
