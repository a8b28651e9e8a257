// The step sequence of a document: each step names an object and a command; making a step
// current shows the object's panel for the command, or runs print or save.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CObj;
class CObjManager;
class CDefinitionReader;
class CDefinitionWriter;
class CStepRoot;

// What the sequence needs of its document.
class IStepHost {
public:
    virtual ~IStepHost() = default;
    // Steps move only while the program has its main window.
    virtual bool HasMainWindow() const = 0;
    // The sequence changed, for the step guide: steps null when there is no sequence any more;
    // changed null when the whole sequence changed, else the indices of the steps whose state
    // changed.
    virtual void OnStepsChanged(const CStepRoot* steps, const std::vector<int>* changed) = 0;
    // Activates the current step (the document's command 106), synchronously.
    virtual void ActivateCurrentStep() = 0;
};

class CStep {
public:
    static constexpr std::size_t kMaxCommandBytes = 63;

    CStep(CObj* obj, std::string_view command, std::string caption, int index);

    // Index of the step's picture, cached: the object's GetStepImage(command); without
    // object 13 for print, 3 for save, 0 otherwise.
    int GetStepImage();

    CObj* m_pObj;
    std::string m_command;
    bool m_done = false;
    std::string m_caption;
    int m_stepImage = -1;
    int m_index;
};

class CStepRoot {
public:
    explicit CStepRoot(IStepHost* host = nullptr) : m_pHost(host) {}
    CStepRoot(const CStepRoot&) = delete;
    CStepRoot& operator=(const CStepRoot&) = delete;

    void SetHost(IStepHost* host) { m_pHost = host; }

    bool AddStep(CObj* obj, std::string_view command, std::string caption);
    // Deletes all steps and tells the host that there is no sequence.
    void Clear();
    // Moves by code (ids::kMove*); true when a step became current.
    bool MoveStep(int code, int n = 0);
    // Goes to the first step of obj that is not done, else to its last step.
    bool GoToObject(CObj* obj);
    // Reads the step part; true when at least one step exists afterwards. With a host it moves
    // to the saved current step; without one it only remembers it (see TakeOver).
    bool Load(CObjManager& objects, const CDefinitionReader& file);
    // Takes the steps of a sequence read without host and moves to its current step.
    void TakeOver(CStepRoot& loaded);
    // Writes the step part (the leading template step is left out).
    bool Save(const CObjManager& objects, CDefinitionWriter& file) const;

    std::size_t size() const { return m_steps.size(); }
    bool empty() const { return m_steps.empty(); }
    CStep& operator[](std::size_t i) const { return *m_steps[i]; }
    int GetCurrentIndex() const { return m_current; }
    int GetPreviousIndex() const { return m_previous; }
    CStep* GetCurrent() const { return m_current >= 0 ? m_steps[std::size_t(m_current)].get() : nullptr; }

    // Enabled states of next (1002), back (1001) and first step (32790).
    bool CanMoveNext() const { return m_current >= 0 && std::size_t(m_current) + 1 < m_steps.size(); }
    bool CanMoveBack() const { return m_current > 0; }

private:
    int TargetOf(int code, int n) const;  // -1 when refused

    std::vector<std::unique_ptr<CStep>> m_steps;
    int m_current = -1;
    int m_previous = -1;
    IStepHost* m_pHost;
};

// Commands compared without regard to case.
bool IsStepCommand(std::string_view command, std::string_view name);
