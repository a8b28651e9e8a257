/*
 * String helpers for POSIX paths that also accept "\", plus ASCII-only case folding and deletion
 * by wildcard. The extension helpers share ExtensionPos, which looks for a dot only after the last
 * separator, so a dot in a folder name is never taken for an extension.
 */
#include "app/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <vector>

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

std::size_t LastSeparator(std::string_view path)
{
    // Counts down from the end; i-- > 0 stops at 0 without wrapping the unsigned index.
    for (std::size_t i = path.size(); i-- > 0;)
        if (IsPathSeparator(path[i])) return i;
    return std::string_view::npos;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (!out.empty() && !IsPathSeparator(out.back())) out += '/';
    out += name;
    return out;
}

std::string GetFolderPart(std::string_view path)
{
    std::size_t sep = LastSeparator(path);
    if (sep == std::string_view::npos) return ".";
    // Examples: "/a" gives "/", "C:\x" gives "C:\", "a//b" gives "a//" since a separator precedes
    // the last one, and "dir/file" gives "dir".
    if (sep == 0) return std::string(path.substr(0, 1));
    if (path[sep - 1] == ':' || IsPathSeparator(path[sep - 1])) return std::string(path.substr(0, sep + 1));
    return std::string(path.substr(0, sep));
}

std::string GetFileNamePart(std::string_view path)
{
    std::size_t sep = LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

static std::size_t ExtensionPos(std::string_view path)
{
    std::size_t sep = LastSeparator(path);
    std::size_t start = sep == std::string_view::npos ? 0 : sep + 1;
    std::size_t dot = path.rfind('.');
    // Example: in "a.b/c" the dot lies before the name's start, so the result is npos; ".profile"
    // counts its whole name as the extension.
    return (dot == std::string_view::npos || dot < start) ? std::string_view::npos : dot;
}

std::string GetExtensionPart(std::string_view path)
{
    std::size_t dot = ExtensionPos(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

bool AddTrailingBackslash(std::string& path)
{
    if (!path.empty() && IsPathSeparator(path.back())) return false;
    if (path.size() + 1 > kMaxPathBytes) return false;
    path += '/';
    return true;
}

bool RemoveTrailingBackslash(std::string& path)
{
    // A lone "/" is refused; "a//" becomes "a" and "//" becomes "/", since the loop keeps the
    // first character.
    if (path.size() < 2 || !IsPathSeparator(path.back())) return false;
    while (path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
    return true;
}

bool SetDefaultExtension(std::string& path, std::string_view ext)
{
    if (ExtensionPos(path) != std::string_view::npos) return false;
    // An empty ext leaves the path ending in a bare ".".
    if (ext.empty() || ext[0] != '.') path += '.';
    path += ext;
    return true;
}

bool RemoveExtension(std::string& path)
{
    std::size_t dot = ExtensionPos(path);
    if (dot == std::string_view::npos) return false;
    path.erase(dot);
    return true;
}

// Only A-Z change, so the bytes of UTF-8 multibyte characters, all at least 0x80, pass through.
static char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool EndsWithNoCase(std::string_view path, std::string_view suffix)
{
    return path.size() >= suffix.size() && EqualsNoCase(path.substr(path.size() - suffix.size()), suffix);
}

// Wildcard match: "*" any run, "?" one byte; iterative with one backtrack point.
static bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // starP and starN record the latest "*" and the name position it began at; on a mismatch the
    // star takes one more byte. Example: "*.jpg" on "a.b.jpg" fails at "b", and the star grows
    // until the last ".jpg" matches.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++, starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1, n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

int DeleteMatchingFiles(std::string_view pattern)
{
    std::string folder = LastSeparator(pattern) == std::string_view::npos ? "." : GetFolderPart(pattern);
    std::string wild = GetFileNamePart(pattern);
    // "*.*" becomes "*" so that names without a dot match too.
    if (wild == "*.*") wild = "*";
    // Matches are collected and removed only after closedir, so no entry is unlinked while the
    // folder is being read.
    std::vector<std::string> matches;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string_view name = e->d_name;
            if (name == "." || name == ".." || !WildcardMatch(wild, name)) continue;
            std::string full = JoinPath(folder, name);
            struct stat st {};
            // lstat reports a link to a folder as no folder, so the link itself is what gets
            // removed.
            if (lstat(full.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) matches.push_back(std::move(full));
        }
        closedir(dir);
    }
    for (const std::string& m : matches) unlink(m.c_str());
    return int(matches.size());
}
