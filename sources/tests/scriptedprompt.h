// A prompt that answers from a script and records what was shown.
#pragma once

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "sources/userprompt.h"

class CScriptedPrompt : public sources::IUserPrompt {
public:
    std::deque<int> answers;     // for messages with a choice (OK-only messages answer OK)
    std::deque<int> jobAnswers;  // for the earlier-jobs question; -1 when empty
    std::vector<unsigned> shown;
    std::vector<std::string> texts;
    int queries = 0;
    int waitDepth = 0;
    std::function<void(unsigned)> onMessage;  // runs while a message is shown

    int Message(unsigned id, const std::string& text, sources::Buttons buttons) override
    {
        shown.push_back(id);
        texts.push_back(text);
        if (onMessage) onMessage(id);
        if (buttons == sources::Buttons::Ok) return sources::kIdOk;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question " << id;
            return sources::kIdCancel;
        }
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    int QueryEarlierJobs() override
    {
        ++queries;
        if (jobAnswers.empty()) return -1;
        int a = jobAnswers.front();
        jobAnswers.pop_front();
        return a;
    }
    void SetWaitCursor(bool on) override { waitDepth += on ? 1 : -1; }
};
