/*
 * Creates a unique empty file in an absolute $TMPDIR or /tmp, keeps only its path, and unlinks it
 * on destruction.
 */
#include "platform/tempfilename.h"

#include <cstdlib>
#include <unistd.h>

CTempFileName::CTempFileName()
{
    const char* dir = std::getenv("TMPDIR");
    std::string templ = std::string(dir && *dir == '/' ? dir : "/tmp") + "/$T~XXXXXX";
    int fd = mkstemp(templ.data());
    if (fd < 0) return;
    close(fd);
    m_path = templ;
}

CTempFileName::~CTempFileName()
{
    if (!m_path.empty()) unlink(m_path.c_str());
}
