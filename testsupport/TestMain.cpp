// The main of every test program that needs no application of its own.
#include "TestRun.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  return RunAllTestsForCTest();
}
