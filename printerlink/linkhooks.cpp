#include "printerlink/linkhooks.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "resources/strings.h"

namespace {

class SystemClock final : public LinkClock {
public:
    std::uint64_t TickCount() override
    {
        using namespace std::chrono;
        return std::uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
    void Sleep(std::uint32_t milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

class StandardError final : public LinkMessages {
public:
    void ShowError(const std::string& caption, const std::string& text) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
};

SystemClock g_systemClock;
StandardError g_standardError;
LinkClock* g_clock = &g_systemClock;
LinkMessages* g_messages = &g_standardError;
LinkSettings g_settings;

}  // namespace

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

std::string CommunicationErrorText()
{
    std::string text;
    for (unsigned i = 0; i < 3; ++i) text += LoadString(g_settings.stringModule, g_settings.firstTextId + i);
    return text;
}

void ShowCommunicationError() { g_messages->ShowError(CommunicationErrorCaption(), CommunicationErrorText()); }
