#pragma once
// The program's usage text: what `zentara7 --help` prints, and what a run without a window
// prints after a command line it could not read.
#include <cstdio>

// The switches of the command line, one block per job.
const char* CommandLineUsage();

// The arguments (the program's own name first) ask for the usage: "--help", "-h", "-?" or "/?"
// anywhere, except as the password that follows "-pass".
bool AsksForUsage(int argc, const char* const* argv);

// Writes the usage to the stream (stdout when asked for, stderr after a wrong line).
void PrintUsage(std::FILE* stream);
