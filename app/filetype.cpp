/*
 * Registers the document extension with the freedesktop shared MIME database and adds a desktop
 * entry, both under the user's data folder. It first checks every XDG data folder, so nothing is
 * written when the extension is already claimed: by a globs or globs2 line, by an existing package
 * of ours, or by an existing desktop file. The two files are written atomically, and then the
 * helper tools rebuild the MIME and desktop caches.
 */
#include "app/filetype.h"

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "app/doctemplate.h"
#include "app/ids.h"
#include "app/paths.h"
#include "platform/atomicfile.h"
#include "platform/fsutil.h"
#include "resources/strings.h"

extern char** environ;

namespace {

constexpr const char* kMimeType = "application/x-kolaju";
constexpr const char* kMimeFile = "kolaju.xml";
constexpr const char* kDesktopFile = "kolaju.desktop";

std::vector<std::string> DataDirs()
{
    // The user's data folder comes first, then each entry of XDG_DATA_DIRS, or the specification's
    // default when the variable is unset or empty.
    std::vector<std::string> dirs{platform::XdgDataHome()};
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::string list = (env && *env) ? env : "/usr/local/share:/usr/share";
    for (std::size_t pos = 0; pos <= list.size();) {
        std::size_t colon = list.find(':', pos);
        if (colon == std::string::npos) colon = list.size();
        // Empty entries are skipped; "a::b" gives "a" and "b".
        if (colon > pos) dirs.push_back(list.substr(pos, colon - pos));
        pos = colon + 1;
    }
    return dirs;
}

// Fields of a globs or globs2 line: [weight:]type:glob[:flags].
bool LineClaims(const std::string& line, bool withWeight, const std::string& glob)
{
    if (line.empty() || line[0] == '#') return false;
    std::vector<std::string> fields;
    for (std::size_t pos = 0; pos <= line.size();) {
        std::size_t colon = line.find(':', pos);
        if (colon == std::string::npos) colon = line.size();
        fields.push_back(line.substr(pos, colon - pos));
        pos = colon + 1;
    }
    // globs2 puts a weight before the type, so the glob is field 2 there and field 1 in globs.
    std::size_t g = withWeight ? 2 : 1;
    if (fields.size() <= g) return false;
    // A "cs" flag after the glob makes the match case-sensitive; otherwise case is ignored. In
    // "50:type/x:*.abc:cs" the glob is "*.abc".
    bool caseSensitive = fields.size() > g + 1 && fields[g + 1].find("cs") != std::string::npos;
    return caseSensitive ? fields[g] == glob : EqualsNoCase(fields[g], glob);
}

bool FileClaims(const std::string& path, bool withWeight, const std::string& glob)
{
    // Reads at most 64 MiB. A missing or unreadable file claims nothing.
    auto text = platform::ReadWholeFile(path, 64u << 20);
    if (!text) return false;
    for (std::size_t pos = 0; pos < text->size();) {
        std::size_t nl = text->find('\n', pos);
        if (nl == std::string::npos) nl = text->size();
        if (LineClaims(text->substr(pos, nl - pos), withWeight, glob)) return true;
        pos = nl + 1;
    }
    return false;
}

std::string XmlEscape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Desktop entry string values: no line breaks.
std::string DesktopString(const std::string& text)
{
    std::string out;
    // A line break would end the key's value early.
    for (char c : text) out += (c == '\n' || c == '\r') ? ' ' : c;
    return out;
}

// Runs a helper program by name with its output discarded and waits for it; no shell.
void RunQuietly(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    // The argv pointers point into the strings of argv, which outlive the spawn.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output and standard error are reopened on /dev/null in the child.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    // posix_spawnp searches PATH. A tool that cannot start is skipped without error; otherwise the
    // wait is retried while it is interrupted by signals.
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

// Ours in any data folder, the user's or the system's (the installed suite's own), even before
// the MIME database has been rebuilt from it.
bool HasMimePackage()
{
    for (const std::string& dir : DataDirs())
        if (platform::FileExists(dir + "/mime/packages/" + kMimeFile)) return true;
    return false;
}

}  // namespace

bool IsGlobClaimed(const std::string& glob)
{
    // Each data folder's globs2 is checked first, then its globs.
    for (const std::string& dir : DataDirs()) {
        if (FileClaims(dir + "/mime/globs2", true, glob) || FileClaims(dir + "/mime/globs", false, glob)) return true;
    }
    return false;
}

std::string QuoteExecArgument(const std::string& path)
{
    std::string out = "\"";
    for (char c : path) {
        // A control character cannot be written into the entry, so the empty result makes the
        // caller fail.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
        switch (c) {
        case '"':
        case '`':
        case '$': out += "\\\\"; out += c; break;  // \" etc., with the backslash escaped again
        case '\\': out += "\\\\\\\\"; break;        // \\ quoted, each escaped again
        case '%': out += "%%"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

FileTypeResult RegisterFileType(const std::string& programPath)
{
    std::string ext = GetDocString(DocString::FilterExt);
    if (ext.empty()) return FileTypeResult::NoTemplateStrings;
    std::string data = platform::XdgDataHome();
    std::string mimePackage = data + "/mime/packages/" + kMimeFile;
    std::string desktop = data + "/applications/" + kDesktopFile;
    // The glob is checked in lower case, as it will be written. Any claim already present stops
    // the registration before anything is written.
    if (IsGlobClaimed("*" + AsciiLower(ext)) || HasMimePackage() || platform::FileExists(desktop))
        return FileTypeResult::AlreadyClaimed;
    std::string typeId = GetDocString(DocString::RegFileTypeId);
    std::string typeName = GetDocString(DocString::RegFileTypeName);
    // Both the type identifier and the type name must be present in the template string.
    if (typeId.empty() || typeName.empty()) return FileTypeResult::NoTemplateStrings;
    std::string exec = QuoteExecArgument(programPath);
    if (exec.empty()) return FileTypeResult::Failed;

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                      "  <mime-type type=\"" + std::string(kMimeType) + "\">\n"
                      "    <comment>" + XmlEscape(typeName) + "</comment>\n"
                      "    <glob pattern=\"*" + XmlEscape(AsciiLower(ext)) + "\"/>\n"
                      "  </mime-type>\n"
                      "</mime-info>\n";
    std::string entry = "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=" + DesktopString(LoadString(sid::kAppTitle)) + "\n"
                        "Comment=" + DesktopString(typeName) + "\n"
                        "Exec=" + exec + " %f\n"
                        "MimeType=" + std::string(kMimeType) + ";\n"
                        "Categories=Graphics;\n"
                        "Terminal=false\n"
                        "Actions=Print;\n"
                        "X-Kolaju-FileType=" + DesktopString(typeId) + "\n"
                        "\n"
                        "[Desktop Action Print]\n"
                        "Name=" + DesktopString(LoadString(sid::kStepPrint)) + "\n"
                        "Exec=" + exec + " /p %f\n";
    // The folders are created before the two files are written into them.
    if (!platform::MakeFolders(data + "/mime/packages") || !platform::MakeFolders(data + "/applications"))
        return FileTypeResult::Failed;
    if (!platform::WriteFileAtomically(mimePackage, xml) || !platform::WriteFileAtomically(desktop, entry))
        return FileTypeResult::Failed;
    // The tools rebuild the caches from the new package and entry. Installed is returned whether
    // or not the tools ran.
    RunQuietly({"update-mime-database", data + "/mime"});
    RunQuietly({"update-desktop-database", data + "/applications"});
    return FileTypeResult::Installed;
}
