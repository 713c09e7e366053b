/*
 * Runs the program through the shell and collects its merged output and exit code, blocking until
 * it ends.
 */
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct RunResult {
    // Stays -1 when the pipe can't be opened, and is also -1 when the shell is ended by a signal.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the real program (SR_PROGRAM) with the given arguments.
inline RunResult RunProgram(const std::string& arguments) {
    const std::string command = std::string(SR_PROGRAM) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) result.output += buffer.data();
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
