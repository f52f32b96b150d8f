/*
 * Checks the application object on a headless host. The first form created becomes the main form,
 * Run shows and paints it, and closing it ends the application. Dropping the host frees the forms
 * and clears the pointers they were created into. RunGuarded is checked to return 0 whatever its
 * callable throws, and to pass only the library's own exception messages to the host. The JSON
 * writer is checked for round-trip numbers, escapes and its fixed two-space layout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/backend/headless/HeadlessHost.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/JsonWriter.h"

using namespace rz;

namespace {

// A minimal form whose caption and 64 by 48 bounds reappear in its state dump.
class TSmallForm : public TForm {
 public:
  explicit TSmallForm(TComponent* AOwner) : TForm(AOwner) {
    SetCaption("Small");
    SetBounds(0, 0, 64, 48);
  }
};

// Installs a new headless host and returns a non-owning pointer, valid until the host is replaced.
THeadlessHost* UseHeadlessHost() {
  auto host = std::make_unique<THeadlessHost>();
  THeadlessHost* raw = host.get();
  Application.SetHost(std::move(host));
  return raw;
}

}  // namespace

TEST(Application, CreateFormMakesTheMainFormAndRunShowsIt) {
  THeadlessHost* host = UseHeadlessHost();
  TSmallForm* small = nullptr;
  TSmallForm* second = nullptr;
  Application.Initialize();
  Application.SetMainFormOnTaskBar(true);
  Application.CreateForm(small);
  Application.CreateForm(second);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(Application.MainForm(), small);
  EXPECT_EQ(small->Owner(), &Application);
  Application.Run();  // the headless loop returns when its queue is empty
  EXPECT_EQ(host->Form(), small);
  // Run shows the main form and paints it once before the empty queue lets it return.
  EXPECT_EQ(host->PaintCount(), 1);

  TJsonWriter json;
  json.BeginObject();
  small->DumpState(json);
  json.EndObject();
  EXPECT_EQ(json.Text(), "{\n  \"form\": {\n    \"caption\": \"Small\",\n    \"clientWidth\": 64,\n"
                         "    \"clientHeight\": 48\n  }\n}\n");

  small->Close();  // closing the main form ends the application
  EXPECT_TRUE(Application.Terminated());
  Application.SetHost(nullptr);  // frees the forms; their references are cleared
  EXPECT_EQ(small, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(Application.MainForm(), nullptr);
}

TEST(Application, TheGuardShowsExceptionsAndReplacesForeignOnes) {
  THeadlessHost* host = UseHeadlessHost();
  EXPECT_EQ(RunGuarded([] { throw Exception("Axis Minimum Value must be <= Maximum"); }), 0);
  EXPECT_EQ(RunGuarded([] { throw EArgumentOutOfRangeException(); }), 0);
  EXPECT_EQ(RunGuarded([] { throw std::runtime_error("not ours"); }), 0);
  EXPECT_EQ(RunGuarded([] { throw 42; }), 0);
  EXPECT_EQ(RunGuarded([] {}), 0);
  // Messages from the library's exceptions gain a final period. A foreign exception or a thrown
  // int gives an empty message, and the call that throws nothing adds none, so five calls yield
  // four entries.
  EXPECT_EQ(host->Messages(), (std::vector<std::string>{"Axis Minimum Value must be <= Maximum.",
                                                         "Argument out of range.", "", ""}));
  Application.SetHost(nullptr);
}

TEST(JsonWriter, NumbersReadBackExactly) {
  EXPECT_EQ(JsonNumber(0.1), "0.1");
  EXPECT_EQ(JsonNumber(427.28699612325295), "427.28699612325295");
  EXPECT_EQ(JsonNumber(580.7874999999999), "580.7874999999999");
  EXPECT_EQ(JsonNumber(-2.5e-300), "-2.5e-300");
  // Infinity has no JSON form and is written as null.
  EXPECT_EQ(JsonNumber(1.0 / 0.0), "null");
  EXPECT_EQ(JsonQuote("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
  TJsonWriter w;
  w.BeginObject();
  w.IntArray("box", {1, 2, 3, 4});
  w.Key("axes");
  w.BeginArray();
  w.BeginObject();
  w.Field("id", "Bottom");
  w.EndObject();
  w.EndArray();
  w.Key("empty");
  w.BeginArray();
  w.EndArray();
  w.EndObject();
  // Integer arrays and empty arrays stay on one line. Objects and other arrays open a new level
  // indented by two more spaces.
  EXPECT_EQ(w.Text(), "{\n  \"box\": [1, 2, 3, 4],\n  \"axes\": [\n    {\n      \"id\": \"Bottom\"\n    }\n  ],\n"
                      "  \"empty\": []\n}\n");
}
