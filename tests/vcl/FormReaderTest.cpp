/*
 * Tests the reader that builds a form from a text description: nested objects, values of every
 * kind, dotted paths into sub-objects, and fields and handlers resolved by name. TProbe logs each
 * call the reader makes along with its loading and reading flags. The expected log fixes the
 * order: create, parent, read state, each setting, then loaded. The error test feeds malformed
 * texts and requires each EReadError message to start with file, line and property and then give
 * the reason. A resource override replaces the text the constructor passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/ComponentRegistry.h"
#include "platform/vcl/CustomPanel.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/FormValue.h"

using namespace rz;

namespace {

std::vector<std::string> gLog;

// Encodes a component's flags as L for csLoading and R for csReading, or - when neither is set.
std::string State(const TComponent* c) {
  std::string s;
  if (c->ComponentState().Contains(csLoading)) s += "L";
  if (c->ComponentState().Contains(csReading)) s += "R";
  return s.empty() ? "-" : s;
}

// A sub-object reached through a dotted path.
class TProbeOptions : public TPersistent {
 public:
  bool Flag = false;
  // Returning false tells the reader the property is unknown, which it reports as an error.
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override {
    if (Path != "Flag") return false;
    Flag = Value.AsBoolean();
    return true;
  }
};

// A plain component that records what the reader does to it, like a series joining a
// chart.
class TProbe : public TComponent {
 public:
  // Logs its state at construction, showing whether the reader creates it inside the loading
  // state.
  explicit TProbe(TComponent* AOwner) : TComponent(AOwner) { gLog.push_back("create " + State(this)); }
  std::string_view ClassName() const override { return "TProbe"; }
  void SetParentComponent(TComponent* Value) override {
    gLog.push_back("parent " + Value->Name() + " " + State(this));
  }
  void ReadState(TFormReader& Reader) override {
    gLog.push_back("readstate " + Name() + " " + State(this));
    TComponent::ReadState(Reader);
  }
  void Loaded() override {
    TComponent::Loaded();
    gLog.push_back("loaded " + Name() + " " + State(this));
  }
  bool ReadProperty(const std::string& Path, const TFormValue& Value) override {
    gLog.push_back("set " + Name() + "." + Path + " " + State(this));
    // A dotted path is split into its first part and the rest. An Options path goes to the
    // sub-object, whose false result for an unknown name becomes an error.
    const TPropertyPath p = SplitPropertyPath(Path);
    if (p.Head == "Options") return Options.ReadProperty(p.Tail, Value);
    if (Path == "Count") Count = Value.AsInteger();
    else if (Path == "Ratio") Ratio = Value.AsFloat();
    else if (Path == "Text") Text = Value.AsString();
    else if (Path == "Lines") Lines = Value.AsStrings();
    else if (Path == "Kinds") Kinds = Value.AsSet();
    else if (Path == "Style") Style = Value.AsEnum({"psCircle", "psRectangle"});
    else if (Path == "Tint") Tint = Value.AsColor();
    else if (Path == "Data") Data = Value.AsBinary();
    else if (Path == "OnMouseMove") OnMouseMove = Value.AsEvent<TMouseMoveEvent>();
    else return false;
    return true;
  }

  int Count = 0;
  double Ratio = 0;
  std::string Text;
  std::vector<std::string> Lines, Kinds;
  // -1 marks a Style that was never set.
  int Style = -1;
  TColor Tint = clNone;
  std::vector<std::uint8_t> Data;
  TMouseMoveEvent OnMouseMove;
  TProbeOptions Options;
};

class TTestForm : public TForm {
 public:
  // Classes, fields and methods are registered before ReadForm, because the reader looks each of
  // them up by name while it reads. If ReadForm throws, the constructor throws and no form exists.
  explicit TTestForm(std::string_view text) : TForm(nullptr) {
    RegisterComponentClass<TProbe>("TProbe");
    RegisterComponentClass<TPanel>("TPanel");
    RegisterField("Panel1", Panel1);
    RegisterField("Probe1", Probe1);
    RegisterMethod<TMouseMoveEvent>("PanelMouseMove", &TTestForm::PanelMouseMove);
    // Registered with a handler type other than TMouseMoveEvent, so assigning it to OnMouseMove is
    // refused.
    Methods().Add("WrongKind", TSenderEvent([](TObject*) {}));
    // The resource name selects an override if one is set, and the file name is what error
    // messages start with.
    ReadForm("TTESTFORM", text, "test.form");
  }
  std::string_view ClassName() const override { return "TTestForm"; }
  void PanelMouseMove(TObject*, TShiftState, int X, int Y) { Moves.push_back({X, Y}); }
  TPanel* Panel1 = nullptr;
  TProbe* Probe1 = nullptr;
  std::vector<TPoint> Moves;
};

// Two quotes inside a string give one quote, a list may run over several lines, and binary data is
// hex with # comments allowed.
constexpr const char* kGoodForm = R"(# a test form
object Form9: TTestForm
  Caption = 'It''s a test'
  ClientWidth = 300
  ClientHeight = 200
  Font.Height = -12
  Font.Style = [fsBold]
  object Panel1: TPanel
    Left = 10
    Top = 20
    Width = 100
    Height = 50
    Color = clRed
    OnMouseMove = PanelMouseMove
    object Probe1: TProbe
      Count = -12
      Ratio = 427.28699612325295
      Text = 'x'
      Lines = ('one'
               'two')
      Kinds = [heCurrent, heAll]
      Style = psRectangle
      Tint = 0x00A36644
      Options.Flag = True
      Data = {
        00 19000000   # flag and count
        ff0A
      }
    end
  end
end
)";

}  // namespace

TEST(FormReader, ReadsSettingsNestedObjectsFieldsAndEventsInOrder) {
  gLog.clear();
  TTestForm form(kGoodForm);
  EXPECT_EQ(form.Name(), "Form9");
  EXPECT_EQ(form.Caption(), "It's a test");
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_TRUE(form.Font().Style().Contains(fsBold));
  ASSERT_NE(form.Panel1, nullptr);
  ASSERT_NE(form.Probe1, nullptr);
  EXPECT_EQ(form.Panel1->Parent(), &form);
  EXPECT_EQ(form.Panel1->BoundsRect(), Rect(10, 20, 110, 70));
  EXPECT_EQ(form.Panel1->Color(), clRed);
  EXPECT_EQ(form.Probe1->Owner(), &form);  // nested objects belong to the form
  // Probe1 sits inside Panel1 yet is owned by the form, so the form owns exactly two components.
  EXPECT_EQ(form.ComponentCount(), 2);

  const TProbe& p = *form.Probe1;
  EXPECT_EQ(p.Count, -12);
  EXPECT_EQ(p.Ratio, 427.28699612325295);
  EXPECT_EQ(p.Lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(p.Kinds, (std::vector<std::string>{"heCurrent", "heAll"}));
  EXPECT_EQ(p.Style, 1);
  EXPECT_EQ(p.Tint, 0x00A36644u);
  EXPECT_TRUE(p.Options.Flag);
  // Hex is read two digits per byte across lines, skipping spaces and the comment: 00, then 19 00
  // 00 00, then ff 0A.
  EXPECT_EQ(p.Data, (std::vector<std::uint8_t>{0x00, 0x19, 0x00, 0x00, 0x00, 0xFF, 0x0A}));

  // Created outside the loading state, joined to its parent, then read; Loaded last.
  const std::vector<std::string> expected = {
      "create -",           "parent Panel1 L",          "readstate Probe1 LR",
      "set Probe1.Count LR", "set Probe1.Ratio LR",     "set Probe1.Text LR",
      "set Probe1.Lines LR", "set Probe1.Kinds LR",     "set Probe1.Style LR",
      "set Probe1.Tint LR",  "set Probe1.Options.Flag LR", "set Probe1.Data LR",
      "loaded Probe1 -"};
  // Loaded calls the base first and then logs, and by then neither flag is set.
  EXPECT_EQ(gLog, expected);
  EXPECT_FALSE(form.ComponentState().Contains(csLoading));
  EXPECT_FALSE(form.Panel1->ComponentState().Contains(csLoading));

  ASSERT_TRUE(form.Panel1->OnMouseMove);
  // Calling the panel's handler reaches the form's method, so the name was bound to this form.
  form.Panel1->OnMouseMove(form.Panel1, {}, 3, 4);
  ASSERT_EQ(form.Moves.size(), 1u);
  EXPECT_EQ(form.Moves[0], Point(3, 4));

  delete form.Probe1;  // a freed component clears its field
  EXPECT_EQ(form.Probe1, nullptr);
}

TEST(FormReader, RefusesBadDescriptionsNamingLineAndProperty) {
  struct Case {
    const char* text;
    const char* where;   // "test.form:LINE: PROPERTY"
    const char* reason;  // part of the message
  };
  const Case cases[] = {
      {"object F: TTestForm\n  Caption = 5\nend\n", "test.form:2: F.Caption", "expected a string, found an integer"},
      {"object F: TTestForm\n  Bogus = 5\nend\n", "test.form:2: F.Bogus", "unknown property"},
      {"object F: TTestForm\n  Font.Bogus = 5\nend\n", "test.form:2: F.Font.Bogus", "unknown property"},
      {"object F: TTestForm\n  object P: TNoSuchClass\n  end\nend\n", "test.form:2: P", "unknown class TNoSuchClass"},
      {"object F: TTestForm\n  object Probe1: TProbe\n    Data = { 00 GG }\n  end\nend\n", "test.form:3: Probe1.Data", "bad hex"},
      {"object F: TTestForm\n  object Probe1: TProbe\n    Data = {\n 001 }\n  end\nend\n", "test.form:4: Probe1.Data", "odd number of hex digits"},
      {"object F: TTestForm\n  object Probe1: TProbe\n    Data = { 00\n", "test.form:4: Probe1.Data", "unterminated binary data"},
      {"object F: TTestForm\n  Caption = 'open\nend\n", "test.form:2: F.Caption", "unterminated string"},
      {"object F: TTestForm\n  Caption 'x'\nend\n", "test.form:2: F.Caption", "expected '='"},
      {"object F: TTestForm\n  Caption = 'x' 'y'\nend\n", "test.form:2: F.Caption", "unexpected text"},
      {"object F: TTestForm\n  ClientWidth = 99999999999\nend\n", "test.form:2: F.ClientWidth", "out of range"},
      {"object F: TTestForm\n  ClientWidth = 12abc\nend\n", "test.form:2: F.ClientWidth", "bad number"},
      // Sizes a surface or a window cannot have, and positions whose sums could overflow.
      {"object F: TTestForm\n  ClientWidth = 16385\nend\n", "test.form:2: F.ClientWidth", "16385 is larger than 16384 pixels"},
      {"object F: TTestForm\n  ClientHeight = 2147483647\nend\n", "test.form:2: F.ClientHeight", "larger than 16384"},
      {"object F: TTestForm\n  object Panel1: TPanel\n    Width = 0\n    Height = 2147483647\n  end\nend\n", "test.form:4: Panel1.Height", "larger than 16384"},
      {"object F: TTestForm\n  object Panel1: TPanel\n    Width = 20000\n  end\nend\n", "test.form:3: Panel1.Width", "larger than 16384"},
      {"object F: TTestForm\n  object Panel1: TPanel\n    Top = 2147483647\n  end\nend\n", "test.form:3: Panel1.Top", "outside -32767 to 32767"},
      {"object F: TTestForm\n  Left = -40000\nend\n", "test.form:2: F.Left", "outside -32767 to 32767"},
      {"object F: TTestForm\n  Color = clNoSuchColour\nend\n", "test.form:2: F.Color", "unknown colour"},
      {"object F: TTestForm\n  object Probe1: TProbe\n    Style = psTriangle\n  end\nend\n", "test.form:3: Probe1.Style", "unknown value psTriangle"},
      {"object F: TTestForm\n  object Panel1: TPanel\n    OnMouseMove = Missing\n  end\nend\n", "test.form:3: Panel1.OnMouseMove", "no method Missing"},
      {"object F: TTestForm\n  object Panel1: TPanel\n    OnMouseMove = WrongKind\n  end\nend\n", "test.form:3: Panel1.OnMouseMove", "does not fit"},
      {"object F: TTestForm\n  object Panel1: TProbe\n  end\nend\n", "test.form:2: Panel1", "does not fit the field Panel1"},
      {"object F: TTestForm\n  object A: TPanel\n  end\n  object A: TPanel\n  end\nend\n", "test.form:4: A", "already exists"},
      {"object F: TTestForm\n  object A: TPanel\n  end\n  Caption = 'late'\nend\n", "test.form:4: F.Caption", "before the nested objects"},
      {"object F: TOtherForm\nend\n", "test.form:1: F", "expected TTestForm"},
      {"object F: TTestForm\n  Caption = 'x'\n", "test.form:1", "has no 'end'"},
      {"object F: TTestForm\nend\nend\n", "test.form:3", "text after the end"},
      {"", "test.form:1", "empty"},
  };
  // Each text must be refused with EReadError. The where part must begin the message, and the
  // reason may appear anywhere in it.
  for (const Case& c : cases) {
    try {
      // Reaching the next line means the text was accepted, which fails the case. An exception of
      // any other type leaves the test.
      TTestForm form(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const EReadError& e) {
      const std::string msg = e.Message();
      // rfind starting at position 0 can only match at the start, making this a prefix test.
      EXPECT_EQ(msg.rfind(c.where, 0), 0u) << msg;
      EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
    }
  }
}

TEST(FormReader, AToolCanReplaceTheCompiledInDescription) {
  // The override is keyed by the resource name and takes precedence over the text the constructor
  // passes.
  SetFormResourceOverride("TTESTFORM", "object F: TTestForm\n  Caption = 'other'\nend\n", "other.form");
  TTestForm form(kGoodForm);
  EXPECT_EQ(form.Caption(), "other");
  // Cleared so later tests read their own text. EXPECT_EQ does not stop the test, so this runs
  // even on failure.
  ClearFormResourceOverrides();
}
