// A temporary file that lives as long as its owner: made unique (and empty) in the system's
// temporary folder ($TMPDIR, else /tmp) with the prefix "$T~", deleted on destruction.
#pragma once

#include <string>

class CTempFileName {
public:
    CTempFileName();
    ~CTempFileName();
    CTempFileName(const CTempFileName&) = delete;
    CTempFileName& operator=(const CTempFileName&) = delete;

    bool IsValid() const { return !m_path.empty(); }
    const std::string& GetPath() const { return m_path; }
    operator const std::string&() const { return m_path; }

private:
    std::string m_path;
};
