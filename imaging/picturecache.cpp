#include "imaging/picturecache.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>

#include "imaging/imagefile.h"

std::optional<PictureKey> PictureKeyOf(const std::string& path)
{
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    struct stat st {};
    if (!real || stat(real.get(), &st) != 0) return std::nullopt;
    const std::size_t slash = path.rfind('/'), dot = path.rfind('.');
    std::string ending = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    return PictureKey{real.get(), std::move(ending), std::uint64_t(st.st_size),
                      std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

SharedImage LoadSharedImage(const std::string& path)
{
    static std::mutex lock;
    static std::map<PictureKey, std::weak_ptr<const CImage>> cache;
    const std::optional<PictureKey> key = PictureKeyOf(path);
    if (!key) return nullptr;
    {
        std::lock_guard guard(lock);
        if (auto it = cache.find(*key); it != cache.end())
            if (SharedImage held = it->second.lock()) return held;
    }
    SharedImage loaded = LoadImageFile(path);
    if (!loaded) return nullptr;
    std::lock_guard guard(lock);
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cache[*key] = loaded;
    return loaded;
}
