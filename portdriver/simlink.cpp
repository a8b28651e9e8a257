#include "portdriver/simlink.h"

#include <dlfcn.h>

#include "platform/fsutil.h"

namespace portdriver {

namespace {

void* SimModule()
{
    static void* module = LoadKolajuModule(kSimModuleFile);
    return module;
}

template <typename Fn>
Fn SimEntry(const char* name)
{
    void* module = SimModule();
    return module ? reinterpret_cast<Fn>(dlsym(module, name)) : nullptr;
}

// The folder of the file holding this code. For a program that is its own file, where dladdr
// gives the name the program was started by ("qpxframe" when found on PATH, or started by the
// composition program): the program's real folder.
std::string FolderOfThisCode()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&FolderOfThisCode), &info) || !info.dli_fname || info.dli_fname[0] != '/')
        return platform::ProgramFolder();
    std::string file = info.dli_fname;
    return file.substr(0, file.rfind('/'));
}

}  // namespace

void* LoadKolajuModule(const char* fileName)
{
    const std::string folder = FolderOfThisCode();
    const std::string name = fileName;
    const std::string candidates[] = {folder + "/" + name, folder + "/" KOLAJU_LIBDIR_FROM_BIN "/" + name,
                                      folder + "/../lib/" + name};
    if (!folder.empty())
        for (const std::string& path : candidates)
            if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
    return dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
}

std::unique_ptr<PortBackend> MakeSimPortBackend(const std::string& folder)
{
    auto create = SimEntry<SimBackendFn>(kSimBackendEntry);
    return std::unique_ptr<PortBackend>(create ? create(folder.c_str()) : nullptr);
}

std::unique_ptr<SystemPort> OpenSimSystemPort(const std::string& folder, PortOpenError* error)
{
    auto open = SimEntry<SimSystemPortFn>(kSimSystemPortEntry);
    int problem = int(PortProblem::NoPort);
    std::unique_ptr<SystemPort> port(open ? open(folder.c_str(), &problem) : nullptr);
    if (!port && error) *error = {PortProblem(problem), folder};
    return port;
}

}  // namespace portdriver
