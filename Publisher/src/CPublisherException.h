#pragma once
// What IGlobalProgress::Fail throws: the run has failed and the failure is already recorded.
#include <exception>

class CPublisherException : public std::exception {
public:
  const char* what() const noexcept override { return "publishing failed"; }
};
