/*
 * Owns a POSIX file descriptor and closes it at the end of its life.
 */
#include "host/shared/Descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

Descriptor::Descriptor(const char* path, int flags) : m_Number(open(path, flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}

Descriptor& Descriptor::operator=(Descriptor other) noexcept
{
    // The old number goes to `other`, which closes it on return.
    std::swap(m_Number, other.m_Number);
    return *this;
}

Descriptor::~Descriptor()
{
    if (*this)
        close(m_Number);
}

bool Descriptor::WriteAll(std::string_view bytes) const
{
    while (!bytes.empty()) {
        // One call may take only part of the bytes; the loop goes on with the rest, and repeats a
        // call that a signal interrupted.
        const ssize_t written = write(m_Number, bytes.data(), bytes.size());
        if (written >= 0)
            bytes.remove_prefix(size_t(written));
        else if (errno != EINTR)
            return false;
    }
    // With nothing to write, a file that did not open still answers false.
    return bool(*this);
}

}  // namespace engine
