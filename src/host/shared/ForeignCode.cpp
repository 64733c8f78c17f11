#include "host/shared/ForeignCode.h"

#include "host/shared/Descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/lsan_interface.h>
#include <string>
#include <vector>
#endif

namespace engine {
namespace {

#ifdef __SANITIZE_ADDRESS__
// A driver that is unloaded takes its pointers along, and what they pointed to would be reported as leaked.
void KeepLibrariesLoaded()
{
    using Names = std::vector<std::string>;
    Names loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* names) {
            static_cast<Names*>(names)->emplace_back(library->dlpi_name);
            return 0;
        },
        &loaded);
    for (const std::string& name : loaded)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// The software renderer's driver keeps thread data in dynamic TLS, whose records the leak checker misreads at exit
// and crashes on ("Tracer caught signal 11"). So it leaves dynamic TLS alone: none of the game's memory lives there.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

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
    KeepLibrariesLoaded();
    __lsan_enable();
#endif
    if (m_Terminal >= 0) {
        dup2(m_Terminal, STDERR_FILENO);
        close(m_Terminal);
    }
}

}  // namespace engine
