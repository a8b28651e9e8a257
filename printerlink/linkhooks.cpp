/*
 * Supplies the link library's defaults: a clock on the steady system clock, a sink that prints
 * errors to standard error, and a copy of the settings. The setters swap a pointer and return the
 * old one, and null puts the default back, so a test can install its own and restore it later. The
 * communication error is built from the string table named in the settings. When the last port
 * problem was a refused permission, advice naming the device, its group and the user replaces that
 * text.
 */
#include "printerlink/linkhooks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "printerlink/printerlink.h"
#include "resources/strings.h"

namespace {

class SystemClock final : public LinkClock {
public:
    std::uint64_t TickCount() override
    {
        using namespace std::chrono;
        // steady_clock never goes back, but its epoch is unspecified, so only differences between
        // two counts mean anything.
        return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(std::uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void PauseMicroseconds(std::uint32_t microseconds) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    }
};

// The group that may use a device file (for the advice to join it): its owning group, or lp,
// the group Debian gives the parallel ports.
std::string DeviceGroup(const std::string& device)
{
    struct stat info {};
    // A failed stat, a file owned by group id 0 or an unknown group id all fall back to lp.
    if (stat(device.c_str(), &info) == 0 && info.st_gid != 0)
        if (const group* g = getgrgid(info.st_gid)) return g->gr_name;
    return "lp";
}

std::string UserName()
{
    if (const passwd* user = getpwuid(getuid())) return user->pw_name;
    const char* name = std::getenv("USER");
    // An empty USER counts as unset; the last resort is the literal text $USER.
    return name && *name ? name : "$USER";
}

class StandardError final : public LinkMessages {
public:
    void ShowError(const std::string& caption, const std::string& text) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

SystemClock g_systemClock;
StandardError g_standardError;
// These never become null, because the setters put the defaults back instead. CurrentLinkClock and
// ShowCommunicationError therefore dereference them unchecked.
LinkClock* g_clock = &g_systemClock;
LinkMessages* g_messages = &g_standardError;
LinkSettings g_settings;

}  // namespace

// The clock is kept by pointer, not copied, so it must outlive its installation.
LinkClock* SetLinkClock(LinkClock* clock)
{
    LinkClock* previous = g_clock;
    g_clock = clock ? clock : &g_systemClock;
    return previous;
}

LinkClock& CurrentLinkClock() { return *g_clock; }

LinkMessages* SetLinkMessages(LinkMessages* messages)
{
    LinkMessages* previous = g_messages;
    g_messages = messages ? messages : &g_standardError;
    return previous;
}

void ConfigureLink(const LinkSettings& settings) { g_settings = settings; }
const LinkSettings& CurrentLinkSettings() { return g_settings; }

std::string CommunicationErrorCaption() { return LoadString(g_settings.stringModule, g_settings.captionId); }

std::string PortPermissionAdvice()
{
    const portdriver::PortOpenError& last = LastPortProblem();
    if (last.problem != portdriver::PortProblem::PermissionDenied) return {};
    return FormatText(LoadString(g_settings.stringModule, g_settings.permissionTextId),
                      {last.device, DeviceGroup(last.device), UserName()});
}

std::string CommunicationErrorText()
{
    if (std::string advice = PortPermissionAdvice(); !advice.empty()) return advice;
    std::string text;
    // Three texts with consecutive ids are joined with nothing between them; with firstTextId 110
    // these are 110, 111 and 112.
    for (unsigned i = 0; i < 3; ++i) text += LoadString(g_settings.stringModule, g_settings.firstTextId + i);
    return text;
}

void ShowCommunicationError() { g_messages->ShowError(CommunicationErrorCaption(), CommunicationErrorText()); }
