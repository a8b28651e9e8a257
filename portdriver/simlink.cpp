#include "portdriver/simlink.h"

#include <dlfcn.h>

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

}  // namespace

void* LoadKolajuModule(const char* fileName)
{
    std::string folder;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LoadKolajuModule), &info) && info.dli_fname) {
        folder = info.dli_fname;
        std::size_t slash = folder.rfind('/');
        folder = slash == std::string::npos ? std::string() : folder.substr(0, slash);
    }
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
