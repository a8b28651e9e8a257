/*
 * Shares decoded pictures between callers. Each load builds a key from the file's canonical path,
 * its lowercased ending, its size and modification time and the decode scale. It returns a live
 * cached picture for that key, or else decodes the file and records a weak reference to the
 * result. The cache holds only weak pointers, so a picture lives only while a caller or a hold
 * keeps it. Each picture handed out also goes to the innermost CPictureHold of the calling thread,
 * and the holds of a thread form a stack through m_outer.
 */
#include "imaging/picturecache.h"

#include <sys/stat.h>

#include <algorithm>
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
    // The ending comes from the path as asked for. A dot before the last slash belongs to a
    // folder, so "/a.b/c" gives "". It is lowercased so ".JPG" and ".jpg" give the same key.
    std::string ending = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot);
    for (char& c : ending) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The modification time is folded into nanoseconds, as seconds times 1e9 plus the nanosecond
    // part.
    return PictureKey{real.get(), std::move(ending), std::uint64_t(st.st_size),
                      std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

namespace {

struct Held {
    std::weak_ptr<const CImage> image;
    PictureReport report;
    JpegScale scale;
};

// The shared pictures by file and form: looked up, else loaded by `load` and remembered.
template <typename Load>
SharedImage Shared(const std::string& path, int eighths, PictureReport* report, JpegScale* scale, Load&& load)
{
    static std::mutex lock;
    static std::map<PictureKey, Held> cache;
    std::optional<PictureKey> key = PictureKeyOf(path);
    if (!key) {
        // Let the reader say why (a missing file, a folder of its own name, ...).
        load(report, scale);
        return nullptr;
    }
    // The scale is part of the key, so each scale of one file is cached apart; LoadSharedImage
    // uses 0.
    key->eighths = eighths;
    {
        std::lock_guard guard(lock);
        // The lock covers only this lookup and the store below, not the decode. Two threads that
        // miss at once both decode, and the later store replaces the earlier entry.
        if (auto it = cache.find(*key); it != cache.end())
            if (SharedImage held = it->second.image.lock()) {
                if (report) *report = it->second.report;
                if (scale) *scale = it->second.scale;
                CPictureHold::Keep(held);
                return held;
            }
    }
    PictureReport got;
    JpegScale sizes;
    SharedImage loaded = load(&got, &sizes);
    if (report) *report = got;
    if (scale) *scale = sizes;
    // Failed loads are never cached, so the next request reads the file again.
    if (!loaded) return nullptr;
    std::lock_guard guard(lock);
    // Dead entries are swept only when a new picture is stored.
    std::erase_if(cache, [](const auto& entry) { return entry.second.image.expired(); });
    cache[*key] = {loaded, got, sizes};
    CPictureHold::Keep(loaded);
    return loaded;
}

thread_local CPictureHold* innermostHold = nullptr;

}  // namespace

// Holds push themselves onto the thread's stack and pop in the destructor, so they must end in
// reverse order of their creation on the same thread.
CPictureHold::CPictureHold() : m_outer(innermostHold) { innermostHold = this; }

CPictureHold::~CPictureHold() { innermostHold = m_outer; }

void CPictureHold::Keep(const SharedImage& image)
{
    if (!innermostHold || !image) return;
    std::vector<SharedImage>& held = innermostHold->m_held;
    // One picture is kept once per hold, however often it is handed out.
    if (std::find(held.begin(), held.end(), image) == held.end()) held.push_back(image);
}

SharedImage LoadSharedImage(const std::string& path, PictureReport* report)
{
    return Shared(path, 0, report, nullptr,
                  [&](PictureReport* r, JpegScale*) -> SharedImage { return LoadImageFile(path, r); });
}

SharedImage LoadSharedScaled(const std::string& path, int eighths, JpegScale* scale, PictureReport* report)
{
    return Shared(path, eighths, report, scale, [&](PictureReport* r, JpegScale* s) -> SharedImage {
        BitmapPtr b = JpegLoadScaled(path, eighths, s, r);
        if (!b) return nullptr;
        return std::make_shared<const CImage>(std::move(b), nullptr);
    });
}
