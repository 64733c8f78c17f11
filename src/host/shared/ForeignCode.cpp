#include "host/shared/ForeignCode.h"

#include "host/shared/Descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

ForeignCode::ForeignCode() : m_Terminal(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0))
{
    if (m_Terminal >= 0)
        dup2(Descriptor("/dev/null", O_WRONLY).Number(), STDERR_FILENO);
#ifdef __SANITIZE_ADDRESS__
    __lsan_disable();
#endif
}

ForeignCode::~ForeignCode()
{
#ifdef __SANITIZE_ADDRESS__
    __lsan_enable();
#endif
    if (m_Terminal >= 0) {
        dup2(m_Terminal, STDERR_FILENO);
        close(m_Terminal);
    }
}

}  // namespace engine
