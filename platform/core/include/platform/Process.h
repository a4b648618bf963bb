#pragma once
// Programs of the program's own folder started as child processes: by file name (never searched
// for along PATH), with an argument vector (no shell), in a process group of their own, with no
// descriptor of ours but standard output and error. What they read on standard input comes
// through a pipe that is closed once written; without input it reads /dev/null.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// The started process, or -1 when the name has a folder part or the program could not start.
pid_t StartModuleProgram(const std::string& fileName, const std::vector<std::string>& arguments,
                         const std::optional<std::string>& input = std::nullopt);
// The same for a program given by its absolute path.
pid_t StartProgramAt(const std::string& path, const std::vector<std::string>& arguments,
                     const std::optional<std::string>& input = std::nullopt);
// Waits for the process to end: its exit status, 128 + the signal that ended it, or -1.
int WaitForProgram(pid_t process);
// Whether the process has ended, without waiting; its status then as WaitForProgram gives it.
bool HasProgramEnded(pid_t process, int* status);
// Kills the process's group and waits for the process.
void EndProgramGroup(pid_t process);
// Nobody waits for the process: it is reaped once it ends, so that no ended child stays behind
// while the program runs on.
void ReleaseProgram(pid_t process);
// Runs a system program (found along PATH) without a shell, its input and errors /dev/null: its exit
// status (128 + the signal that ended it), -1 when it could not start; what it wrote on standard
// output, at most about `limit` bytes, goes to `output` when given.
int RunSystemProgram(std::vector<std::string> arguments, std::string* output, size_t limit);
// What a system program (found along PATH) writes on standard output, at most about `limit` bytes;
// run without a shell, its input and errors /dev/null. Empty when it cannot start or does not end
// with status 0.
std::string OutputOfSystemProgram(std::vector<std::string> arguments, size_t limit);
