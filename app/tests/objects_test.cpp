/*
 * Exercises the document's object model through a document built over a fake shell. It covers how
 * base objects save and load their keys, how a change travels from an object to the document and
 * its observers, and how link chains refuse cycles. It also checks how the object manager loads
 * sections from definition text, writes them back sorted, and names new objects. The last tests
 * cover panel lists and the template object. SetUp registers the test kinds before each test body
 * runs, after the fixture's members exist.
 */
#include <gtest/gtest.h>

#include "app/definitionfile.h"
#include "app/document.h"
#include "app/objmanager.h"
#include "app/objregistry.h"
#include "app/panel.h"
#include "app/properties.h"
#include "app/rawobj.h"
#include "app/tests/fakes.h"

namespace {

// Wraps literal text in a reader so sections can be loaded without touching a file.
CDefinitionReader Reader(std::string_view text)
{
    CDefinitionReader r;
    r.SetContent(text);
    return r;
}

// Members are built in declaration order, so the shell exists before the document that takes it by
// reference. The document is destroyed first.
class Objects : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestKinds(); }
    testsupport::ScopedSettings settings;
    FakeShell shell;
    CKolajuDoc doc{shell};
};

}  // namespace

// The blank colour has two different values: a new object writes 0x00FF7F7F, but loading a set
// without the key gives 0xAA5F2A. After such a load, every colour equals its default, so only
// Caption is written.
TEST_F(Objects, BaseKeysWrittenOnlyWhenNotDefault)
{
    CObj obj(&doc);
    CProperties fresh;
    obj.SaveProperties(fresh);
    // A new object's blank colour differs from the default read for a missing key.
    EXPECT_EQ(fresh.Pairs(), (std::vector<std::pair<std::string, std::string>>{{"Caption", ""},
                                                                              {"BlankColor", "0x00FF7F7F"}}));

    // Loading an empty set resets each colour to the value used for a missing key.
    CProperties empty;
    obj.LoadProperties(empty);
    EXPECT_EQ(obj.GetBlankColor(), 0xAA5F2Au);
    EXPECT_EQ(obj.GetCaptionColor(), 0xFFFFFFu);
    CProperties saved;
    obj.SaveProperties(saved);
    EXPECT_EQ(saved.Pairs().size(), 1u);  // only Caption

    // Once the caption colour differs from 0xFFFFFF it is written as eight zero-padded hexadecimal
    // digits, so 0x123456 becomes 0x00123456.
    obj.SetCaptionColor(0x123456);
    CProperties colored;
    obj.SaveProperties(colored);
    EXPECT_EQ(colored.GetString("CaptionColor"), "0x00123456");
}

// GetExtent copies the four coordinates into the rectangle and answers 1. With a null rectangle it
// answers 0.
TEST_F(Objects, BaseOperations)
{
    CObj obj(&doc);
    CRect r;
    EXPECT_EQ(obj.GetExtent(&r, 1, 2, 3, 4), 1);
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
    EXPECT_EQ(obj.GetExtent(nullptr, 1, 2, 3, 4), 0);
    EXPECT_TRUE(obj.IsEmpty());
    EXPECT_EQ(obj.GetStepImage("select"), 0);
    EXPECT_EQ(obj.GetPanels(), nullptr);
    EXPECT_FALSE(obj.LoadFile("/x"));
    EXPECT_FALSE(obj.SaveFile("/x"));
}

// The first change sends an Object notice and then a Modified notice, because the flag turns on.
// The second change sends only Object.
TEST_F(Objects, ModifiedFlagReachesTheDocumentAndViews)
{
    FakeObserver view;
    doc.AddObserver(&view);
    CObj obj(&doc);
    obj.NotifyChanged();
    EXPECT_TRUE(obj.IsModified());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0], (std::pair<int, void*>{1, &obj}));
    // The modified flag is told when it changes, not at every change.
    obj.NotifyChanged();
    EXPECT_EQ(view.kinds, (std::vector<DocChangeKind>{DocChangeKind::Object, DocChangeKind::Modified,
                                                      DocChangeKind::Object}));
    // A change reaches the document even when the object counted itself changed already, and
    // only the document clears its own flag.
    doc.SetModifiedFlag(false);
    obj.SetModified(true);
    EXPECT_TRUE(doc.IsModified());
    obj.SetModified(false);
    EXPECT_FALSE(obj.IsModified());
    EXPECT_TRUE(doc.IsModified());
    // The document outlives this body, so it must drop its pointer to the local observer before
    // the observer is destroyed.
    doc.RemoveObserver(&view);
}

// SetLink attaches the target to the end of the caller's chain and returns it, or returns null
// when the result would cycle. For example, once a -> b -> c exists, c.SetLink(&a) would lead back
// to c.
TEST_F(Objects, LinkChainsNeverCycle)
{
    CObj a(&doc), b(&doc), c(&doc), d(&doc);
    EXPECT_EQ(a.SetLink(&b), &b);
    EXPECT_EQ(a.SetLink(&c), &c);  // appended at the end: a -> b -> c
    EXPECT_EQ(b.GetLink(), &c);
    EXPECT_EQ(c.SetLink(&a), nullptr);  // would close a cycle
    EXPECT_EQ(a.SetLink(&a), nullptr);
    EXPECT_EQ(a.SetLink(nullptr), nullptr);
    d.SetLink(&c);                      // d -> c
    EXPECT_EQ(d.SetLink(&b), nullptr);  // c (end of d's chain) lies on b's chain
    EXPECT_EQ(c.GetLink(), nullptr);
}

// Loading A follows its link and loads B as well. B's link back to A is refused, and a link to an
// absent section leaves no link. Of the seven sections asked for, only A, B, C and Self make
// objects, hence 4.
TEST_F(Objects, LoadingSharesObjectsAndRefusesCycles)
{
    auto file = Reader(
        "[A]\nType=Image\nLink=B\n\n[B]\nType=Text\nLink=A\n\n[C]\nType=image\nLink=Missing\n\n"
        "[Bad]\nType=Picture\n\n[NoType]\nCaption=x\n\n[Self]\nType=Text\nLink=Self\n");
    CObjManager& m = doc.GetObjects();
    CObj* a = m.LoadObject(file, "A");
    ASSERT_NE(a, nullptr);
    CObj* b = m.Find("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetLink(), b);      // A's chain holds B
    EXPECT_EQ(b->GetLink(), nullptr);  // B's link back to A is refused
    EXPECT_EQ(m.LoadObject(file, "B"), b);  // loaded once
    CObj* c = m.LoadObject(file, "C");      // type names without regard to case
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetLink(), nullptr);
    EXPECT_EQ(m.LoadObject(file, "Bad"), nullptr);
    EXPECT_EQ(m.LoadObject(file, "NoType"), nullptr);
    EXPECT_EQ(m.LoadObject(file, "Nowhere"), nullptr);
    CObj* self = m.LoadObject(file, "Self");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->GetLink(), nullptr);
    EXPECT_EQ(m.size(), 4u);
}

// Sections are sorted by bytes, not by letters: a generated name of digits and capital hexadecimal
// letters sorts first, then "Zebra", then "apple". A link is written as the target's name.
TEST_F(Objects, WrittenInByteOrderWithLinks)
{
    CObjManager& m = doc.GetObjects();
    CObj* lower = doc.CreateObject("Text", std::string("apple"));
    CObj* upper = doc.CreateObject("Text", std::string("Zebra"));
    CObj* generated = doc.CreateObject("Image");
    ASSERT_TRUE(lower && upper && generated);
    generated->SetLink(lower);
    upper->NotifyChanged();
    CDefinitionWriter w;
    ASSERT_TRUE(m.Save(w));
    const std::string& text = w.Bytes();
    std::size_t g = text.find("[" + *m.NameOf(generated) + "]");
    std::size_t z = text.find("[Zebra]");
    std::size_t a = text.find("[apple]");
    EXPECT_EQ(text.rfind("# object definition\r\n\r\n", 0), 0u);
    EXPECT_LT(g, z);  // digits and capital hexadecimal letters first
    EXPECT_LT(z, a);  // capitals before small letters
    EXPECT_NE(text.find("Link=apple", g), std::string::npos);
    EXPECT_FALSE(upper->IsModified());  // saving clears every object's flag
}

// Generated names are 36 characters of capital hexadecimal digits with hyphens at positions 8 and
// 23, and two calls give different names. A name already in use or a kind that is not stored is
// refused. Kind names match without regard to case, and given properties are loaded into the new
// object.
TEST_F(Objects, CreateObjectNamesAndRefusals)
{
    CObj* one = doc.CreateObject("Text");
    CObj* two = doc.CreateObject("Text");
    ASSERT_TRUE(one && two);
    const std::string& n1 = *doc.GetObjects().NameOf(one);
    const std::string& n2 = *doc.GetObjects().NameOf(two);
    EXPECT_NE(n1, n2);
    EXPECT_EQ(n1.size(), 36u);
    EXPECT_EQ(n1.find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    EXPECT_EQ(n1[8], '-');
    EXPECT_EQ(n1[23], '-');

    EXPECT_EQ(doc.CreateObject("Text", n1), nullptr);  // name in use
    EXPECT_EQ(doc.CreateObject("Template"), nullptr);  // not a stored kind
    CProperties props;
    props.AddString("Caption", "From record");
    CObj* loaded = doc.CreateObject("calendar", std::string("cal"), &props);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetCaption(), "From record");
    EXPECT_EQ(doc.GetObjects().NameOf(nullptr), nullptr);
}

// A raw object writes back every key it read, Type included, in the order it read them.
TEST_F(Objects, RawObjectsKeepTheirKeys)
{
    auto file = Reader("[T]\nType=Text\nCaption=Hi\nText=Hello\nFontSize=24\nColor=0x000000FF\n");
    CObj* t = doc.GetObjects().LoadObject(file, "T");
    ASSERT_NE(t, nullptr);
    CProperties out;
    t->SaveProperties(out);
    EXPECT_EQ(out.Pairs(), (std::vector<std::pair<std::string, std::string>>{
                               {"Type", "Text"}, {"Caption", "Hi"}, {"Text", "Hello"}, {"FontSize", "24"},
                               {"Color", "0x000000FF"}}));
}

// Add takes the command, the caption, the dialog name and an optional alternative pane number.
// Find compares commands without regard to case. Ids differ even across separate lists.
TEST_F(Objects, PanelsAreFoundByCommand)
{
    CPanelList list;
    CPanel& select = list.Add("select", "Choose an image", "GoodDlg");
    CPanel& edit = list.Add("edit", "Adjustment", "BrokenDlg", 59903);
    EXPECT_EQ(list.Find("SELECT"), &select);
    EXPECT_EQ(list.Find("transparent"), nullptr);
    EXPECT_EQ(edit.GetAlternativePane(), 59903);
    EXPECT_EQ(select.GetDialogName(), "GoodDlg");
    // Every panel is told apart from every other, even one made at the same place later.
    EXPECT_NE(select.GetId(), edit.GetId());
    CPanelList other;
    EXPECT_NE(other.Add("select", "", "GoodDlg").GetId(), select.GetId());
}

// The document's template object declares the "template" panel first. A category of 300 bytes is
// cut to 259.
TEST_F(Objects, PlainTemplateObjectDeclaresTheTemplatePanel)
{
    CObj* t = doc.GetTemplateObj();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->AsTemplate(), nullptr);
    EXPECT_EQ(t->GetStepImage("template"), 14);
    ASSERT_NE(t->GetPanels(), nullptr);
    EXPECT_EQ((*t->GetPanels())[0].GetCommand(), "template");
    EXPECT_EQ((*t->GetPanels())[0].GetDialogName(), "CTemplateDlg");
    // A 300-byte category is passed so the cut can be checked.
    t->AsTemplate()->SetCategory(std::string(300, 'c'));
    EXPECT_EQ(t->AsTemplate()->GetCategory().size(), 259u);
}
