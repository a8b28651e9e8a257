#include "imaging/picturesource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "platform/fsutil.h"

CPictureSource::CPictureSource(const std::string& path)
{
    // Never waits on a FIFO; refuses anything but a regular file.
    m_fd = platform::OpenForReading(path);
    if (m_fd < 0) {
        m_openState = errno == ENOENT || errno == ENOTDIR ? PictureState::NotFound : PictureState::NoAccess;
        return;
    }
    // Only the size is wanted here: the open has already refused anything but a regular file.
    struct stat st {};
    if (fstat(m_fd, &st) != 0 || st.st_size < 0) {
        close(m_fd);
        m_fd = -1;
        m_openState = PictureState::NoAccess;
        return;
    }
    m_size = std::uint64_t(st.st_size);
}

CPictureSource::~CPictureSource()
{
    if (m_fd >= 0) close(m_fd);
}

const std::uint8_t* CPictureSource::Get(std::uint64_t offset, std::size_t n)
{
    if (offset > m_size || n > m_size - offset) return nullptr;
    if (m_data) return m_data + offset;
    if (m_fd < 0) return nullptr;
    try {
        m_buffer.resize(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = pread(m_fd, m_buffer.data() + done, n - done, off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return nullptr;  // an error, or the file shrank
        done += std::size_t(got);
    }
    return m_buffer.data();
}
