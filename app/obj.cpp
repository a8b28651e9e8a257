#include "app/obj.h"

#include "app/document.h"
#include "app/ids.h"
#include "app/properties.h"

void CObj::Draw(const DrawTarget&, const CRect&, const CRect&, const CRect&, const CRect*, bool, bool, bool) {}

CPanelList* CObj::GetPanels() { return nullptr; }

int CObj::GetStepImage(std::string_view) { return 0; }

int CObj::GetExtent(CRect* result, int left, int top, int right, int bottom)
{
    if (!result) return 0;
    *result = CRect(left, top, right, bottom);
    return 1;
}

bool CObj::IsEmpty() { return true; }

bool CObj::LoadProperties(CProperties& props)
{
    m_caption = props.GetString("Caption").value_or("");
    std::uint32_t color = kDefaultCaptionColor;
    props.GetUInt("CaptionColor", color);
    m_captionColor = color;
    color = kDefaultBlankColor;
    props.GetUInt("BlankColor", color);
    m_blankColor = color;
    return true;
}

bool CObj::SaveProperties(CProperties& props)
{
    props.AddString("Caption", m_caption);
    if (m_captionColor != kDefaultCaptionColor) props.AddHex("CaptionColor", m_captionColor);
    if (m_blankColor != kDefaultBlankColor) props.AddHex("BlankColor", m_blankColor);
    return true;
}

bool CObj::LoadFile(const std::string&) { return false; }

bool CObj::SaveFile(const std::string&) { return false; }

void CObj::SetModified(bool modified)
{
    // Every change reaches the document, even when the object counts itself changed already
    // (loading may leave it so). The document's flag is cleared only by the document itself,
    // when it is opened or saved, so that one object cannot hide another's change.
    if (modified && m_pDoc) m_pDoc->SetModifiedFlag(true);
    m_modified = modified;
}

void CObj::NotifyChanged()
{
    if (m_pDoc) m_pDoc->UpdateAllViews(nullptr, DocChange(DocChangeKind::Object, this));
    SetModified(true);
}

CObj* CObj::SetLink(CObj* other)
{
    if (!other) return nullptr;
    auto onOthersChain = [other](const CObj* x) {
        for (const CObj* o = other; o; o = o->m_pLink)
            if (o == x) return true;
        return false;
    };
    if (onOthersChain(this)) return nullptr;
    CObj* last = this;
    while (last->m_pLink) last = last->m_pLink;
    // Appending to the last object obeys the same rule, so no cycle can arise.
    if (last != this && onOthersChain(last)) return nullptr;
    last->m_pLink = other;
    return other;
}
