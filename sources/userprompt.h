// Questions and messages of the image-source code. The program answers them with message boxes
// (sources/ui/messageboxprompt.h); tests answer them from a script.
#pragma once

#include <string>

namespace sources {

enum class Buttons { Ok, OkCancel, RetryCancel };

// Answers, with the values of the classic message-box results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdRetry = 4;

// Answers of the earlier-jobs question of a print order.
inline constexpr int kJobsNewOrder = 1;     // only the new picture
inline constexpr int kJobsCancel = 2;       // stop the reservation
inline constexpr int kJobsKeep = 1112;      // add the picture to the earlier jobs

class IUserPrompt {
public:
    virtual ~IUserPrompt() = default;
    // Shows string `id` (text already formatted) with the buttons and returns the answer.
    virtual int Message(unsigned id, const std::string& text, Buttons buttons) = 0;
    // Asks what happens to the print order's earlier jobs: kJobsNewOrder, kJobsCancel or
    // kJobsKeep; a negative result means the question could not be asked.
    virtual int QueryEarlierJobs() = 0;
    // The wait cursor around long file operations.
    virtual void SetWaitCursor(bool on) { (void)on; }
};

// The prompt used where the caller names none: the one the program installed, else one that
// writes messages to standard error and answers OK or Cancel (never Retry).
IUserPrompt& DefaultPrompt();
void SetDefaultPrompt(IUserPrompt* prompt);

// Shows string `id` (with %1 replaced by arg when given).
int ShowMessage(IUserPrompt& prompt, unsigned id, Buttons buttons, const std::string* arg = nullptr);

class WaitCursor {
public:
    explicit WaitCursor(IUserPrompt& prompt) : m_prompt(prompt) { m_prompt.SetWaitCursor(true); }
    ~WaitCursor() { m_prompt.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    IUserPrompt& m_prompt;
};

}  // namespace sources
