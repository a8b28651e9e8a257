// A private cache folder for a test: fresh settings whose DefaultRoot names a new folder.
#pragma once

#include "platform/registry.h"
#include "platform/testsupport/testsupport.h"
#include "sources/cachefolder.h"

class CScopedCacheFolder {
public:
    CScopedCacheFolder()
    {
        RegistryRootGuard root(Hive::LocalMachine, kCacheRoot);
        WriteRegistryString("Folders", "DefaultRoot", m_dir.Path());
        ResetCacheFolder();
    }
    ~CScopedCacheFolder() { ResetCacheFolder(); }
    const std::string& Path() const { return m_dir.Path(); }
    std::string operator/(std::string_view name) const { return m_dir / name; }

private:
    testsupport::ScopedSettings m_settings;
    testsupport::TempDir m_dir;
};
