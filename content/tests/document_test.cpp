// Every change to an object of a document read from a file reaches the document's modified
// flag, also after saving and through undo and redo, so that no change is dropped unasked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/document.h"
#include "app/ids.h"
#include "app/objmanager.h"
#include "app/properties.h"
#include "app/shell.h"
#include "content/calendarobj.h"
#include "content/clipartobj.h"
#include "content/contentkinds.h"
#include "content/monthlycalendar.h"
#include "content/tests/fixtures.h"
#include "content/textobj.h"
#include "imaging/imageobj.h"
#include "app/undo.h"
#include "platform/fsutil.h"

namespace {

struct Kind {
    const char* name;
    std::string section;                    // the object's keys, without its header
    std::function<void(CObj&)> change;      // what the kind's panel does to it
};

std::vector<std::pair<std::string, std::string>> Props(CObj& obj)
{
    CProperties p;
    obj.SaveProperties(p);
    return p.Pairs();
}

// A change as a panel makes it: the snapshot taken when the panel became active, the change,
// the object's flag, then the property command and the views told.
void ChangeAsAPanelDoes(CObj& obj, const std::function<void(CObj&)>& change)
{
    auto snapshot = std::make_unique<CCmdProperty>(&obj);
    change(obj);
    obj.SetModified(true);
    ASSERT_FALSE(snapshot->IsUnchanged());
    ASSERT_TRUE(RunCommand(std::move(snapshot), nullptr));
    obj.NotifyChanged();
}

class ModifiedDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterImageObjects();
        RegisterContentKinds();
        platform::MakeFolders(dir / "ClipArt/Shapes");
        platform::MakeFolders(dir / "Calendar");
        platform::MakeFolders(dir / "Template/calendar");
        platform::MakeFolders(dir / "Mine");
        fixture::SetContentFolder("ClipArt", dir / "ClipArt");
        fixture::SetContentFolder("Calendar", dir / "Calendar");
        fixture::SetContentFolder("Template", dir / "Template");
        fixture::WriteGlyphStrips(dir / "Calendar");
        fixture::WriteMonoBmp(dir / "ClipArt/Shapes/dot.bmp", 4, 4, [](int x, int y) { return x == y; });
        fixture::WriteColorBmp(dir / "photo.bmp", 8, 6, [](int x, int) { return RGB(x * 30, 90, 200); });
    }

    // A document with one place and one step showing an object of the kind.
    static std::string DocumentOf(const Kind& kind)
    {
        return "[Sheet]\nSheet=0,0,1375,1023\nPlace=P1\n\n[P1]\nObject=Thing\nViewport=100,100,899,699\n\n"
               "[Thing]\n" + kind.section + "\n[Step]\nStep=S1\nCurrent=S1\n\n"
               "[S1]\nCommand=property\nObject=Thing\n";
    }

    std::vector<Kind> Kinds()
    {
        return {
            {"Image", "Type=Image\nCaption=Photo\nPath=" + (dir / "photo.bmp") + "\n",
             [](CObj& o) { dynamic_cast<CImageObj&>(o).SetPosition(CRect(10, 10, 500, 400)); }},
            {"Text", "Type=Text\nCaption=Note\nText=Hello\n",
             [](CObj& o) { dynamic_cast<CTextObj&>(o).SetText("Hello again"); }},
            {"Clipart", "Type=Clipart\nCaption=Picture\nGroup=Shapes\nPath=Shapes\\dot.bmp\n",
             [](CObj& o) { dynamic_cast<CClipArtObj&>(o).SetColor(0x000000FF); }},
            {"Calendar",
             "Type=Calendar\nCaption=Month\nStartYear=2000\nStartMonth=11\nYear=2000\nMonth=11\nMonthCount=3\n"
             "CP1=0,0,399,599\nCP2=400,0,799,599\nCP3=800,0,1199,599\n",
             [](CObj& o) {
                 auto& calendar = dynamic_cast<CCalendarObj&>(o);
                 auto month = calendar.GetMonthCopy(2000, 12);
                 month->SetDayColor(5, 0x0000FF00);
                 calendar.StoreMonth(*month);
             }},
        };
    }

    testsupport::ScopedSettings settings;
    testsupport::TempDir dir;
    NullShell shell;
};

}  // namespace

TEST_F(ModifiedDocument, EveryChangeToALoadedObjectMarksTheDocument)
{
    // Opened as a document, and chosen as a template through the template object.
    for (bool asTemplate : {false, true}) {
        for (const Kind& kind : Kinds()) {
            SCOPED_TRACE(std::string(kind.name) + (asTemplate ? " from a template" : " from a document"));
            const std::string file = dir / (asTemplate ? "Template/calendar/" : "Mine/") + kind.name + ".KJU";
            testsupport::WriteFile(file, DocumentOf(kind));
            CKolajuDoc doc(shell);
            if (asTemplate) ASSERT_TRUE(doc.GetTemplateObj()->LoadFile(file));
            else ASSERT_TRUE(doc.OnOpenDocument(file));
            CObj* obj = doc.GetObjects().Find("Thing");
            ASSERT_NE(obj, nullptr);
            ASSERT_EQ(obj->TypeName(), kind.name);
            // Read and not yet changed: the object and the document agree.
            EXPECT_FALSE(doc.IsModified());
            EXPECT_FALSE(obj->IsModified());

            const auto before = Props(*obj);
            ChangeAsAPanelDoes(*obj, kind.change);
            EXPECT_TRUE(doc.IsModified());
            const auto after = Props(*obj);

            const std::string saved = dir / "Mine/saved.KJU";
            ASSERT_TRUE(doc.OnSaveDocument(saved));
            EXPECT_FALSE(doc.IsModified());
            EXPECT_FALSE(obj->IsModified());
            ASSERT_TRUE(doc.GetHistory().Undo());
            EXPECT_EQ(Props(*obj), before);
            EXPECT_TRUE(doc.IsModified());  // the file now differs from what is shown

            ASSERT_TRUE(doc.OnSaveDocument(saved));
            ASSERT_TRUE(doc.GetHistory().Redo());
            EXPECT_EQ(Props(*obj), after);
            EXPECT_TRUE(doc.IsModified());
        }
    }
}

TEST_F(ModifiedDocument, MovingTheCalendarsFirstMonthMarksTheDocument)
{
    const std::vector<Kind> kinds = Kinds();
    testsupport::WriteFile(dir / "Mine/cal.KJU", DocumentOf(kinds[3]));
    CKolajuDoc doc(shell);
    ASSERT_TRUE(doc.OnOpenDocument(dir / "Mine/cal.KJU"));
    auto* calendar = dynamic_cast<CCalendarObj*>(doc.GetObjects().Find("Thing"));
    ASSERT_NE(calendar, nullptr);
    ChangeAsAPanelDoes(*calendar, [](CObj& o) {
        auto& c = dynamic_cast<CCalendarObj&>(o);
        c.SetStartMonth(c.GetMonthCopy(2001, 1));
    });
    EXPECT_EQ(calendar->GetStartMonth(), 1);
    EXPECT_TRUE(doc.IsModified());
    // Another object counted unchanged again does not hide the calendar's change.
    CObj* other = doc.CreateObject("Text");
    ASSERT_NE(other, nullptr);
    other->NotifyChanged();
    other->SetModified(false);
    EXPECT_TRUE(doc.IsModified());
}

TEST(BundledTemplates, EveryTemplateOpens)
{
    testsupport::ScopedSettings settings;
    RegisterImageObjects();
    RegisterContentKinds();
    const std::string content = KOLAJU_BUNDLED_CONTENT;
    for (const char* category : {"ClipArt", "Calendar", "Template"}) fixture::SetContentFolder(category, content + "/" + category);
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content + "/Template")) {
        if (entry.path().extension() != ".KJU") continue;
        SCOPED_TRACE(entry.path().string());
        NullShell shell;
        CKolajuDoc doc(shell);
        ASSERT_TRUE(doc.OnOpenDocument(entry.path().string()));
        EXPECT_GT(doc.GetObjects().size(), 0u);
        ++count;
    }
    EXPECT_GE(count, 10);
}
