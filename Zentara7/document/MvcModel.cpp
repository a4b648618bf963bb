#include "document/MvcModel.h"

#include <algorithm>

void CMvcModel::AddObserver(IMvcObserver* observer) {
  if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void CMvcModel::RemoveObserver(IMvcObserver* observer) { std::erase(m_observers, observer); }

void CMvcModel::NotifyObservers(IMvcObserver* sender, long message) {
  // A copy, so that an observer may remove itself while it is told.
  const std::vector<IMvcObserver*> observers = m_observers;
  for (IMvcObserver* observer : observers)
    if (observer != sender && std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
      observer->OnUpdate(this, message);
}
