/*
 * Builds a plain-text summary of a document for the command line. It lists the title or path, then
 * the sheet rectangle and each place with its viewport and object. Next come the objects with
 * their type, caption and link, and last the steps, with the current step starred. Objects appear
 * under their name in the object manager: "-" for none, "(template)" for the template object and
 * "?" for any other object without a name.
 */
#include "app/docsummary.h"

#include <sstream>

#include "app/document.h"
#include "app/ids.h"
#include "app/obj.h"
#include "app/objmanager.h"
#include "resources/strings.h"

namespace {

std::string RectText(const CRect& r)
{
    // Prints the rectangle as "(left, top, right, bottom)", for example "(0, 0, 100, 50)".
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

std::string NameText(const CKolajuDoc& doc, const CObj* obj)
{
    if (!obj) return "-";
    if (const std::string* name = doc.GetObjects().NameOf(obj)) return *name;
    return obj == doc.GetTemplateObj() ? "(template)" : "?";
}

}  // namespace

std::string DescribeDocument(const CKolajuDoc& doc)
{
    std::ostringstream out;
    std::string title = doc.GetPathName().empty() ? doc.GetTitle() : doc.GetPathName();
    out << FormatString(sid::kCliSummaryDocument, {title}) << "\n";
    const CSheet& sheet = doc.GetSheet();
    out << FormatString(sid::kCliSummarySheet, {RectText(sheet.GetRect())}) << "\n";
    out << FormatString(sid::kCliSummaryPlaces, {std::to_string(sheet.size())}) << "\n";
    // Places and steps are numbered from 1, so P1 is sheet index 0.
    for (std::size_t i = 0; i < sheet.size(); ++i)
        out << "  P" << i + 1 << "  " << RectText(sheet[i].GetViewport()) << "  " << NameText(doc, sheet[i].GetObject())
            << "\n";
    const auto& objects = doc.GetObjects().Objects();
    out << FormatString(sid::kCliSummaryObjects, {std::to_string(objects.size())}) << "\n";
    // Objects appear in the order in which the object manager's Objects() yields them, one line
    // each, with "-> name" added for a linked object.
    for (const auto& [name, obj] : objects) {
        out << "  " << name << "  " << obj->TypeName() << "  \"" << obj->GetCaption() << "\"";
        if (obj->GetLink()) out << "  -> " << NameText(doc, obj->GetLink());
        out << "\n";
    }
    const CStepRoot& steps = doc.GetSteps();
    out << FormatString(sid::kCliSummarySteps, {std::to_string(steps.size())}) << "\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const CStep& s = steps[i];
        // The star marks the step at GetCurrentIndex; every other step gets two spaces so the
        // numbers line up.
        out << (int(i) == steps.GetCurrentIndex() ? "* " : "  ") << i + 1 << "  " << s.m_command << "  \""
            << s.m_caption << "\"  " << NameText(doc, s.m_pObj);
        if (s.m_done) out << "  " << LoadString(sid::kCliSummaryDone);
        out << "\n";
    }
    // A negative current index means no step is current, and the summary ends with the none line.
    if (steps.GetCurrentIndex() < 0) out << LoadString(sid::kCliSummaryNone) << "\n";
    return out.str();
}
