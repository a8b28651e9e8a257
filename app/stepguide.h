// The step guide bar as the step sequence sees it.
#pragma once

#include <vector>

class CStepRoot;

class IStepGuide {
public:
    virtual ~IStepGuide() = default;
    // steps null: there is no sequence. changed null: the whole sequence changed; otherwise
    // the indices of the steps whose state changed.
    virtual void SetSteps(const CStepRoot* steps, const std::vector<int>* changed) = 0;
};
