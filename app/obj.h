// The object base: everything the sheet shows is a CObj (picture, text, clip art, calendar)
// and the template object stands for the template choice. Objects are owned by the document's
// object manager (the template object by the document itself); places, steps and links only
// refer to them.
#pragma once

#include <string>
#include <string_view>

#include "platform/geometry.h"

class CDC;         // screen or memory device context (drawing layer)
class CPackedDIB;  // the print bitmap (imaging layer)
class CKolajuDoc;
class CProperties;
class CPanelList;

// Where an object draws: a device context, or when printing the packed print bitmap.
struct DrawTarget {
    CDC* dc = nullptr;
    CPackedDIB* dib = nullptr;
};

// What the document needs of a picture object without knowing its class (the picture
// objects implement it and return themselves from CObj::AsPicture).
class IPictureObject {
public:
    virtual ~IPictureObject() = default;
    virtual bool HasPicture() const = 0;
    virtual CSize GetPictureSize() const = 0;  // pixels; (0, 0) without picture
    virtual void SetAutoFinePrint(bool on) = 0;
    virtual void ClearPosition() = 0;
};

// What the document needs of the template object.
class ITemplateObject {
public:
    virtual ~ITemplateObject() = default;
    virtual void SetCategory(std::string_view category) = 0;  // at most 259 bytes
    virtual std::string GetCategory() const = 0;
};

class CObj {
public:
    static constexpr COLORREF kNewBlankColor = 0x00FF7F7F;
    static constexpr COLORREF kDefaultBlankColor = 0xAA5F2A;  // when loaded without BlankColor
    static constexpr COLORREF kDefaultCaptionColor = 0xFFFFFF;

    explicit CObj(CKolajuDoc* doc) : m_pDoc(doc) {}
    virtual ~CObj() = default;
    CObj(const CObj&) = delete;
    CObj& operator=(const CObj&) = delete;

    // Draws the object into the target. place: the place rectangle in sheet units (empty =
    // the whole sheet); sheet: the sheet rectangle; view: where the sheet lies on the target;
    // clip may be null. The base draws nothing.
    virtual void Draw(const DrawTarget& target, const CRect& place, const CRect& sheet, const CRect& view,
                      const CRect* clip, bool allObjects, bool whiteUnderlay, bool print);
    // The class's panel list (one per class, built on first use), or null.
    virtual CPanelList* GetPanels();
    // Index of the step picture for a step command.
    virtual int GetStepImage(std::string_view command);
    // The rectangle the object paints in the given place; 0 when result is null.
    virtual int GetExtent(CRect* result, int left, int top, int right, int bottom);
    // True when the object has nothing to show or print.
    virtual bool IsEmpty();
    virtual bool LoadProperties(CProperties& props);
    virtual bool SaveProperties(CProperties& props);
    virtual bool LoadFile(const std::string& path);
    virtual bool SaveFile(const std::string& path);

    // The type name written as "Type" ("Image", "Text", "Clipart", "Calendar"; empty for
    // kinds that are never stored).
    virtual std::string TypeName() const { return {}; }
    virtual IPictureObject* AsPicture() { return nullptr; }
    virtual ITemplateObject* AsTemplate() { return nullptr; }

    // Stores the object's flag; a change (true) also marks the document modified.
    void SetModified(bool modified);
    bool IsModified() const { return m_modified; }
    // Tells the document's observers that this object changed (DocChangeKind::Object), then
    // marks it modified.
    void NotifyChanged();
    // Appends other at the end of this object's link chain; null when refused (other is null,
    // is this object, or this object lies on other's chain).
    CObj* SetLink(CObj* other);
    CObj* GetLink() const { return m_pLink; }

    // True while an undo or redo puts back properties the object saved itself: loading takes
    // them as they are, without the stored defaults that fill what a file leaves empty.
    bool IsRestoring() const { return m_restoring; }
    void SetRestoring(bool restoring) { m_restoring = restoring; }

    CKolajuDoc* GetDocument() const { return m_pDoc; }
    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    COLORREF GetBlankColor() const { return m_blankColor; }
    void SetBlankColor(COLORREF c) { m_blankColor = c; }
    COLORREF GetCaptionColor() const { return m_captionColor; }
    void SetCaptionColor(COLORREF c) { m_captionColor = c; }
    // Size of the place showing the object (viewport right - left, bottom - top).
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetPlaceSize(int width, int height) { m_width = width, m_height = height; }

protected:
    COLORREF m_blankColor = kNewBlankColor;
    COLORREF m_captionColor = kDefaultCaptionColor;
    std::string m_caption;
    CObj* m_pLink = nullptr;
    CKolajuDoc* m_pDoc = nullptr;
    bool m_modified = false;
    bool m_restoring = false;
    int m_width = 0;
    int m_height = 0;
};
