// A view of the document: told of changes by update hints (ids::kHint*).
#pragma once

class CObj;

class IView {
public:
    virtual ~IView() = default;
    // sender is the view that caused the change, or null; hintObject is the changed object
    // for hint 1 (and the mask editor's objects for hints 2 to 4).
    virtual void OnUpdate(IView* sender, int hint, void* hintObject) = 0;
};
