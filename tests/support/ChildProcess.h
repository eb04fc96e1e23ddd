// A piece of a test run in a forked child process, for what ends a process (exit from
// deep inside a frame, a lost display): how the child ended and what it wrote on
// standard error. Fork only where the test process runs no other thread.
#pragma once

#include <chrono>
#include <functional>
#include <string>

struct ChildOutcome {
    // False when a signal ended the child (or it was killed for taking too long).
    bool exited = false;
    // The exit status when it exited; the signal's number otherwise.
    int status = -1;
    std::string err;
};

// The child runs `body` with its standard error in a file and ends through std::exit
// with what `body` returns, as a return from main ends a program. A child still running
// after `patience` is killed.
ChildOutcome runInChild(const std::function<int()>& body, std::chrono::seconds patience);
