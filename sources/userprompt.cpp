/*
 * Holds the installed prompt in an atomic pointer, so any thread may set or read it, and falls
 * back to one console prompt made on first use; ShowMessage loads or formats string id before
 * handing it to the prompt.
 */
#include "sources/userprompt.h"

#include <atomic>
#include <cstdio>

#include "resources/strings.h"

namespace sources {

namespace {

class CConsolePrompt : public IUserPrompt {
public:
    int Message(unsigned id, const std::string& text, Buttons buttons) override
    {
        std::fprintf(stderr, "kolaju: %u: %s\n", id, text.c_str());
        // Only an OK-only message answers OK.
        return buttons == Buttons::Ok ? kIdOk : kIdCancel;
    }
    int QueryEarlierJobs() override { return -1; }
};

std::atomic<IUserPrompt*> g_prompt{nullptr};

}  // namespace

IUserPrompt& DefaultPrompt()
{
    static CConsolePrompt console;
    IUserPrompt* p = g_prompt.load();
    return p ? *p : console;
}

void SetDefaultPrompt(IUserPrompt* prompt) { g_prompt.store(prompt); }

int ShowMessage(IUserPrompt& prompt, unsigned id, Buttons buttons, const std::string* arg)
{
    std::string text = arg ? FormatString(id, {*arg}) : LoadString(id);
    return prompt.Message(id, text, buttons);
}

}  // namespace sources
