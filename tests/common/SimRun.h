#pragma once
// Runs the headless runner of this build (or any command) and collects what
// it wrote, for the tests that drive the real binary. Header only, so this
// folder builds no test program of its own.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace SimRun {

struct Outcome {
    int status = -1;         // the exit status, -1 when the child was killed
    bool signalled = false;  // killed by a signal (the shell reports that as 128 + the signal)
    std::string out;         // what the command wrote to its standard output
};

// Runs `cmd` through the shell and reads its standard output to the end.
inline Outcome Shell(const std::string& cmd) {
    Outcome r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.signalled = WIFSIGNALED(raw) || r.status > 128;
    return r;
}

// The runner with `args` (words of the shell), its errors thrown away;
// `env` (assignments ending in a space) goes before it.
inline Outcome Sim(const std::string& args, const std::string& env = "") {
    return Shell(env + std::string(ASHGROVE_SIM_BIN) + " " + args + " 2>/dev/null");
}

}  // namespace SimRun
