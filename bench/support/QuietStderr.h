// Standard error goes to /dev/null while one lives: the loaders and the saved progress
// log a line per step, and the benchmark output should stay readable.
#pragma once

namespace vqbench {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int m_saved;
};

} // namespace vqbench
