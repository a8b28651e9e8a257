/*
 * Keeps the ordered step list and tracks which step is current. MoveStep resolves a move code to a
 * target index, tells the host which rows change, records the previous step and asks the host to
 * activate the new one. Load and Save carry the list through the Step section and one section per
 * step, S1, S2, ..., with each step's object going through the object manager. Without a host,
 * moves are refused and Load only records the current index.
 */
#include "app/step.h"

#include <algorithm>

#include "app/definitionfile.h"
#include "app/ids.h"
#include "app/obj.h"
#include "app/objmanager.h"
#include "app/paths.h"
#include "app/properties.h"
#include "platform/textcodec.h"

namespace {

// Current values are cut to this many bytes before they are matched against step names.
constexpr std::size_t kCurrentBytes = 31;

bool IsPrintOrSave(const CStep& step)
{
    return IsStepCommand(step.m_command, "print") || IsStepCommand(step.m_command, "save");
}

}  // namespace

bool IsStepCommand(std::string_view command, std::string_view name) { return EqualsNoCase(command, name); }

CStep::CStep(CObj* obj, std::string_view command, std::string caption, int index)
    : m_pObj(obj), m_command(platform::Utf8Prefix(command, kMaxCommandBytes)), m_caption(std::move(caption)),
      m_index(index)
{
}

int CStep::GetStepImage()
{
    // The image is looked up once and cached, with a negative value meaning not yet looked up. A
    // step with an object asks that object for the image of its command; without one, print and
    // save get fixed images.
    if (m_stepImage < 0) {
        if (m_pObj) m_stepImage = m_pObj->GetStepImage(m_command);
        else if (IsStepCommand(m_command, "print")) m_stepImage = 13;
        else if (IsStepCommand(m_command, "save")) m_stepImage = 3;
        else m_stepImage = 0;
    }
    return m_stepImage;
}

bool CStepRoot::AddStep(CObj* obj, std::string_view command, std::string caption)
{
    m_steps.push_back(std::make_unique<CStep>(obj, command, std::move(caption), int(m_steps.size())));
    return true;
}

void CStepRoot::Clear()
{
    m_steps.clear();
    m_current = m_previous = -1;
    if (m_pHost) m_pHost->OnStepsChanged(nullptr, nullptr);
}

int CStepRoot::TargetOf(int code, int n) const
{
    int count = int(m_steps.size());
    switch (code) {
    case ids::kMoveNext: return CanMoveNext() ? m_current + 1 : -1;
    case ids::kMoveBack: return CanMoveBack() ? m_current - 1 : -1;
    case ids::kMoveFirst: return count > 0 ? 0 : -1;
    case ids::kMoveTo: return (n >= 0 && n < count) ? n : -1;
    // Goes back to the step that was current before the last move, or gives -1 when there was
    // none.
    case ids::kMoveReturn: return m_previous;
    default: return -1;
    }
}

bool CStepRoot::MoveStep(int code, int n)
{
    int target = TargetOf(code, n);
    // Moves need a host with a main window; otherwise the current step is left unchanged.
    if (target < 0 || !m_pHost || !m_pHost->HasMainWindow() || m_steps.empty()) return false;
    std::vector<int> changed;
    // changed holds the old current index, if any, and the target; moving from step 2 to step 5
    // gives {2, 5}.
    if (m_current >= 0) changed.push_back(m_current);
    changed.push_back(target);
    m_pHost->OnStepsChanged(this, &changed);
    m_previous = m_current;
    m_current = target;
    m_pHost->ActivateCurrentStep();
    // The activation may have moved on (print and save return); mark what is current now.
    if (CStep* now = GetCurrent()) now->m_done = true;
    return true;
}

bool CStepRoot::GoToObject(CObj* obj)
{
    if (!obj) return false;
    for (const auto& s : m_steps)
        if (s->m_pObj == obj && !s->m_done) return MoveStep(ids::kMoveTo, s->m_index);
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
        if ((*it)->m_pObj == obj) return MoveStep(ids::kMoveTo, (*it)->m_index);
    return false;
}

bool CStepRoot::Load(CObjManager& objects, const CDefinitionReader& file)
{
    CProperties root(file, "Step");
    std::optional<std::string> current = root.GetString("Current");
    if (current) current = std::string(platform::Utf8Prefix(*current, kCurrentBytes));
    int target = -1;
    if (auto list = root.GetString("Step")) {
        std::string_view rest = *list;
        std::string name;
        while (CProperties::NextListItem(name, rest)) {
            CProperties section(file, name);
            CObj* obj = objects.LoadObject(file, section.GetStringOrZero("Object"));
            std::int32_t done = 0;
            section.GetInt("Done", done);
            AddStep(obj, section.GetString("Command").value_or(""), section.GetString("Caption").value_or(""));
            m_steps.back()->m_done = done != 0;
            // The first step whose section name matches Current, without regard to case, becomes
            // the target.
            if (target < 0 && current && EqualsNoCase(name, *current)) target = int(m_steps.size()) - 1;
        }
    }
    if (!m_pHost) {
        // With no host, no move happens: the matched step becomes current, or else the first step.
        m_current = m_steps.empty() ? -1 : std::max(target, 0);
        return !m_steps.empty();
    }
    m_pHost->OnStepsChanged(this, nullptr);
    MoveStep(ids::kMoveTo, target < 0 ? 0 : target);
    return !m_steps.empty();
}

void CStepRoot::TakeOver(CStepRoot& loaded)
{
    // The loaded root's current index is kept so this root reopens on the same step, and both
    // roots are reset before the move.
    const int target = loaded.m_current;
    m_steps = std::move(loaded.m_steps);
    loaded.m_steps.clear();
    loaded.m_current = loaded.m_previous = -1;
    m_current = m_previous = -1;
    if (m_pHost) m_pHost->OnStepsChanged(this, nullptr);
    MoveStep(ids::kMoveTo, target < 0 ? 0 : target);
}

bool CStepRoot::Save(const CObjManager& objects, CDefinitionWriter& file) const
{
    file.WriteString("# step definition\n\n[Step]\n");
    if (m_steps.empty()) return true;
    // A leading template step is not saved, so the names start at the step after it: steps
    // [template, a, b] are saved as S1=a and S2=b.
    std::size_t first = IsStepCommand(m_steps[0]->m_command, "template") ? 1 : 0;
    // A print or save step is current only while it runs; the document reopens on the step
    // the user returns to, so that opening never prints or saves by itself.
    int current = m_current;
    if (current >= 0 && IsPrintOrSave(*m_steps[std::size_t(current)]) && m_previous >= 0) current = m_previous;
    std::vector<std::string> names;
    for (std::size_t i = first; i < m_steps.size(); ++i) names.push_back("S" + std::to_string(i - first + 1));
    std::size_t written = 0;
    std::string list = NameListLine("Step", names, written);
    WriteEscapedLine(file, written ? list : std::string());
    // Current is written only when the current step was itself written; current index 3 with a
    // leading template step becomes Current=S3.
    if (current >= int(first) && std::size_t(current) < first + written)
        WriteEscapedLine(file, "Current=S" + std::to_string(std::size_t(current) - first + 1));
    for (std::size_t i = first; i < first + written; ++i) {
        const CStep& s = *m_steps[i];
        file.WriteString("\n");
        file.WriteString("[S" + std::to_string(i - first + 1) + "]\n");
        WriteEscapedLine(file, "Command=" + s.m_command);
        if (!s.m_caption.empty()) WriteEscapedLine(file, "Caption=" + s.m_caption);
        if (s.m_done) WriteEscapedLine(file, "Done=1");
        if (const std::string* name = objects.NameOf(s.m_pObj)) WriteEscapedLine(file, "Object=" + *name);
    }
    return true;
}
