/*
 * Points standard error at /dev/null in the constructor and puts the saved descriptor back in the
 * destructor.
 */
#include "QuietStderr.h"

#include <fcntl.h>
#include <unistd.h>

namespace vqbench {

QuietStderr::QuietStderr() : m_saved(::dup(STDERR_FILENO))
{
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
}

QuietStderr::~QuietStderr()
{
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
}

} // namespace vqbench
